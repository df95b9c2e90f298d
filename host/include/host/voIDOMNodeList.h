// Ordered collections of nodes, and maps of attribute nodes by name.
#ifndef HOST_VOIDOMNODELIST_H
#define HOST_VOIDOMNODELIST_H

#include "host/voIDOMNode.h"

class voIDOMNodeList : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a24-3b1d-4c2e-9f4a-6d8b2c0e1024}")
  virtual voresult GetLength(uint32_t* result) = 0;
  // Null (and VO_OK) past the end.
  virtual voresult Item(uint32_t index, voIDOMNode** result) = 0;
};

class voIDOMNamedNodeMap : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a25-3b1d-4c2e-9f4a-6d8b2c0e1025}")
  virtual voresult GetLength(uint32_t* result) = 0;
  virtual voresult Item(uint32_t index, voIDOMNode** result) = 0;
  virtual voresult GetNamedItem(const voString& name, voIDOMNode** result) = 0;
  virtual voresult SetNamedItem(voIDOMNode* arg, voIDOMNode** result) = 0;
  virtual voresult RemoveNamedItem(const voString& name, voIDOMNode** result) = 0;
};

#endif
