// A generic notification sink.
#ifndef HOST_VOIOBSERVER_H
#define HOST_VOIOBSERVER_H

#include "host/voInterface.h"
#include "host/votypes.h"

// Funnels notifications through a single Observe call, so an implementer has the topic text to
// tell them apart.
class voIObserver : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a32-3b1d-4c2e-9f4a-6d8b2c0e1032}")
  virtual voresult Observe(voISupports* subject, const char* topic, const PRUnichar* data) = 0;
};

#endif
