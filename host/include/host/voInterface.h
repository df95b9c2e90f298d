// Declaring a counted interface: its ID and the interface it extends, which
// lets the shared QueryInterface walk every interface an object offers.
#ifndef HOST_VOINTERFACE_H
#define HOST_VOINTERFACE_H

#include "host/voISupports.h"

#define VO_DECLARE_INTERFACE(base, iidText) \
  VO_DECLARE_IID(iidText)                   \
  typedef base BaseInterface;

#endif
