// Documents and document fragments.
#ifndef HOST_VOIDOMDOCUMENT_H
#define HOST_VOIDOMDOCUMENT_H

#include "host/voIDOMCharacterData.h"
#include "host/voIDOMElement.h"
#include "host/voIDOMNodeList.h"

class voIDOMRange;

class voIDOMDocumentFragment : public voIDOMNode {
 public:
  VO_DECLARE_INTERFACE(voIDOMNode, "{5e0c7a11-3b1d-4c2e-9f4a-6d8b2c0e1011}")
};

class voIDOMDocument : public voIDOMNode {
 public:
  VO_DECLARE_INTERFACE(voIDOMNode, "{5e0c7a12-3b1d-4c2e-9f4a-6d8b2c0e1012}")
  virtual voresult GetDocumentElement(voIDOMElement** result) = 0;
  // Names must be non-empty XML names; others give
  // VO_ERROR_DOM_INVALID_CHARACTER_ERR.
  virtual voresult CreateElement(const voString& tagName, voIDOMElement** result) = 0;
  virtual voresult CreateDocumentFragment(voIDOMDocumentFragment** result) = 0;
  virtual voresult CreateTextNode(const voString& data, voIDOMText** result) = 0;
  virtual voresult CreateComment(const voString& data, voIDOMComment** result) = 0;
  virtual voresult CreateAttribute(const voString& name, voIDOMAttr** result) = 0;
  virtual voresult GetElementsByTagName(const voString& name, voIDOMNodeList** result) = 0;
  // The first element in document order whose id is `id`, or null.
  virtual voresult GetElementById(const voString& id, voIDOMElement** result) = 0;
  virtual voresult CreateRange(voIDOMRange** result) = 0;
};

// An HTML document: body, elements by name, and the cookie.
class voIDOMHTMLDocument : public voIDOMDocument {
 public:
  VO_DECLARE_INTERFACE(voIDOMDocument, "{5e0c7a13-3b1d-4c2e-9f4a-6d8b2c0e1013}")
  virtual voresult GetURL(voString& result) = 0;
  virtual voresult GetTitle(voString& result) = 0;
  virtual voresult GetBody(voIDOMElement** result) = 0;
  virtual voresult GetElementsByName(const voString& name, voIDOMNodeList** result) = 0;
  // The document's cookies as "name=value" pairs joined by "; ".
  virtual voresult GetCookie(voString& result) = 0;
  // Sets one cookie the way a browser does: "name=value" followed by
  // optional "; attribute" parts; an expired date or max-age=0 removes it.
  virtual voresult SetCookie(const voString& cookie) = 0;
};

#endif
