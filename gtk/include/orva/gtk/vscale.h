#ifndef ORVA_GTK_VSCALE_H
#define ORVA_GTK_VSCALE_H

#include <orva/gtk/scale.h>

namespace Orva {
namespace Gtk {

namespace Private {
class VScaleClass;
}

class VScale : public Scale {
 public:
  typedef Private::VScaleClass Record;
  VScale(GtkVScale* instance, GtkVScaleClass* klass);
  ~VScale() override;

  GtkVScale* gtk_vscale() const { return reinterpret_cast<GtkVScale*>(g_object()); }

  // A new "Orva_Gtk_VScale" instance, floating.
  VScale();
  // The same, then set_adjustment.
  explicit VScale(Adjustment* adjustment);
  // The same, with bounds `min` and `max` in either order, a tenth of the
  // span as step and a fifth as page increment.
  VScale(float min, float max);

 private:
  friend class Private::VScaleClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VSCALE_H
