/*
 * Lets C code call and release slots through plain functions whose data argument is the slot.
 */
#include <orva/base/private-marshal.h>
#include <orva/base/slot.h>

namespace Orva {

void slot_destroy_notify(void* data) {
  static_cast<Slot*>(data)->unref();
}

gboolean proxy_callback_BOOL__NONE(void* data) {
  return static_cast<Slot0<bool>*>(data)->invoke() ? TRUE : FALSE;
}

}  // namespace Orva
