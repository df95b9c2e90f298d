// The root of every counted host interface.
#ifndef HOST_VOISUPPORTS_H
#define HOST_VOISUPPORTS_H

#include "host/voID.h"
#include "host/votypes.h"

class voISupports {
 public:
  VO_DECLARE_IID("{5e0c7a43-3b1d-4c2e-9f4a-6d8b2c0e1043}")

  // Stores in *result the object viewed as interface `iid`, with a reference
  // added; a null result gives VO_ERROR_NULL_POINTER, an interface the object
  // lacks sets *result to null and gives VO_ERROR_NO_INTERFACE.
  virtual voresult QueryInterface(const voIID& iid, void** result) = 0;
  // Return the new reference count.
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~voISupports() = default;
};

#endif
