#ifndef ORVA_BASE_SIGNAL_EMITTER_H
#define ORVA_BASE_SIGNAL_EMITTER_H

#include <orva/base/small-vector.h>

namespace Orva {

class Object;
class Signal;

namespace Private {

class NativeConnectionImpl;

// Connection records in connection order. Emission snapshots use the same
// type; both stay inline up to the size below.
typedef SmallVector<NativeConnectionImpl*, 16> ConnectionVector;

// The connections made to signals on one emitter. Each entry holds one
// reference on its record.
struct ConnectionList {
  ConnectionVector records;
  // The proxy that keeps this list on its GObject; null for other emitters.
  Object* owner = nullptr;
};

}  // namespace Private

// Anything that signals can be emitted on: it keeps the connections made to
// signals on it.
class SignalEmitterBase {
 public:
  typedef Private::ConnectionList ConnectionList;
  typedef Private::ConnectionVector ConnectionVector;

  virtual void add_signal_connection(Private::NativeConnectionImpl* record) = 0;
  // Appends to `out`, with one reference each, the records connected to `signal`.
  virtual void get_signal_connections(const Signal* signal, ConnectionVector* out) = 0;
  virtual void remove_signal_connection(Private::NativeConnectionImpl* record) = 0;
  virtual ~SignalEmitterBase() = 0;

  // False only while the emitter knows it has no connection at all, so that
  // an emission on it can skip taking a snapshot. Emitters that keep their
  // connections elsewhere leave it true.
  bool may_have_connections() const { return may_have_connections_; }

  static void add_to_connection_list(ConnectionList* list, Private::NativeConnectionImpl* record);
  static void get_from_connection_list(ConnectionList* list, const Signal* signal,
                                       ConnectionVector* out);
  static void remove_from_connnection_list(ConnectionList* list,
                                           Private::NativeConnectionImpl* record);
  // Ends every connection of the list (they are marked disconnected and lose
  // the list's reference), then frees the list. Records still held by handles
  // survive, disconnected.
  static void free_connection_list(ConnectionList* list);

 protected:
  SignalEmitterBase() : may_have_connections_(true) {}
  void set_may_have_connections(bool value) { may_have_connections_ = value; }

 private:
  bool may_have_connections_;
};

// An emitter that is not a GObject proxy.
class SignalEmitter : public SignalEmitterBase {
 public:
  SignalEmitter() : connections_(nullptr) { set_may_have_connections(false); }
  SignalEmitter(const SignalEmitter&) = delete;
  SignalEmitter& operator=(const SignalEmitter&) = delete;
  ~SignalEmitter() override;

  void add_signal_connection(Private::NativeConnectionImpl* record) override;
  void get_signal_connections(const Signal* signal, ConnectionVector* out) override;
  void remove_signal_connection(Private::NativeConnectionImpl* record) override;

  // Null until the first connection and again after the last one goes.
  const ConnectionList* connection_list() const { return connections_; }

 private:
  ConnectionList* connections_;
};

}  // namespace Orva

#endif
