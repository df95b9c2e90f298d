// Toolkit signals as typed signals of the library: a static WrapSignal per
// toolkit signal, a small SignalProxy value per accessor call, and a
// connection record per toolkit handler.
#ifndef ORVA_GTK_GTK_SIGNALS_H
#define ORVA_GTK_GTK_SIGNALS_H

#include <glib-object.h>
#include <orva/base/connection.h>
#include <orva/base/destroy-notify.h>
#include <orva/base/object.h>
#include <orva/base/signal-system.h>
#include <orva/base/slot.h>

#include <type_traits>

namespace Orva {
namespace Gtk {

// A toolkit signal: its name and the marshal function that turns the
// toolkit's arguments into the slot's. Signal objects are static and keep no
// per-emitter state.
class WrapSignal : public Signal {
 public:
  constexpr WrapSignal(const char* name, GCallback marshal) : name_(name), marshal_(marshal) {}

  // Installs a toolkit handler on `emitter` that runs `slot` after the class
  // default handler. With a notifier the connection ends when it dies.
  Connection real_connect(Object* emitter, Slot* slot, DestroyNotifier* notifier) const;

  const char* name() const { return name_; }
  GCallback marshal() const { return marshal_; }

 private:
  const char* name_;
  GCallback marshal_;
};

namespace Private {
template <class SlotT>
struct MarshalOf;
}  // namespace Private

// The marshal function of a signal whose slots have the type SlotT. Only
// Private::MarshalOf<SlotT> makes one, from a marshal function that calls
// exactly that slot type, so a signal cannot be given the marshal of
// another signature.
template <class SlotT>
class Marshal {
 public:
  GCallback callback() const { return callback_; }

 private:
  friend struct Private::MarshalOf<SlotT>;
  explicit Marshal(GCallback callback) : callback_(callback) {}
  GCallback callback_;
};

// A WrapSignal whose slots have the type SlotT. The marshal is usually
// derived from the signal's class function (Private::class_marshal<&Klass::name>),
// which fails to compile unless the toolkit's arguments convert to the slot's.
template <class SlotT>
class TypedWrapSignal : public WrapSignal {
 public:
  typedef SlotT SlotType;
  TypedWrapSignal(const char* name, Marshal<SlotT> marshal)
      : WrapSignal(name, marshal.callback()) {}
};

// What a sig_<name>() accessor returns: the object and the signal, ready to
// connect. Works for toolkit signals and native ones alike.
template <class SignalT>
class SignalProxy {
 public:
  typedef typename SignalT::SlotType SlotType;
  SignalProxy(Object* emitter, const SignalT* signal) : emitter_(emitter), signal_(signal) {}
  // For a signal of a mix-in class (the methods of a toolkit interface that
  // a proxy class inherits beside Object): the emitter is the proxy.
  template <class Mixin, class = std::enable_if_t<!std::is_base_of<Object, Mixin>::value>>
  SignalProxy(Mixin* mixin, const SignalT* signal)
      : emitter_(dynamic_cast<Object*>(mixin)), signal_(signal) {}

  // Adopts a fresh slot. Give the slot's target (or what owns it) as
  // `notifier` so that the connection ends when the target dies.
  Connection connect(SlotType* slot, DestroyNotifier* notifier = nullptr) const {
    return signal_->real_connect(emitter_, slot, notifier);
  }

  Object* emitter() const { return emitter_; }
  const SignalT* signal() const { return signal_; }

 private:
  Object* emitter_;
  const SignalT* signal_;
};

// The accessor type of a toolkit signal whose slots have the type SlotT.
template <class SlotT>
using Sig = SignalProxy<TypedWrapSignal<SlotT>>;

namespace Private {

// One toolkit handler. References: one from construction, released by the
// toolkit when it drops the handler, plus one per Connection handle.
class ConnectionImpl : public Orva::Private::ConnectionImpl, public DestroyListener {
 public:
  ConnectionImpl(const WrapSignal* signal, Object* emitter, Slot* slot, DestroyNotifier* notifier);
  ~ConnectionImpl() override;

  void disconnect() override;
  // The toolkit counts blocks; a disconnected record ignores both.
  void block() override;
  void unblock() override;
  void notifier_destroyed(const DestroyNotifier* notifier) override;

  Object* object() const { return object_; }
  Slot* slot() const { return slot_; }
  gulong handler_id() const { return handler_id_; }

 private:
  Slot* slot_;
  Object* object_;
  DestroyNotifier* notifier_;
  gulong handler_id_;
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

extern "C" {
// The destroy function of every toolkit handler this layer installs: marks
// the record disconnected and releases the toolkit's reference.
void orva_gtk_connection_destroy_notify(void* data, GClosure* closure);
}

#endif  // ORVA_GTK_GTK_SIGNALS_H
