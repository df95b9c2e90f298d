// When a scrolled window shows its scroll bars and which corner its child
// sits in, with the toolkit's values.
#ifndef ORVA_GTK_SCROLL_ENUMS_H
#define ORVA_GTK_SCROLL_ENUMS_H

#include <gtk/gtk.h>
#include <orva/gtk/widget-enums.h>

namespace Orva {
namespace Gtk {

enum PolicyType {
  POLICY_ALWAYS = GTK_POLICY_ALWAYS,
  POLICY_AUTOMATIC = GTK_POLICY_AUTOMATIC,
  POLICY_NEVER = GTK_POLICY_NEVER
};

// The corner of the child; the scroll bars take the opposite sides.
enum CornerType {
  CORNER_TOP_LEFT = GTK_CORNER_TOP_LEFT,
  CORNER_BOTTOM_LEFT = GTK_CORNER_BOTTOM_LEFT,
  CORNER_TOP_RIGHT = GTK_CORNER_TOP_RIGHT,
  CORNER_BOTTOM_RIGHT = GTK_CORNER_BOTTOM_RIGHT
};

namespace Private {
template <>
struct ToolkitEnum<PolicyType> {
  typedef GtkPolicyType type;
};
template <>
struct ToolkitEnum<CornerType> {
  typedef GtkCornerType type;
};
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SCROLL_ENUMS_H
