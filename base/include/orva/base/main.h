#ifndef ORVA_BASE_MAIN_H
#define ORVA_BASE_MAIN_H

#include <glib.h>
#include <orva/base/connection.h>
#include <orva/base/floating-ref-counted.h>
#include <orva/base/slot.h>
#include <orva/base/timestamp.h>

namespace Orva {

// The GLib main loop: loops, single iterations, and event sources whose
// callbacks are slots. Every source comes back as a Connection.
class Main {
 public:
  static const int HIGH = -100;
  static const int DEFAULT = 0;
  static const int HIGH_IDLE = 100;
  static const int DEFAULT_IDLE = 200;
  static const int LOW = 300;

  class Loop;

  // A user-defined event source, reference counted like a slot: a new
  // source is floating and adopted by connect_source().
  class Source : public FloatingRefCounted {
   public:
    virtual bool prepare(const TimeStamp& current_time, int* timeout) = 0;
    virtual bool check(const TimeStamp& current_time) = 0;
    // A false result ends the source.
    virtual bool dispatch(const TimeStamp& current_time) = 0;
    ~Source() override;
  };

  // The process's Main, made on first use and never freed.
  static Main* get();
  // The primary loop, or null.
  static Loop* primary();

  // One iteration of the default context; true when something was dispatched.
  bool iterate(bool may_block);
  bool events_pending() const;
  // Iterates without blocking until nothing is left to dispatch.
  void flush();

  // A slot returning false ends its source. A new slot is adopted.
  Connection connect_timeout(int interval, Slot0<bool>* slot, int priority = DEFAULT);
  Connection connect_idle(Slot0<bool>* slot, int priority = DEFAULT_IDLE);
  // The slot receives the descriptor and the condition that occurred.
  Connection connect_io(int fd, unsigned int condition, Slot2<bool, int, unsigned int>* slot,
                        int priority = DEFAULT);
  Connection connect_source(Source* source, bool can_recurse, int priority = DEFAULT);

 private:
  friend class Loop;
  Main() = default;
  static Loop* primary_loop_;
};

class Main::Loop {
 public:
  // A null `main` means Main::get(). Only one loop can be primary at a time;
  // asking for a second one gives a warning and a non-primary loop.
  explicit Loop(bool primary = false, Main* main = nullptr);
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;
  ~Loop();

  void run();
  void quit();
  bool running() const;
  GMainLoop* g_main_loop() const { return loop_; }

 private:
  GMainLoop* loop_;
  Main* main_;
};

}  // namespace Orva

#endif
