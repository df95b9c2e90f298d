/*
 * Tests which slots an emission calls, and when slots, connection records and connection lists are
 * freed. Fixture tests mostly connect through one IntSignal to a plain SignalEmitter, then read
 * the outcome from the global calls vector, a local vector, or the deleted flag given to a
 * LambdaSlot. Later tests use Proxy, backed by a GObject, as emitter and as slot target, and
 * finalise one side while handles remain. The third argument of connect ties a connection to its
 * target's life, so the tests of dying targets depend on it. The fixture clears calls before each
 * of its tests; a plain TEST that reads calls must clear it itself.
 */
#include <gtest/gtest.h>
#include <orva/base/bind.h>
#include <orva/base/function-slot.h>
#include <orva/base/method-slot.h>
#include <orva/base/object.h>
#include <orva/base/private-marshal.h>
#include <orva/base/signal-system.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lambda-slot.h"
#include "log-capture.h"

using testing_support::LogCapture;

using namespace Orva;

namespace {

typedef LambdaSlot<void, int> IntSlot;
typedef Signal1<void, int> IntSignal;

// Global because record_function and record_text are passed as plain function pointers and so
// cannot capture a local log.
std::vector<std::string> calls;

void record_function(int value) {
  calls.push_back("function " + std::to_string(value));
}

// Being a DestroyNotifier lets connect register the connection with the target, so that destroying
// the target ends it. The text prefixes show which body ran.
struct Target : public SimpleDestroyNotifier {
  void on_value(int value) { calls.push_back("method " + std::to_string(value)); }
  virtual void on_virtual(int value) { calls.push_back("base " + std::to_string(value)); }
};

struct DerivedTarget : public Target {
  void on_virtual(int value) override { calls.push_back("derived " + std::to_string(value)); }
};

void record_text(const char* text) {
  calls.push_back(text);
}

// Members are destroyed in reverse order, signal before emitter, and a test's locals die before
// both. Slots capturing locals by reference can therefore outlive them inside emitter's list and
// must not be called after the test body ends.
class SignalTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  SignalEmitter emitter;
  IntSignal signal;
};

// The list exists only while the emitter has connections, so a null list counts as 0. The size
// covers the connections of every signal on this emitter, not of one signal.
int records_of(const SignalEmitter& emitter) {
  return emitter.connection_list() ? int(emitter.connection_list()->records.size()) : 0;
}

}  // namespace

TEST_F(SignalTest, SlotKindsAreCalledInConnectionOrder) {
  Target target;
  DerivedTarget derived;
  signal.connect(&emitter, new FunctionSlot1<void, int>(&record_function));
  signal.connect(&emitter, new MethodSlot1<Target, void, int>(&target, &Target::on_value), &target);
  // The pointer to member names the base method, but the call still dispatches virtually, so
  // "derived 7" is expected and not "base 7".
  signal.connect(&emitter, new MethodSlot1<Target, void, int>(&derived, &Target::on_virtual),
                 &derived);
  Signal0<void> bound_signal;
  // The bound slot supplies the stored text as the argument of the inner slot, which lets a
  // one-argument function serve a signal that has none.
  bound_signal.connect(&emitter, new BoundSlot0_1<void, const char*>(
                                     new FunctionSlot1<void, const char*>(&record_text), "bound"));

  signal.emit(&emitter, 7);
  bound_signal.emit(&emitter);
  EXPECT_EQ(calls, (std::vector<std::string>{"function 7", "method 7", "derived 7", "bound"}));
  // Three records come from signal and one from bound_signal.
  EXPECT_EQ(records_of(emitter), 4);
}

// The handle returned by connect is dropped at once, so the record in the emitter's list is all
// that keeps the slot alive.
TEST_F(SignalTest, DroppedHandleKeepsTheSlotUntilTheEmitterDies) {
  bool deleted = false;
  auto* slot = new IntSlot([](int v) { calls.push_back(std::to_string(v)); }, &deleted);
  {
    SignalEmitter local;
    signal.connect(&local, slot);
    // connect takes over the new slot's floating reference instead of adding one, so the test owes
    // no unref.
    EXPECT_EQ(slot->ref_count(), 1);
    EXPECT_FALSE(slot->floating());
    signal.emit(&local, 1);
    signal.emit(&local, 2);
    signal.emit(&emitter, 3);  // another emitter: no call
    EXPECT_FALSE(deleted);
  }
  EXPECT_TRUE(deleted);
  EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
}

TEST_F(SignalTest, SlotOwnedElsewhereGainsAReference) {
  bool deleted = false;
  auto* slot = new IntSlot([](int) {}, &deleted);
  // ref followed by sink turns the floating reference into an ordinary one, which the test must
  // release itself.
  slot->ref();
  slot->sink();  // owned by the test now
  Connection first = signal.connect(&emitter, slot);
  Connection second = signal.connect(&emitter, slot);
  // One reference is the test's and each of the two connections holds one. Disconnecting both
  // brings the count back to 1, and only the final unref deletes the slot.
  EXPECT_EQ(slot->ref_count(), 3);
  first.disconnect();
  second.disconnect();
  EXPECT_EQ(slot->ref_count(), 1);
  slot->unref();
  EXPECT_TRUE(deleted);
}

TEST_F(SignalTest, BlockCountsAndUnpairedUnblockIsIgnored) {
  int called = 0;
  Connection c = signal.connect(&emitter, new IntSlot([&](int) { ++called; }));
  c.block();
  c.block();
  // Two blocks and one unblock leave the count at 1, so the next emission still skips the slot.
  c.unblock();
  signal.emit(&emitter, 0);
  EXPECT_EQ(called, 0);
  c.unblock();
  signal.emit(&emitter, 0);
  EXPECT_EQ(called, 1);

  LogCapture log("Orva");
  c.unblock();  // unpaired: reported, and it must not leave the connection blocked
  // The failed assertion must leave the count at 0. Were it lowered to -1, the block below would
  // only bring it back to 0 and the last emission would wrongly call the slot.
  ASSERT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
  EXPECT_NE(log.texts(G_LOG_LEVEL_CRITICAL)[0].find("assertion `block_count_ > 0' failed"),
            std::string::npos);
  signal.emit(&emitter, 0);
  EXPECT_EQ(called, 2);
  c.block();
  signal.emit(&emitter, 0);
  EXPECT_EQ(called, 2);
}

TEST_F(SignalTest, EmptyHandleOperationsDoNothing) {
  Connection empty;
  empty.block();
  empty.unblock();
  empty.disconnect();
  EXPECT_TRUE(empty.empty());
  Connection copy(empty);
  EXPECT_TRUE(copy.empty());
}

TEST_F(SignalTest, HandleCopiesShareTheRecord) {
  Connection c = signal.connect(&emitter, new IntSlot([](int) {}));
  // A borrowed pointer, readable only while the list or a handle holds the record. It dangles once
  // other.disconnect() has released the last reference.
  Private::ConnectionImpl* record = c.impl();
  EXPECT_EQ(record->ref_count(), 2);  // the list and the handle
  c = c;
  EXPECT_EQ(record->ref_count(), 2);
  {
    Connection copy(c);
    Connection assigned;
    assigned = copy;
    // The list and c hold two references; copy and assigned add one each and drop them at the end
    // of the block.
    EXPECT_EQ(record->ref_count(), 4);
  }
  EXPECT_EQ(record->ref_count(), 2);

  Connection other = c;
  // With three references held by the list, c and other, this releases the first two. The record
  // survives through other, which can then see that the connection ended.
  c.disconnect();
  EXPECT_TRUE(c.empty());
  EXPECT_TRUE(other.disconnected());
  EXPECT_EQ(record->ref_count(), 1);
  other.disconnect();  // second disconnect only releases the handle
  EXPECT_EQ(records_of(emitter), 0);
  EXPECT_EQ(emitter.connection_list(), nullptr);  // the list goes with its last connection
}

TEST_F(SignalTest, DisconnectingItselfDuringEmissionFinishesNormally) {
  bool deleted = false;
  // Captured by reference because the handle exists only after connect returns. The slot first
  // reads it during the emission, when it has been assigned.
  Connection self;
  std::vector<int> seen;
  self = signal.connect(&emitter, new IntSlot(
                                      [&](int v) {
                                        // Drops both the list's reference and the handle's,
                                        // leaving the emission as the only owner of the running
                                        // slot.
                                        self.disconnect();
                                        // Still alive: the emission holds the record.
                                        EXPECT_FALSE(deleted);
                                        seen.push_back(v);
                                      },
                                      &deleted));
  signal.connect(&emitter, new IntSlot([&](int v) { seen.push_back(v * 10); }));
  signal.emit(&emitter, 1);
  EXPECT_TRUE(deleted);  // freed once the emission ended
  signal.emit(&emitter, 2);
  // The first emission gives 1 and then 10, so removing the first slot did not stop the walk. The
  // second finds only the other slot and gives 20.
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST_F(SignalTest, ChangesDuringEmissionFollowTheSnapshotRule) {
  // First slot: connects a new slot, blocks the second, disconnects the third.
  std::vector<std::string> seen;
  Connection second, third;
  // Limits the changes to the first emission. Without it the second emission would block the
  // second slot again and connect another new one.
  bool connected_new = false;
  signal.connect(&emitter, new IntSlot([&](int v) {
    seen.push_back("first " + std::to_string(v));
    if (!connected_new) {
      connected_new = true;
      signal.connect(&emitter,
                     new IntSlot([&](int w) { seen.push_back("new " + std::to_string(w)); }));
      second.block();
      third.disconnect();
    }
  }));
  second = signal.connect(
      &emitter, new IntSlot([&](int v) { seen.push_back("second " + std::to_string(v)); }));
  third = signal.connect(&emitter,
                         new IntSlot([&](int v) { seen.push_back("third " + std::to_string(v)); }));
  signal.emit(&emitter, 1);
  second.unblock();
  signal.emit(&emitter, 2);
  // The emission fixes its set of connections at the start but looks at each one's state when its
  // turn comes. In emission 1 the new slot is not in the set, the second is blocked and the third
  // disconnected. In emission 2 the second is unblocked and the new slot takes part, after the
  // older ones.
  EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "first 2", "second 2", "new 2"}));
}

// One connection keeps its handle and the other does not; the target's death must end both.
TEST_F(SignalTest, MethodSlotTargetDeathDisconnects) {
  Connection kept;
  {
    Target target;
    kept = signal.connect(&emitter, new MethodSlot1<Target, void, int>(&target, &Target::on_value),
                          &target);
    signal.connect(&emitter, new MethodSlot1<Target, void, int>(&target, &Target::on_value),
                   &target);
    signal.emit(&emitter, 1);
  }
  // The handle's own reference keeps the record readable after the emitter's list has let it go.
  EXPECT_TRUE(kept.disconnected());
  EXPECT_EQ(records_of(emitter), 0);
  signal.emit(&emitter, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"method 1", "method 1"}));
  kept.disconnect();
}

TEST_F(SignalTest, HandleOutlivesItsEmitter) {
  bool deleted = false;
  Connection c;
  {
    SignalEmitter local;
    c = signal.connect(&local, new IntSlot([](int) {}, &deleted));
  }
  EXPECT_TRUE(c.disconnected());
  // The handle holds the record and the record holds the slot, so the emitter's death ends the
  // connection without freeing the slot.
  EXPECT_FALSE(deleted);
  c.block();  // harmless on an ended connection
  c.unblock();
  c.disconnect();  // only releases: the emitter is gone
  EXPECT_TRUE(deleted);
}

TEST_F(SignalTest, ConnectionToADyingNotifierEndsWhenTheNotifierDies) {
  // A connection whose notifier dies while an emission is under way.
  auto* target = new Target;
  std::vector<int> seen;
  signal.connect(&emitter, new IntSlot([&](int v) {
    seen.push_back(v);
    // This slot has no notifier and stays connected, so a second emission would delete the target
    // again. The test must emit only once.
    delete target;
  }));
  signal.connect(&emitter, new MethodSlot1<Target, void, int>(target, &Target::on_value), target);
  signal.emit(&emitter, 5);
  EXPECT_EQ(seen, std::vector<int>{5});
  EXPECT_TRUE(calls.empty());  // the method slot's turn came after its target died
}

TEST_F(SignalTest, TypedResultsUseTheMarshal) {
  Signal2<int, int, int> sum;
  EXPECT_EQ(sum.emit(&emitter, 1, 2), 0);  // no slots: value-initialised
  sum.connect(&emitter, new LambdaSlot<int, int, int>([](int a, int b) { return a + b; }));
  sum.connect(&emitter, new LambdaSlot<int, int, int>([](int a, int b) { return a * b; }));
  // The slots return 3 + 4 = 7 and 3 * 4 = 12. Using different operations shows whose result was
  // kept.
  EXPECT_EQ(sum.emit(&emitter, 3, 4), 12);  // the last slot's result
}

// Both signals store their records in the one list of the emitter, so an emission has to pick out
// those of its own signal.
TEST_F(SignalTest, SignalsOnOneEmitterAreKeptApart) {
  IntSignal other;
  signal.connect(&emitter, new FunctionSlot1<void, int>(&record_function));
  other.connect(&emitter,
                new IntSlot([](int v) { calls.push_back("other " + std::to_string(v)); }));
  signal.emit(&emitter, 1);
  other.emit(&emitter, 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"function 1", "other 2"}));
}

TEST(SlotCallbacks, SlotAsGLibCallbackData) {
  int calls_left = 2;
  bool deleted = false;
  auto* slot = new LambdaSlot<bool>([&] { return --calls_left > 0; }, &deleted);
  slot->ref();
  slot->sink();
  // GLib takes over the test's reference. The first call lowers calls_left to 1 and returns true,
  // which keeps the source. The second lowers it to 0 and returns false, so GLib removes the
  // source and runs slot_destroy_notify, which deletes the slot and ends the loop below.
  g_idle_add_full(G_PRIORITY_DEFAULT, proxy_callback_BOOL__NONE, slot, slot_destroy_notify);
  while (!deleted) g_main_context_iteration(nullptr, TRUE);
  EXPECT_EQ(calls_left, 0);
}

// Object proxies as emitters and as slot targets.

namespace {

// Counts deletions instead of setting a flag, so a double deletion would show as 2. The counter
// belongs to the test and must outlive the proxy.
class Proxy : public Object {
 public:
  explicit Proxy(int* deleted) : deleted_(deleted) {}
  ~Proxy() override { ++*deleted_; }
  void on_value(int value) { values.push_back(value); }
  std::vector<int> values;

 private:
  int* deleted_;
};

// Logs its own address, so the vector shows which listeners were told and in what order.
class Recorder : public DestroyListener {
 public:
  Recorder(std::vector<const Recorder*>* log, const int* proxies_deleted)
      : log_(log), deleted_(proxies_deleted) {}
  void notifier_destroyed(const DestroyNotifier*) override {
    EXPECT_EQ(*deleted_, 0);  // the proxy must still exist while listeners are told
    log_->push_back(this);
  }

 private:
  std::vector<const Recorder*>* log_;
  const int* deleted_;
};

// The same string gives the same quark throughout the process, so the tests can reach the
// library's key by name. The string must match the one the library registers.
GQuark key(const char* name) {
  return g_quark_from_string(name);
}

}  // namespace

TEST(ObjectEmitter, ListLivesOnTheGObjectWhileConnected) {
  int deleted = 0;
  auto* proxy = new Proxy(&deleted);
  proxy->ref();
  proxy->sink();
  IntSignal signal;
  GObject* obj = proxy->g_object();
  EXPECT_EQ(g_object_get_qdata(obj, key("__orva_emitter_quark")), nullptr);
  Connection a = signal.connect(proxy, new FunctionSlot1<void, int>(&record_function));
  Connection b = signal.connect(proxy, new FunctionSlot1<void, int>(&record_function));
  EXPECT_NE(g_object_get_qdata(obj, key("__orva_emitter_quark")), nullptr);
  // b is still connected, so the list must stay on the object; it goes only when b ends too.
  a.disconnect();
  EXPECT_NE(g_object_get_qdata(obj, key("__orva_emitter_quark")), nullptr);
  b.disconnect();
  EXPECT_EQ(g_object_get_qdata(obj, key("__orva_emitter_quark")), nullptr);

  Connection c = signal.connect(proxy, new FunctionSlot1<void, int>(&record_function));
  // Ends the connections and removes the list while the proxy itself lives on. The emission below
  // then finds no list and calls nothing.
  proxy->disconnect_native_connections();
  EXPECT_TRUE(c.disconnected());
  EXPECT_EQ(g_object_get_qdata(obj, key("__orva_emitter_quark")), nullptr);
  calls.clear();
  signal.emit(proxy, 1);
  EXPECT_TRUE(calls.empty());
  proxy->unref();
  EXPECT_EQ(deleted, 1);
}

TEST(ObjectEmitter, HandleOutlivesAFinalisedEmitter) {
  int deleted = 0;
  auto* proxy = new Proxy(&deleted);
  proxy->ref();
  proxy->sink();
  IntSignal signal;
  bool slot_deleted = false;
  Connection c = signal.connect(proxy, new IntSlot([](int) {}, &slot_deleted));
  // Releases the last reference, which finalises the GObject and deletes the proxy with it. c
  // still holds the record, and through it the slot.
  proxy->unref();
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(c.disconnected());
  EXPECT_FALSE(slot_deleted);
  c.disconnect();
  EXPECT_TRUE(slot_deleted);
}

TEST(ObjectEmitter, DeletingALiveEmitterEndsItsConnections) {
  LogCapture log("Orva");
  int deleted = 0;
  auto* proxy = new Proxy(&deleted);
  GObject* obj = proxy->g_object();
  // Keeps obj valid after the proxy is deleted. The two unrefs at the end return this reference
  // and the one the object was created with.
  g_object_ref(obj);
  IntSignal signal;
  Connection c = signal.connect(proxy, new FunctionSlot1<void, int>(&record_function));
  delete proxy;  // wrong, and warned about; the connection must not keep a dangling emitter
  EXPECT_TRUE(c.disconnected());
  c.disconnect();
  EXPECT_EQ(log.texts(G_LOG_LEVEL_WARNING).size(), 1u);
  g_object_unref(obj);
  g_object_unref(obj);
}

// Finalising an object connected to itself, with listeners around the
// connection's own registration. GLib runs the destroy functions of the keys
// in an order of its own; the arrangements below change the order the keys
// were added in. Whatever the order: the listeners are told in order while
// the proxy exists, the connections end, the proxy is deleted once (the
// sanitizer build checks for use after free).
class SelfConnectedFinalisation : public ::testing::TestWithParam<int> {};

TEST_P(SelfConnectedFinalisation, IsOrderIndependent) {
  // Bit 0 connects plain before the first listener instead of after the last; bit 1 moves the
  // proxy's own key to the end. Arrangement 3 does both, 0 neither.
  const int arrangement = GetParam();
  int deleted = 0;
  std::vector<const Recorder*> told;
  Recorder before(&told, &deleted), after(&told, &deleted);
  IntSignal signal;

  auto* proxy = new Proxy(&deleted);
  proxy->ref();
  proxy->sink();
  GObject* obj = proxy->g_object();

  Connection plain;
  if (arrangement & 1)  // the connection list before the listener list
    plain = signal.connect(proxy, new FunctionSlot1<void, int>(&record_function));
  proxy->add_destroy_listener(&before);
  // The proxy is emitter and notifier at once, so its finalisation reaches this connection from
  // both ends. The next connection is the same but keeps no handle, so nothing outside holds its
  // record.
  Connection self =
      signal.connect(proxy, new MethodSlot1<Proxy, void, int>(proxy, &Proxy::on_value), proxy);
  signal.connect(proxy, new MethodSlot1<Proxy, void, int>(proxy, &Proxy::on_value), proxy);
  proxy->add_destroy_listener(&after);
  if (!(arrangement & 1))
    plain = signal.connect(proxy, new FunctionSlot1<void, int>(&record_function));
  if (arrangement & 2) {
    // Re-add the proxy record so that its key comes after the others.
    g_object_steal_qdata(obj, Private::quark());
    // Stealing removed the key without running its destroy function, so the proxy was not deleted.
    // The same pointer and destroy function go back, and only the key's position changes.
    g_object_set_qdata_full(obj, Private::quark(), proxy, Private::object_destroy_notify);
  }

  calls.clear();
  signal.emit(proxy, 4);
  EXPECT_EQ(proxy->values, (std::vector<int>{4, 4}));
  EXPECT_EQ(calls.size(), 1u);

  proxy->unref();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(told, (std::vector<const Recorder*>{&before, &after}));
  EXPECT_TRUE(self.disconnected());
  EXPECT_TRUE(plain.disconnected());
}

INSTANTIATE_TEST_SUITE_P(KeyOrders, SelfConnectedFinalisation, ::testing::Values(0, 1, 2, 3));

TEST(ObjectTarget, FinalisedTargetProxyDisconnects) {
  int deleted = 0;
  SignalEmitter emitter;
  IntSignal signal;
  auto* target = new Proxy(&deleted);
  target->ref();
  target->sink();
  Connection c =
      signal.connect(&emitter, new MethodSlot1<Proxy, void, int>(target, &Proxy::on_value), target);
  signal.emit(&emitter, 1);
  EXPECT_EQ(target->values, std::vector<int>{1});
  // The emitter outlives the target here, so its list must lose the connection although c still
  // holds the record.
  target->unref();
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(c.disconnected());
  EXPECT_EQ(emitter.connection_list(), nullptr);
  signal.emit(&emitter, 2);  // must not reach the deleted target
}

// While a dying notifier tells its listeners, one listener's reaction can
// delete another listener of the same notifier. Here the first connection's
// slot holds the only remaining handle of the second connection (whose
// emitter is already gone), so ending the first deletes the second, which
// withdraws its registration mid-walk. The walk must skip it, not call it.
template <class MakeNotifier>
void listener_deleted_during_notification(MakeNotifier make_notifier) {
  IntSignal signal;
  SignalEmitter emitter;
  bool second_slot_deleted = false;
  auto notifier = make_notifier();  // {DestroyNotifier*, function that destroys it}
  // Shared so that the first slot's copy can own the second connection's handle. It is still empty
  // when captured and is filled in below.
  auto holder = std::make_shared<Connection>();
  // Registered with the notifier first, so it is told before the second connection. The returned
  // handle is dropped, which makes the end of this connection destroy the slot and its copy of
  // holder.
  signal.connect(&emitter, new IntSlot([holder](int) {}), notifier.first);
  {
    SignalEmitter short_lived;
    *holder = signal.connect(&short_lived, new IntSlot([](int) {}, &second_slot_deleted),
                             notifier.first);
  }
  ASSERT_TRUE(holder->disconnected());
  holder.reset();  // the first slot's copy is now the only handle of the second
  notifier.second();
  EXPECT_TRUE(second_slot_deleted);
  EXPECT_EQ(emitter.connection_list(), nullptr);
}

TEST(NotifierWalk, SimpleNotifierSkipsListenersDeletedMidWalk) {
  listener_deleted_during_notification([] {
    auto* notifier = new SimpleDestroyNotifier;
    return std::make_pair(static_cast<DestroyNotifier*>(notifier),
                          std::function<void()>([notifier] { delete notifier; }));
  });
}

TEST(NotifierWalk, ObjectSkipsListenersDeletedMidWalk) {
  listener_deleted_during_notification([] {
    // Static because the proxy writes to it on deletion, long after this lambda has returned.
    static int deleted;
    auto* proxy = new Proxy(&deleted);
    proxy->ref();
    proxy->sink();
    return std::make_pair(static_cast<DestroyNotifier*>(proxy),
                          std::function<void()>([proxy] { proxy->unref(); }));
  });
}

TEST_F(SignalTest, NestedEmissionsKeepTheirOwnSnapshots) {
  std::vector<int> seen;
  signal.connect(&emitter, new IntSlot([&](int v) {
                   seen.push_back(v);
                   if (v > 0) signal.emit(&emitter, v - 1);
                 }));
  signal.connect(&emitter, new IntSlot([&](int v) { seen.push_back(100 + v); }));
  signal.emit(&emitter, 2);
  // The first slot recurses before the second one runs, giving 2, 1, 0. As the calls unwind, each
  // emission goes on to its second slot with its own value: 100, 101, 102.
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 100, 101, 102}));
}
