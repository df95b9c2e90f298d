/*
 * Creates horizontal button boxes from the proxy type, or wraps an existing instance; both ways
 * hand the instance and a class pointer to the ButtonBox base, cast to its types.
 */
#include "orva/gtk/hbutton-box.h"

#include "orva/gtk/hbutton-box-class.h"

namespace Orva {
namespace Gtk {

HButtonBox::HButtonBox()
    : ButtonBox(reinterpret_cast<GtkButtonBox*>(
                    g_object_new(Private::HButtonBoxClass::proxy_type(), nullptr)),
                reinterpret_cast<GtkButtonBoxClass*>(Private::HButtonBoxClass::original_class())) {}

HButtonBox::HButtonBox(GtkHButtonBox* instance, GtkHButtonBoxClass* klass)
    : ButtonBox(reinterpret_cast<GtkButtonBox*>(instance),
                reinterpret_cast<GtkButtonBoxClass*>(klass)) {}

HButtonBox::~HButtonBox() {}

}  // namespace Gtk
}  // namespace Orva
