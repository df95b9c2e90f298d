#include "orva/gtk/style.h"

#include "orva/gtk/style-class.h"

namespace Orva {
namespace Gtk {

Style::Style()
    : Object(G_OBJECT(g_object_new(Private::StyleClass::proxy_type(), nullptr)),
             G_OBJECT_CLASS(Private::StyleClass::original_class())) {}

Style::Style(GtkStyle* style, GtkStyleClass* klass)
    : Object(G_OBJECT(style), G_OBJECT_CLASS(klass)) {}

Style::~Style() {}

}  // namespace Gtk
}  // namespace Orva
