#ifndef ORVA_BASE_SIGNAL_SYSTEM_H
#define ORVA_BASE_SIGNAL_SYSTEM_H

#include <orva/base/connection.h>
#include <orva/base/default-marshal.h>
#include <orva/base/native-connection.h>
#include <orva/base/signal-emitter.h>
#include <orva/base/slot.h>

#include <cstddef>
#include <type_traits>

namespace Orva {

// A signal is identified by its address.
class Signal {};

// A signal implemented by this library: emitting it walks the emitter's
// connections.
class NativeSignal : public Signal {
 public:
  Connection real_connect(SignalEmitterBase* emitter, Slot* slot, DestroyNotifier* notifier) const;

  // One emission: a snapshot of the connections made before it started. Each
  // record is referenced until the emission ends, and is tested for blocked
  // or disconnected only when its turn comes.
  class Emission {
   public:
    Emission(const NativeSignal* signal, SignalEmitterBase* emitter) : position_(0) {
      if (emitter->may_have_connections()) emitter->get_signal_connections(signal, &snapshot_);
      end_ = snapshot_.size();
    }
    Emission(const Emission&) = delete;
    Emission& operator=(const Emission&) = delete;
    ~Emission() {
      for (Private::NativeConnectionImpl* record : snapshot_) record->unref();
    }

    // The slot of the next connection that is neither blocked nor
    // disconnected, or null at the end.
    Slot* next() {
      while (position_ != end_) {
        Private::NativeConnectionImpl* record = snapshot_[position_++];
        if (!record->blocked() && !record->disconnected()) return record->slot();
      }
      return nullptr;
    }

   private:
    Private::ConnectionVector snapshot_;
    std::size_t position_;
    std::size_t end_;
  };
};

// A signal whose slots take P... and return R; Marshal decides what an
// emission returns. SignalN<R, P1..PN, Marshal> below name it by arity.
template <class R, class Marshal, class... P>
class TypedSignal : public NativeSignal {
 public:
  typedef TypedSlot<R, P...> SlotType;

  // Adopts a new slot. With a notifier the connection ends when it dies.
  Connection connect(SignalEmitterBase* emitter, SlotType* slot,
                     DestroyNotifier* notifier = nullptr) const {
    return real_connect(emitter, slot, notifier);
  }

  typename Marshal::result_type emit(SignalEmitterBase* emitter, P... args) const {
    if (!emitter->may_have_connections()) return typename Marshal::result_type();
    Emission emission(this, emitter);
    if constexpr (std::is_void<typename Marshal::result_type>::value) {
      while (Slot* slot = emission.next()) static_cast<SlotType*>(slot)->invoke(args...);
    } else {
      Marshal marshal;
      while (Slot* slot = emission.next())
        marshal.collect(static_cast<SlotType*>(slot)->invoke(args...));
      return marshal.result();
    }
  }
};

template <class R, class Marshal = DefaultMarshal<R>>
using Signal0 = TypedSignal<R, Marshal>;
template <class R, class P1, class Marshal = DefaultMarshal<R>>
using Signal1 = TypedSignal<R, Marshal, P1>;
template <class R, class P1, class P2, class Marshal = DefaultMarshal<R>>
using Signal2 = TypedSignal<R, Marshal, P1, P2>;
template <class R, class P1, class P2, class P3, class Marshal = DefaultMarshal<R>>
using Signal3 = TypedSignal<R, Marshal, P1, P2, P3>;
template <class R, class P1, class P2, class P3, class P4, class Marshal = DefaultMarshal<R>>
using Signal4 = TypedSignal<R, Marshal, P1, P2, P3, P4>;
template <class R, class P1, class P2, class P3, class P4, class P5,
          class Marshal = DefaultMarshal<R>>
using Signal5 = TypedSignal<R, Marshal, P1, P2, P3, P4, P5>;
template <class R, class P1, class P2, class P3, class P4, class P5, class P6,
          class Marshal = DefaultMarshal<R>>
using Signal6 = TypedSignal<R, Marshal, P1, P2, P3, P4, P5, P6>;

}  // namespace Orva

#endif
