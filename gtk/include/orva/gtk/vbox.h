#ifndef ORVA_GTK_VBOX_H
#define ORVA_GTK_VBOX_H

#include <orva/gtk/box.h>

namespace Orva {
namespace Gtk {

namespace Private {
class VBoxClass;
}

class VBox : public Box {
 public:
  typedef Private::VBoxClass Record;
  VBox(GtkVBox* instance, GtkVBoxClass* klass);
  ~VBox() override;

  GtkVBox* gtk_vbox() const { return reinterpret_cast<GtkVBox*>(g_object()); }

  // A new "Orva_Gtk_VBox" instance, floating.
  VBox();
  // The same, then set_homogeneous and set_spacing.
  VBox(bool homogeneous, int spacing);

 private:
  friend class Private::VBoxClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VBOX_H
