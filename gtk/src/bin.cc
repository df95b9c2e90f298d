/*
 * Creates or wraps a single-child container and passes it, with its class struct, to Container;
 * child() reads the one child back as a C++ wrapper.
 */
#include "orva/gtk/bin.h"

#include "orva/gtk/bin-class.h"

namespace Orva {
namespace Gtk {

Bin::Bin()
    : Container(
          reinterpret_cast<GtkContainer*>(g_object_new(Private::BinClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkContainerClass*>(Private::BinClass::original_class())) {}

Bin::Bin(GtkBin* instance, GtkBinClass* klass)
    : Container(reinterpret_cast<GtkContainer*>(instance),
                reinterpret_cast<GtkContainerClass*>(klass)) {}

Bin::~Bin() {}

// Null means there is no child, or its wrapper is not a Widget. Reading the field takes no
// reference.
Widget* Bin::child() const {
  GtkWidget* child = gtk_bin()->child;
  return child ? dynamic_cast<Widget*>(Object::wrap(G_OBJECT(child))) : nullptr;
}

Private::ConcreteBin::~ConcreteBin() {}

}  // namespace Gtk
}  // namespace Orva
