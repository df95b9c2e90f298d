/*
 * Constructs the GtkVPaned wrapper, around either a new proxy-type instance or one passed in, and
 * leaves the rest to Paned.
 */
#include "orva/gtk/vpaned.h"

#include "orva/gtk/vpaned-class.h"

namespace Orva {
namespace Gtk {

VPaned::VPaned()
    : Paned(reinterpret_cast<GtkPaned*>(g_object_new(Private::VPanedClass::proxy_type(), nullptr)),
            reinterpret_cast<GtkPanedClass*>(Private::VPanedClass::original_class())) {}

VPaned::VPaned(GtkVPaned* instance, GtkVPanedClass* klass)
    : Paned(reinterpret_cast<GtkPaned*>(instance), reinterpret_cast<GtkPanedClass*>(klass)) {}

VPaned::~VPaned() {}

}  // namespace Gtk
}  // namespace Orva
