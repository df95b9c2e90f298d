// Start-up of the widget layer.
#ifndef ORVA_GTK_GTKBASE_H
#define ORVA_GTK_GTKBASE_H

namespace Orva {
namespace Gtk {

// Runs the GDK layer's start-up, registers the widget layer's wrapper
// factories and opens the display. Without a display: with `exit_on_failure`
// a message on standard error and exit status 1, else false.
bool init(int* argc, char*** argv, bool exit_on_failure = true);

namespace Private {
// The factory registrations alone (no display needed).
void register_wrappers();
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_GTKBASE_H
