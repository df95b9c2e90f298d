/*
 * Keeps pairs of boundary points, each a node with an offset, in step with a DOM tree that changes
 * under them. A range enters a shared list when built and leaves it when destroyed; the static
 * notifications walk that list and shift or move the boundaries a change touches. The setters
 * first check the new point, then compare both ends as paths of child indices, so that the start
 * does not pass the end. A range can also turn markup into a fragment, with its start deciding the
 * parsing context.
 */
#include "voDOMRange.h"

#include "voMarkupParser.h"

namespace {

// Every range alive; all on the host's one thread. There are few (the
// selection's and those scripts hold), so each change visits them all.
std::vector<voDOMRange*>& LiveRanges() {
  static std::vector<voDOMRange*> ranges;
  return ranges;
}

}  // namespace

voDOMRange::voDOMRange(voDOMDocument* doc) : start_(doc), end_(doc) {
  LiveRanges().push_back(this);
}

// The list holds plain pointers and takes no reference, so a range left in it would be written to
// after its death by the next tree change. A range is added once, in the constructor, so one erase
// is enough.
voDOMRange::~voDOMRange() {
  auto& ranges = LiveRanges();
  for (size_t i = 0; i < ranges.size(); ++i)
    if (ranges[i] == this) {
      ranges.erase(ranges.begin() + static_cast<long>(i));
      break;
    }
}

// `index` is the place `child` had under `parent`. A boundary anywhere inside the child moves to
// that place, and one in the parent beyond it drops by one: removing child 2 turns offset 4 into 3
// and leaves offset 2 alone.
void voDOMRange::NodeRemoved(voDOMNode* parent, size_t index, voDOMNode* child) {
  auto adjust = [&](voCOMPtr<voDOMNode>& node, int32_t& offset) {
    if (child->IsInclusiveAncestorOf(node.get())) {
      node = parent;
      offset = static_cast<int32_t>(index);
    } else if (node.get() == parent && offset > static_cast<int32_t>(index)) {
      --offset;
    }
  };
  for (voDOMRange* r : LiveRanges()) {
    adjust(r->start_, r->startOffset_);
    adjust(r->end_, r->endOffset_);
  }
}

// The comparison is strict, so a boundary exactly at the insertion point stays in front of the new
// node: inserting at 2 leaves offset 2 and turns 3 into 4.
void voDOMRange::NodeInserted(voDOMNode* parent, size_t index) {
  for (voDOMRange* r : LiveRanges()) {
    if (r->start_.get() == parent && r->startOffset_ > static_cast<int32_t>(index)) ++r->startOffset_;
    if (r->end_.get() == parent && r->endOffset_ > static_cast<int32_t>(index)) ++r->endOffset_;
  }
}

// Replacing 3 units at offset 2 with 1 new unit sends boundaries at 3 to 5 back to 2 and turns 7
// into 7 + 1 - 3 = 5; those at 2 or below stay.
void voDOMRange::DataReplaced(voDOMNode* node, uint32_t offset, uint32_t count, uint32_t added) {
  auto adjust = [&](const voCOMPtr<voDOMNode>& n, int32_t& o) {
    if (n.get() != node) return;
    auto u = static_cast<uint32_t>(o);
    if (u > offset && u <= offset + count)
      o = static_cast<int32_t>(offset);
    else if (u > offset + count)
      o = static_cast<int32_t>(u + added - count);
  };
  for (voDOMRange* r : LiveRanges()) {
    adjust(r->start_, r->startOffset_);
    adjust(r->end_, r->endOffset_);
  }
}

// Has to run before the shortening of `node` is reported through DataReplaced, which would pull
// every boundary past the split back to `offset`. Splitting at 4 turns offset 6 into offset 2 of
// `tail`, while offset 4 stays in `node`.
void voDOMRange::TextSplit(voDOMNode* node, uint32_t offset, voDOMNode* tail) {
  auto adjust = [&](voCOMPtr<voDOMNode>& n, int32_t& o) {
    if (n.get() == node && static_cast<uint32_t>(o) > offset) {
      n = tail;
      o -= static_cast<int32_t>(offset);
    }
  };
  for (voDOMRange* r : LiveRanges()) {
    adjust(r->start_, r->startOffset_);
    adjust(r->end_, r->endOffset_);
  }
}

namespace {

voresult HandOut(voDOMNode* node, voIDOMNode** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = node ? node->AsNode() : nullptr;
  if (*result) (*result)->AddRef();
  return VO_OK;
}

// Position of a boundary point in document order, as the path of child
// indices from the root, for comparing two points.
std::vector<int> PathOf(voDOMNode* node, int32_t offset) {
  // Vectors compare element by element and a prefix sorts first. Offset 3 inside the root's child
  // 1 is {1, 3}: after {1}, the point in front of that child, and before {2}, the point behind it.
  std::vector<int> path{offset};
  for (voDOMNode* n = node; n->Parent(); n = n->Parent())
    path.insert(path.begin(), n->Parent()->IndexOf(n));
  return path;
}

}  // namespace

// Writes `out` only on success, so callers must test the result before reading their uninitialised
// pointer. An offset equal to BoundaryLength is valid and means the end of the contents.
voresult voDOMRange::Check(voIDOMNode* node, int32_t offset, voDOMNode** out) const {
  voDOMNode* n = voDOMNode::From(node);
  if (!n) return node ? VO_ERROR_INVALID_ARG : VO_ERROR_NULL_POINTER;
  if (n->Type() == voIDOMNode::ATTRIBUTE_NODE) return VO_ERROR_DOM_NOT_SUPPORTED_ERR;
  if (offset < 0 || static_cast<uint32_t>(offset) > n->BoundaryLength())
    return VO_ERROR_DOM_INDEX_SIZE_ERR;
  *out = n;
  return VO_OK;
}

voresult voDOMRange::GetStartContainer(voIDOMNode** result) {
  return HandOut(start_.get(), result);
}
voresult voDOMRange::GetEndContainer(voIDOMNode** result) {
  return HandOut(end_.get(), result);
}

voresult voDOMRange::GetStartOffset(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = startOffset_;
  return VO_OK;
}

voresult voDOMRange::GetEndOffset(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = endOffset_;
  return VO_OK;
}

voresult voDOMRange::GetCollapsed(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = start_ == end_ && startOffset_ == endOffset_;
  return VO_OK;
}

voresult voDOMRange::SetStart(voIDOMNode* node, int32_t offset) {
  voDOMNode* n;
  voresult rv = Check(node, offset, &n);
  // Nothing has been assigned yet, so a refused point leaves the range as it was.
  if (VO_FAILED(rv)) return rv;
  start_ = n;
  startOffset_ = offset;
  // A start after the end (or in another tree) collapses the range there.
  if (PathOf(end_.get(), endOffset_) < PathOf(n, offset)) {
    end_ = n;
    endOffset_ = offset;
  }
  return VO_OK;
}

voresult voDOMRange::SetEnd(voIDOMNode* node, int32_t offset) {
  voDOMNode* n;
  voresult rv = Check(node, offset, &n);
  if (VO_FAILED(rv)) return rv;
  end_ = n;
  endOffset_ = offset;
  // An end placed before the start pulls the start along: with the start at {2}, setting the end
  // to {1} puts both at {1}.
  if (PathOf(n, offset) < PathOf(start_.get(), startOffset_)) {
    start_ = n;
    startOffset_ = offset;
  }
  return VO_OK;
}

voresult voDOMRange::Collapse(bool toStart) {
  if (toStart) {
    end_ = start_;
    endOffset_ = startOffset_;
  } else {
    start_ = end_;
    startOffset_ = endOffset_;
  }
  return VO_OK;
}

voresult voDOMRange::SelectNodeContents(voIDOMNode* node) {
  voDOMNode* n;
  voresult rv = Check(node, 0, &n);
  if (VO_FAILED(rv)) return rv;
  start_ = n;
  startOffset_ = 0;
  end_ = n;
  endOffset_ = static_cast<int32_t>(n->BoundaryLength());
  return VO_OK;
}

voresult voDOMRange::CloneRange(voIDOMRange** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  // The constructor lists the copy while its boundaries are still null, so both ends are filled in
  // before anything can change the tree.
  auto* copy = new voDOMRange(nullptr);
  copy->start_ = start_;
  copy->startOffset_ = startOffset_;
  copy->end_ = end_;
  copy->endOffset_ = endOffset_;
  *result = copy;
  copy->AddRef();
  return VO_OK;
}

voresult voDOMRange::CreateContextualFragment(const voString& markup,
                                              voIDOMDocumentFragment** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  voDOMDocument* doc = start_ ? start_->OwnerDocument() : nullptr;
  if (!doc) return VO_ERROR_NOT_INITIALIZED;
  voCOMPtr<voDOMDocument> holdDoc(doc);
  // The context is the element the markup would go into.
  voDOMNode* context = start_.get();
  // A start in the text of a p gives the context p; a start on the document has no parent and
  // falls back to body.
  if (context->Type() != voIDOMNode::ELEMENT_NODE) context = context->Parent();
  voString contextTag = context && context->Type() == voIDOMNode::ELEMENT_NODE
                            ? context->LocalName()
                            : voString(u"body");
  auto fragment = doc->NewNode(voIDOMNode::DOCUMENT_FRAGMENT_NODE, voString(), voString());
  std::string utf8 = markup.ToUTF8();
  voresult rv = doc->IsHTML() ? VO_ParseHTMLFragment(utf8, contextTag, doc, fragment.get())
                              : VO_ParseXMLFragment(utf8, doc, fragment.get());
  if (VO_FAILED(rv)) return rv;
  return fragment->QueryInterface(voIDOMDocumentFragment::GetIID(),
                                  reinterpret_cast<void**>(result));
}
