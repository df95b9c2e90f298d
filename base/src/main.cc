/*
 * Wraps the default GLib main context: callers connect slots or sources to it, then run a Loop or
 * iterate by hand to dispatch them. Each connect function checks its arguments, builds a
 * connection record and passes it to install(), which attaches the GLib source and returns a
 * handle. A failed check logs a critical and returns an empty Connection.
 */
#include <orva/base/io.h>
#include <orva/base/main-connection.h>
#include <orva/base/main.h>
#include <orva/base/private-util.h>
#include <orva/base/ptr.h>

namespace Orva {

Main::Loop* Main::primary_loop_ = nullptr;

Main::Source::~Source() {}

Main* Main::get() {
  // Never deleted, so it stays usable while other statics are being destroyed.
  static Main* main = new Main;
  return main;
}

Main::Loop* Main::primary() {
  return primary_loop_;
}

bool Main::iterate(bool may_block) {
  return g_main_context_iteration(nullptr, may_block);
}

bool Main::events_pending() const {
  return g_main_context_pending(nullptr);
}

void Main::flush() {
  // Goes on until an iteration dispatches nothing; an idle slot that keeps returning true would
  // keep it from ending.
  while (iterate(false)) {
  }
}

namespace {

// Installs a new record; the record's creation reference belongs to its
// GLib source, the returned handle takes one more.
Connection install(Private::MainConnectionImpl* record) {
  record->add();
  return Connection(record);
}

bool check_argument(bool ok, const char* function, const char* expr) {
  // The logged line is this helper's own, so function and expr are what identify the check.
  if (!ok) Private::log_assertion_failed("main", __LINE__, function, expr);
  return ok;
}

// A rejected connect still adopts the slot it was handed, as a successful
// one would, so that a new slot is not leaked.
template <class S>
Connection reject(S* slot) {
  // The holder sinks the floating reference and drops its own on return, so a new slot is freed
  // here while one owned elsewhere survives.
  Ptr<S> adopted(slot);
  return Connection();
}

}  // namespace

Connection Main::connect_timeout(int interval, Slot0<bool>* slot, int priority) {
  static const char* const function =
      "Orva::Connection Orva::Main::connect_timeout (int, Orva::Slot0<bool> *, int)";
  if (!check_argument(slot != nullptr, function, "slot != 0")) return Connection();
  // A negative interval would become a huge unsigned delay in readd(): -1 turns into 4294967295
  // milliseconds, about 49 days.
  if (!check_argument(interval >= 0, function, "interval >= 0")) return reject(slot);
  return install(new Private::TimeoutConnectionImpl(interval, slot, priority));
}

Connection Main::connect_idle(Slot0<bool>* slot, int priority) {
  if (!check_argument(slot != nullptr,
                      "Orva::Connection Orva::Main::connect_idle (Orva::Slot0<bool> *, int)",
                      "slot != 0"))
    return Connection();
  return install(new Private::IdleConnectionImpl(slot, priority));
}

Connection Main::connect_io(int fd, unsigned int condition, Slot2<bool, int, unsigned int>* slot,
                            int priority) {
  static const char* const function =
      "Orva::Connection Orva::Main::connect_io (int, unsigned int, Orva::Slot2<bool, int, "
      "unsigned int> *, int)";
  if (!check_argument(slot != nullptr, function, "slot != 0")) return Connection();
  if (!check_argument(fd >= 0, function, "fd >= 0")) return reject(slot);
  return install(new Private::IOConnectionImpl(fd, condition, slot, priority));
}

Connection Main::connect_source(Source* source, bool can_recurse, int priority) {
  if (!check_argument(
          source != nullptr,
          "Orva::Connection Orva::Main::connect_source (Orva::Main::Source *, bool, int)",
          "source != 0"))
    return Connection();
  return install(new Private::SourceConnectionImpl(source, can_recurse, priority));
}

Main::Loop::Loop(bool primary, Main* main) : loop_(nullptr), main_(main ? main : Main::get()) {
  if (primary) {
    if (!primary_loop_) {
      primary_loop_ = this;
    } else {
      // The second loop still works, but primary() goes on returning the first.
      g_log(Private::log_domain, G_LOG_LEVEL_WARNING, "%s",
            "Can only have one primary loop per Orva::Main");
    }
  }
  loop_ = g_main_loop_new(nullptr, FALSE);
}

Main::Loop::~Loop() {
  if (primary_loop_ == this) primary_loop_ = nullptr;
  // Makes a run() in progress return; g_main_loop_run holds its own reference, so the unref below
  // does not free the loop under it.
  if (g_main_loop_is_running(loop_)) g_main_loop_quit(loop_);
  g_main_loop_unref(loop_);
}

void Main::Loop::run() {
  g_main_loop_run(loop_);
}

void Main::Loop::quit() {
  g_main_loop_quit(loop_);
}

bool Main::Loop::running() const {
  return g_main_loop_is_running(loop_);
}

}  // namespace Orva
