#include <orva/base/signal-system.h>

namespace Orva {

Connection NativeSignal::real_connect(SignalEmitterBase* emitter, Slot* slot,
                                      DestroyNotifier* notifier) const {
  Private::NativeConnectionImpl* record =
      new Private::NativeConnectionImpl(this, emitter, slot, notifier);
  emitter->add_signal_connection(record);
  Connection connection(record);
  record->unref();  // the emitter's list and the handle now hold it
  return connection;
}

}  // namespace Orva
