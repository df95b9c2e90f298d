// A node of the document tree (W3C DOM Level 2 Core).
#ifndef HOST_VOIDOMNODE_H
#define HOST_VOIDOMNODE_H

#include "host/voInterface.h"
#include "host/voString.h"

class voIDOMNodeList;
class voIDOMNamedNodeMap;
class voIDOMDocument;

class voIDOMNode : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a23-3b1d-4c2e-9f4a-6d8b2c0e1023}")

  enum : uint16_t {
    ELEMENT_NODE = 1,
    ATTRIBUTE_NODE = 2,
    TEXT_NODE = 3,
    CDATA_SECTION_NODE = 4,
    ENTITY_REFERENCE_NODE = 5,
    ENTITY_NODE = 6,
    PROCESSING_INSTRUCTION_NODE = 7,
    COMMENT_NODE = 8,
    DOCUMENT_NODE = 9,
    DOCUMENT_TYPE_NODE = 10,
    DOCUMENT_FRAGMENT_NODE = 11,
    NOTATION_NODE = 12
  };

  virtual voresult GetNodeName(voString& result) = 0;
  virtual voresult GetNodeValue(voString& result) = 0;
  virtual voresult SetNodeValue(const voString& value) = 0;
  virtual voresult GetNodeType(uint16_t* result) = 0;
  virtual voresult GetParentNode(voIDOMNode** result) = 0;
  // A live list: it reflects later changes of the children.
  virtual voresult GetChildNodes(voIDOMNodeList** result) = 0;
  virtual voresult GetFirstChild(voIDOMNode** result) = 0;
  virtual voresult GetLastChild(voIDOMNode** result) = 0;
  virtual voresult GetPreviousSibling(voIDOMNode** result) = 0;
  virtual voresult GetNextSibling(voIDOMNode** result) = 0;
  // Null for nodes other than elements.
  virtual voresult GetAttributes(voIDOMNamedNodeMap** result) = 0;
  // Null for a document, and once the owner document is gone.
  virtual voresult GetOwnerDocument(voIDOMDocument** result) = 0;
  // The tree operations take the new child out of its old place first; a
  // document fragment gives its children instead of itself. `result` may be
  // null; otherwise it receives the inserted (or removed) node.
  virtual voresult InsertBefore(voIDOMNode* newChild, voIDOMNode* refChild,
                                voIDOMNode** result) = 0;
  virtual voresult ReplaceChild(voIDOMNode* newChild, voIDOMNode* oldChild,
                                voIDOMNode** result) = 0;
  virtual voresult RemoveChild(voIDOMNode* oldChild, voIDOMNode** result) = 0;
  virtual voresult AppendChild(voIDOMNode* newChild, voIDOMNode** result) = 0;
  virtual voresult HasChildNodes(bool* result) = 0;
  virtual voresult CloneNode(bool deep, voIDOMNode** result) = 0;
  virtual voresult HasAttributes(bool* result) = 0;
};

#endif
