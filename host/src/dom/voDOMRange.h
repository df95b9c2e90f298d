// A range of the host's DOM.
#ifndef HOST_SRC_DOM_VODOMRANGE_H
#define HOST_SRC_DOM_VODOMRANGE_H

#include "host/voIDOMRange.h"
#include "voDOMDocument.h"

// Ranges are live: every range alive follows the tree's changes as the DOM
// standard says, so a boundary inside a removed node moves to where that
// node stood, and offsets shift with insertions and text edits.
class voDOMRange final : public voSupportsImpl<voDOMRange, voIDOMRange> {
 public:
  // Starts collapsed at the start of the document.
  explicit voDOMRange(voDOMDocument* doc);

  // What the tree tells every live range (the DOM's removing, inserting,
  // replacing data and splitting steps).
  static void NodeRemoved(voDOMNode* parent, size_t index, voDOMNode* child);
  static void NodeInserted(voDOMNode* parent, size_t index);
  static void DataReplaced(voDOMNode* node, uint32_t offset, uint32_t count, uint32_t added);
  static void TextSplit(voDOMNode* node, uint32_t offset, voDOMNode* tail);

  voresult GetStartContainer(voIDOMNode** result) override;
  voresult GetStartOffset(int32_t* result) override;
  voresult GetEndContainer(voIDOMNode** result) override;
  voresult GetEndOffset(int32_t* result) override;
  voresult GetCollapsed(bool* result) override;
  voresult SetStart(voIDOMNode* node, int32_t offset) override;
  voresult SetEnd(voIDOMNode* node, int32_t offset) override;
  voresult Collapse(bool toStart) override;
  voresult SelectNodeContents(voIDOMNode* node) override;
  voresult CloneRange(voIDOMRange** result) override;
  voresult CreateContextualFragment(const voString& markup,
                                    voIDOMDocumentFragment** result) override;

  voDOMNode* StartNode() const { return start_.get(); }
  int32_t StartOffset() const { return startOffset_; }
  voDOMNode* EndNode() const { return end_.get(); }
  int32_t EndOffset() const { return endOffset_; }

 private:
  ~voDOMRange() override;
  voresult Check(voIDOMNode* node, int32_t offset, voDOMNode** out) const;

  voCOMPtr<voDOMNode> start_;
  int32_t startOffset_ = 0;
  voCOMPtr<voDOMNode> end_;
  int32_t endOffset_ = 0;
};

#endif
