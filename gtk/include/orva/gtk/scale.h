#ifndef ORVA_GTK_SCALE_H
#define ORVA_GTK_SCALE_H

#include <orva/gtk/range.h>

namespace Orva {
namespace Gtk {

namespace Private {
class ScaleClass;
}

class Scale : public Range {
 public:
  typedef Private::ScaleClass Record;
  Scale(GtkScale* instance, GtkScaleClass* klass);
  ~Scale() override = 0;

  GtkScale* gtk_scale() const { return reinterpret_cast<GtkScale*>(g_object()); }

  // Digits drawn after the decimal point; the toolkit rounds the value to them.
  void set_decimal_places(int places);
  int decimal_places() const { return gtk_scale()->digits; }
  void set_draws_value(bool draws);
  bool draws_value() const { return gtk_scale()->draw_value; }
  void set_value_position(PositionType position);
  PositionType value_position() const { return static_cast<PositionType>(gtk_scale()->value_pos); }

 protected:
  // A new "Orva_Gtk_Scale" instance, floating.
  Scale();
  // The same, then set_adjustment.
  explicit Scale(Adjustment* adjustment);

 private:
  friend class Private::ScaleClass;
};

namespace Private {

// The proxy the factory makes for a toolkit-made GtkScale of an unregistered type.
class ConcreteScale : public Scale {
 public:
  ConcreteScale(GtkScale* instance, GtkScaleClass* klass) : Scale(instance, klass) {}
  ~ConcreteScale() override;
};

}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SCALE_H
