// Presentation of a shown document: context, shell, views, selection and
// caret. Layout is the estimate of voLayout.h over voPresMetrics settings.
#ifndef HOST_SRC_FRAMES_VOPRESENTATION_H
#define HOST_SRC_FRAMES_VOPRESENTATION_H

#include <functional>

#include "dom/voDOMDocument.h"
#include "dom/voDOMRange.h"
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "host/voSupportsImpl.h"

class voDocShell;

// Metrics and visible area for one document shell. It is reference counted and may outlive that
// shell, so Detach has to be called before the shell goes.
class voPresContext final : public voSupportsImpl<voPresContext, voIPresContext> {
 public:
  explicit voPresContext(voDocShell* shell);
  voresult GetShell(voIPresShell** result) override;
  voresult GetDefaultFixedFont(voFont& font) override;
  voresult GetMetricsFor(const voFont& font, voIFontMetrics** result) override;
  voresult GetVisibleArea(voRect& result) override;
  voresult GetUnitsToPixels(float* result) override;
  voresult GetPixelsToUnits(float* result) override;
  voresult GetMetrics(voPresMetrics& result) override;
  voresult SetMetrics(const voPresMetrics& metrics) override;

  const voPresMetrics& Metrics() const { return metrics_; }
  // The visible area, which for a frame follows its element's size.
  voRect VisibleArea();
  // The metrics stay usable: afterwards VisibleArea gives the configured size and GetShell fails.
  void Detach() { shell_ = nullptr; }

 private:
  voDocShell* shell_;  // the owning document shell; cleared when it goes
  // Copied from the defaults at construction, so later changes to the defaults do not reach this
  // context.
  voPresMetrics metrics_;
};

// A selection of at most one range, whose start is the anchor and whose end is the focus.
class voSelection final : public voSupportsImpl<voSelection, voISelection> {
 public:
  explicit voSelection(voDOMDocument* doc);
  voresult GetAnchorNode(voIDOMNode** result) override;
  voresult GetAnchorOffset(int32_t* result) override;
  voresult GetFocusNode(voIDOMNode** result) override;
  voresult GetFocusOffset(int32_t* result) override;
  voresult GetIsCollapsed(bool* result) override;
  voresult GetRangeCount(int32_t* result) override;
  voresult GetRangeAt(int32_t index, voIDOMRange** result) override;
  voresult Collapse(voIDOMNode* node, int32_t offset) override;
  voresult Extend(voIDOMNode* node, int32_t offset) override;
  voresult RemoveAllRanges() override;

  // A borrowed pointer with no reference added, read from the range whatever hasRange_ says.
  voDOMNode* FocusNode() const { return range_->EndNode(); }

 private:
  // Created with the selection and never replaced, so it is there even while the selection counts
  // as empty.
  voCOMPtr<voDOMRange> range_;
  // Says whether range_ counts as selected. It starts as true, so a new selection reports one
  // range before any Collapse.
  bool hasRange_ = true;
};

// The caret's settings, stored and handed back; setting one has no effect on the others.
class voCaret final : public voSupportsImpl<voCaret, voICaret> {
 public:
  voresult SetCaretVisible(bool visible) override;
  voresult GetCaretVisible(bool* result) override;
  voresult SetCaretReadOnly(bool readOnly) override;
  voresult GetCaretReadOnly(bool* result) override;
  voresult SetCaretWidth(int32_t pixels) override;
  voresult GetCaretWidth(int32_t* result) override;
  voresult SetCaretDOMSelection(voISelection* selection) override;
  voresult GetCaretDOMSelection(voISelection** result) override;

 private:
  // A new caret is hidden and read-only until told otherwise.
  bool visible_ = false;
  bool readOnly_ = true;
  // In pixels, unlike the host units of the view sizes, and not below zero.
  int32_t width_ = 1;
  // A strong reference, so the selection lives at least as long as the caret refers to it.
  voCOMPtr<voISelection> selection_;
};

// One object behind several interfaces: the view manager, scrollable view and device context
// obtained from it are all this shell. It owns references to document, context, selection and
// caret, but not to the document shell.
class voPresShell final
    : public voSupportsImpl<voPresShell, voIPresShell, voISelectionController, voIViewManager,
                            voIScrollableView, voIDeviceContext, voISupportsWeakReference> {
 public:
  voPresShell(voDOMDocument* doc, voPresContext* context, voDocShell* shell);

  // voIPresShell
  voresult GetDocument(voIDOMDocument** result) override;
  voresult GetPresContext(voIPresContext** result) override;
  voresult GetViewManager(voIViewManager** result) override;
  voresult GetCaret(voICaret** result) override;
  voresult FlushPendingNotifications() override;
  voresult GetFlushCount(uint32_t* result) override;
  // voISelectionController
  voresult SetDisplaySelection(int16_t toggle) override;
  voresult GetDisplaySelection(int16_t* result) override;
  voresult GetSelection(int16_t type, voISelection** result) override;
  voresult ScrollSelectionIntoView(int16_t type, int16_t region) override;
  voresult SetCaretEnabled(bool enabled) override;
  voresult GetCaretEnabled(bool* result) override;
  voresult SetCaretReadOnly(bool readOnly) override;
  voresult GetScrollIntoViewCount(uint32_t* result) override;
  voresult GetLastScrolledNode(voIDOMNode** result) override;
  // voIViewManager
  voresult GetRootScrollableView(voIScrollableView** result) override;
  voresult GetDeviceContext(voIDeviceContext** result) override;
  // voIScrollableView
  voresult GetContainerSize(voscoord* width, voscoord* height) override;
  voresult GetScrollPosition(voscoord* x, voscoord* y) override;
  // voIDeviceContext
  voresult GetScrollBarDimensions(float* width, float* height) override;

  voDOMDocument* Document() const { return doc_.get(); }
  // Content size in host units.
  void ContentSize(voscoord* width, voscoord* height);
  // To be called before the document shell goes. Scroll positions then read as zero, while
  // document, context and selection stay available.
  void Detach() { shell_ = nullptr; }

 private:
  voCOMPtr<voDOMDocument> doc_;
  voCOMPtr<voPresContext> context_;
  voDocShell* shell_;  // cleared by the document shell when it lets go
  // Made for the same document at construction and not replaced, so repeated GetSelection calls
  // refer to one object.
  voCOMPtr<voSelection> selection_;
  voCOMPtr<voCaret> caret_;
  int16_t displaySelection_ = SELECTION_ON;
  // Separate from the caret's visible flag.
  bool caretEnabled_ = false;
  uint32_t flushes_ = 0;
  // Counts only the ScrollSelectionIntoView calls whose arguments were accepted.
  uint32_t scrollIntoView_ = 0;
  // A strong reference, so the node survives removal from the document at least until the next
  // scroll request.
  voCOMPtr<voDOMNode> lastScrolled_;
};

#endif
