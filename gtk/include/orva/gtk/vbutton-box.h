/*
 * Wraps the toolkit's vertical button box: one constructor takes an existing instance, the other
 * makes one of the library's own type, and the befriended class record may use the members that
 * are not public.
 */
#ifndef ORVA_GTK_VBUTTON_BOX_H
#define ORVA_GTK_VBUTTON_BOX_H

#include <orva/gtk/button-box.h>

namespace Orva {
namespace Gtk {

namespace Private {
class VButtonBoxClass;
}

class VButtonBox : public ButtonBox {
 public:
  typedef Private::VButtonBoxClass Record;
  VButtonBox(GtkVButtonBox* instance, GtkVButtonBoxClass* klass);
  ~VButtonBox() override;

  GtkVButtonBox* gtk_vbutton_box() const { return reinterpret_cast<GtkVButtonBox*>(g_object()); }

  // A new "Orva_Gtk_VButtonBox" instance, floating.
  VButtonBox();

 private:
  friend class Private::VButtonBoxClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VBUTTON_BOX_H
