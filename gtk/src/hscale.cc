/*
 * Creates horizontal scales from the proxy type, optionally with a given adjustment or a range, or
 * wraps an existing instance.
 */
#include "orva/gtk/hscale.h"

#include <orva/gtk/adjustment.h>

#include <cmath>

#include "orva/gtk/hscale-class.h"

namespace Orva {
namespace Gtk {

HScale::HScale()
    : Scale(reinterpret_cast<GtkScale*>(g_object_new(Private::HScaleClass::proxy_type(), nullptr)),
            reinterpret_cast<GtkScaleClass*>(Private::HScaleClass::original_class())) {}

HScale::HScale(GtkHScale* instance, GtkHScaleClass* klass)
    : Scale(reinterpret_cast<GtkScale*>(instance), reinterpret_cast<GtkScaleClass*>(klass)) {}

HScale::HScale(Adjustment* adjustment) : HScale() {
  set_adjustment(adjustment);
}

HScale::HScale(float min, float max) : HScale() {
  // The absolute value keeps the increments positive when min exceeds max. A range of 0 to 50
  // gives a span of 50, hence 5 and 10.
  double span = std::fabs(static_cast<double>(max) - min);
  adjustment()->set_range(min, max, static_cast<float>(span * 0.1), static_cast<float>(span * 0.2),
                          0);
}

HScale::~HScale() {}

}  // namespace Gtk
}  // namespace Orva
