// The application shell: quitting the host application.
#ifndef HOST_VOIAPPSHELLSERVICE_H
#define HOST_VOIAPPSHELLSERVICE_H

#include <functional>

#include "host/voInterface.h"

#define VO_APPSHELLSERVICE_CONTRACTID "@orva-host.org/appshell/appShellService;1"

class voIAppShellService : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a02-3b1d-4c2e-9f4a-6d8b2c0e1002}")
  // Asks the application to quit: runs the quit handler, if any.
  virtual voresult Quit() = 0;
  virtual voresult GetQuitRequested(bool* result) = 0;
  virtual voresult SetQuitHandler(std::function<void()> handler) = 0;
};

#endif
