// Counted holders of plain values, used where an interface pointer is
// expected (clipboard data).
#ifndef HOST_VOISUPPORTSPRIMITIVES_H
#define HOST_VOISUPPORTSPRIMITIVES_H

#include "host/voCOMPtr.h"
#include "host/voInterface.h"
#include "host/voString.h"

class voISupportsWString : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a44-3b1d-4c2e-9f4a-6d8b2c0e1044}")
  virtual voresult GetData(voString& result) = 0;
  virtual voresult SetData(const voString& data) = 0;
  // A copy from the host allocator, freed with PR_Free.
  virtual voresult ToString(PRUnichar** result) = 0;
};

class voISupportsCString : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a45-3b1d-4c2e-9f4a-6d8b2c0e1045}")
  virtual voresult GetData(voCString& result) = 0;
  virtual voresult SetData(const voCString& data) = 0;
};

voCOMPtr<voISupportsWString> VO_NewSupportsWString(const voString& data);
voCOMPtr<voISupportsCString> VO_NewSupportsCString(const voCString& data);

#endif
