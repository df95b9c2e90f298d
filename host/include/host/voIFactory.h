// Creates instances of one class.
#ifndef HOST_VOIFACTORY_H
#define HOST_VOIFACTORY_H

#include "host/voInterface.h"

class voIFactory : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a2d-3b1d-4c2e-9f4a-6d8b2c0e102d}")
  // A new instance viewed as `iid`. A non-null outer gives
  // VO_ERROR_NO_AGGREGATION (aggregation is not supported).
  virtual voresult CreateInstance(voISupports* outer, const voIID& iid, void** result) = 0;
  virtual voresult LockFactory(bool lock) = 0;
};

#endif
