/*
 * Puts list and map interfaces over the nodes of the DOM. Child lists and attribute maps read
 * their node on each call and so follow its changes, while a static list answers from the nodes it
 * was given. Items leave through one helper that adds the caller's reference.
 */
#include "voDOMLists.h"

namespace {

voresult HandOutNode(voDOMNode* node, voIDOMNode** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = node ? node->AsNode() : nullptr;
  // An index past the end arrives here as a null node, which gives VO_OK and a null result.
  if (*result) (*result)->AddRef();
  return VO_OK;
}

}  // namespace

voresult voDOMChildList::GetLength(uint32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = static_cast<uint32_t>(node_->Children().size());
  return VO_OK;
}

voresult voDOMChildList::Item(uint32_t index, voIDOMNode** result) {
  const auto& c = node_->Children();
  return HandOutNode(index < c.size() ? c[index].get() : nullptr, result);
}

voresult voDOMStaticList::GetLength(uint32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = static_cast<uint32_t>(nodes_.size());
  return VO_OK;
}

voresult voDOMStaticList::Item(uint32_t index, voIDOMNode** result) {
  return HandOutNode(index < nodes_.size() ? nodes_[index].get() : nullptr, result);
}

voresult voDOMAttributeMap::GetLength(uint32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = static_cast<uint32_t>(element_->Attributes().size());
  return VO_OK;
}

voresult voDOMAttributeMap::Item(uint32_t index, voIDOMNode** result) {
  const auto& a = element_->Attributes();
  return HandOutNode(index < a.size() ? a[index].get() : nullptr, result);
}

// Take passes the reference on to the caller without another AddRef.
voresult voDOMAttributeMap::GetNamedItem(const voString& name, voIDOMNode** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voIDOMAttr> attr;
  voresult rv = element_->GetAttributeNode(name, attr.OutParam());
  if (VO_FAILED(rv)) return rv;
  *result = attr.Take();
  return VO_OK;
}

voresult voDOMAttributeMap::SetNamedItem(voIDOMNode* arg, voIDOMNode** result) {
  voDOMNode* attr = voDOMNode::From(arg);
  if (!attr) return VO_ERROR_NULL_POINTER;
  if (attr->Type() != voIDOMNode::ATTRIBUTE_NODE) return VO_ERROR_DOM_HIERARCHY_REQUEST_ERR;
  if (result) *result = nullptr;
  // Passes on the name and value rather than the node itself.
  return element_->SetAttributeImpl(attr->LocalName(), attr->Data());
}

voresult voDOMAttributeMap::RemoveNamedItem(const voString& name, voIDOMNode** result) {
  // The attribute must be fetched before it is removed, as it cannot be looked up afterwards. A
  // missing name is reported here only when the caller asks for the node.
  if (result) {
    voresult rv = GetNamedItem(name, result);
    if (VO_FAILED(rv)) return rv;
    if (!*result) return VO_ERROR_DOM_NOT_FOUND_ERR;
  }
  return element_->RemoveAttribute(name);
}
