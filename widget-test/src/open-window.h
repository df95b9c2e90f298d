// The opener behind every button of the main window: a new, independent test
// window of one class, kept above the main window. The toolkit keeps the
// window until its Close button (or the window manager) destroys it.
#ifndef WIDGET_TEST_OPEN_WINDOW_H
#define WIDGET_TEST_OPEN_WINDOW_H

#include "main-window.h"

namespace widget_test {

template <class TestWindowClass>
void open_window(MainWindow* main_window) {
  auto* window = new TestWindowClass;
  window->set_transient_for(main_window);
  window->show();
}

}  // namespace widget_test

#endif  // WIDGET_TEST_OPEN_WINDOW_H
