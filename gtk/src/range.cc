#include "orva/gtk/range.h"

#include <orva/gdk/wrap-cast.h>
#include <orva/gtk/adjustment.h>

#include "orva/gtk/range-class.h"

namespace Orva {
namespace Gtk {

Range::Range()
    : Widget(reinterpret_cast<GtkWidget*>(g_object_new(Private::RangeClass::proxy_type(), nullptr)),
             reinterpret_cast<GtkWidgetClass*>(Private::RangeClass::original_class())) {}

Range::Range(GtkRange* instance, GtkRangeClass* klass)
    : Widget(reinterpret_cast<GtkWidget*>(instance), reinterpret_cast<GtkWidgetClass*>(klass)) {}

Range::Range(Adjustment* adjustment) : Range() {
  set_adjustment(adjustment);
}

Range::~Range() {}

void Range::set_adjustment(Adjustment* adjustment) {
  gtk_range_set_adjustment(gtk_range(), adjustment ? adjustment->gtk_adjustment() : nullptr);
}

Adjustment* Range::adjustment() const {
  // 2.x gives every range an adjustment when it is constructed, and
  // gtk_range_get_adjustment makes one for a range without; both are plain
  // toolkit adjustments, wrapped here.
  return Gdk::Private::wrap_cast<Adjustment>(gtk_range_get_adjustment(gtk_range()));
}

void Range::set_update_policy(UpdateType policy) {
  gtk_range_set_update_policy(gtk_range(), static_cast<GtkUpdateType>(policy));
}

Private::ConcreteRange::~ConcreteRange() {}

}  // namespace Gtk
}  // namespace Orva
