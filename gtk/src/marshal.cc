/*
 * Holds the hand-written marshals, which take the slot from the connection record and invoke it
 * with converted text.
 */
#include "marshal.h"

namespace Orva {
namespace Gtk {
namespace Private {

namespace {

// The cast is unchecked, so SlotT must match the slot type paired with the marshal in its header.
template <class SlotT>
const SlotT* slot_of(gpointer data) {
  return static_cast<const SlotT*>(static_cast<ConnectionImpl*>(data)->slot());
}

}  // namespace

void text_only_marshal(GObject*, guint, const gchar* text, gpointer data) {
  slot_of<Slot1<void, const std::string&>>(data)->invoke(convert<std::string>(text));
}

// The position pointer passes through unchanged, so a slot writes straight to the toolkit's
// variable.
void text_length_position_marshal(GObject*, const gchar* text, gint length, gint* position,
                                  gpointer data) {
  slot_of<Slot2<void, const std::string&, int*>>(data)->invoke(convert_text(text, length),
                                                               position);
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
