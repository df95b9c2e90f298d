/*
 * Pairs GtkDrawingArea with the DrawingArea proxy for the ClassRecord base, which is instantiated
 * once for this record.
 */
#ifndef ORVA_GTK_DRAWING_AREA_CLASS_H
#define ORVA_GTK_DRAWING_AREA_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/drawing-area.h>

namespace Orva {
namespace Gtk {
namespace Private {

class DrawingAreaClass : public Orva::Private::ClassRecord<DrawingAreaClass, GtkDrawingAreaClass> {
 public:
  typedef DrawingArea Proxy;
  typedef GtkDrawingArea Instance;
  static constexpr const char* type_name = "Orva_Gtk_DrawingArea";
  static GType parent_type() { return gtk_drawing_area_get_type(); }
  // GObject runs a class initialiser once per type, before the first instance exists, so nothing
  // belonging to a single widget can be set here.
  static void class_init(GtkDrawingAreaClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_DRAWING_AREA_CLASS_H
