// widget-test: a main window with one button per widget family; each button
// opens a window that exercises that family.
#include <orva/base/main.h>
#include <orva/base/object.h>
#include <orva/base/ptr.h>
#include <orva/gtk/gtkbase.h>
#include <orva/gtk/widget.h>

#include <cstdio>

#include "main-window.h"

using namespace Orva;

int main(int argc, char** argv) {
  // Line by line, so that a reader of a pipe sees each message when it
  // happens (the drag-and-drop messages come while the program runs).
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Before the toolkit starts, so that they appear even without a display.
  std::printf("Orva::Object uses this many bytes: %zu\n", sizeof(Object));
  std::printf("Orva::Gtk::Widget uses this many: %zu\n", sizeof(Gtk::Widget));

  Gtk::init(&argc, &argv, true);

  Ptr<widget_test::MainWindow> main_window(new widget_test::MainWindow);
  main_window->set_default_height(300);
  main_window->show();

  auto* loop = new Main::Loop(true, nullptr);
  loop->run();
  delete loop;
  main_window.reset();
  return 0;
}
