/*
 * Initialises the class record for frames by deferring to the Bin initialiser, and registers the
 * factory that wraps a GtkFrame while the library loads.
 */
#include "orva/gtk/frame-class.h"

#include "orva/gtk/bin-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void FrameClass::class_init(GtkFrameClass* klass) {
  BinClass::class_init(reinterpret_cast<GtkBinClass*>(klass));
}

Orva::Object* FrameClass::get_wrapper(GObject* obj) {
  return make<Frame>(obj);
}

// Being const, this object is local to its file, so other class files can reuse the name.
const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkFrame",
                                                      &FrameClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
