// widget-test-tour: runs the widget-test program on the current display,
// opens a few of its windows with scripted input and saves their screen
// captures as PNG files in the folder given, printing each file's name.
// `make demo` runs it on an X server of its own when there is no display.
#include <gdk/gdk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen.h"
#include "session.h"
#include "x-input.h"
#include "x-tree.h"

using namespace e2e;

namespace {

bool save(const GdkPixbuf* image, const std::string& path) {
  GError* error = nullptr;
  if (!image ||
      !gdk_pixbuf_save(const_cast<GdkPixbuf*>(image), path.c_str(), "png", &error, nullptr)) {
    std::fprintf(stderr, "widget-test-tour: cannot write %s: %s\n", path.c_str(),
                 error ? error->message : "no capture");
    if (error) g_error_free(error);
    return false;
  }
  std::printf("  %s\n", path.c_str());
  return true;
}

std::size_t button_index(const char* label) {
  for (std::size_t i = 0; i < kTestButtons.size(); ++i)
    if (kTestButtons[i] == label) return i;
  return kTestButtons.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: widget-test-tour <folder for the screenshots>\n");
    return 2;
  }
  if (!gdk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "widget-test-tour: cannot open the display\n");
    return 1;
  }
  const std::string folder = argv[1];
  Session session;
  if (!session.ready()) {
    std::fprintf(stderr, "widget-test-tour: the main window did not appear\n%s",
                 session.program().errors().c_str());
    return 1;
  }
  std::printf("widget-test screenshots:\n");
  bool ok = save(session.settled(session.main_window()).get(), folder + "/widget-test-main.png");

  // The entry window after typing into the entry that its label follows.
  x_tree::Box entry_window = session.open_by_click(button_index("Gtk::Entry"));
  std::vector<x_tree::Box> entries = x_tree::drawing_children(entry_window.id);
  if (entries.size() == 5) {
    focus(entry_window.id);
    click_at(entries[3].centre_x(), entries[3].centre_y());
    keys({"ctrl+a"});
    xdotool({"type", "--delay", "20", "Typed by the tour"});
  }
  ok = save(session.settled(entry_window).get(), folder + "/widget-test-entry.png") && ok;
  session.close_with_button(entry_window);

  for (const char* label : {"Gtk::Label", "Gtk::RcStyle", "Gtk::Menu"}) {
    x_tree::Box window = session.open_by_click(button_index(label));
    std::string name = label;
    name = "widget-test-" + name.substr(name.rfind(':') + 1) + ".png";
    for (char& c : name) c = static_cast<char>(g_ascii_tolower(c));
    ok = save(session.settled(window).get(), folder + "/" + name) && ok;
    session.close_with_button(window);
  }

  x_tree::send_close_request(session.main_window().id);
  int status = -1;
  if (!session.program().wait_exit(&status) || status != 0) {
    std::fprintf(stderr, "widget-test-tour: the program did not end cleanly\n%s",
                 session.program().errors().c_str());
    return 1;
  }
  return ok ? 0 : 1;
}
