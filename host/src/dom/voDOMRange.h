// A range of the host's DOM.
#ifndef HOST_SRC_DOM_VODOMRANGE_H
#define HOST_SRC_DOM_VODOMRANGE_H

#include "host/voIDOMRange.h"
#include "voDOMDocument.h"

class voDOMRange final : public voSupportsImpl<voDOMRange, voIDOMRange> {
 public:
  // Starts collapsed at the start of the document.
  explicit voDOMRange(voDOMDocument* doc);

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
  voresult Check(voIDOMNode* node, int32_t offset, voDOMNode** out) const;

  voCOMPtr<voDOMNode> start_;
  int32_t startOffset_ = 0;
  voCOMPtr<voDOMNode> end_;
  int32_t endOffset_ = 0;
};

#endif
