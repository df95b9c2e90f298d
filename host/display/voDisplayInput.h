// The browser's input, dispatched into the host document as DOM events
// through capture, target and bubble, so that listeners and inline handlers
// run as they do for the host's own events.
//
// Messages are JSON objects with a "t" member:
//   key     {phase: "down"|"up", keyCode, charCode, shift, ctrl, alt, meta, target}
//           "down" dispatches keydown, then keypress (for every key but a
//           lone modifier) with the character code for printable keys and
//           the key code for the others; "up" dispatches keyup.
//   mouse   {type, target, button (0 left, 1 middle, 2 right), detail, x, y,
//            screenX, screenY, shift, ctrl, alt, meta, rangeNode, rangeOffset}
//   paste   {text}: plain text, to the paste handler
//   focus   {focused}: "focus" or "blur" at the document
//   resize  {width, height, cellWidth, cellHeight} in CSS pixels: the
//           presentation's metrics, then a "resize" event at the document
//   scroll  {x, y, end} in CSS pixels: where the user scrolled the page (end:
//           at its end, which the host takes as its own end, its content
//           size being an estimate). The document's scroll position, then
//           a "scroll" event at the document when it moved; the position
//           is not sent back to the client.
// Targets are the mirror's node ids; an unknown one falls back to the body.
#ifndef HOST_DISPLAY_VODISPLAYINPUT_H
#define HOST_DISPLAY_VODISPLAYINPUT_H

#include <functional>
#include <string>

class voDisplayMirror;
class voIDocShell;

class voDisplayInput {
 public:
  voDisplayInput(voIDocShell* shell, voDisplayMirror* mirror) : shell_(shell), mirror_(mirror) {}
  void SetPasteHandler(std::function<void(const std::string&)> handler) {
    paste_ = std::move(handler);
  }
  // False for a message that is not one of the above (it is dropped).
  bool Handle(const std::string& json);

 private:
  voIDocShell* shell_;
  voDisplayMirror* mirror_;
  std::function<void(const std::string&)> paste_;
};

#endif
