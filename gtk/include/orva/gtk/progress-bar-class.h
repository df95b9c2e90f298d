/*
 * Describes the type "Orva_Gtk_ProgressBar" to the ClassRecord template, with the toolkit's
 * GtkProgressBar as parent and ProgressBar as proxy class.
 */
#ifndef ORVA_GTK_PROGRESS_BAR_CLASS_H
#define ORVA_GTK_PROGRESS_BAR_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/progress-bar.h>

namespace Orva {
namespace Gtk {
namespace Private {

class ProgressBarClass : public Orva::Private::ClassRecord<ProgressBarClass, GtkProgressBarClass> {
 public:
  typedef ProgressBar Proxy;
  typedef GtkProgressBar Instance;
  // A string literal lives as long as the program, so the pointer can be kept without a copy.
  static constexpr const char* type_name = "Orva_Gtk_ProgressBar";
  static GType parent_type() { return gtk_progress_bar_get_type(); }
  static void class_init(GtkProgressBarClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_PROGRESS_BAR_CLASS_H
