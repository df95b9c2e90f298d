// The proxy of a toolkit resource style (a plain GObject, not a toolkit object).
#ifndef ORVA_GTK_RC_STYLE_H
#define ORVA_GTK_RC_STYLE_H

#include <gtk/gtk.h>
#include <orva/base/object.h>

namespace Orva {
namespace Gtk {

namespace Private {
class RcStyleClass;
}

class RcStyle : public Object {
 public:
  typedef Private::RcStyleClass Record;
  // A new, floating "Orva_Gtk_RcStyle".
  RcStyle();
  RcStyle(GtkRcStyle* rc_style, GtkRcStyleClass* klass);
  ~RcStyle() override;

  GtkRcStyle* gtk_rc_style() const { return reinterpret_cast<GtkRcStyle*>(g_object()); }
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_RC_STYLE_H
