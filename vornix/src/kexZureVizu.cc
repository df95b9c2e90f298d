#include "kexZureVizu.h"

#include <stdio.h>
#include <unistd.h>

#include <new>

#include "host/plstr.h"
#include "host/prmem.h"
#include "host/voCOMPtr.h"
#include "host/voHostBuffer.h"
#include "host/voHost.h"
#include "host/voIDOMDocument.h"
#include "host/voIDocument.h"
#include "host/voIObserver.h"
#include "host/voIPref.h"
#include "host/voIPrincipal.h"
#include "kexSessionCookie.h"
#include "kexVornixLog.h"
#include "vivar/vivar.h"
#include "vornix/kexVornixUtils.h"

bool kexZureVizu::mLoggingEnabled = false;

namespace {

// Write's buffer: a terminator's room beyond the longest text accepted.
constexpr int kWriteBufferSize = 4096;
constexpr int kMaxWriteChars = kWriteBufferSize - 2;
// ReadAux's buffers: room for the longest news, a full edited line (which
// a long paste fills) behind a prompt, so that no news is too long for it
// and ends the session.
constexpr int kReadBufferSize = 2 * 4096;
constexpr int kReadCapacity = kReadBufferSize - 1;

// The characters that end a prompt.
const UNICHAR kPromptChars[] = {'#', '$', '%', '>', '?', 0};

// The one way to send a NUL through a null-terminated text.
constexpr PRUnichar kNulStandIn = 0xE000;

voCString ToNarrow(const PRUnichar* text) {
  return VO_ConvertUTF16toUTF8(voString::FromRaw(text));
}

// A host-allocated, terminated copy of `count` units.
template <class Unit>
PRUnichar* NewUnicodeCopy(const Unit* units, int count) {
  auto* copy = static_cast<PRUnichar*>(PR_Malloc((count + 1) * sizeof(PRUnichar)));
  if (!copy) return nullptr;
  for (int i = 0; i < count; ++i) copy[i] = static_cast<PRUnichar>(units[i]);
  copy[count] = 0;
  return copy;
}

}  // namespace

kexZureVizu::kexZureVizu()
    : mVIvar(vivar_new()),
      mCursorRow(0),
      mCursorColumn(0),
      mSuspended(false),
      mEchoFlag(true),
      mObserver(nullptr),
      mLastTime(0),
      mOpened(false),
      mTypedWhileHidden(false),
      mLineEnded(false) {}

kexZureVizu::~kexZureVizu() {
  if (mVIvar >= 0) vivar_delete(mVIvar);
}

voresult VO_NewZureVizuAux(kexIZureVizuAux** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  auto* object = new (std::nothrow) kexZureVizu();
  if (!object) return VO_ERROR_OUT_OF_MEMORY;
  // Without a terminal of its own every call would fail; say so now.
  if (object->TerminalIndex() < 0) {
    delete object;
    return VO_ERROR_FAILURE;
  }
  object->AddRef();
  *result = object;
  return VO_OK;
}

voresult VO_NewZureVizu(kexIZureVizu** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  kexIZureVizuAux* object = nullptr;
  voresult rv = VO_NewZureVizuAux(&object);
  *result = object;
  return rv;
}

bool kexZureVizu::RefuseWhenSuspended(const char* method) {
  if (!mSuspended) return false;
  tlog_message("kexZureVizu::%s: Error - ZureVizu %d is suspended\n", method, mVIvar);
  return true;
}

bool kexZureVizu::Admit(const char* method, const PRUnichar* cookie) {
  if (!kexSessionCookie::Matches(mCookie, cookie)) {
    tlog_message("kexZureVizu::%s: Error - Cookie mismatch\n", method);
    return false;
  }
  return !RefuseWhenSuspended(method);
}

voresult kexZureVizu::Open(const PRUnichar* command, const PRUnichar* initInput,
                           const PRUnichar* promptRegexp, PRInt32 options, PRInt32 processType,
                           voIDOMDocument* domDoc) {
  if (RefuseWhenSuspended("Open")) return VO_ERROR_FAILURE;
  voString scratchCookie;
  return OpenAux(command, initInput, promptRegexp, options, processType, 24, 80, 0, 0, domDoc,
                 nullptr, scratchCookie);
}

voresult kexZureVizu::Close(const PRUnichar* cookie) {
  if (!Admit("Close", cookie)) return VO_ERROR_FAILURE;
  return CloseAux();
}

voresult kexZureVizu::Write(const PRUnichar* text, const PRUnichar* cookie) {
  if (!Admit("Write", cookie)) return VO_ERROR_FAILURE;
  UNICHAR buffer[kWriteBufferSize];
  int count = 0;
  bool newline = false;
  for (const PRUnichar* p = text; p && *p; ++p) {
    if (count == kMaxWriteChars) {
      tlog_message("kexZureVizu::Write: Error - Buffer overflow\n");
      return VO_ERROR_FAILURE;
    }
    buffer[count++] = *p == kNulStandIn ? 0 : *p;
    if (*p == u'\n') newline = true;
  }
  VRNX_TRACE(":kexZureVizu::Write:", 40, ("count=%d\n", count));
  NoteInput(buffer, count, newline);
  return vivar_write(mVIvar, buffer, count, VIVAR_WRITE_PLAIN_INPUT) < 0 ? VO_ERROR_FAILURE : VO_OK;
}

voresult kexZureVizu::PasteAux(const voString& text, bool* bracketed) {
  if (!bracketed) return VO_ERROR_NULL_POINTER;
  *bracketed = false;
  if (RefuseWhenSuspended("PasteAux")) return VO_ERROR_FAILURE;
  const auto* chars = reinterpret_cast<const UNICHAR*>(text.c_str());
  int count = static_cast<int>(text.size());
  NoteInput(chars, count, text.find(u'\n') != voString::npos);
  int result = vivar_paste(mVIvar, chars, count);
  if (result < 0) return VO_ERROR_FAILURE;
  *bracketed = result == 1;
  return VO_OK;
}

void kexZureVizu::NoteInput(const UNICHAR* buffer, int count, bool newline) {
  bool hidden = count > 0 && InputIsHidden();
  // The terminal may hand back a line typed without echo only after the
  // program has turned echo on again; the line stays private until it ends.
  // (With our own echo off, as under a full-screen program, nothing typed
  // is shown as a line anyway.)
  if (hidden && mEchoFlag) mTypedWhileHidden = true;
  if (mLoggingEnabled && count > 0 && !hidden) {
    ucsprint(stderr, buffer, count);
    voCString stamp;
    if (VO_SUCCEEDED(kexVornixUtils::TimeStamp(60, mLastTime, stamp)) && !stamp.IsEmpty())
      fprintf(stderr, "<TS %s>\n", stamp.get());
    else if (newline)
      fprintf(stderr, "\n");
    fflush(stderr);
  }
}

voresult kexZureVizu::Read(PRInt32* opcodes, PRInt32* opvals, PRInt32* bufRow, PRInt32* bufCol,
                           const PRUnichar* cookie, PRUnichar** text) {
  if (!Admit("Read", cookie)) return VO_ERROR_FAILURE;
  return ReadAux(opcodes, opvals, bufRow, bufCol, text, nullptr);
}

voresult kexZureVizu::OpenAux(const PRUnichar* /*command*/, const PRUnichar* initInput,
                              const PRUnichar* /*promptRegexp*/, PRInt32 options,
                              PRInt32 processType, PRInt32 nRows, PRInt32 nCols, PRInt32 xPixels,
                              PRInt32 yPixels, voIDOMDocument* domDoc, voIObserver* observer,
                              voString& cookie) {
  bool secure = false;
  if (VO_FAILED(ArePrefsSecure(&secure)) || !secure) return VO_ERROR_FAILURE;

  voHostBuffer<char> label;
  voresult rv = GetSecurePrincipal(domDoc, label.OutParam());
  if (VO_FAILED(rv)) return rv;
  if (!label || !*label.get()) {
    tlog_message(
        "kexZureVizu::OpenAux: Error - Failed to create ZureVizu for insecure document "
        "principal\n");
    return VO_ERROR_FAILURE;
  }

  voCOMPtr<voIDOMHTMLDocument> htmlDoc = VO_Query<voIDOMHTMLDocument>(domDoc);
  if (!htmlDoc) return VO_ERROR_FAILURE;

  // A terminal reopened in the same document keeps the document's cookie, so
  // that pages and streams of the earlier session stay valid.
  voString documentCookies;
  voString reused;
  if (VO_SUCCEEDED(htmlDoc->GetCookie(documentCookies)) &&
      kexSessionCookie::FindReusable(documentCookies, reused)) {
    mCookie = reused;
  } else {
    voString random;
    rv = kexVornixUtils::RandomCookie(random);
    if (VO_FAILED(rv)) return rv;
    mCookie = voString::FromASCII(kexSessionCookie::kPrefix) + random;
    rv = htmlDoc->SetCookie(mCookie);
    if (VO_FAILED(rv)) return rv;
  }

  cookie = mCookie;
  mObserver = observer;

  voCString narrowCookie = VO_LossyConvertUTF16toASCII(mCookie);
  voCString initCommand = ToNarrow(initInput);
  bool wasOpened = mOpened;
  int opened =
      vivar_open(mVIvar, nullptr, narrowCookie.get(), initCommand.get(), kPromptChars, options,
                 processType, nRows, nCols, xPixels, yPixels,
                 observer ? &kexZureVizu::OutputCallback : nullptr, observer ? this : nullptr);
  VRNX_TRACE(":kexZureVizu::OpenAux:", 10, ("vivar_open(%d)=%d\n", mVIvar, opened));

  if (mLoggingEnabled) {
    voCString stamp;
    if (VO_SUCCEEDED(kexVornixUtils::TimeStamp(0, mLastTime, stamp))) {
      fprintf(stderr, "<TS %s> ZureVizu %d opened by principal %s\n", stamp.get(), mVIvar,
              label.get());
      fflush(stderr);
    }
  }

  if (opened == 0) {
    mOpened = true;
    return VO_OK;
  }
  // A failed open of a closed terminal leaves its slot free for anyone:
  // take a new one, so this object never reaches another's terminal.
  if (!wasOpened) mVIvar = vivar_new();
  return VO_ERROR_FAILURE;
}

void kexZureVizu::OutputCallback(void* data, int /*fd*/, int /*condition*/) {
  auto* self = static_cast<kexZureVizu*>(data);
  if (self->mObserver)
    self->mObserver->Observe(static_cast<kexIZureVizuAux*>(self), nullptr, nullptr);
}

bool kexZureVizu::InputIsHidden() const {
  if (!mEchoFlag) return true;
  // Anything but a clear "not hidden" (a terminal that cannot be asked)
  // keeps the input out of the log: better a lost log line than a secret.
  return vivar_input_hidden(mVIvar) != 0;
}

voresult kexZureVizu::SuspendAux(bool suspend) {
  mSuspended = suspend;
  return VO_OK;
}

voresult kexZureVizu::CloseAux() {
  // The session closes the terminal when its program ends, and the page
  // closes it again when it lets go of the shell: the second time is no
  // fault.
  if (!mOpened) return VO_OK;
  mOpened = false;
  return vivar_close(mVIvar) == 0 ? VO_OK : VO_ERROR_FAILURE;
}

voresult kexZureVizu::CloseAllAux() {
  mOpened = false;
  vivar_close_all();
  return VO_OK;
}

voresult kexZureVizu::ResizeAux(PRInt32 nRows, PRInt32 nCols) {
  int result = vivar_resize(mVIvar, nRows, nCols);
  // As for a read: a terminal that has ended or was closed has no size.
  if (result == -2) return KEX_TERMINAL_ENDED;
  return result < 0 ? VO_ERROR_FAILURE : VO_OK;
}

voresult kexZureVizu::ReadAux(PRInt32* opcodes, PRInt32* opvals, PRInt32* bufRow, PRInt32* bufCol,
                              PRUnichar** text, PRUnichar** style) {
  if (!text || !opcodes || !opvals || !bufRow || !bufCol) return VO_ERROR_NULL_POINTER;
  *text = nullptr;
  if (style) *style = nullptr;
  UNICHAR buffer[kReadBufferSize];
  unsigned short styles[kReadBufferSize];
  int cursorRow = 0, cursorColumn = 0;
  *opcodes = 0;
  int count = vivar_read(mVIvar, 0, buffer, kReadCapacity, styles, opcodes, opvals, bufRow, bufCol,
                         &cursorRow, &cursorColumn);
  // The terminal has ended or failed; its device may be gone.
  if (count == -2) return KEX_TERMINAL_ENDED;
  if (count < 0) return VO_ERROR_FAILURE;
  if (*opcodes == 0) return VO_OK;
  // The line typed without echo has been read and looked at by now.
  if (mLineEnded) mTypedWhileHidden = false;
  mLineEnded = (*opcodes & VIVAR_OP_NEWLINE) != 0;
  mCursorRow = cursorRow;
  mCursorColumn = cursorColumn;
  *text = NewUnicodeCopy(buffer, count);
  if (!*text) return VO_ERROR_OUT_OF_MEMORY;
  if (style) {
    *style = NewUnicodeCopy(styles, count);
    if (!*style) {
      PR_Free(*text);
      *text = nullptr;
      return VO_ERROR_OUT_OF_MEMORY;
    }
  }
  return VO_OK;
}

voresult kexZureVizu::GetCookie(voString& cookie) {
  cookie = mCookie;
  return VO_OK;
}

voresult kexZureVizu::GetCursorRow(PRInt32* row) {
  if (!row) return VO_ERROR_NULL_POINTER;
  *row = mCursorRow;
  return VO_OK;
}

voresult kexZureVizu::GetCursorColumn(PRInt32* column) {
  if (!column) return VO_ERROR_NULL_POINTER;
  *column = mCursorColumn;
  return VO_OK;
}

voresult kexZureVizu::GetEchoFlag(bool* echo) {
  if (!echo) return VO_ERROR_NULL_POINTER;
  *echo = mEchoFlag;
  return VO_OK;
}

voresult kexZureVizu::SetCursorRow(PRInt32 row) {
  if (RefuseWhenSuspended("SetCursorRow")) return VO_ERROR_FAILURE;
  return vivar_setcursor(mVIvar, row, mCursorColumn) < 0 ? VO_ERROR_FAILURE : VO_OK;
}

voresult kexZureVizu::SetCursorColumn(PRInt32 column) {
  if (RefuseWhenSuspended("SetCursorColumn")) return VO_ERROR_FAILURE;
  return vivar_setcursor(mVIvar, mCursorRow, column) < 0 ? VO_ERROR_FAILURE : VO_OK;
}

voresult kexZureVizu::SetEchoFlag(bool echo) {
  if (RefuseWhenSuspended("SetEchoFlag")) return VO_ERROR_FAILURE;
  if (vivar_setecho(mVIvar, echo ? 1 : 0) != 0) return VO_ERROR_FAILURE;
  mEchoFlag = echo;
  return VO_OK;
}

voresult kexZureVizu::GetInputHidden(bool* hidden) {
  if (!hidden) return VO_ERROR_NULL_POINTER;
  *hidden = mTypedWhileHidden || InputIsHidden();
  return VO_OK;
}

voresult kexZureVizu::ArePrefsSecure(bool* secure) {
  if (!secure) return VO_ERROR_NULL_POINTER;
  *secure = false;
  voresult rv = VO_OK;
  voCOMPtr<voIPref> prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID, &rv);
  if (!prefs) return VO_FAILED(rv) ? rv : VO_ERROR_FAILURE;

  // The check and its message name the one preference under which the host
  // keeps its checks of scripted access. An unset preference gets the same
  // advice as a false one.
  bool checksScriptedAccess = false;
  rv = prefs->GetBoolPref(VO_PREF_CHECK_SCRIPTED_ACCESS, &checksScriptedAccess);
  if (VO_FAILED(rv) || !checksScriptedAccess)
    tlog_message(
        "kexZureVizu::ArePrefsSecure: Error - Please add the line\n  pref(\"%s\",true);\n"
        "to your preferences file (.ferrata/prefs.js)\n",
        VO_PREF_CHECK_SCRIPTED_ACCESS);
  if (VO_FAILED(rv)) return rv;

  voCString policy("default");
  voHostBuffer<char> policyPref;
  if (VO_SUCCEEDED(prefs->GetCharPref("javascript.security_policy", policyPref.OutParam())) &&
      policyPref)
    policy = policyPref.get();
  voCString key = "security.policy." + policy + ".htmldocument.cookie";

  // The advice names the key actually consulted, so that following it makes
  // the check pass under any policy.
  voHostBuffer<char> cookiePolicy;
  rv = prefs->GetCharPref(key.get(), cookiePolicy.OutParam());
  bool sameOrigin =
      VO_SUCCEEDED(rv) && cookiePolicy && PL_strcmp(cookiePolicy.get(), "sameOrigin") == 0;
  if (!sameOrigin)
    tlog_message(
        "kexZureVizu::ArePrefsSecure: Error - Please add the line\n  pref(\"%s\",\"sameOrigin\");\n"
        "to your preferences file (.ferrata/prefs.js)\n",
        key.get());
  bool readable = VO_SUCCEEDED(rv) && cookiePolicy;
  if (!readable) return VO_FAILED(rv) ? rv : VO_ERROR_FAILURE;
  *secure = sameOrigin && checksScriptedAccess;
  return VO_OK;
}

voresult kexZureVizu::GetSecurePrincipal(voIDOMDocument* domDoc, char** label) {
  if (!label) return VO_ERROR_NULL_POINTER;
  *label = nullptr;
  voresult rv = VO_OK;
  voCOMPtr<voIDocument> document = VO_Query<voIDocument>(domDoc, &rv);
  if (!document) return VO_FAILED(rv) ? rv : VO_ERROR_FAILURE;
  voCOMPtr<voIPrincipal> principal;
  rv = document->GetPrincipal(principal.OutParam());
  if (VO_FAILED(rv)) return rv;
  if (!principal) return VO_ERROR_FAILURE;

  voCOMPtr<voIScriptSecurityManager> security =
      VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID, &rv);
  if (!security) return VO_FAILED(rv) ? rv : VO_ERROR_FAILURE;
  bool trusted = false;
  rv = security->IsSystemPrincipal(principal.get(), &trusted);
  if (VO_FAILED(rv)) return rv;
  if (!trusted) {
    voCString name;
    principal->ToString(name);
    tlog_message("kexZureVizu::GetSecurePrincipal: Error - Insecure document principal %s\n",
                 name.get());
    return VO_ERROR_FAILURE;
  }
  *label = VO_CopyToHost("unknown");
  return *label ? VO_OK : VO_ERROR_OUT_OF_MEMORY;
}
