/*
 * Exercises the main-loop wrapper on the real default GLib context: slot-driven timeout, idle and
 * I/O sources, user-defined sources, loop objects and time stamps. A typical test installs a
 * source, spins the context through run_until or run_for, then checks call counts, the
 * connection's state and the moment the slot is deleted. The context is shared by the whole
 * process, so a test has to end or disconnect its sources, or they would fire during later ones.
 * The parameterised tests hold the rules common to the three slot-driven kinds.
 */
#include <gtest/gtest.h>
#include <orva/base/io.h>
#include <orva/base/main-connection.h>
#include <orva/base/main.h>
#include <orva/base/timestamp.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "lambda-slot.h"
#include "log-capture.h"

using testing_support::LogCapture;

using namespace Orva;

namespace {

// The slot's result decides the source's fate: true keeps it installed, false ends it.
typedef LambdaSlot<bool> BoolSlot;
typedef LambdaSlot<bool, int, unsigned int> IOSlot;

// Runs the default context until `done` holds, or gives up after a generous
// bound so that a broken source fails the test instead of hanging it.
void run_until(const std::function<bool()>& done, int limit_ms = 5000) {
  gint64 end = g_get_monotonic_time() + gint64(limit_ms) * 1000;
  while (!done() && g_get_monotonic_time() < end) {
    // The iteration does not block, since a blocking one could wait past the deadline when nothing
    // is ready; the short sleep avoids a busy loop.
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(200);
  }
}

// Lets the loop run for a while, dispatching whatever becomes ready.
void run_for(int ms) {
  run_until([] { return false; }, ms);
}

// The three kinds of slot-driven sources, made the same way for the tests
// that hold for all of them.
enum class Kind { Timeout, Idle, IO };

// No slot made by connect() reads the byte, so the read end stays ready and an I/O source fires
// repeatedly, like the other two kinds.
struct Pipe {
  int fds[2];
  Pipe() {
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], "x", 1), 1);  // always readable
  }
  ~Pipe() {
    close(fds[0]);
    close(fds[1]);
  }
};

// Gives the three kinds one shape, so a test can pass a body without arguments; the I/O case drops
// the descriptor and condition. The slot's destructor writes through `deleted`, which must
// therefore outlive the slot.
Connection connect(Kind kind, const std::function<bool()>& body, bool* deleted, Pipe& pipe) {
  switch (kind) {
    case Kind::Timeout:
      return Main::get()->connect_timeout(5, new BoolSlot(body, deleted), Main::DEFAULT);
    case Kind::Idle:
      return Main::get()->connect_idle(new BoolSlot(body, deleted), Main::DEFAULT_IDLE);
    case Kind::IO:
      return Main::get()->connect_io(
          pipe.fds[0], G_IO_IN, new IOSlot([body](int, unsigned int) { return body(); }, deleted),
          Main::DEFAULT);
  }
  return Connection();
}

const char* kind_name(Kind kind) {
  return kind == Kind::Timeout ? "timeout" : kind == Kind::Idle ? "idle" : "io";
}

class SourceKinds : public ::testing::TestWithParam<Kind> {
 protected:
  // Pending events are dispatched while the pipe is still open; its descriptors close later, when
  // the fixture is destroyed.
  void TearDown() override { Main::get()->flush(); }
  Pipe pipe;
};

}  // namespace

TEST_P(SourceKinds, FalseResultEndsTheSource) {
  int calls = 0;
  bool deleted = false;
  Connection c = connect(
      GetParam(),
      [&] {
        ++calls;
        return false;
      },
      &deleted, pipe);
  EXPECT_EQ(c.impl()->ref_count(), 2);  // the GLib source and the handle
  run_until([&] { return calls > 0; });
  // Gives a source that wrongly stayed installed time to fire again: at 5 ms, about six more
  // timeouts would fit.
  run_for(30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(c.disconnected());
  // The source has dropped its reference, but the handle still holds the record and, with it, the
  // slot.
  EXPECT_FALSE(deleted);
  c.disconnect();  // nothing more to do than release the handle
  EXPECT_TRUE(deleted);
}

TEST_P(SourceKinds, DisconnectFromItsOwnCallback) {
  int calls = 0;
  bool deleted = false;
  // Declared before the assignment so that the callback can reach the handle through its reference
  // capture.
  Connection c;
  c = connect(
      GetParam(),
      [&] {
        ++calls;
        // The handle is released while its own slot is still running, and the true returned
        // afterwards must not keep the source alive.
        c.disconnect();
        return true;
      },
      &deleted, pipe);
  run_until([&] { return calls > 0; });
  run_for(30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(deleted);
}

TEST_P(SourceKinds, BlockFromItsOwnCallbackSurvivesAndUnblocks) {
  int calls = 0;
  bool deleted = false;
  Connection c;
  c = connect(
      GetParam(),
      [&] {
        ++calls;
        // Blocking on the first call alone lets the calls after unblock() run freely.
        if (calls == 1) c.block();
        return true;
      },
      &deleted, pipe);
  run_until([&] { return calls > 0; });
  run_for(30);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(c.disconnected());
  c.unblock();
  run_until([&] { return calls > 1; });
  EXPECT_GE(calls, 2);
  c.disconnect();
  EXPECT_TRUE(deleted);
}

TEST_P(SourceKinds, BlockThenDisconnectFromItsOwnCallback) {
  int calls = 0;
  bool deleted = false;
  Connection c;
  c = connect(
      GetParam(),
      [&] {
        ++calls;
        // disconnect() makes `c` let go of the record, so a second handle is needed to ask about
        // its state afterwards.
        Connection copy = c;
        c.block();
        c.disconnect();  // releases what block() kept; the copy keeps the record for now
        EXPECT_TRUE(copy.disconnected());
        return true;
      },
      &deleted, pipe);
  // Waits for the deletion rather than the call, because the slot can go only after the callback
  // has returned and its copy is gone.
  run_until([&] { return deleted; });
  run_for(20);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(deleted);
}

TEST_P(SourceKinds, DisconnectWhileBlockedFreesTheSlot) {
  int calls = 0;
  bool deleted = false;
  Connection c = connect(
      GetParam(),
      [&] {
        ++calls;
        return true;
      },
      &deleted, pipe);
  // Blocks nest: two blocks and one unblock leave a count of one, so the source stays silent.
  c.block();
  c.block();
  c.unblock();
  run_for(30);
  EXPECT_EQ(calls, 0);
  // No dispatch follows, so the slot has to be freed within this call.
  c.disconnect();
  EXPECT_TRUE(deleted);
}

TEST_P(SourceKinds, UnpairedUnblockIsReportedAndIgnored) {
  int calls = 0;
  bool deleted = false;
  Connection c = connect(
      GetParam(),
      [&] {
        ++calls;
        return true;
      },
      &deleted, pipe);
  {
    LogCapture log("Orva");
    c.unblock();
    // An assertion rather than an expectation, since the next check indexes the first message.
    ASSERT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
    EXPECT_NE(log.texts(G_LOG_LEVEL_CRITICAL)[0].find("assertion `block_count_ > 0' failed"),
              std::string::npos);
  }
  run_until([&] { return calls > 0; });
  // Had the stray unblock taken the count to -1, this block would merely bring it back to 0 and
  // the source would go on firing.
  c.block();  // a plain block still silences it
  int seen = calls;
  run_for(30);
  EXPECT_EQ(calls, seen);
  c.disconnect();
  EXPECT_TRUE(deleted);
}

TEST_P(SourceKinds, DroppedHandleKeepsTheSourceRunning) {
  int calls = 0;
  bool deleted = false;
  // The returned handle is discarded at once, leaving the source as the record's owner. The body
  // yields true, true, false, so the third call ends the source and frees the slot.
  connect(
      GetParam(), [&] { return ++calls < 3; }, &deleted, pipe);
  run_until([&] { return deleted; });
  EXPECT_EQ(calls, 3);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, SourceKinds,
                         ::testing::Values(Kind::Timeout, Kind::Idle, Kind::IO),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           // Names the instances by kind instead of by index in the test output.
                           return std::string(kind_name(info.param));
                         });

TEST(Timeout, UnblockRestartsWithAFullInterval) {
  const int interval = 60;
  std::vector<gint64> fired;
  Connection c = Main::get()->connect_timeout(interval, new BoolSlot([&] {
                                                fired.push_back(g_get_monotonic_time());
                                                return true;
                                              }));
  run_until([&] { return fired.size() == 1; });
  // The count goes 1, 2, 1, so the timeout stays blocked for the following 120 ms, in which about
  // two firings would otherwise fall due.
  c.block();
  c.block();
  c.unblock();
  run_for(2 * interval);
  EXPECT_EQ(fired.size(), 1u);
  // Read before unblock(), so the measured gap cannot come out shorter than the interval really
  // waited.
  gint64 unblocked = g_get_monotonic_time();
  c.unblock();
  run_until([&] { return fired.size() == 2; });
  ASSERT_EQ(fired.size(), 2u);
  // Counted afresh from the unblock, not from the last firing.
  EXPECT_GE(fired[1] - unblocked, gint64(interval) * 1000);
  c.disconnect();
}

TEST(IOWatch, PassesTheDescriptorAndCondition) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::vector<std::pair<int, unsigned int>> seen;
  std::string data;
  Connection c = Main::get()->connect_io(fds[0], G_IO_IN | G_IO_HUP,
                                         new IOSlot([&](int fd, unsigned int condition) {
                                           seen.push_back({fd, condition});
                                           char buffer[16];
                                           ssize_t n = read(fd, buffer, sizeof buffer);
                                           if (n > 0) data.append(buffer, size_t(n));
                                           // Data gives a positive count and keeps the watch; at
                                           // end of file read() returns 0 and the watch ends.
                                           return n > 0;  // end at end of file
                                         }));
  ASSERT_EQ(write(fds[1], "abc", 3), 3);
  run_until([&] { return data == "abc"; });
  // Closing the sole write end raises the hang-up condition, which wakes the watch for its last
  // call.
  close(fds[1]);
  run_until([&] { return c.disconnected(); });
  EXPECT_TRUE(c.disconnected());
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<int, unsigned int>{fds[0], G_IO_IN}));
  EXPECT_EQ(seen[1].first, fds[0]);
  // Tests just the hang-up bit, because platforms differ on whether G_IO_IN is reported along with
  // it at end of file.
  EXPECT_TRUE(seen[1].second & G_IO_HUP);
  close(fds[0]);
}

namespace {

// A user-defined source that is ready every other check and ends after a
// number of dispatches.
class CountingSource : public Main::Source {
 public:
  CountingSource(int limit, bool* deleted) : limit_(limit), deleted_(deleted) {}
  ~CountingSource() override { *deleted_ = true; }
  bool prepare(const TimeStamp& now, int* timeout) override {
    stamps.push_back(now);
    *timeout = 1;
    // Not ready yet: with the timeout set above, the poll lasts at most 1 ms before check() is
    // asked.
    return false;
  }
  bool check(const TimeStamp&) override { return (++checks % 2) == 0; }
  // With a limit of 3 the results are true, true, false, so the third dispatch is the last.
  bool dispatch(const TimeStamp&) override { return ++dispatches < limit_; }

  std::vector<TimeStamp> stamps;
  int checks = 0;
  int dispatches = 0;

 private:
  int limit_;
  bool* deleted_;
};

}  // namespace

TEST(UserSource, DispatchesUntilFalseThenEnds) {
  bool deleted = false;
  auto* source = new CountingSource(3, &deleted);
  EXPECT_TRUE(source->floating());
  TimeStamp before = TimeStamp::current_timestamp();
  // The new source starts out floating with a count of 1; the record takes over that reference
  // instead of adding one.
  Connection c = Main::get()->connect_source(source, false, Main::DEFAULT);
  EXPECT_EQ(source->ref_count(), 1);  // adopted by the record
  EXPECT_FALSE(source->floating());
  run_until([&] { return c.disconnected(); });
  EXPECT_TRUE(c.disconnected());
  // The source has ended but may still be read here, because the handle keeps the record that owns
  // it.
  EXPECT_EQ(source->dispatches, 3);
  ASSERT_FALSE(source->stamps.empty());
  EXPECT_GE(source->stamps.front(), before);  // wall-clock stamps
  EXPECT_FALSE(deleted);
  c.disconnect();
  EXPECT_TRUE(deleted);
}

TEST(UserSource, BlockUnblockAndDisconnect) {
  bool deleted = false;
  auto* source = new CountingSource(1000, &deleted);
  Connection c = Main::get()->connect_source(source, false, Main::DEFAULT);
  run_until([&] { return source->dispatches > 0; });
  c.block();
  int seen = source->dispatches;
  run_for(20);
  EXPECT_EQ(source->dispatches, seen);
  c.unblock();
  run_until([&] { return source->dispatches > seen; });
  EXPECT_GT(source->dispatches, seen);
  c.disconnect();
  EXPECT_TRUE(deleted);
}

TEST(Loop, PrimaryLoopRules) {
  LogCapture log("Orva");
  EXPECT_EQ(Main::primary(), nullptr);
  {
    // Passing true asks for the primary role; the first loop gets it, and the second gets a
    // warning and stays ordinary.
    Main::Loop first(true);
    EXPECT_EQ(Main::primary(), &first);
    Main::Loop second(true, Main::get());
    EXPECT_EQ(Main::primary(), &first);
    EXPECT_EQ(log.texts(G_LOG_LEVEL_WARNING),
              std::vector<std::string>{"Can only have one primary loop per Orva::Main"});
    // The second works as an ordinary loop.
    Main::get()->connect_timeout(1, new BoolSlot([&] {
                                   second.quit();
                                   return false;
                                 }));
    second.run();
  }
  // Destroying the primary loop frees the role, so the next one can take it without a warning.
  EXPECT_EQ(Main::primary(), nullptr);
  log.clear();
  Main::Loop again(true);
  EXPECT_EQ(Main::primary(), &again);
  EXPECT_TRUE(log.messages().empty());
}

TEST(Loop, RunsSourcesUntilQuit) {
  Main::Loop loop(true);
  std::vector<std::string> events;
  // Ready at the first iteration, while the timeout below needs 10 ms, which fixes the order of
  // the two events.
  Main::get()->connect_idle(new BoolSlot([&] {
    events.push_back("idle");
    return false;
  }));
  Main::get()->connect_timeout(10, new BoolSlot([&] {
                                 events.push_back("timeout");
                                 Main::primary()->quit();
                                 return false;
                               }));
  loop.run();
  EXPECT_EQ(events, (std::vector<std::string>{"idle", "timeout"}));
  EXPECT_FALSE(loop.running());
}

TEST(Loop, FlushAndIterate) {
  Main* main = Main::get();
  // Empties the shared context first, so that the checks below concern this test's source alone.
  main->flush();
  EXPECT_FALSE(main->events_pending());
  EXPECT_FALSE(main->iterate(false));
  int calls = 0;
  main->connect_idle(new BoolSlot([&] { return ++calls < 3; }));
  EXPECT_TRUE(main->events_pending());
  // One flush runs the idle source to its end: the results are true, true, false, and then nothing
  // is pending.
  main->flush();
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(main->events_pending());
}

TEST(Loop, BadArgumentsGiveEmptyConnections) {
  LogCapture log("Orva");
  Main* main = Main::get();
  EXPECT_TRUE(main->connect_timeout(10, nullptr).empty());
  EXPECT_TRUE(main->connect_idle(nullptr).empty());
  EXPECT_TRUE(main->connect_source(nullptr, false).empty());
  bool deleted = false;
  EXPECT_TRUE(
      main->connect_io(-1, G_IO_IN, new IOSlot([](int, unsigned) { return true; }, &deleted))
          .empty());
  EXPECT_TRUE(deleted);  // the rejected slot is not leaked
  deleted = false;
  EXPECT_TRUE(main->connect_timeout(-5, new BoolSlot([] { return true; }, &deleted)).empty());
  EXPECT_TRUE(deleted);
  // Two null slots, one null source, one negative descriptor and one negative interval make five
  // reports.
  EXPECT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 5u);
}

TEST(MainConnectionDeathTest, UnblockWithAnInstalledSourceIsFatal) {
  // This style starts the test binary afresh for the child instead of forking from the current
  // state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        Connection c = Main::get()->connect_idle(new BoolSlot([] { return true; }));
        auto* record = static_cast<Private::MainConnectionImpl*>(c.impl());
        c.block();
        record->add();  // installs a source behind block()'s back
        c.unblock();
      },
      "Orva-ERROR.*file main: line 175 \\(void Orva::Private::MainConnectionImpl::unblock "
      "\\(\\)\\): assertion failed: \\(id_ == 0\\)");
}

TEST(TimeStampTest, Arithmetic) {
  // In the first row 2 s gives 2000000 and 600 - 100 adds 500. In the third, 1000000 - 999999
  // leaves 1, a borrow across the fields. The last row wraps to -2094967296.
  struct Case {
    TimeStamp later, earlier;
    int expected;
  } cases[] = {
      {{12, 600}, {10, 100}, 2000500},
      {{10, 100}, {12, 600}, -2000500},
      {{11, 0}, {10, 999999}, 1},
      {{5, 5}, {5, 5}, 0},
      // 2200 s does not fit in 32 bits of microseconds: it wraps.
      {{2200, 0}, {0, 0}, int(2200000000LL - 4294967296LL)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.later.microseconds_since(c.earlier), c.expected)
        << c.later.seconds << "." << c.later.microseconds;
  }
}

TEST(TimeStampTest, Comparisons) {
  const TimeStamp a(5, 10), b(5, 20), c(6, 0);
  EXPECT_TRUE(a < b);  // equal seconds compare by microseconds
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(b < c);
  EXPECT_FALSE(c < b);
  EXPECT_TRUE(a <= a);
  EXPECT_TRUE(a >= a);
  EXPECT_TRUE(a <= b);
  EXPECT_FALSE(b <= a);
  EXPECT_TRUE(c >= a);
  EXPECT_TRUE(a == TimeStamp(5, 10));
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(TimeStamp(-1, 5) < TimeStamp(0, 0));  // signed comparisons
}

TEST(TimeStampTest, CurrentIsWallClock) {
  TimeStamp now = TimeStamp::current_timestamp();
  // Read after `now`, so the stamp cannot be ahead of it unless the clock is set back; the 5 s
  // below is slack for a slow machine.
  gint64 real = g_get_real_time();
  EXPECT_LE(now.seconds, real / G_USEC_PER_SEC);
  EXPECT_GE(now.seconds, real / G_USEC_PER_SEC - 5);
  EXPECT_GE(now.microseconds, 0);
  EXPECT_LT(now.microseconds, 1000000);
}
