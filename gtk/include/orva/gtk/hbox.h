#ifndef ORVA_GTK_HBOX_H
#define ORVA_GTK_HBOX_H

#include <orva/gtk/box.h>

namespace Orva {
namespace Gtk {

namespace Private {
class HBoxClass;
}

class HBox : public Box {
 public:
  typedef Private::HBoxClass Record;
  HBox(GtkHBox* instance, GtkHBoxClass* klass);
  ~HBox() override;

  GtkHBox* gtk_hbox() const { return reinterpret_cast<GtkHBox*>(g_object()); }

  // A new "Orva_Gtk_HBox" instance, floating.
  HBox();
  // The same, then set_homogeneous and set_spacing.
  HBox(bool homogeneous, int spacing);

 private:
  friend class Private::HBoxClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HBOX_H
