/*
 * Creates horizontal panes from the proxy type, or wraps an existing instance, leaving the rest to
 * the Paned base, which gets the instance and class.
 */
#include "orva/gtk/hpaned.h"

#include "orva/gtk/hpaned-class.h"

namespace Orva {
namespace Gtk {

HPaned::HPaned()
    : Paned(reinterpret_cast<GtkPaned*>(g_object_new(Private::HPanedClass::proxy_type(), nullptr)),
            reinterpret_cast<GtkPanedClass*>(Private::HPanedClass::original_class())) {}

HPaned::HPaned(GtkHPaned* instance, GtkHPanedClass* klass)
    : Paned(reinterpret_cast<GtkPaned*>(instance), reinterpret_cast<GtkPanedClass*>(klass)) {}

HPaned::~HPaned() {}

}  // namespace Gtk
}  // namespace Orva
