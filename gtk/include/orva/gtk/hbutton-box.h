/*
 * Proxy class for the toolkit's horizontal button box, usable on an existing instance or on a new
 * one.
 */
#ifndef ORVA_GTK_HBUTTON_BOX_H
#define ORVA_GTK_HBUTTON_BOX_H

#include <orva/gtk/button-box.h>

namespace Orva {
namespace Gtk {

namespace Private {
// Declared only, since the record's own header includes this one.
class HButtonBoxClass;
}

class HButtonBox : public ButtonBox {
 public:
  typedef Private::HButtonBoxClass Record;
  HButtonBox(GtkHButtonBox* instance, GtkHButtonBoxClass* klass);
  ~HButtonBox() override;

  // An unchecked cast.
  GtkHButtonBox* gtk_hbutton_box() const { return reinterpret_cast<GtkHButtonBox*>(g_object()); }

  // A new "Orva_Gtk_HButtonBox" instance, floating.
  HButtonBox();

 private:
  friend class Private::HButtonBoxClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HBUTTON_BOX_H
