// The size a widget asks for, with the toolkit's layout.
#ifndef ORVA_GTK_REQUISITION_H
#define ORVA_GTK_REQUISITION_H

#include <gtk/gtk.h>

namespace Orva {
namespace Gtk {

// A width and height pair that can stand in memory where a GtkRequisition does, so converting
// between the two is a cast and not a copy.
class Requisition {
 public:
  Requisition() : width(0), height(0) {}
  Requisition(int width, int height) : width(width), height(height) {}

  void set(int new_width, int new_height) {
    width = new_width;
    height = new_height;
  }
  bool operator==(const Requisition& other) const {
    return width == other.width && height == other.height;
  }
  bool operator!=(const Requisition& other) const { return !(*this == other); }

  // Writes through the result change the toolkit's structure, which must outlive it.
  static Requisition* view(GtkRequisition* requisition) {
    return reinterpret_cast<Requisition*>(requisition);
  }
  GtkRequisition* gtk_requisition() { return reinterpret_cast<GtkRequisition*>(this); }
  const GtkRequisition* gtk_requisition() const {
    return reinterpret_cast<const GtkRequisition*>(this);
  }

  int width;
  int height;
};

// Catches an added field or virtual function, but not a changed order: width must stay before
// height.
static_assert(sizeof(Requisition) == sizeof(GtkRequisition),
              "Requisition must have the toolkit's layout");

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_REQUISITION_H
