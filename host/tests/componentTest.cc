/*
 * Exercises the component manager with a small counter class built into the test and a greeter
 * class loaded from a test module. The fixture registers the counter's factory on request; tests
 * then create instances by class ID or contract ID, or ask for the shared service, and tell
 * objects apart by the numbers they return. Registration has to come before creation, and
 * registering a class again needs the replace flag. The last test does without the fixture,
 * because it starts and stops the host itself.
 */
#include "host/voGenericFactory.h"
#include "host/voHost.h"
#include "host/voIPref.h"
#include "hostTest.h"
#include "module/greeter.h"

namespace {

class voICounter : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{22222222-3333-4444-5555-666666666601}")
  virtual int Next() = 0;
};

class Counter final : public voSupportsImpl<Counter, voICounter> {
 public:
  // Counts before returning, so a fresh counter gives 1. Two calls that give 1 and 2 reached the
  // same object; 1 and 1 means two objects.
  int Next() override { return ++n_; }

 private:
  int n_ = 0;
};

// Parsed on the first call and kept until the program ends, so the returned reference stays valid.
// This is the class ID; creation also takes the interface ID, which differs in its last digit.
const voCID& CounterCID() {
  static const voCID kCID = VO_ParseID("{22222222-3333-4444-5555-666666666602}");
  return kCID;
}
const char kCounterContract[] = "@orva-test.org/counter;1";

class ComponentTest : public HostTest {
 protected:
  // The ASSERT macros return from the function without a value, so a function with a result has to
  // use EXPECT. After a failure the pointer is returned as it is, possibly null.
  voCOMPtr<voIComponentManager> Manager() {
    voCOMPtr<voIComponentManager> cm;
    EXPECT_EQ(VO_GetComponentManager(cm.OutParam()), VO_OK);
    return cm;
  }
  // Registers without replace, so a second call while the class is registered records a failure.
  // An ASSERT that fails here leaves just this helper, and the calling test goes on.
  void RegisterCounter() {
    voCOMPtr<voIFactory> f(new voGenericFactory<Counter>());
    ASSERT_EQ(Manager()->RegisterFactory(CounterCID(), "Counter", kCounterContract, f.get(), false),
              VO_OK);
  }
};

TEST_F(ComponentTest, CreatesRegisteredClassesByClassAndContractID) {
  RegisterCounter();
  auto cm = Manager();
  voCOMPtr<voICounter> a, b;
  ASSERT_EQ(cm->CreateInstance(CounterCID(), nullptr, voICounter::GetIID(), a.OutVoid()), VO_OK);
  ASSERT_EQ(
      cm->CreateInstanceByContractID(kCounterContract, nullptr, voICounter::GetIID(), b.OutVoid()),
      VO_OK);
  EXPECT_NE(a.get(), b.get());  // instances are separate
  // Each object has its own n_, so `a` reaches 2 while `b` still begins at 1.
  EXPECT_EQ(a->Next(), 1);
  EXPECT_EQ(a->Next(), 2);
  EXPECT_EQ(b->Next(), 1);

  voCID cid;
  ASSERT_EQ(cm->ContractIDToClassID(kCounterContract, &cid), VO_OK);
  EXPECT_EQ(cid, CounterCID());
  bool registered = false;
  EXPECT_EQ(cm->IsRegistered(CounterCID(), &registered), VO_OK);
  EXPECT_TRUE(registered);
}

TEST_F(ComponentTest, ServicesAreSharedInstances) {
  RegisterCounter();
  voCOMPtr<voIServiceManager> sm;
  ASSERT_EQ(VO_GetServiceManager(sm.OutParam()), VO_OK);
  auto first = VO_GetService<voICounter>(kCounterContract);
  auto second = VO_GetService<voICounter>(kCounterContract);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.get(), second.get());
  // The count runs on from `first` to `second`, which shows that both lookups led to one object.
  EXPECT_EQ(first->Next(), 1);
  EXPECT_EQ(second->Next(), 2);
  // Replacing the service instance.
  voCOMPtr<Counter> mine(new Counter());
  ASSERT_EQ(sm->RegisterService(CounterCID(), static_cast<voICounter*>(mine.get())), VO_OK);
  EXPECT_EQ(VO_GetService<voICounter>(kCounterContract).get(), mine.get());
  // Only the service instance is removed. The second call finds none and reports an error,
  // although the counter's factory is still registered.
  EXPECT_EQ(sm->UnregisterService(CounterCID()), VO_OK);
  EXPECT_EQ(sm->UnregisterService(CounterCID()), VO_ERROR_FACTORY_NOT_REGISTERED);
  // The manager itself is a service, as modules expect.
  auto cm = VO_GetService<voIComponentManager>(VO_COMPONENTMANAGER_CONTRACTID);
  EXPECT_TRUE(cm);
}

TEST_F(ComponentTest, RegistrationErrors) {
  RegisterCounter();
  auto cm = Manager();
  voCOMPtr<voIFactory> f(new voGenericFactory<Counter>());
  // A second registration needs replace.
  EXPECT_EQ(cm->RegisterFactory(CounterCID(), "Counter", kCounterContract, f.get(), false),
            VO_ERROR_FAILURE);
  EXPECT_EQ(cm->RegisterFactory(CounterCID(), "Counter", kCounterContract, f.get(), true), VO_OK);

  voCOMPtr<voICounter> c;
  // A non-null outer object asks for aggregation, which this factory refuses. The factory itself
  // is passed because it is an object already at hand.
  EXPECT_EQ(cm->CreateInstance(CounterCID(), static_cast<voISupports*>(f.get()),
                               voICounter::GetIID(), c.OutVoid()),
            VO_ERROR_NO_AGGREGATION);
  EXPECT_EQ(cm->CreateInstanceByContractID("@orva-test.org/none;1", nullptr, voICounter::GetIID(),
                                           c.OutVoid()),
            VO_ERROR_FACTORY_NOT_REGISTERED);
  // The class is found and only the interface is missing, so the error differs from that for an
  // unknown contract ID.
  EXPECT_EQ(cm->CreateInstance(CounterCID(), nullptr, voIGreeter::GetIID(), c.OutVoid()),
            VO_ERROR_NO_INTERFACE);
  EXPECT_FALSE(c);
  EXPECT_EQ(cm->CreateInstance(CounterCID(), nullptr, voICounter::GetIID(), nullptr),
            VO_ERROR_NULL_POINTER);

  // The counter was registered as a factory and has no file, hence the null location. Its contract
  // ID goes with it, as the last check shows.
  EXPECT_EQ(cm->UnregisterComponent(CounterCID(), nullptr), VO_OK);
  EXPECT_EQ(cm->UnregisterComponent(CounterCID(), nullptr), VO_ERROR_FACTORY_NOT_REGISTERED);
  voCID cid;
  EXPECT_EQ(cm->ContractIDToClassID(kCounterContract, &cid), VO_ERROR_FACTORY_NOT_REGISTERED);
}

TEST_F(ComponentTest, LoadsAModuleAndCreatesItsComponentByContractID) {
  auto cm = Manager();
  // The test gives just the file; the module registers its own class and contract ID.
  ASSERT_EQ(cm->AutoRegisterComponent(VO_TEST_MODULE), VO_OK);
  auto greeter = VO_CreateInstance<voIGreeter>("@orva-test.org/greeter;1");
  ASSERT_TRUE(greeter);
  voString text;
  ASSERT_EQ(greeter->Greet(u"host", text), VO_OK);
  EXPECT_EQ(text, u"Hello, host");
  // The factory is asked once and kept.
  auto second = VO_CreateInstance<voIGreeter>(kGreeterCID());
  EXPECT_TRUE(second);
  EXPECT_NE(second.get(), greeter.get());

  // Unregistering through the module removes the class.
  ASSERT_EQ(cm->AutoUnregisterComponent(VO_TEST_MODULE), VO_OK);
  voresult rv;
  // Creation returns null for several reasons, and `rv` tells them apart: here the class is no
  // longer registered.
  EXPECT_FALSE(VO_CreateInstance<voIGreeter>("@orva-test.org/greeter;1", &rv));
  EXPECT_EQ(rv, VO_ERROR_FACTORY_NOT_REGISTERED);
}

TEST_F(ComponentTest, RegisteredLocationIsLoadedOnFirstUse) {
  auto cm = Manager();
  // Registering does not open the file. BadModulesFailCleanly registers a path that does not
  // exist, gets VO_OK, and sees the load error when it creates an instance.
  ASSERT_EQ(cm->RegisterComponent(kGreeterCID(), "Greeter", "@orva-test.org/greeter;1",
                                  VO_TEST_MODULE, false, false),
            VO_OK);
  EXPECT_TRUE(VO_CreateInstance<voIGreeter>(kGreeterCID()));
  // Unregistering for another location leaves the class.
  EXPECT_EQ(cm->UnregisterComponent(kGreeterCID(), "/elsewhere.so"),
            VO_ERROR_FACTORY_NOT_REGISTERED);
  EXPECT_EQ(cm->UnregisterComponent(kGreeterCID(), VO_TEST_MODULE), VO_OK);
}

TEST_F(ComponentTest, BadModulesFailCleanly) {
  auto cm = Manager();
  // Three causes, three codes: a file that cannot be loaded, a file that loads but is no module,
  // and a null path.
  EXPECT_EQ(cm->AutoRegisterComponent("/nonexistent/module.so"), VO_ERROR_MODULE_LOAD);
  EXPECT_EQ(cm->AutoRegisterComponent(VO_TEST_NOT_A_MODULE), VO_ERROR_FAILURE);
  EXPECT_EQ(cm->AutoRegisterComponent(nullptr), VO_ERROR_NULL_POINTER);
  // A class registered at a shared object without VOGetFactory cannot be made.
  ASSERT_EQ(cm->RegisterComponent(kGreeterCID(), "Greeter", "@orva-test.org/greeter;1",
                                  VO_TEST_NOT_A_MODULE, true, false),
            VO_OK);
  voresult rv;
  EXPECT_FALSE(VO_CreateInstance<voIGreeter>(kGreeterCID(), &rv));
  EXPECT_EQ(rv, VO_ERROR_FACTORY_NOT_REGISTERED);
  // Registers over the entry made above. This time the file itself cannot be loaded, so creation
  // reports the load error and not a missing factory.
  ASSERT_EQ(cm->RegisterComponent(kGreeterCID(), "Greeter", "@orva-test.org/greeter;1",
                                  "/nonexistent/module.so", true, false),
            VO_OK);
  EXPECT_FALSE(VO_CreateInstance<voIGreeter>(kGreeterCID(), &rv));
  EXPECT_EQ(rv, VO_ERROR_MODULE_LOAD);
  EXPECT_EQ(cm->RegisterComponent(kGreeterCID(), "Greeter", nullptr, "", true, false),
            VO_ERROR_INVALID_ARG);
}

TEST(HostLifecycle, StartsOnDemandAndStopsOnce) {
  // Taken before the host starts, so the comparison at the end asks whether shutdown released what
  // the host made, even if other objects were alive already.
  long baseline = voObjectBase::LiveObjects();
  {
    // The block drops this reference before shutdown. Held any longer, it would keep the service
    // alive and the count above the baseline.
    auto prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);  // starts the host
    EXPECT_TRUE(prefs);
    EXPECT_TRUE(VO_HostRunning());
    EXPECT_EQ(VO_InitHost(), VO_ERROR_ALREADY_INITIALIZED);
  }
  EXPECT_EQ(VO_ShutdownHost(), VO_OK);
  EXPECT_EQ(VO_ShutdownHost(), VO_ERROR_NOT_INITIALIZED);
  EXPECT_FALSE(VO_HostRunning());
  EXPECT_EQ(voObjectBase::LiveObjects(), baseline);
}

}  // namespace
