/*
 * Wraps GtkScale by passing calls straight to the C functions. The default constructor creates an
 * instance of proxy_type() and pairs it with original_class().
 */
#include "orva/gtk/scale.h"

#include "orva/gtk/scale-class.h"

namespace Orva {
namespace Gtk {

Scale::Scale()
    : Range(reinterpret_cast<GtkRange*>(g_object_new(Private::ScaleClass::proxy_type(), nullptr)),
            reinterpret_cast<GtkRangeClass*>(Private::ScaleClass::original_class())) {}

Scale::Scale(GtkScale* instance, GtkScaleClass* klass)
    : Range(reinterpret_cast<GtkRange*>(instance), reinterpret_cast<GtkRangeClass*>(klass)) {}

// Delegating first matters: the toolkit object has to exist before set_adjustment() can act on it.
Scale::Scale(Adjustment* adjustment) : Scale() {
  set_adjustment(adjustment);
}

Scale::~Scale() {}

void Scale::set_decimal_places(int places) {
  gtk_scale_set_digits(gtk_scale(), places);
}

void Scale::set_draws_value(bool draws) {
  gtk_scale_set_draw_value(gtk_scale(), draws);
}

void Scale::set_value_position(PositionType position) {
  gtk_scale_set_value_pos(gtk_scale(), static_cast<GtkPositionType>(position));
}

Private::ConcreteScale::~ConcreteScale() {}

}  // namespace Gtk
}  // namespace Orva
