#include <orva/base/main-connection.h>
#include <orva/base/private-util.h>

namespace Orva {
namespace Private {

MainConnectionImpl::MainConnectionImpl()
    : block_count_(0),
      id_(0),
      removing_for_block_(false),
      notified_for_block_(false),
      late_notifications_(0) {}

MainConnectionImpl::~MainConnectionImpl() {}

void MainConnectionImpl::add() {
  if (!disconnected() && id_ == 0) id_ = readd();
}

void MainConnectionImpl::destroy_notify() {
  if (removing_for_block_) {
    // block() keeps the reference the source held.
    notified_for_block_ = true;
    return;
  }
  if (late_notifications_ > 0) {
    // A source that block() removed from inside its own callback has gone
    // at last; the connection lives on.
    --late_notifications_;
    unref();
    return;
  }
  set_disconnected(true);
  unref();
}

void MainConnectionImpl::disconnect() {
  if (disconnected()) return;
  set_disconnected(true);
  if (id_ == 0) {
    // Blocked: no source to remove, but the reference kept for the removed
    // one must go too, or the record and its slot would never be freed.
    if (block_count_ > 0) unref();
    return;
  }
  ref();
  removing_for_block_ = false;
  g_source_remove(id_);
  id_ = 0;
  unref();
}

void MainConnectionImpl::block() {
  if (disconnected()) return;
  if (block_count_ == 0 && id_ != 0) {
    removing_for_block_ = true;
    notified_for_block_ = false;
    g_source_remove(id_);
    removing_for_block_ = false;
    if (!notified_for_block_) {
      // Removed from inside its own callback: GLib notifies when the
      // callback returns. Keep the record alive until then.
      ++late_notifications_;
      ref();
    }
    id_ = 0;
  }
  ++block_count_;
}

void MainConnectionImpl::unblock() {
  if (disconnected()) return;
  if (block_count_ == 0) {
    return log_assertion_failed("main", __LINE__,
                                "virtual void Orva::Private::MainConnectionImpl::unblock ()",
                                "block_count_ > 0");
  }
  if (block_count_ == 1) {
    if (id_ != 0)
      log_invariant_failed("main", 175, "void Orva::Private::MainConnectionImpl::unblock ()",
                           "id_ == 0");
    // The fresh source takes over the kept reference; a timeout counts its
    // interval afresh from now.
    add();
  }
  --block_count_;
}

void orva_connection_destroy_notify(void* data) {
  static_cast<MainConnectionImpl*>(data)->destroy_notify();
}

// Timeouts.

TimeoutConnectionImpl::TimeoutConnectionImpl(int interval, Slot0<bool>* slot, int priority)
    : slot_(slot), interval_(interval), priority_(priority) {}

unsigned int TimeoutConnectionImpl::readd() {
  return g_timeout_add_full(priority_, static_cast<guint>(interval_), orva_timeout_callback, this,
                            orva_connection_destroy_notify);
}

gboolean orva_timeout_callback(void* data) {
  return static_cast<TimeoutConnectionImpl*>(data)->slot()->invoke();
}

// Idle functions.

IdleConnectionImpl::IdleConnectionImpl(Slot0<bool>* slot, int priority)
    : slot_(slot), priority_(priority) {}

unsigned int IdleConnectionImpl::readd() {
  return g_idle_add_full(priority_, orva_idle_callback, this, orva_connection_destroy_notify);
}

gboolean orva_idle_callback(void* data) {
  return static_cast<IdleConnectionImpl*>(data)->slot()->invoke();
}

// User-defined sources: a GSource that carries the connection record.

namespace {

struct RecordSource {
  GSource source;
  SourceConnectionImpl* record;
};

Main::Source* user_source(GSource* source) {
  return reinterpret_cast<RecordSource*>(source)->record->source();
}

gboolean source_prepare(GSource* source, gint* timeout) {
  return user_source(source)->prepare(TimeStamp::current_timestamp(), timeout);
}

gboolean source_check(GSource* source) {
  return user_source(source)->check(TimeStamp::current_timestamp());
}

gboolean source_dispatch(GSource* source, GSourceFunc, gpointer) {
  return user_source(source)->dispatch(TimeStamp::current_timestamp());
}

void source_finalize(GSource* source) {
  orva_connection_destroy_notify(reinterpret_cast<RecordSource*>(source)->record);
}

GSourceFuncs source_funcs = {source_prepare,  source_check, source_dispatch,
                             source_finalize, nullptr,      nullptr};

}  // namespace

SourceConnectionImpl::SourceConnectionImpl(Main::Source* source, bool can_recurse, int priority)
    : source_(source), can_recurse_(can_recurse), priority_(priority) {}

unsigned int SourceConnectionImpl::readd() {
  GSource* source = g_source_new(&source_funcs, sizeof(RecordSource));
  reinterpret_cast<RecordSource*>(source)->record = this;
  g_source_set_priority(source, priority_);
  g_source_set_can_recurse(source, can_recurse_);
  guint id = g_source_attach(source, nullptr);
  g_source_unref(source);  // the context keeps it until it is removed
  return id;
}

}  // namespace Private
}  // namespace Orva
