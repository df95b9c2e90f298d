/*
 * Stores the connection records of an emitter and keeps their reference counts. A list holds one
 * reference per entry, and lookups hand out further ones that the caller must release.
 * SignalEmitter creates its list with the first connection and deletes it with the last.
 */
#include <orva/base/native-connection.h>
#include <orva/base/signal-emitter.h>

namespace Orva {

SignalEmitterBase::~SignalEmitterBase() {}

void SignalEmitterBase::add_to_connection_list(ConnectionList* list,
                                               Private::NativeConnectionImpl* record) {
  list->records.push_back(record);
  record->ref();
}

// Appends matches to whatever out already holds, in list order. The extra reference keeps a match
// valid even if it leaves the list before the caller is done with it.
void SignalEmitterBase::get_from_connection_list(ConnectionList* list, const Signal* signal,
                                                 ConnectionVector* out) {
  out->reserve(out->size() + list->records.size());
  for (Private::NativeConnectionImpl* record : list->records) {
    if (record->signal() == signal) {
      record->ref();
      out->push_back(record);
    }
  }
}

void SignalEmitterBase::remove_from_connnection_list(ConnectionList* list,
                                                     Private::NativeConnectionImpl* record) {
  ConnectionVector& records = list->records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i] == record) {
      records.erase(i);
      // Comes after the erase, since it may destroy the record and release its slot.
      record->unref();
      return;
    }
  }
}

void SignalEmitterBase::free_connection_list(ConnectionList* list) {
  // Taken out first: releasing a record may run code that looks at the list.
  ConnectionVector records;
  list->records.move_to(records);
  delete list;
  for (Private::NativeConnectionImpl* record : records) {
    // A handle that still holds the record now gets an early return from disconnect() instead of a
    // call into a dead emitter.
    record->set_disconnected(true);
    record->unref();
  }
}

SignalEmitter::~SignalEmitter() {
  if (ConnectionList* list = connections_) {
    // Cleared first, so that a removal triggered by a release finds no list.
    connections_ = nullptr;
    free_connection_list(list);
  }
}

void SignalEmitter::add_signal_connection(Private::NativeConnectionImpl* record) {
  if (!connections_) {
    connections_ = new ConnectionList;
    set_may_have_connections(true);
  }
  add_to_connection_list(connections_, record);
}

void SignalEmitter::get_signal_connections(const Signal* signal, ConnectionVector* out) {
  if (connections_) get_from_connection_list(connections_, signal, out);
}

void SignalEmitter::remove_signal_connection(Private::NativeConnectionImpl* record) {
  if (!connections_) return;
  remove_from_connnection_list(connections_, record);
  if (connections_->records.empty()) {
    delete connections_;
    connections_ = nullptr;
    set_may_have_connections(false);
  }
}

}  // namespace Orva
