/*
 * Ties the proxy Notebook to the toolkit's GtkNotebook and names the type derived from it
 * "Orva_Gtk_Notebook".
 */
#ifndef ORVA_GTK_NOTEBOOK_CLASS_H
#define ORVA_GTK_NOTEBOOK_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/notebook.h>

namespace Orva {
namespace Gtk {
namespace Private {

// The class is still incomplete when its base is instantiated, so the template can use these
// members only inside function bodies.
class NotebookClass : public Orva::Private::ClassRecord<NotebookClass, GtkNotebookClass> {
 public:
  typedef Notebook Proxy;
  typedef GtkNotebook Instance;
  static constexpr const char* type_name = "Orva_Gtk_Notebook";
  static GType parent_type() { return gtk_notebook_get_type(); }
  static void class_init(GtkNotebookClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_NOTEBOOK_CLASS_H
