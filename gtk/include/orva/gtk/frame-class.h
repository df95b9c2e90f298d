/*
 * Supplies the ClassRecord base with what it needs to derive a proxy type from GtkFrame.
 */
#ifndef ORVA_GTK_FRAME_CLASS_H
#define ORVA_GTK_FRAME_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/frame.h>

namespace Orva {
namespace Gtk {
namespace Private {

class FrameClass : public Orva::Private::ClassRecord<FrameClass, GtkFrameClass> {
 public:
  typedef Frame Proxy;
  typedef GtkFrame Instance;
  static constexpr const char* type_name = "Orva_Gtk_Frame";
  static GType parent_type() { return gtk_frame_get_type(); }
  // Affects frames of the proxy type only; those built from a label are plain GtkFrame instances
  // and keep the toolkit's class.
  static void class_init(GtkFrameClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_FRAME_CLASS_H
