// The scriptable shell object: the terminal's own chrome page creates it by
// contract ID and drives the terminal through it.
#ifndef VORNIX_KEXIVORNIXSHELL_H
#define VORNIX_KEXIVORNIXSHELL_H

#include "host/prtypes.h"
#include "host/voInterface.h"

class voIDOMWindowInternal;

class kexIVornixShell : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{0eb82b30-43a2-11d3-8e76-006008948af5}")

  virtual voresult GetCurrentEntryNumber(PRInt32* number) = 0;
  // Starts a terminal in `window`'s frame: loads `url` there first when it
  // is not empty; `args` is the shell's initial input.
  virtual voresult Init(voIDOMWindowInternal* window, const PRUnichar* url,
                        const PRUnichar* args) = 0;
  virtual voresult Close(const PRUnichar* cookie) = 0;
  virtual voresult Poll() = 0;
  virtual voresult Resize() = 0;
  virtual voresult SendText(const PRUnichar* text, const PRUnichar* cookie) = 0;
  virtual voresult SetHistory(PRInt32 history, const PRUnichar* cookie) = 0;
  virtual voresult SetPrompt(const PRUnichar* prompt, const PRUnichar* cookie) = 0;
  virtual voresult IgnoreKeyPress(bool ignore, const PRUnichar* cookie) = 0;
  // Asks the application to quit.
  virtual voresult Exit() = 0;
};

#define KEX_VORNIXSHELL_CID "{0eb82b31-43a2-11d3-8e76-006008948af5}"
#define KEX_VORNIXSHELL_CONTRACTID "@orva-host.org/vornix/vornixshell;1"
#define KEX_ZUREVIZU_CONTRACTID "@orva-host.org/vornix/zurevizu;1"

// A new shell object with one reference.
voresult VO_NewVornixShell(kexIVornixShell** result);

// Makes kexIVornixShell callable from the system principal's page scripts.
void VO_RegisterVornixShellScripting();

#endif
