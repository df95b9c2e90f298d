#ifndef ORVA_GTK_HSCALE_H
#define ORVA_GTK_HSCALE_H

#include <orva/gtk/scale.h>

namespace Orva {
namespace Gtk {

namespace Private {
class HScaleClass;
}

class HScale : public Scale {
 public:
  typedef Private::HScaleClass Record;
  HScale(GtkHScale* instance, GtkHScaleClass* klass);
  ~HScale() override;

  GtkHScale* gtk_hscale() const { return reinterpret_cast<GtkHScale*>(g_object()); }

  // A new "Orva_Gtk_HScale" instance, floating.
  HScale();
  // The same, then set_adjustment.
  explicit HScale(Adjustment* adjustment);
  // The same, with bounds `min` and `max` in either order, a tenth of the
  // span as step and a fifth as page increment.
  HScale(float min, float max);

 private:
  friend class Private::HScaleClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HSCALE_H
