// The proxy of a toolkit style (a plain GObject, not a toolkit object).
#ifndef ORVA_GTK_STYLE_H
#define ORVA_GTK_STYLE_H

#include <gtk/gtk.h>
#include <orva/base/object.h>

namespace Orva {
namespace Gtk {

namespace Private {
class StyleClass;
}

class Style : public Object {
 public:
  typedef Private::StyleClass Record;
  // A new, floating "Orva_Gtk_Style".
  Style();
  Style(GtkStyle* style, GtkStyleClass* klass);
  ~Style() override;

  GtkStyle* gtk_style() const { return reinterpret_cast<GtkStyle*>(g_object()); }
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_STYLE_H
