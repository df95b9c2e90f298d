/*
 * Creates or adopts a vertical scale, handing the instance and its class structure down to Scale.
 */
#include "orva/gtk/vscale.h"

#include <orva/gtk/adjustment.h>

#include <cmath>

#include "orva/gtk/vscale-class.h"

namespace Orva {
namespace Gtk {

VScale::VScale()
    : Scale(reinterpret_cast<GtkScale*>(g_object_new(Private::VScaleClass::proxy_type(), nullptr)),
            reinterpret_cast<GtkScaleClass*>(Private::VScaleClass::original_class())) {}

VScale::VScale(GtkVScale* instance, GtkVScaleClass* klass)
    : Scale(reinterpret_cast<GtkScale*>(instance), reinterpret_cast<GtkScaleClass*>(klass)) {}

VScale::VScale(Adjustment* adjustment) : VScale() {
  set_adjustment(adjustment);
}

VScale::VScale(float min, float max) : VScale() {
  // fabs keeps the two derived values positive when min exceeds max. Bounds of 0 and 50 give a
  // span of 50, so 5 and 10 are passed after them.
  double span = std::fabs(static_cast<double>(max) - min);
  adjustment()->set_range(min, max, static_cast<float>(span * 0.1), static_cast<float>(span * 0.2),
                          0);
}

VScale::~VScale() {}

}  // namespace Gtk
}  // namespace Orva
