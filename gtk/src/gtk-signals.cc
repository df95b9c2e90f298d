#include "orva/gtk/gtk-signals.h"

namespace Orva {
namespace Gtk {

Connection WrapSignal::real_connect(Object* emitter, Slot* slot, DestroyNotifier* notifier) const {
  Private::ConnectionImpl* record = new Private::ConnectionImpl(this, emitter, slot, notifier);
  Connection connection(record);
  // The toolkit keeps the construction reference; if it refused the handler
  // (unknown signal name) there is nothing to keep it for.
  if (record->handler_id() == 0) record->unref();
  return connection;
}

namespace Private {

ConnectionImpl::ConnectionImpl(const WrapSignal* signal, Object* emitter, Slot* slot,
                               DestroyNotifier* notifier)
    : slot_(slot), object_(emitter), notifier_(notifier), handler_id_(0) {
  slot_->ref();
  slot_->sink();
  handler_id_ = g_signal_connect_data(emitter->g_object(), signal->name(), signal->marshal(), this,
                                      &orva_gtk_connection_destroy_notify, G_CONNECT_AFTER);
  if (handler_id_ == 0) {
    // GLib has reported the bad name; the connection is born ended.
    set_disconnected(true);
    notifier_ = nullptr;
    return;
  }
  if (notifier_) notifier_->add_destroy_listener(this);
}

ConnectionImpl::~ConnectionImpl() {
  if (notifier_) notifier_->remove_destroy_listener(this);
  slot_->unref();
}

void ConnectionImpl::disconnect() {
  if (disconnected()) return;
  ref();
  set_disconnected(true);
  if (notifier_) {
    notifier_->remove_destroy_listener(this);
    notifier_ = nullptr;
  }
  // The toolkit runs the destroy notification from inside, which releases
  // its reference; ours keeps the record alive until here.
  g_signal_handler_disconnect(object_->g_object(), handler_id_);
  unref();
}

void ConnectionImpl::block() {
  if (!disconnected()) g_signal_handler_block(object_->g_object(), handler_id_);
}

void ConnectionImpl::unblock() {
  if (!disconnected()) g_signal_handler_unblock(object_->g_object(), handler_id_);
}

void ConnectionImpl::notifier_destroyed(const DestroyNotifier*) {
  notifier_ = nullptr;
  disconnect();
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

extern "C" void orva_gtk_connection_destroy_notify(void* data, GClosure*) {
  auto* record = static_cast<Orva::Gtk::Private::ConnectionImpl*>(data);
  record->set_disconnected(true);
  record->unref();
}
