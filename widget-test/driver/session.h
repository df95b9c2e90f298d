// A run of the program with its main window found, made tall enough that
// every button of its list shows, and ways to open and close test windows as
// a user would.
#ifndef WIDGET_TEST_DRIVER_SESSION_H
#define WIDGET_TEST_DRIVER_SESSION_H

#include <set>
#include <string>
#include <vector>

#include "program-run.h"
#include "screen.h"
#include "x-tree.h"

namespace e2e {

// The test buttons of the main window, top to bottom.
extern const std::vector<std::string> kTestButtons;
extern const char* const kMainTitle;
// The program binary of the build tree.
extern const char* const kProgram;

// Where test windows are put, right of the main window.
const int kTestWindowX = 380;

class Session {
 public:
  Session();

  ProgramRun& program() { return program_; }
  // Empty when the main window did not appear.
  const x_tree::Box& main_window() const { return main_; }
  bool ready() const { return main_.id != 0; }

  // The main window's buttons: the test buttons in order, then Close.
  std::vector<x_tree::Box> main_buttons() const;

  // Opens the test window of kTestButtons[index] with a click; returns the
  // new window, moved beside the main window (id 0 when none appeared).
  x_tree::Box open_by_click(std::size_t index);
  // Focuses the main window, moves its focus on to the next button with Tab
  // when `move_on` is set, and presses Space.
  x_tree::Box open_by_keyboard(bool move_on);

  // Clicks the window's Close button (its lowest button) and waits until the
  // window is gone.
  bool close_with_button(const x_tree::Box& window);

  // The window's geometry now.
  x_tree::Box refreshed(const x_tree::Box& window) const;

  // The screen under `box` once two captures in a row agree.
  Image settled(const x_tree::Box& box) const;

  std::set<unsigned long> windows() const;

 private:
  x_tree::Box wait_for_new_window(const std::set<unsigned long>& before);

  ProgramRun program_;
  x_tree::Box main_;
};

}  // namespace e2e

#endif  // WIDGET_TEST_DRIVER_SESSION_H
