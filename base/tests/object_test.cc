/*
 * Checks the proxies that Orva attaches to GObjects: which factory makes them, the
 * floating-reference rule, keyed data, destroy listeners and what happens when either side goes
 * first. The tests hold the raw GObject beside its proxy and compare GLib's count, the attached
 * data and the log. Deletion is seen through counters and logs outside the proxy, because
 * finalising the GObject deletes the proxy as well. Types and factories stay registered for the
 * whole process, hence the type names particular to these tests.
 */
#include <gtest/gtest.h>
#include <orva/base/object-class.h>
#include <orva/base/object.h>
#include <orva/base/ptr.h>

#include <string>
#include <vector>

#include "log-capture.h"

using testing_support::LogCapture;

using Orva::DestroyListener;
using Orva::DestroyNotifier;
using Orva::Object;

namespace {

const char* const kFloatingUnrefWarning =
    "Calling unref() on an object that has only a floating reference count. This means that you "
    "did not own a reference to the object; to obtain a reference, you must call ref(). No one "
    "owns the floating reference count. Perhaps you meant to call sink().";

// A static GLib type cannot be unregistered, so a repeated run has to find the existing one by
// name. The sizes are those of GObject itself, as these types add no fields.
GType plain_type(const char* name, GType parent) {
  if (GType type = g_type_from_name(name)) return type;
  return g_type_register_static_simple(parent, name, sizeof(GObjectClass), nullptr, sizeof(GObject),
                                       nullptr, GTypeFlags(0));
}

// Reads GLib's own field, so the proxy's view of its references is not used to check itself.
guint ref_count(GObject* obj) {
  return G_OBJECT(obj)->ref_count;
}

// A proxy that counts its deletions and remembers which factory made it.
class TrackedProxy : public Object {
 public:
  TrackedProxy(GObject* obj, std::string maker, int* deleted)
      : Object(obj, G_OBJECT_GET_CLASS(obj)), maker_(std::move(maker)), deleted_(deleted) {}
  // Proxy of a fresh "Orva_Object" instance.
  explicit TrackedProxy(int* deleted) : Object(), deleted_(deleted) {}
  // A counter rather than a flag shows a double deletion and can serve several proxies in turn. It
  // may be null, as it is for proxies from make_tracked.
  ~TrackedProxy() override {
    if (deleted_) ++*deleted_;
  }
  const std::string& maker() const { return maker_; }

 private:
  std::string maker_;
  int* deleted_;
};

// A proxy that leaves attaching to the test.
class UnattachedProxy : public Object {
 public:
  // Null arguments leave the proxy without a GObject, so the test decides when init_from_g_object
  // runs.
  UnattachedProxy() : Object(nullptr, nullptr) {}
  using Object::init_from_g_object;
};

// A factory is a plain function pointer and carries no state, so the template argument tells the
// instances apart. N must be 0 to 2 to stay within the names.
template <int N>
Object* make_tracked(GObject* obj) {
  static const char* const names[] = {"first", "second", "third"};
  return new TrackedProxy(obj, names[N], nullptr);
}

class Recorder : public DestroyListener {
 public:
  // Several recorders share one log, which is what makes the order between listeners visible. The
  // vector must outlive the recorders' notifications.
  explicit Recorder(std::vector<std::pair<const Recorder*, const DestroyNotifier*>>* log)
      : log_(log) {}
  void notifier_destroyed(const DestroyNotifier* notifier) override {
    // Stores the notifier's address without using the object, which is already being destroyed.
    log_->push_back({this, notifier});
  }

 private:
  std::vector<std::pair<const Recorder*, const DestroyNotifier*>>* log_;
};

GQuark key(const char* name) {
  return g_quark_from_string(name);
}

}  // namespace

TEST(ObjectWrap, NullExistingAndGenericWrappers) {
  EXPECT_EQ(Object::wrap(nullptr), nullptr);
  EXPECT_EQ(Object::_private_wrap(nullptr, false), nullptr);

  GObject* obj = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  Object* proxy = Object::wrap(obj);
  ASSERT_NE(proxy, nullptr);
  // No factory is registered for plain GObject, so the generic proxy is the fallback.
  EXPECT_NE(dynamic_cast<Orva::Private::ConcreteObject*>(proxy), nullptr);
  EXPECT_EQ(proxy->g_object(), obj);
  EXPECT_EQ(proxy->original_class(), G_OBJECT_GET_CLASS(obj));
  // The floating state is the proxy's own: a plain GObject from g_object_new has none.
  EXPECT_TRUE(proxy->floating());
  EXPECT_EQ(Object::wrap(obj), proxy);
  // Wrapping added no reference; the 1 is still the caller's from g_object_new.
  EXPECT_EQ(ref_count(obj), 1u);
  // The link from GObject to proxy is this keyed data, through which a second wrap finds the same
  // proxy.
  EXPECT_EQ(g_object_get_qdata(obj, key("__orva_obj")), proxy);
  g_object_unref(obj);  // finalises and deletes the proxy (checked by the sanitizer build)
}

TEST(ObjectWrap, NearestRegisteredAncestorWins) {
  // grand <- parent <- child <- grandchild; only grand and child have factories.
  GType grand = plain_type("WrapTestGrand", G_TYPE_OBJECT);
  GType parent = plain_type("WrapTestParent", grand);
  GType child = plain_type("WrapTestChild", parent);
  GType grandchild = plain_type("WrapTestGrandchild", child);
  GType unrelated = plain_type("WrapTestUnrelated", G_TYPE_OBJECT);
  Object::register_wrapper("WrapTestGrand", &make_tracked<0>);
  Object::register_wrapper(std::string("WrapTestChild"), &make_tracked<1>);

  struct Case {
    GType type;
    const char* maker;  // null: generic wrapper
  } cases[] = {
      {grand, "first"},       {parent, "first"},    {child, "second"},
      {grandchild, "second"}, {unrelated, nullptr},
  };
  for (const Case& c : cases) {
    // Adds the type's name to a failure message, since the loop runs the same checks for five
    // types.
    SCOPED_TRACE(g_type_name(c.type));
    GObject* obj = G_OBJECT(g_object_new(c.type, nullptr));
    Object* proxy = Object::wrap(obj);
    auto* tracked = dynamic_cast<TrackedProxy*>(proxy);
    if (c.maker) {
      ASSERT_NE(tracked, nullptr);
      EXPECT_EQ(tracked->maker(), c.maker);
    } else {
      EXPECT_NE(dynamic_cast<Orva::Private::ConcreteObject*>(proxy), nullptr);
    }
    EXPECT_EQ(proxy->original_class(), G_OBJECT_GET_CLASS(obj));
    g_object_unref(obj);
  }

  // A second registration of a name replaces the first.
  Object::register_wrapper("WrapTestGrand", &make_tracked<2>);
  // The parent type has no factory of its own and was wrapped by "first" in the loop above, so an
  // answer remembered from then must not win over the new registration.
  GObject* obj = G_OBJECT(g_object_new(parent, nullptr));
  EXPECT_EQ(static_cast<TrackedProxy*>(Object::wrap(obj))->maker(), "third");
  g_object_unref(obj);
}

TEST(ObjectRefs, FirstOwnerRefsAndSinks) {
  LogCapture log("Orva");
  int deleted = 0;
  auto* proxy = new TrackedProxy(&deleted);
  GObject* obj = proxy->g_object();
  EXPECT_EQ(G_OBJECT_TYPE(obj), Orva::Private::ObjectClass::proxy_type());
  EXPECT_STREQ(G_OBJECT_TYPE_NAME(obj), "Orva_Object");
  // The GObject's type is "Orva_Object", yet the recorded original class is that of the type it
  // derives from.
  EXPECT_EQ(proxy->original_class(), g_type_class_peek(G_TYPE_OBJECT));
  EXPECT_TRUE(proxy->floating());
  EXPECT_EQ(ref_count(obj), 1u);

  // The new owner's ref() takes the count to 2, and sink() gives up the floating reference, which
  // brings it back to 1.
  proxy->ref();
  proxy->sink();
  EXPECT_FALSE(proxy->floating());
  EXPECT_EQ(ref_count(obj), 1u);
  proxy->sink();  // already sunk: nothing changes
  EXPECT_EQ(ref_count(obj), 1u);

  proxy->ref();  // a second owner
  proxy->unref();
  EXPECT_EQ(deleted, 0);
  // The count goes from 1 to 0, which finalises the GObject and deletes the proxy.
  proxy->unref();
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(log.messages().empty());
}

TEST(ObjectRefs, UnrefOfOnlyFloatingReferenceWarnsThenFinalises) {
  LogCapture log("Orva");
  int deleted = 0;
  auto* proxy = new TrackedProxy(&deleted);
  // The single reference is the floating one, which nobody owns; the call is reported but still
  // takes the count to 0.
  proxy->unref();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(log.texts(G_LOG_LEVEL_WARNING), std::vector<std::string>{kFloatingUnrefWarning});

  // A floating object with a second reference does not warn.
  log.clear();
  proxy = new TrackedProxy(&deleted);
  // The count goes to 2 and back to 1 with the proxy still floating, so the ref(), sink() and
  // unref() further down can end it as a proper owner would.
  proxy->ref();
  proxy->unref();
  EXPECT_TRUE(log.messages().empty());
  proxy->ref();
  proxy->sink();
  proxy->unref();
  // Both proxies share the counter, so 2 stands for one deletion of each.
  EXPECT_EQ(deleted, 2);
}

TEST(ObjectRefs, PrivateWrapSinksWithoutChangingTheCount) {
  GObject* obj = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  // The caller's reference from g_object_new becomes the owned one, so the count stays at 1 and
  // nothing is left floating.
  Object* proxy = Object::_private_wrap(obj, false);
  ASSERT_NE(proxy, nullptr);
  EXPECT_FALSE(proxy->floating());
  EXPECT_EQ(ref_count(obj), 1u);
  // A repeated call finds a proxy that is already sunk and must not take a reference away.
  EXPECT_EQ(Object::_private_wrap(obj, false), proxy);
  EXPECT_EQ(ref_count(obj), 1u);
  g_object_unref(obj);
}

TEST(ObjectRefsDeathTest, PrivateWrapWithTrueFlagIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        GObject* obj = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
        Object::_private_wrap(obj, true);
      },
      "Orva-ERROR.*file object: line 419 \\(Orva::Object \\*Orva::Object::_private_wrap "
      "\\(GObject \\*, bool\\)\\): should not be reached");
}

TEST(ObjectAttach, PreconditionsAreReportedInOrder) {
  // A printf format: the line number and the failed expression are filled in by expected().
  const std::string prefix =
      "file object: line %d (void Orva::Object::init_from_g_object (GObject *, GObjectClass *)): "
      "assertion `%s' failed";
  auto expected = [&](int line, const char* expr) {
    char* text = g_strdup_printf(prefix.c_str(), line, expr);
    std::string out(text);
    g_free(text);
    return out;
  };
  GObject* obj = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  GObjectClass* klass = G_OBJECT_GET_CLASS(obj);

  LogCapture log("Orva");
  auto* proxy = new UnattachedProxy;
  proxy->init_from_g_object(nullptr, klass);
  proxy->init_from_g_object(obj, nullptr);
  proxy->init_from_g_object(nullptr, nullptr);  // the first failing check is reported
  // The failed checks returned before attaching anything, so the valid call below can still
  // succeed.
  EXPECT_EQ(proxy->g_object(), nullptr);
  proxy->init_from_g_object(obj, klass);
  EXPECT_EQ(Object::wrap(obj), proxy);
  // Both arguments are valid here, so the report can come only from the check that the proxy is
  // still unattached.
  proxy->init_from_g_object(obj, klass);  // attached already
  EXPECT_EQ(log.texts(G_LOG_LEVEL_CRITICAL),
            (std::vector<std::string>{expected(43, "obj != 0"), expected(44, "orig != 0"),
                                      expected(43, "obj != 0"), expected(42, "object_ == 0")}));
  // The proxy is attached by now, so finalising the GObject deletes it too.
  g_object_unref(obj);
}

TEST(ObjectData, KeyedDataAndItsDestroyFunction) {
  // Static, because a lambda that becomes a plain function pointer cannot capture a local; it is
  // reset by hand in case the test runs again in the same process.
  static int destroyed;
  destroyed = 0;
  GDestroyNotify count = [](void*) { ++destroyed; };
  int a = 0, b = 0;

  GObject* obj = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  Object* proxy = Object::_private_wrap(obj, false);
  EXPECT_EQ(proxy->get_data("object-test key never interned anywhere"), nullptr);
  // A quark stays for the life of the process, so a failed lookup must not create one for its key.
  EXPECT_EQ(g_quark_try_string("object-test key never interned anywhere"), 0u);
  proxy->remove_data("object-test another key never interned", true);  // no effect

  proxy->set_data("object-test a", &a, count);
  proxy->set_data(std::string("object-test b"), &b, count);
  EXPECT_EQ(proxy->get_data(std::string("object-test a")), &a);
  EXPECT_EQ(g_object_get_data(obj, "object-test b"), &b);  // plain GLib sees it too

  // With false the entry is detached and its destroy function skipped; with true, as for "b"
  // below, the function runs.
  proxy->remove_data("object-test a", false);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(proxy->get_data("object-test a"), nullptr);
  proxy->remove_data(std::string("object-test b"), true);
  EXPECT_EQ(destroyed, 1);

  proxy->set_data("object-test a", &a, count);
  g_object_unref(obj);  // remaining data is destroyed with the object
  // One call came from removing "b" and one from finalisation; the first "a" was detached without
  // a call.
  EXPECT_EQ(destroyed, 2);
}

TEST(ObjectListeners, ToldInOrderAtFinalisation) {
  std::vector<std::pair<const Recorder*, const DestroyNotifier*>> told;
  Recorder first(&told), second(&told);
  GObject* obj = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  Object* proxy = Object::_private_wrap(obj, false);
  proxy->add_destroy_listener(&first);
  proxy->add_destroy_listener(&second);
  proxy->add_destroy_listener(&first);
  proxy->add_destroy_listener(&second);
  // The list first, second, first, second becomes second, first, second, which is the order
  // expected below.
  proxy->remove_destroy_listener(&first);  // removes the first entry only
  // Converted to the base type up front, as listeners are given that pointer and its address may
  // differ from the proxy's.
  const DestroyNotifier* notifier = proxy;
  g_object_unref(obj);
  EXPECT_EQ(told, (std::vector<std::pair<const Recorder*, const DestroyNotifier*>>{
                      {&second, notifier}, {&first, notifier}, {&second, notifier}}));
}

TEST(ObjectListeners, RemovingTheLastListenerDropsTheList) {
  std::vector<std::pair<const Recorder*, const DestroyNotifier*>> told;
  Recorder listener(&told), stranger(&told);
  GObject* obj = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  Object* proxy = Object::_private_wrap(obj, false);
  proxy->remove_destroy_listener(&listener);  // no list yet: nothing happens
  EXPECT_EQ(g_object_get_qdata(obj, key("__listener_list")), nullptr);
  proxy->add_destroy_listener(&listener);
  EXPECT_NE(g_object_get_qdata(obj, key("__listener_list")), nullptr);
  // This listener was not added, so the list and its one entry stay.
  proxy->remove_destroy_listener(&stranger);
  EXPECT_NE(g_object_get_qdata(obj, key("__listener_list")), nullptr);
  // Removing the last entry drops the list itself, so finalisation has nobody left to tell.
  proxy->remove_destroy_listener(&listener);
  EXPECT_EQ(g_object_get_qdata(obj, key("__listener_list")), nullptr);
  g_object_unref(obj);
  EXPECT_TRUE(told.empty());
}

TEST(ObjectListeners, SimpleNotifierTellsInOrderAndHonoursRemovals) {
  std::vector<std::pair<const Recorder*, const DestroyNotifier*>> told;
  Recorder a(&told), b(&told), c(&told);
  const DestroyNotifier* address;
  {
    Orva::SimpleDestroyNotifier notifier;
    // Kept for comparison only; the notifier is gone by the time it is used.
    address = &notifier;
    notifier.add_destroy_listener(&a);
    notifier.add_destroy_listener(&b);
    notifier.add_destroy_listener(&c);
    notifier.add_destroy_listener(&b);
    // From a, b, c, b the first b goes, leaving a, c, b; removing a then leaves c, b, which are
    // told when the scope ends.
    notifier.remove_destroy_listener(&b);
    notifier.remove_destroy_listener(&a);
    notifier.remove_destroy_listener(&a);  // absent now: no change
  }
  EXPECT_EQ(told, (std::vector<std::pair<const Recorder*, const DestroyNotifier*>>{{&c, address},
                                                                                   {&b, address}}));
}

TEST(ObjectLifecycle, DeletingALiveProxyDetachesIt) {
  std::vector<std::pair<const Recorder*, const DestroyNotifier*>> told;
  Recorder listener(&told);
  LogCapture log("Orva");
  int deleted = 0;
  GObject* obj = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  auto* proxy = new TrackedProxy(obj, "user", &deleted);
  proxy->add_destroy_listener(&listener);
  // Deleting directly leaves the GObject alive with its count of 1, so the destructor has to clear
  // the links to the proxy.
  delete proxy;
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(log.texts(G_LOG_LEVEL_WARNING),
            std::vector<std::string>{
                "Destructor called for object with reference count greater than 0. You may have "
                "called delete yourself; this is not allowed. You may only call unref()."});
  // The listener is told when the proxy goes, not when the GObject does; the check at the end
  // shows that finalisation does not tell it again.
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(g_object_get_qdata(obj, key("__orva_obj")), nullptr);
  EXPECT_EQ(g_object_get_qdata(obj, key("__listener_list")), nullptr);
  EXPECT_EQ(ref_count(obj), 1u);

  // With the old link cleared, wrap() makes a new proxy instead of returning the deleted one.
  Object* fresh = Object::wrap(obj);  // a new proxy for the surviving GObject
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(Object::wrap(obj), fresh);
  g_object_unref(obj);
  EXPECT_EQ(told.size(), 1u);
}

TEST(ObjectLifecycle, DeletingAnUnattachedProxyWarns) {
  LogCapture log("Orva");
  delete new UnattachedProxy;
  EXPECT_EQ(log.texts(G_LOG_LEVEL_WARNING),
            std::vector<std::string>{"Bug: proxy object never attached to a GObject"});
}

TEST(ObjectRefs, PtrIsAnOwnerByTheFloatingRule) {
  LogCapture log("Orva");
  int deleted = 0;
  // The pointer takes a reference and sinks the floating one, so the count ends at 1 with the
  // pointer as owner.
  Orva::Ptr<TrackedProxy> first(new TrackedProxy(&deleted));
  GObject* obj = first->g_object();
  EXPECT_FALSE(first->floating());
  EXPECT_EQ(ref_count(obj), 1u);
  {
    Orva::Ptr<TrackedProxy> second = first;
    EXPECT_EQ(ref_count(obj), 2u);
    Orva::Ptr<TrackedProxy> third(second.get());  // not floating: just one more owner
    EXPECT_EQ(ref_count(obj), 3u);
    // Self-assignment must not give up the reference it is about to keep.
    third = third;
    EXPECT_EQ(ref_count(obj), 3u);
  }
  EXPECT_EQ(ref_count(obj), 1u);
  // The last owner leaves, which finalises the GObject and deletes the proxy without the floating
  // warning.
  first.reset();
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(log.messages().empty());
}
