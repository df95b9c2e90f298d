/*
 * Describes the Colormap proxy to the class record template: the name and GDK parent of its
 * GObject type, the class initialiser, and the factory that takes a GObject and returns a wrapper.
 */
#ifndef ORVA_GDK_COLORMAP_CLASS_H
#define ORVA_GDK_COLORMAP_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gdk/colormap.h>

namespace Orva {
namespace Gdk {
namespace Private {

class ColormapClass : public Orva::Private::ClassRecord<ColormapClass, GdkColormapClass> {
 public:
  typedef Colormap Proxy;
  typedef GdkColormap Instance;
  static constexpr const char* type_name = "Orva_Gdk_Colormap";
  static GType parent_type() { return gdk_colormap_get_type(); }
  static void class_init(GdkColormapClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_COLORMAP_CLASS_H
