/*
 * Wraps the toolkit's vertical paned widget, either taking an instance handed in or making a new
 * one of the type described by the record VPanedClass.
 */
#ifndef ORVA_GTK_VPANED_H
#define ORVA_GTK_VPANED_H

#include <orva/gtk/paned.h>

namespace Orva {
namespace Gtk {

namespace Private {
class VPanedClass;
}

class VPaned : public Paned {
 public:
  typedef Private::VPanedClass Record;
  VPaned(GtkVPaned* instance, GtkVPanedClass* klass);
  ~VPaned() override;

  GtkVPaned* gtk_vpaned() const { return reinterpret_cast<GtkVPaned*>(g_object()); }

  // A new "Orva_Gtk_VPaned" instance, floating.
  VPaned();

 private:
  friend class Private::VPanedClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VPANED_H
