#ifndef ORVA_BASE_MAIN_CONNECTION_H
#define ORVA_BASE_MAIN_CONNECTION_H

#include <glib.h>
#include <orva/base/connection.h>
#include <orva/base/main.h>
#include <orva/base/ptr.h>
#include <orva/base/slot.h>

namespace Orva {
namespace Private {

// A main-loop source as a connection. While installed, the GLib source holds
// one reference on the record; a blocked record has no GLib source and keeps
// that reference itself until it is unblocked or disconnected.
class MainConnectionImpl : public ConnectionImpl {
 public:
  MainConnectionImpl();
  ~MainConnectionImpl() override;

  void disconnect() override;
  void block() override;
  // An unblock() without a matching block() is reported and ignored.
  void unblock() override;
  // Installs the GLib source of this record and returns its id.
  virtual unsigned int readd() = 0;

  // Installs the source unless the record is disconnected or installed.
  void add();
  // Called whenever a GLib source of this record goes away.
  void destroy_notify();

  unsigned int id() const { return id_; }
  int block_count() const { return block_count_; }

 private:
  int block_count_;
  unsigned int id_;
  bool removing_for_block_;
  // Set when destroy_notify() runs while removing_for_block_ is set.
  bool notified_for_block_;
  // Sources removed by block() whose destroy notification GLib delays until
  // their callback returns. Each holds one reference on the record, and
  // their late notifications must not end the connection.
  int late_notifications_;
};

class TimeoutConnectionImpl : public MainConnectionImpl {
 public:
  TimeoutConnectionImpl(int interval, Slot0<bool>* slot, int priority);
  unsigned int readd() override;
  Slot0<bool>* slot() const { return slot_.get(); }

 private:
  Ptr<Slot0<bool>> slot_;  // adopted
  int interval_;
  int priority_;
};

class IdleConnectionImpl : public MainConnectionImpl {
 public:
  IdleConnectionImpl(Slot0<bool>* slot, int priority);
  unsigned int readd() override;
  Slot0<bool>* slot() const { return slot_.get(); }

 private:
  Ptr<Slot0<bool>> slot_;  // adopted
  int priority_;
};

class SourceConnectionImpl : public MainConnectionImpl {
 public:
  SourceConnectionImpl(Main::Source* source, bool can_recurse, int priority);
  unsigned int readd() override;
  Main::Source* source() const { return source_.get(); }

 private:
  Ptr<Main::Source> source_;  // adopted
  bool can_recurse_;
  int priority_;
};

// GLib callbacks; `data` is the connection record.
gboolean orva_timeout_callback(void* data);
gboolean orva_idle_callback(void* data);
void orva_connection_destroy_notify(void* data);

}  // namespace Private
}  // namespace Orva

#endif
