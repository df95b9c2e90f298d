#ifndef ORVA_BASE_NATIVE_CONNECTION_H
#define ORVA_BASE_NATIVE_CONNECTION_H

#include <orva/base/connection.h>
#include <orva/base/destroy-notify.h>
#include <orva/base/slot.h>

namespace Orva {

class Signal;
class SignalEmitterBase;

namespace Private {

// A connection of a library signal: one signal on one emitter to one slot.
// When a notifier is given it listens to it and ends when the notifier dies.
class NativeConnectionImpl : public ConnectionImpl, public DestroyListener {
 public:
  NativeConnectionImpl(const Signal* signal, SignalEmitterBase* emitter, Slot* slot,
                       DestroyNotifier* notifier);
  ~NativeConnectionImpl() override;

  void disconnect() override;
  void block() override;
  // An unblock() without a matching block() is reported and ignored.
  void unblock() override;
  void notifier_destroyed(const DestroyNotifier* notifier) override;

  const Signal* signal() const { return signal_; }
  Slot* slot() const { return slot_; }
  SignalEmitterBase* emitter() const { return emitter_; }
  bool blocked() const { return block_count_ != 0; }

 private:
  const Signal* signal_;
  Slot* slot_;
  int block_count_;
  SignalEmitterBase* emitter_;
  DestroyNotifier* notifier_;
};

}  // namespace Private
}  // namespace Orva

#endif
