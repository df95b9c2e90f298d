/*
 * Constructs the GtkVButtonBox wrapper, from a new instance of the proxy type paired with the
 * original class or from a given instance and class; behaviour comes from ButtonBox.
 */
#include "orva/gtk/vbutton-box.h"

#include "orva/gtk/vbutton-box-class.h"

namespace Orva {
namespace Gtk {

VButtonBox::VButtonBox()
    : ButtonBox(reinterpret_cast<GtkButtonBox*>(
                    g_object_new(Private::VButtonBoxClass::proxy_type(), nullptr)),
                reinterpret_cast<GtkButtonBoxClass*>(Private::VButtonBoxClass::original_class())) {}

VButtonBox::VButtonBox(GtkVButtonBox* instance, GtkVButtonBoxClass* klass)
    : ButtonBox(reinterpret_cast<GtkButtonBox*>(instance),
                reinterpret_cast<GtkButtonBoxClass*>(klass)) {}

VButtonBox::~VButtonBox() {}

}  // namespace Gtk
}  // namespace Orva
