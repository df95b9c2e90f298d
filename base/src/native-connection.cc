#include <orva/base/native-connection.h>
#include <orva/base/private-util.h>
#include <orva/base/signal-emitter.h>

namespace Orva {
namespace Private {

NativeConnectionImpl::NativeConnectionImpl(const Signal* signal, SignalEmitterBase* emitter,
                                           Slot* slot, DestroyNotifier* notifier)
    : signal_(signal), slot_(slot), block_count_(0), emitter_(emitter), notifier_(nullptr) {
  // A fresh floating slot is adopted with its count left at 1; a slot owned
  // elsewhere gains one reference.
  slot_->ref();
  notifier_ = notifier;
  slot_->sink();
  if (notifier_) notifier_->add_destroy_listener(this);
}

NativeConnectionImpl::~NativeConnectionImpl() {
  if (notifier_) notifier_->remove_destroy_listener(this);
  slot_->unref();
}

void NativeConnectionImpl::disconnect() {
  if (disconnected()) return;
  ref();  // the emitter's list may hold the last reference
  set_disconnected(true);
  emitter_->remove_signal_connection(this);
  if (notifier_) {
    notifier_->remove_destroy_listener(this);
    notifier_ = nullptr;
  }
  unref();
}

void NativeConnectionImpl::block() {
  ++block_count_;
}

void NativeConnectionImpl::unblock() {
  if (block_count_ == 0) {
    return log_assertion_failed("signal-system", __LINE__,
                                "virtual void Orva::Private::NativeConnectionImpl::unblock ()",
                                "block_count_ > 0");
  }
  --block_count_;
}

void NativeConnectionImpl::notifier_destroyed(const DestroyNotifier*) {
  // The notifier is dying and must not be called back.
  notifier_ = nullptr;
  disconnect();
}

}  // namespace Private
}  // namespace Orva
