#ifndef ORVA_BASE_PRIVATE_MARSHAL_H
#define ORVA_BASE_PRIVATE_MARSHAL_H

#include <glib.h>

namespace Orva {

// For handing a slot to a GLib-style callback interface: the slot is the
// callback data, and this releases it when GLib is done with it.
void slot_destroy_notify(void* data);

// Calls the Slot0<bool> given as `data`.
gboolean proxy_callback_BOOL__NONE(void* data);

}  // namespace Orva

#endif
