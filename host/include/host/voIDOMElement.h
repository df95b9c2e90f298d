// Elements and their attributes.
#ifndef HOST_VOIDOMELEMENT_H
#define HOST_VOIDOMELEMENT_H

#include "host/voIDOMNode.h"

class voIDOMAttr;

class voIDOMElement : public voIDOMNode {
 public:
  VO_DECLARE_INTERFACE(voIDOMNode, "{5e0c7a14-3b1d-4c2e-9f4a-6d8b2c0e1014}")
  // In HTML documents the tag name is upper case and attribute names are
  // matched without regard to case.
  virtual voresult GetTagName(voString& result) = 0;
  // Empty when the attribute is absent.
  virtual voresult GetAttribute(const voString& name, voString& result) = 0;
  virtual voresult SetAttribute(const voString& name, const voString& value) = 0;
  virtual voresult RemoveAttribute(const voString& name) = 0;
  virtual voresult HasAttribute(const voString& name, bool* result) = 0;
  virtual voresult GetAttributeNode(const voString& name, voIDOMAttr** result) = 0;
  // Descendants with that tag name ("*" for all), in document order.
  virtual voresult GetElementsByTagName(const voString& name, voIDOMNodeList** result) = 0;
};

class voIDOMAttr : public voIDOMNode {
 public:
  VO_DECLARE_INTERFACE(voIDOMNode, "{5e0c7a15-3b1d-4c2e-9f4a-6d8b2c0e1015}")
  virtual voresult GetName(voString& result) = 0;
  virtual voresult GetValue(voString& result) = 0;
  virtual voresult SetValue(const voString& value) = 0;
  virtual voresult GetSpecified(bool* result) = 0;
  virtual voresult GetOwnerElement(voIDOMElement** result) = 0;
};

#endif
