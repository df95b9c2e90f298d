// The component object that owns one line terminal and lends it to the host.
#ifndef VORNIX_KEXZUREVIZU_H
#define VORNIX_KEXZUREVIZU_H

#include "host/voSupportsImpl.h"
#include "vivar/unistring.h"
#include "vornix/kexIZureVizu.h"

// Counted by the host's live-object counter, so tests catch its leaks.
class kexZureVizu final : public voSupportsImpl<kexZureVizu, kexIZureVizuAux> {
 public:
  kexZureVizu();

  voresult Open(const PRUnichar* command, const PRUnichar* initInput, const PRUnichar* promptRegexp,
                PRInt32 options, PRInt32 processType, voIDOMDocument* domDoc) override;
  voresult Close(const PRUnichar* cookie) override;
  voresult Write(const PRUnichar* text, const PRUnichar* cookie) override;
  voresult Read(PRInt32* opcodes, PRInt32* opvals, PRInt32* bufRow, PRInt32* bufCol,
                const PRUnichar* cookie, PRUnichar** text) override;

  voresult OpenAux(const PRUnichar* command, const PRUnichar* initInput,
                   const PRUnichar* promptRegexp, PRInt32 options, PRInt32 processType,
                   PRInt32 nRows, PRInt32 nCols, PRInt32 xPixels, PRInt32 yPixels,
                   voIDOMDocument* domDoc, voIObserver* observer, voString& cookie) override;
  voresult SuspendAux(bool suspend) override;
  voresult CloseAux() override;
  voresult CloseAllAux() override;
  voresult ResizeAux(PRInt32 nRows, PRInt32 nCols) override;
  voresult ReadAux(PRInt32* opcodes, PRInt32* opvals, PRInt32* bufRow, PRInt32* bufCol,
                   PRUnichar** text, PRUnichar** style) override;
  voresult GetCookie(voString& cookie) override;
  voresult GetCursorRow(PRInt32* row) override;
  voresult SetCursorRow(PRInt32 row) override;
  voresult GetCursorColumn(PRInt32* column) override;
  voresult SetCursorColumn(PRInt32 column) override;
  voresult GetEchoFlag(bool* echo) override;
  voresult SetEchoFlag(bool echo) override;
  voresult GetInputHidden(bool* hidden) override;
  voresult PasteAux(const voString& text, bool* bracketed) override;

  virtual ~kexZureVizu();
  // Whether the host's preferences guard scripted access and the document
  // cookie; when not, tells the user which lines to add.
  virtual voresult ArePrefsSecure(bool* secure);
  // A label (host-allocated, freed by the caller) when the document runs
  // with the host's trusted principal; failure otherwise.
  virtual voresult GetSecurePrincipal(voIDOMDocument* domDoc, char** label);

  // The terminal library's index of this object's terminal.
  int TerminalIndex() const { return mVIvar; }

  // Set when VIVAR_LOG asks for a log of what is written to the terminals.
  static bool mLoggingEnabled;

 private:
  static void OutputCallback(void* data, int fd, int condition);
  // The checks in front of the scripted calls: the cookie first, then the
  // suspension. False (after the message) when the call must fail.
  bool Admit(const char* method, const PRUnichar* cookie);
  bool RefuseWhenSuspended(const char* method);
  // True while what is typed is not shown: the terminal library's input echo
  // is off, or the program on the terminal reads a line with echo off (a
  // password prompt).
  bool InputIsHidden() const;
  // Notes input about to be sent: a line typed while hidden stays private,
  // and VIVAR_LOG's log gets what is not hidden.
  void NoteInput(const UNICHAR* chars, int count, bool newline);

  int mVIvar;
  int mCursorRow;
  int mCursorColumn;
  bool mSuspended;
  bool mEchoFlag;
  voIObserver* mObserver;
  voString mCookie;
  PRInt64 mLastTime;
  // Whether this object's last open succeeded and no close followed: a
  // failed open of a closed terminal makes the library drop the terminal.
  bool mOpened;
  // Input was written while hidden since the last line ended; cleared by
  // the read after the one that ends the line, so that the caller can ask
  // about the line it has just been given.
  bool mTypedWhileHidden;
  bool mLineEnded;
};

#endif
