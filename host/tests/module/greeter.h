// The interface of the test module's component.
#ifndef HOST_TESTS_MODULE_GREETER_H
#define HOST_TESTS_MODULE_GREETER_H

#include "host/voInterface.h"
#include "host/voString.h"

class voIGreeter : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{9a3e0c11-5b7d-4e2a-8c1f-2d4b6a8e0c01}")
  virtual voresult Greet(const voString& name, voString& result) = 0;
};

// The ID is parsed on the first call and kept for later ones. It names the class and differs from
// the interface's ID in its last digit.
inline const voCID& kGreeterCID() {
  static const voCID kCID = VO_ParseID("{9a3e0c11-5b7d-4e2a-8c1f-2d4b6a8e0c02}");
  return kCID;
}

#endif
