// Node lists and the attribute map.
#ifndef HOST_SRC_DOM_VODOMLISTS_H
#define HOST_SRC_DOM_VODOMLISTS_H

#include "voDOMNode.h"

// The children of a node, read afresh on every call.
class voDOMChildList final : public voSupportsImpl<voDOMChildList, voIDOMNodeList> {
 public:
  explicit voDOMChildList(voDOMNode* node) : node_(node) {}
  voresult GetLength(uint32_t* result) override;
  voresult Item(uint32_t index, voIDOMNode** result) override;

 private:
  voCOMPtr<voDOMNode> node_;
};

// A snapshot of nodes.
class voDOMStaticList final : public voSupportsImpl<voDOMStaticList, voIDOMNodeList> {
 public:
  explicit voDOMStaticList(std::vector<voCOMPtr<voDOMNode>> nodes) : nodes_(std::move(nodes)) {}
  voresult GetLength(uint32_t* result) override;
  voresult Item(uint32_t index, voIDOMNode** result) override;

 private:
  std::vector<voCOMPtr<voDOMNode>> nodes_;
};

// The attributes of an element, read afresh on every call.
class voDOMAttributeMap final : public voSupportsImpl<voDOMAttributeMap, voIDOMNamedNodeMap> {
 public:
  explicit voDOMAttributeMap(voDOMNode* element) : element_(element) {}
  voresult GetLength(uint32_t* result) override;
  voresult Item(uint32_t index, voIDOMNode** result) override;
  voresult GetNamedItem(const voString& name, voIDOMNode** result) override;
  voresult SetNamedItem(voIDOMNode* arg, voIDOMNode** result) override;
  voresult RemoveNamedItem(const voString& name, voIDOMNode** result) override;

 private:
  voCOMPtr<voDOMNode> element_;
};

#endif
