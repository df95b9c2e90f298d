// The area a widget is given by its parent, with the toolkit's layout.
#ifndef ORVA_GTK_ALLOCATION_H
#define ORVA_GTK_ALLOCATION_H

#include <gtk/gtk.h>
#include <orva/gdk/rectangle.h>

namespace Orva {
namespace Gtk {

class Allocation : public Gdk::Rectangle {
 public:
  Allocation() {}
  Allocation(int x, int y, int width, int height) : Gdk::Rectangle(x, y, width, height) {}

  static const Allocation& view(const GtkAllocation* allocation) {
    return *reinterpret_cast<const Allocation*>(allocation);
  }
  const GtkAllocation* gtk_allocation() const {
    return reinterpret_cast<const GtkAllocation*>(this);
  }
};

static_assert(sizeof(Allocation) == sizeof(GtkAllocation),
              "Allocation must have the toolkit's layout");

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_ALLOCATION_H
