// The class records of the widget layer use the GDK layer's record machinery
// (lazy proxy type, cached original class, factory body). This header adds
// the pieces every toolkit record shares.
#ifndef ORVA_GTK_CLASS_RECORD_H
#define ORVA_GTK_CLASS_RECORD_H

#include <gtk/gtk.h>
#include <orva/gdk/class-record.h>

namespace Orva {
namespace Gtk {
namespace Private {

using Gdk::Private::ClassRecord;
using Gdk::Private::OriginalLookup;

// Declares the static members the record machinery needs, for a record
// `Name` of toolkit class structure `Klass`, toolkit type function `get_type`
// and proxy type name `proxy_name`. class_init and get_wrapper are written
// by hand in the -class unit.
#define ORVA_GTK_CLASS_RECORD(Name, Klass, get_type, proxy_name)       \
  class Name : public ::Orva::Gtk::Private::ClassRecord<Name, Klass> { \
   public:                                                             \
    static constexpr const char* type_name = proxy_name;               \
    static constexpr ::Orva::Gtk::Private::OriginalLookup lookup =     \
        ::Orva::Gtk::Private::OriginalLookup::reference;               \
    static GType gdk_type() { return get_type(); }                     \
    static void class_init(Klass* klass);                              \
    static ::Orva::Object* get_wrapper(GObject* obj);                  \
  }

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_CLASS_RECORD_H
