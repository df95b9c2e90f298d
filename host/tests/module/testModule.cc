// A small component module: one class, "@orva-test.org/greeter;1", whose
// objects answer voIGreeter. The tests load it with dlopen through the
// component manager.
#include "host/pratom.h"
#include "host/voGenericFactory.h"
#include "host/voModule.h"
#include "module/greeter.h"

namespace {

const char kContractID[] = "@orva-test.org/greeter;1";
const char kClassName[] = "Greeter Component";

// Counts the factories alive now, raised and lowered by their constructor and destructor. The
// atomic calls keep it right if factories come and go on different threads.
PRInt32 gFactories = 0;

class Greeter final : public voSupportsImpl<Greeter, voIGreeter> {
 public:
  voresult Greet(const voString& name, voString& result) override {
    result = u"Hello, " + name;
    return VO_OK;
  }
};

class GreeterFactory final : public voSupportsImpl<GreeterFactory, voIFactory> {
 public:
  GreeterFactory() { PR_AtomicIncrement(&gFactories); }
  ~GreeterFactory() override { PR_AtomicDecrement(&gFactories); }
  voresult CreateInstance(voISupports* outer, const voIID& iid, void** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = nullptr;
    if (outer) return VO_ERROR_NO_AGGREGATION;
    // The smart pointer holds the object during the query. On success the caller has its own
    // reference through QueryInterface; for an unsupported interface, the release at the end of
    // the scope destroys the object.
    voCOMPtr<Greeter> g(new Greeter());
    return g->QueryInterface(iid, result);
  }
  voresult LockFactory(bool) override { return VO_OK; }
};

}  // namespace

// Makes a new factory on each successful call and hands it out with one reference, which the
// caller has to release. A class ID other than the greeter's is refused.
extern "C" voresult VOGetFactory(voIServiceManager*, const voCID& cid, const char*, const char*,
                                 voIFactory** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  if (cid != kGreeterCID()) return VO_ERROR_FACTORY_NOT_REGISTERED;
  *result = new GreeterFactory();
  (*result)->AddRef();
  return VO_OK;
}

// Registers the class under the location passed in; VOUnregisterSelf names it by the same class ID
// and location.
extern "C" voresult VORegisterSelf(voISupports* manager, const char* location) {
  auto cm = VO_Query<voIComponentManager>(manager);
  if (!cm) return VO_ERROR_NO_INTERFACE;
  return cm->RegisterComponent(kGreeterCID(), kClassName, kContractID, location, true, true);
}

extern "C" voresult VOUnregisterSelf(voISupports* manager, const char* location) {
  auto cm = VO_Query<voIComponentManager>(manager);
  if (!cm) return VO_ERROR_NO_INTERFACE;
  return cm->UnregisterComponent(kGreeterCID(), location);
}

extern "C" int VOTestLiveFactories() {
  return gFactories;
}
