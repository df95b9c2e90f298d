/*
 * Estimates content size by pouring the text into lines of fixed-width characters, without real
 * layout. VO_EstimateContentSize turns the visible width into a number of columns, FlowNode walks
 * the tree and FlowText feeds words to a shared Flow, which counts lines and the widest one. Those
 * counts are then scaled back to host units.
 */
#include "voLayout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

const char* const kBlocks[] = {
    "address",  "article", "aside",  "blockquote", "center", "dd",  "div", "dl", "dt",
    "fieldset", "figure",  "footer", "form",       "h1",     "h2",  "h3",  "h4", "h5",
    "h6",       "header",  "hr",     "li",         "main",   "nav", "ol",  "p",  "pre",
    "section",  "table",   "tr",     "ul",         "body",   "html"};
// Elements skipped with their whole subtree, so script and style text adds no lines.
const char* const kHidden[] = {"head", "script", "style", "title", "template", "noscript"};

bool Named(const voDOMNode* n, const char* const* names, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (n->IsElementNamed(names[i])) return true;
  return false;
}

// State shared by the whole walk, so text continues on the same line across inline elements.
struct Flow {
  long columns;     // characters per line before wrapping
  long lines = 0;   // finished lines
  long column = 0;  // characters on the current line
  long widest = 0;  // widest line, in characters
  bool pendingSpace = false;
  long extraUnits = 0;  // heights of replaced elements (frames, images)

  // Closes a line only if it has characters, so nested blocks that start or end together add no
  // blank lines.
  void EndLine() {
    if (column > 0) {
      ++lines;
      widest = std::max(widest, column);
      column = 0;
    }
    pendingSpace = false;
  }
  // Counts a line even when it is empty: two br elements in a row give a blank line.
  void ForceLine() {
    widest = std::max(widest, column);
    ++lines;
    column = 0;
    pendingSpace = false;
  }
  // With 10 columns, 6 used and a space pending, a word of 4 needs 5 and would reach 11. The line
  // ends and the word starts the next one without the space, at column 4.
  void Word(long length) {
    long needed = length + (pendingSpace && column > 0 ? 1 : 0);
    if (column > 0 && column + needed > columns) {
      EndLine();
      needed = length;
    }
    column += needed;
    pendingSpace = false;
    widest = std::max(widest, std::min(column, columns));
  }
};

void FlowText(const voString& text, bool pre, Flow& f) {
  if (pre) {
    for (char16_t c : text) {
      if (c == u'\n') {
        f.ForceLine();
      } else {
        ++f.column;
        f.widest = std::max(f.widest, f.column);
      }
    }
    return;
  }
  long word = 0;
  for (char16_t c : text) {
    bool ws = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
    if (ws) {
      if (word) f.Word(word);
      word = 0;
      // Only noted here, so a run of whitespace becomes one space and none is counted at the start
      // of a line.
      f.pendingSpace = true;
    } else {
      ++word;
    }
  }
  if (word) f.Word(word);
}

void FlowNode(const voDOMNode* node, bool pre, const voPresMetrics& m, Flow& f) {
  for (const auto& c : node->Children()) {
    if (c->Type() == voIDOMNode::TEXT_NODE || c->Type() == voIDOMNode::CDATA_SECTION_NODE) {
      FlowText(c->Data(), pre, f);
    } else if (c->Type() == voIDOMNode::ELEMENT_NODE) {
      if (Named(c.get(), kHidden, std::size(kHidden))) continue;
      if (c->IsElementNamed("br")) {
        f.ForceLine();
        continue;
      }
      if (c->IsElementNamed("iframe") || c->IsElementNamed("img")) {
        // Replaced elements take the height their attribute gives (pixels).
        std::string h =
            c->AttributeOr("height", c->IsElementNamed("iframe") ? "150" : "0").ToUTF8();
        long px = std::strtol(h.c_str(), nullptr, 10);
        // Percentages add no height. A height of 150 pixels with unitsToPixels at 0.5 adds 300
        // units, besides the one character the element takes on its line.
        if (px > 0 && h.find('%') == std::string::npos)
          f.extraUnits += static_cast<long>(px / m.unitsToPixels);
        f.Word(1);
        continue;
      }
      bool block = Named(c.get(), kBlocks, std::size(kBlocks));
      if (block) f.EndLine();
      // Preformatting is inherited by everything below the element that starts it.
      FlowNode(c.get(),
               pre || c->IsElementNamed("pre") || c->IsElementNamed("textarea") ||
                   c->IsElementNamed("listing") || c->IsElementNamed("plaintext"),
               m, f);
      if (block) f.EndLine();
    }
  }
}

}  // namespace

void VO_EstimateContentSize(const voDOMDocument* doc, const voPresMetrics& m, voscoord visibleWidth,
                            voscoord* width, voscoord* height) {
  Flow f;
  // At least 1, as it is the divisor below; a view 800 units wide with 8-unit characters has 100
  // columns.
  voscoord charWidth = std::max<voscoord>(1, m.fixedFontCharWidth);
  f.columns = std::max<long>(1, visibleWidth / charWidth);
  if (doc) FlowNode(doc, false, m, f);
  // Counts the last line, which nothing else has closed.
  f.EndLine();
  long w = f.widest * charWidth;
  long h = f.lines * m.fixedFontHeight + f.extraUnits;
  *width = m.contentWidthOverride >= 0 ? m.contentWidthOverride : static_cast<voscoord>(w);
  *height = m.contentHeightOverride >= 0 ? m.contentHeightOverride : static_cast<voscoord>(h);
}
