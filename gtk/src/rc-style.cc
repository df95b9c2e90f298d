#include "orva/gtk/rc-style.h"

#include "orva/gtk/rc-style-class.h"

namespace Orva {
namespace Gtk {

RcStyle::RcStyle()
    : Object(G_OBJECT(g_object_new(Private::RcStyleClass::proxy_type(), nullptr)),
             G_OBJECT_CLASS(Private::RcStyleClass::original_class())) {}

RcStyle::RcStyle(GtkRcStyle* rc_style, GtkRcStyleClass* klass)
    : Object(G_OBJECT(rc_style), G_OBJECT_CLASS(klass)) {}

RcStyle::~RcStyle() {}

}  // namespace Gtk
}  // namespace Orva
