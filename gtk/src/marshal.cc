#include "marshal.h"

namespace Orva {
namespace Gtk {
namespace Private {

namespace {

template <class SlotT>
const SlotT* slot_of(gpointer data) {
  return static_cast<const SlotT*>(static_cast<ConnectionImpl*>(data)->slot());
}

}  // namespace

void slot1_void_bool_callback(GObject*, gboolean value, gpointer data) {
  slot_of<Slot1<void, bool>>(data)->invoke(value != FALSE);
}

void slot1_void_uint_string_callback(GObject*, guint, const gchar* text, gpointer data) {
  slot_of<Slot1<void, const std::string&>>(data)->invoke(convert(text));
}

void slot2_void_string_length_intp_callback(GObject*, const gchar* text, gint length,
                                            gint* position, gpointer data) {
  slot_of<Slot2<void, const std::string&, int*>>(data)->invoke(convert_text(text, length),
                                                               position);
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
