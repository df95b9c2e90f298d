// The key listener's switch that keeps typed keys from the shell.
#ifndef VORNIX_KEXIVORNIXSUSPEND_H
#define VORNIX_KEXIVORNIXSUSPEND_H

#include "host/voInterface.h"

class kexIVornixSuspend : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{0eb82b50-43a2-11d3-8e76-006008948af5}")
  virtual voresult GetSuspend(bool* suspend) = 0;
  virtual voresult SetSuspend(bool suspend) = 0;
};

#endif
