/*
 * Record of the type "Orva_Gtk_RadioButton", derived from the toolkit's GtkRadioButton and
 * represented by the proxy class RadioButton.
 */
#ifndef ORVA_GTK_RADIO_BUTTON_CLASS_H
#define ORVA_GTK_RADIO_BUTTON_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/radio-button.h>

namespace Orva {
namespace Gtk {
namespace Private {

class RadioButtonClass : public Orva::Private::ClassRecord<RadioButtonClass, GtkRadioButtonClass> {
 public:
  typedef RadioButton Proxy;
  typedef GtkRadioButton Instance;
  static constexpr const char* type_name = "Orva_Gtk_RadioButton";
  // Deriving from GtkRadioButton rather than its ancestor GtkCheckButton keeps the toolkit's
  // handling of radio groups.
  static GType parent_type() { return gtk_radio_button_get_type(); }
  static void class_init(GtkRadioButtonClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_RADIO_BUTTON_CLASS_H
