// The terminal object that the component lends to the host: scripts of a
// trusted document reach it through kexIZureVizu and present the session
// cookie with every call; the terminal controller uses kexIZureVizuAux, which
// needs no cookie.
#ifndef VORNIX_KEXIZUREVIZU_H
#define VORNIX_KEXIZUREVIZU_H

#include "host/prtypes.h"
#include "host/voInterface.h"
#include "host/voString.h"

class voIDOMDocument;
class voIObserver;

// Texts are null-terminated UCS-2; a null text counts as empty.
class kexIZureVizu : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{0eb82b00-43a2-11d3-8e76-006008948af5}")

  // Starts the shell at 24 rows by 80 columns with no observer: its output
  // must be polled with Read.
  virtual voresult Open(const PRUnichar* command, const PRUnichar* initInput,
                        const PRUnichar* promptRegexp, PRInt32 options, PRInt32 processType,
                        voIDOMDocument* domDoc) = 0;
  virtual voresult Close(const PRUnichar* cookie) = 0;
  // U+E000 in the text is sent as U+0000. At most 4094 characters.
  virtual voresult Write(const PRUnichar* text, const PRUnichar* cookie) = 0;
  // *text is null when nothing is pending; otherwise a host-allocated buffer
  // the caller frees with PR_Free.
  virtual voresult Read(PRInt32* opcodes, PRInt32* opvals, PRInt32* bufRow, PRInt32* bufCol,
                        const PRUnichar* cookie, PRUnichar** text) = 0;
};

// What Read and ReadAux return once the program on the terminal has ended
// (or the terminal was closed): a session's normal end, not a fault.
constexpr voresult KEX_TERMINAL_ENDED = VO_ERROR_NOT_AVAILABLE;

class kexIZureVizuAux : public kexIZureVizu {
 public:
  VO_DECLARE_INTERFACE(kexIZureVizu, "{0eb82b10-43a2-11d3-8e76-006008948af5}")

  // Checks the host's security preferences and the document's principal,
  // sets or reuses the document's session cookie (returned in `cookie`) and
  // starts the shell. `observer` (not held) is told whenever output waits.
  virtual voresult OpenAux(const PRUnichar* command, const PRUnichar* initInput,
                           const PRUnichar* promptRegexp, PRInt32 options, PRInt32 processType,
                           PRInt32 nRows, PRInt32 nCols, PRInt32 xPixels, PRInt32 yPixels,
                           voIDOMDocument* domDoc, voIObserver* observer, voString& cookie) = 0;
  virtual voresult SuspendAux(bool suspend) = 0;
  virtual voresult CloseAux() = 0;
  virtual voresult CloseAllAux() = 0;
  virtual voresult ResizeAux(PRInt32 nRows, PRInt32 nCols) = 0;
  // As Read; `style` may be null, else it receives the per-character styles
  // in the same form as the text.
  virtual voresult ReadAux(PRInt32* opcodes, PRInt32* opvals, PRInt32* bufRow, PRInt32* bufCol,
                           PRUnichar** text, PRUnichar** style) = 0;
  virtual voresult GetCookie(voString& cookie) = 0;
  virtual voresult GetCursorRow(PRInt32* row) = 0;
  virtual voresult SetCursorRow(PRInt32 row) = 0;
  virtual voresult GetCursorColumn(PRInt32* column) = 0;
  virtual voresult SetCursorColumn(PRInt32 column) = 0;
  virtual voresult GetEchoFlag(bool* echo) = 0;
  virtual voresult SetEchoFlag(bool echo) = 0;
  // Whether what is typed now must stay private: the library's input echo
  // is off, or the program reads a line with the terminal's echo off (a
  // password prompt). Anything that cannot be told counts as hidden.
  virtual voresult GetInputHidden(bool* hidden) = 0;
  // Sends pasted text of any length as typed input. *bracketed is set when
  // the program asked for bracketed paste: then the text goes between the
  // paste markers, without control characters that could end them early,
  // and line breaks pasted into a line edited by the terminal stay in it
  // until Enter.
  virtual voresult PasteAux(const voString& text, bool* bracketed) = 0;
};

// Class ID of the component.
#define KEX_ZUREVIZU_CID "{0eb82b01-43a2-11d3-8e76-006008948af5}"

// A new object with one reference held by *result.
voresult VO_NewZureVizu(kexIZureVizu** result);
voresult VO_NewZureVizuAux(kexIZureVizuAux** result);

// Makes kexIZureVizu callable from the system principal's page scripts
// (Components.interfaces.kexIZureVizu); the module does it once it loads.
void VO_RegisterZureVizuScripting();

#endif
