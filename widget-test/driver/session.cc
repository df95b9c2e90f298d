/*
 * Starts the program, finds its main window among the X top-levels and drives it with pointer and
 * keyboard input. To open a test window it records the current top-levels, sends the input and
 * then looks for an id outside that record, so the record has to be taken first. The program
 * reacts in its own time, so results are awaited with eventually and geometry is read afresh. A
 * Box with id 0 stands for a window that was not found.
 */
#include "session.h"

#include "x-input.h"

namespace e2e {

const char* const kMainTitle = "Orva::Gtk test program";
const char* const kProgram = WIDGET_TEST_PROGRAM;

// An index into this list is also a position in main_buttons(), so the order must match the
// window's.
const std::vector<std::string> kTestButtons = {
    "Gtk::CheckButton", "Gtk::Entry",      "Gtk::Label",       "Gtk::Menu",
    "Gtk::OptionMenu",  "Gtk::Paned",      "Gtk::ProgressBar", "Gtk::RadioButton",
    "Gtk::RcStyle",     "Gtk::Scale",      "Gtk::Statusbar",   "Gtk::Tooltips",
    "Drag and Drop",    "Idles",           "Timeouts",
};

Session::Session() : program_(kProgram) {
  if (!program_.started()) return;
  eventually([&] {
    for (const x_tree::Box& box : x_tree::viewable_toplevels()) {
      if (x_tree::title(box.id) == kMainTitle) {
        main_ = box;
        return true;
      }
    }
    return false;
  });
  if (!main_.id) return;
  // Every button in sight, so that each can be clicked.
  x_tree::move_resize(main_.id, 0, 0, 360, 740);
  // The new height can show before the buttons are laid out, so both are awaited: 15 tests plus
  // Close make 16 input windows, the lowest ending within 740. If the window vanishes, main_
  // becomes an empty Box and ready() turns false.
  eventually([&] {
    main_ = refreshed(main_);
    std::vector<x_tree::Box> buttons = main_buttons();
    return main_.height == 740 && buttons.size() == kTestButtons.size() + 1 &&
           buttons.back().y + buttons.back().height <= main_.height;
  });
}

std::vector<x_tree::Box> Session::main_buttons() const {
  return x_tree::input_windows(main_.id);
}

std::set<unsigned long> Session::windows() const {
  std::set<unsigned long> ids;
  for (const x_tree::Box& box : x_tree::viewable_toplevels())
    if (!box.override_redirect) ids.insert(box.id);
  return ids;
}

x_tree::Box Session::refreshed(const x_tree::Box& window) const {
  for (const x_tree::Box& box : x_tree::viewable_toplevels())
    if (box.id == window.id) return box;
  return x_tree::Box();
}

x_tree::Box Session::wait_for_new_window(const std::set<unsigned long>& before) {
  x_tree::Box found;
  eventually([&] {
    // The loop runs on after a match; as the list goes bottom to top, the topmost new window wins.
    for (const x_tree::Box& box : x_tree::viewable_toplevels())
      if (!box.override_redirect && !before.count(box.id)) found = box;
    return found.id != 0;
  });
  if (!found.id) return found;
  x_tree::move_resize(found.id, kTestWindowX, 0, found.width, found.height);
  eventually([&] {
    found = refreshed(found);
    return found.x == kTestWindowX;
  });
  // Only the wait matters here: callers get a window that has stopped redrawing.
  settled(found);
  return found;
}

x_tree::Box Session::open_by_click(std::size_t index) {
  std::set<unsigned long> before = windows();
  std::vector<x_tree::Box> buttons = main_buttons();
  if (index >= buttons.size()) return x_tree::Box();
  click_at(buttons[index].centre_x(), buttons[index].centre_y());
  return wait_for_new_window(before);
}

x_tree::Box Session::open_by_keyboard(bool move_on) {
  std::set<unsigned long> before = windows();
  focus(main_.id);
  if (move_on)
    keys({"Tab", "space"});
  else
    keys({"space"});
  return wait_for_new_window(before);
}

bool Session::close_with_button(const x_tree::Box& window) {
  std::vector<x_tree::Box> buttons = x_tree::input_windows(window.id);
  if (buttons.empty()) return false;
  const x_tree::Box& close = buttons.back();
  click_at(close.centre_x(), close.centre_y());
  return eventually([&] { return refreshed(window).id == 0; });
}

Image Session::settled(const x_tree::Box& box) const {
  Image last = capture(box);
  // Each capture is compared with the one just before it, 50 ms older, not with the first. If the
  // picture never rests, the latest capture is returned.
  eventually([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Image now = capture(box);
    const bool same = difference(now.get(), last.get()) == 0.0;
    last = std::move(now);
    return same;
  });
  return last;
}

}  // namespace e2e
