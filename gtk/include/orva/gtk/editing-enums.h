// The toolkit's units of cursor movement in text, with the toolkit's values.
#ifndef ORVA_GTK_EDITING_ENUMS_H
#define ORVA_GTK_EDITING_ENUMS_H

#include <gtk/gtk.h>

namespace Orva {
namespace Gtk {

enum MovementStep {
  MOVEMENT_LOGICAL_POSITIONS = GTK_MOVEMENT_LOGICAL_POSITIONS,
  MOVEMENT_VISUAL_POSITIONS = GTK_MOVEMENT_VISUAL_POSITIONS,
  MOVEMENT_WORDS = GTK_MOVEMENT_WORDS,
  MOVEMENT_DISPLAY_LINES = GTK_MOVEMENT_DISPLAY_LINES,
  MOVEMENT_DISPLAY_LINE_ENDS = GTK_MOVEMENT_DISPLAY_LINE_ENDS,
  MOVEMENT_PARAGRAPHS = GTK_MOVEMENT_PARAGRAPHS,
  MOVEMENT_PARAGRAPH_ENDS = GTK_MOVEMENT_PARAGRAPH_ENDS,
  MOVEMENT_PAGES = GTK_MOVEMENT_PAGES,
  MOVEMENT_BUFFER_ENDS = GTK_MOVEMENT_BUFFER_ENDS,
  MOVEMENT_HORIZONTAL_PAGES = GTK_MOVEMENT_HORIZONTAL_PAGES
};

namespace Private {
template <class E>
struct ToolkitEnum;
template <>
struct ToolkitEnum<MovementStep> {
  typedef GtkMovementStep type;
};
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_EDITING_ENUMS_H
