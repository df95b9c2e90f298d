// The toolkit's enumerations of frame shadows, sides and range update
// policies, with the toolkit's values.
#ifndef ORVA_GTK_LAYOUT_ENUMS_H
#define ORVA_GTK_LAYOUT_ENUMS_H

#include <gtk/gtk.h>
#include <orva/gtk/widget-enums.h>

namespace Orva {
namespace Gtk {

enum ShadowType {
  SHADOW_NONE = GTK_SHADOW_NONE,
  SHADOW_IN = GTK_SHADOW_IN,
  SHADOW_OUT = GTK_SHADOW_OUT,
  SHADOW_ETCHED_IN = GTK_SHADOW_ETCHED_IN,
  SHADOW_ETCHED_OUT = GTK_SHADOW_ETCHED_OUT
};

enum PositionType {
  POS_LEFT = GTK_POS_LEFT,
  POS_RIGHT = GTK_POS_RIGHT,
  POS_TOP = GTK_POS_TOP,
  POS_BOTTOM = GTK_POS_BOTTOM
};

// When a range tells its adjustment about a change made with the pointer.
enum UpdateType {
  UPDATE_CONTINUOUS = GTK_UPDATE_CONTINUOUS,
  UPDATE_DISCONTINUOUS = GTK_UPDATE_DISCONTINUOUS,
  UPDATE_DELAYED = GTK_UPDATE_DELAYED
};

namespace Private {
template <>
struct ToolkitEnum<ShadowType> {
  typedef GtkShadowType type;
};
template <>
struct ToolkitEnum<PositionType> {
  typedef GtkPositionType type;
};
template <>
struct ToolkitEnum<UpdateType> {
  typedef GtkUpdateType type;
};
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_LAYOUT_ENUMS_H
