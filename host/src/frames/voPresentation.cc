/*
 * Answers questions about how a shown document is laid out, without drawing anything. A
 * voPresContext holds the metrics and derives the visible area and font sizes from them, and a
 * voPresShell joins document, context, selection and caret. Areas and positions are in host units,
 * which unitsToPixels converts to pixels. For the content size the shell passes the context's
 * metrics and visible width to the layout estimate. Both keep a plain voDocShell pointer that
 * Detach sets to null, so code that uses it tests it first. Selection and caret only record what
 * callers set.
 */
#include "voPresentation.h"

#include <cmath>
#include <cstdlib>

#include "voDocShell.h"
#include "voLayout.h"

namespace {

// Fixed answers for one font. The values are already scaled when GetMetricsFor creates the object,
// so a later SetMetrics does not change them.
class voFontMetrics final : public voSupportsImpl<voFontMetrics, voIFontMetrics> {
 public:
  voFontMetrics(voscoord height, voscoord width) : height_(height), width_(width) {}
  voresult GetHeight(voscoord* result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = height_;
    return VO_OK;
  }
  voresult GetAveCharWidth(voscoord* result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = width_;
    return VO_OK;
  }

 private:
  voscoord height_, width_;
};

// A length attribute of a frame element: pixels, or a percentage of `whole`
// (host units).
voscoord FrameLength(const voString& text, voscoord whole, voscoord fallbackPixels,
                     float pixelsToUnits) {
  std::string s = text.ToUTF8();
  char* end = nullptr;
  // strtod leaves end at the first character that is not part of the number, so "50%" yields 50
  // with end at the percent sign, while text that does not begin with a number leaves end at the
  // start.
  double v = std::strtod(s.c_str(), &end);
  // Rounded, so that a whole number of pixels converts back to itself.
  if (s.empty() || end == s.c_str() || v < 0)
    return static_cast<voscoord>(std::lround(fallbackPixels * pixelsToUnits));
  // With whole at 12000, "50%" gives 6000. The pixel factor plays no part, as whole is already in
  // host units.
  if (end && *end == '%') return static_cast<voscoord>(std::lround(whole * v / 100.0));
  // Any other ending is ignored, so "200" and "200px" both mean 200 pixels, which is 3000 units at
  // 15 units per pixel.
  return static_cast<voscoord>(std::lround(v * pixelsToUnits));
}

}  // namespace

// ---- voPresContext ----

voPresContext::voPresContext(voDocShell* shell)
    : shell_(shell), metrics_(VO_GetDefaultPresMetrics()) {}

// Fails once Detach has cleared the shell, since references held elsewhere can keep the context
// alive longer than the shell.
voresult voPresContext::GetShell(voIPresShell** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!shell_) return VO_ERROR_NOT_INITIALIZED;
  return shell_->GetPresShell(result);
}

voresult voPresContext::GetDefaultFixedFont(voFont& font) {
  font.name = metrics_.fixedFontName;
  font.size = metrics_.fixedFontSize;
  return VO_OK;
}

// A font of size 24 where fixedFontSize is 12 gets scale 2, which doubles height and character
// width; a size of zero or less keeps scale 1. The casts drop fractions, so a height of 15 at
// scale 1.5 becomes 22. The caller owns the reference added to the new object.
voresult voPresContext::GetMetricsFor(const voFont& font, voIFontMetrics** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  // Every font is the fixed-width one, scaled by its size.
  double scale = font.size > 0 && metrics_.fixedFontSize > 0
                     ? static_cast<double>(font.size) / metrics_.fixedFontSize
                     : 1.0;
  // The fixed font asked for by its own name gets the configured cell unscaled, whatever size came
  // with it.
  if (font.name == metrics_.fixedFontName) scale = 1.0;
  *result = new voFontMetrics(static_cast<voscoord>(metrics_.fixedFontHeight * scale),
                              static_cast<voscoord>(metrics_.fixedFontCharWidth * scale));
  (*result)->AddRef();
  return VO_OK;
}

// Starts from the configured size and, for a frame, replaces it with the size its element gives.
// The parent's area is worked out the same way, so nested frames recurse upwards until a shell has
// no frame element or no parent.
voRect voPresContext::VisibleArea() {
  voRect r;
  r.width = metrics_.visibleWidth;
  r.height = metrics_.visibleHeight;
  if (!shell_) return r;
  // A frame is as large as its element says, relative to the parent's view.
  auto element = shell_->FrameElement();
  auto parent = shell_->ParentShell();
  if (element && parent) {
    // Percentages refer to the parent's area, while pixel lengths are converted with this
    // context's own metrics. In a parent 12000 units wide, "50%" gives 6000; a width that does not
    // begin with a number falls back to 300 pixels, which is 6000 at 20 units per pixel.
    voRect outer = parent->PresContextImpl()->VisibleArea();
    float toUnits = 1.0f / metrics_.unitsToPixels;
    r.width = FrameLength(element->AttributeOr("width"), outer.width, 300, toUnits);
    r.height = FrameLength(element->AttributeOr("height"), outer.height, 150, toUnits);
  }
  return r;
}

// Computed afresh on each call, so a changed width or height attribute of the frame element shows
// at once.
voresult voPresContext::GetVisibleArea(voRect& result) {
  result = VisibleArea();
  return VO_OK;
}

voresult voPresContext::GetUnitsToPixels(float* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = metrics_.unitsToPixels;
  return VO_OK;
}

// The inverse is taken at each call. SetMetrics accepts only values above zero for unitsToPixels,
// because this and other conversions divide by it.
voresult voPresContext::GetPixelsToUnits(float* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = 1.0f / metrics_.unitsToPixels;
  return VO_OK;
}

voresult voPresContext::GetMetrics(voPresMetrics& result) {
  result = metrics_;
  return VO_OK;
}

// Replaces the metrics as a whole or, on a bad value, leaves the old ones in place. The first test
// is written as "not greater than zero" so that NaN is refused too.
voresult voPresContext::SetMetrics(const voPresMetrics& metrics) {
  if (!(metrics.unitsToPixels > 0) || metrics.fixedFontCharWidth <= 0 ||
      metrics.fixedFontHeight <= 0)
    return VO_ERROR_INVALID_ARG;
  metrics_ = metrics;
  return VO_OK;
}

// ---- voSelection ----

voSelection::voSelection(voDOMDocument* doc) : range_(new voDOMRange(doc)) {}

namespace {

// A missing node is a valid answer: the result is null and the call succeeds. Otherwise the caller
// receives a reference of its own.
voresult HandOutNode(voDOMNode* node, voIDOMNode** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = node ? node->AsNode() : nullptr;
  if (*result) (*result)->AddRef();
  return VO_OK;
}

}  // namespace

// The anchor is the range's start and the focus its end; without a range both are null.
voresult voSelection::GetAnchorNode(voIDOMNode** result) {
  return HandOutNode(hasRange_ ? range_->StartNode() : nullptr, result);
}

// Without a range this is 0, the same as a real offset of 0; GetRangeCount tells the two apart.
voresult voSelection::GetAnchorOffset(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = hasRange_ ? range_->StartOffset() : 0;
  return VO_OK;
}

voresult voSelection::GetFocusNode(voIDOMNode** result) {
  return HandOutNode(hasRange_ ? range_->EndNode() : nullptr, result);
}

voresult voSelection::GetFocusOffset(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = hasRange_ ? range_->EndOffset() : 0;
  return VO_OK;
}

voresult voSelection::GetIsCollapsed(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  // No range counts as collapsed, so callers looking for selected content need no separate check.
  if (!hasRange_) {
    *result = true;
    return VO_OK;
  }
  return range_->GetCollapsed(result);
}

voresult voSelection::GetRangeCount(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = hasRange_ ? 1 : 0;
  return VO_OK;
}

// Hands out the selection's own range, not a copy, so changes the caller makes to it move this
// selection too. Only index 0 can exist.
voresult voSelection::GetRangeAt(int32_t index, voIDOMRange** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!hasRange_ || index != 0) return VO_ERROR_INVALID_ARG;
  return VO_HandOut<voIDOMRange>(range_.get(), result);
}

// Puts anchor and focus at one point, and brings the selection back after RemoveAllRanges.
voresult voSelection::Collapse(voIDOMNode* node, int32_t offset) {
  if (!node) return VO_ERROR_NULL_POINTER;
  // The start is set first because Collapse(true) then pulls the end to it. If SetStart refuses
  // the position, hasRange_ keeps its value.
  voresult rv = range_->SetStart(node, offset);
  if (VO_FAILED(rv)) return rv;
  range_->Collapse(true);
  hasRange_ = true;
  return VO_OK;
}

// Moves only the end, so the anchor stays: Collapse at offset 2 and then Extend to 5 in the same
// node select from 2 to 5. After RemoveAllRanges it fails until the next Collapse.
voresult voSelection::Extend(voIDOMNode* node, int32_t offset) {
  if (!node) return VO_ERROR_NULL_POINTER;
  if (!hasRange_) return VO_ERROR_NOT_INITIALIZED;
  return range_->SetEnd(node, offset);
}

// Only the flag changes. The range object is kept for the next Collapse, and a caller that got it
// from GetRangeAt still holds the same object.
voresult voSelection::RemoveAllRanges() {
  hasRange_ = false;
  return VO_OK;
}

// ---- voCaret ----

voresult voCaret::SetCaretVisible(bool visible) {
  visible_ = visible;
  return VO_OK;
}
voresult voCaret::GetCaretVisible(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = visible_;
  return VO_OK;
}
voresult voCaret::SetCaretReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  return VO_OK;
}
voresult voCaret::GetCaretReadOnly(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = readOnly_;
  return VO_OK;
}
voresult voCaret::SetCaretWidth(int32_t pixels) {
  // Zero is accepted; a negative width leaves the old one in place.
  if (pixels < 0) return VO_ERROR_INVALID_ARG;
  width_ = pixels;
  return VO_OK;
}
voresult voCaret::GetCaretWidth(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = width_;
  return VO_OK;
}
voresult voCaret::SetCaretDOMSelection(voISelection* selection) {
  selection_ = selection;
  return VO_OK;
}
voresult voCaret::GetCaretDOMSelection(voISelection** result) {
  return VO_HandOut(selection_.get(), result);
}

// ---- voPresShell ----

voPresShell::voPresShell(voDOMDocument* doc, voPresContext* context, voDocShell* shell)
    : doc_(doc),
      context_(context),
      shell_(shell),
      selection_(new voSelection(doc)),
      caret_(new voCaret()) {}

voresult voPresShell::GetDocument(voIDOMDocument** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  return doc_->QueryInterface(voIDOMDocument::GetIID(), reinterpret_cast<void**>(result));
}

voresult voPresShell::GetPresContext(voIPresContext** result) {
  return VO_HandOut<voIPresContext>(context_.get(), result);
}

// The shell is its own view manager, scrollable view and device context. The explicit template
// argument picks which of its base interfaces is handed out.
voresult voPresShell::GetViewManager(voIViewManager** result) {
  return VO_HandOut<voIViewManager>(this, result);
}

voresult voPresShell::GetCaret(voICaret** result) {
  return VO_HandOut<voICaret>(caret_.get(), result);
}

// Nothing is queued: sizes are estimated when they are asked for, so a flush has no work to do and
// is only counted.
voresult voPresShell::FlushPendingNotifications() {
  ++flushes_;
  return VO_OK;
}

voresult voPresShell::GetFlushCount(uint32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = flushes_;
  return VO_OK;
}

voresult voPresShell::SetDisplaySelection(int16_t toggle) {
  if (toggle < SELECTION_OFF || toggle > SELECTION_ON) return VO_ERROR_INVALID_ARG;
  displaySelection_ = toggle;
  return VO_OK;
}

voresult voPresShell::GetDisplaySelection(int16_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = displaySelection_;
  return VO_OK;
}

voresult voPresShell::GetSelection(int16_t type, voISelection** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // The normal selection is the only one a shell has.
  if (type != SELECTION_NORMAL) return VO_ERROR_INVALID_ARG;
  return VO_HandOut<voISelection>(selection_.get(), result);
}

// No view moves here: the call is counted and the node at the wanted end is remembered for
// GetLastScrolledNode. Bad arguments return before the counter changes, but a valid call counts
// even when there is no range.
voresult voPresShell::ScrollSelectionIntoView(int16_t type, int16_t region) {
  if (type != SELECTION_NORMAL) return VO_ERROR_INVALID_ARG;
  if (region != SELECTION_ANCHOR_REGION && region != SELECTION_FOCUS_REGION)
    return VO_ERROR_INVALID_ARG;
  ++scrollIntoView_;
  // Stays null when the selection has no range, as the getters then succeed with a null node.
  voCOMPtr<voIDOMNode> node;
  if (region == SELECTION_FOCUS_REGION)
    selection_->GetFocusNode(node.OutParam());
  else
    selection_->GetAnchorNode(node.OutParam());
  lastScrolled_ = voDOMNode::From(node.get());
  return VO_OK;
}

// Kept in the shell, apart from the caret's own visible flag; setting one does not change the
// other.
voresult voPresShell::SetCaretEnabled(bool enabled) {
  caretEnabled_ = enabled;
  return VO_OK;
}

voresult voPresShell::GetCaretEnabled(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = caretEnabled_;
  return VO_OK;
}

// Unlike the enabled flag this is stored in the caret, so it also shows on the object that
// GetCaret gives.
voresult voPresShell::SetCaretReadOnly(bool readOnly) {
  return caret_->SetCaretReadOnly(readOnly);
}

voresult voPresShell::GetScrollIntoViewCount(uint32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = scrollIntoView_;
  return VO_OK;
}

voresult voPresShell::GetLastScrolledNode(voIDOMNode** result) {
  return HandOutNode(lastScrolled_.get(), result);
}

voresult voPresShell::GetRootScrollableView(voIScrollableView** result) {
  return VO_HandOut<voIScrollableView>(this, result);
}

voresult voPresShell::GetDeviceContext(voIDeviceContext** result) {
  return VO_HandOut<voIDeviceContext>(this, result);
}

// Worked out on every call from the current document, metrics and visible width. Nothing is
// cached, so a resized frame is taken into account.
void voPresShell::ContentSize(voscoord* width, voscoord* height) {
  VO_EstimateContentSize(doc_.get(), context_->Metrics(), context_->VisibleArea().width, width,
                         height);
}

voresult voPresShell::GetContainerSize(voscoord* width, voscoord* height) {
  if (!width || !height) return VO_ERROR_NULL_POINTER;
  ContentSize(width, height);
  return VO_OK;
}

// The window reports pixels and the result is in host units: at unitsToPixels 0.5, a scroll of 30
// pixels gives 60.
voresult voPresShell::GetScrollPosition(voscoord* x, voscoord* y) {
  if (!x || !y) return VO_ERROR_NULL_POINTER;
  int32_t px = 0, py = 0;
  // After Detach, or without a window, the position reads as 0, 0.
  if (shell_ && shell_->Window()) shell_->Window()->ScrollPosition(&px, &py);
  float toUnits = 1.0f / context_->Metrics().unitsToPixels;
  *x = static_cast<voscoord>(px * toUnits);
  *y = static_cast<voscoord>(py * toUnits);
  return VO_OK;
}

// The metrics' values are only cast to float; no unit conversion takes place.
voresult voPresShell::GetScrollBarDimensions(float* width, float* height) {
  if (!width || !height) return VO_ERROR_NULL_POINTER;
  *width = static_cast<float>(context_->Metrics().scrollbarWidth);
  *height = static_cast<float>(context_->Metrics().scrollbarHeight);
  return VO_OK;
}
