// One document's script heap: its global object (the window), the script
// objects of its nodes and of the host objects its scripts hold, its timers
// and listeners. The document owns it, so a frame's scripts never see the
// globals of another document, and everything the heap holds goes when the
// document goes.
#ifndef HOST_SRC_SCRIPT_VOSCRIPTHEAP_H
#define HOST_SRC_SCRIPT_VOSCRIPTHEAP_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "duktape.h"
#include "host/voCOMPtr.h"
#include "host/voIDOMEvent.h"
#include "host/voString.h"

class voDOMDocument;
class voDOMNode;
class voScriptEngineImpl;

class voScriptHeap {
 public:
  voScriptHeap(voDOMDocument* document, voScriptEngineImpl* engine);
  ~voScriptHeap();
  voScriptHeap(const voScriptHeap&) = delete;
  voScriptHeap& operator=(const voScriptHeap&) = delete;

  static voScriptHeap* From(duk_context* ctx);
  duk_context* Context() const { return ctx_; }
  voDOMDocument* Document() const { return document_; }
  voScriptEngineImpl* Engine() const { return engine_.get(); }
  // Null once the heap is gone: what timers and listeners hold.
  const std::shared_ptr<voScriptHeap*>& Anchor() const { return anchor_; }

  // Runs `code` as a program (or, with an event, as the body of an inline
  // handler whose "this" is the event's current target). A script error
  // gives VO_ERROR_FAILURE and a line in the trace log.
  voresult Evaluate(const voString& code, const char* url, uint32_t line, voIDOMEvent* event,
                    voString& result, bool* isUndefined);
  // Calls a listener function kept under `id`, with "this" the event's
  // current target.
  voresult CallListener(uint32_t id, voIDOMEvent* event);
  // Runs the timer `id`; false when it is finished (or gone).
  bool FireTimer(uint32_t id);

  // Script objects of host objects. The same host object always gives the
  // same script object; nodes get their DOM bindings.
  void PushObject(voISupports* object, const voIID& iid);
  // The host object behind the value at `index`, or null.
  voISupports* ObjectAt(duk_idx_t index);

  // Whether the document runs with the system principal; decided when a
  // script starts running from the host.
  bool Trusted() const { return trusted_; }
  // Throws a script "SecurityError" unless the running document is trusted.
  void RequireTrusted(const char* what);
  [[noreturn]] void ThrowSecurityError(const char* what);

  // Listeners registered from script (see voScriptListener).
  uint32_t KeepFunction(duk_idx_t index);
  void DropFunction(uint32_t id);
  bool SameFunction(uint32_t id, duk_idx_t index);
  // Timers (see voScriptTimers).
  uint32_t AddTimer(duk_idx_t callback, uint32_t delayMs, bool repeat);
  void ClearTimer(uint32_t id);

  // Set while a script runs from the host, so the time limit is checked.
  bool TimeLimitPassed() const;

 private:
  friend class voScriptEntry;
  struct Held {
    voCOMPtr<voISupports> ref;  // null for the document, which owns the heap
    void* object = nullptr;     // the script object (kept alive by the stash)
  };
  struct Timer {
    unsigned source = 0;
    bool repeat = false;
  };

  void SetUpGlobals();
  void PushWrapper(voISupports* canonical, voISupports* object, const char* proto, bool counted);
  void PushProtoFor(voISupports* object);
  void ReportError(const char* url);
  voresult Finish(bool ok, const char* url, voString& result, bool* isUndefined);

  duk_context* ctx_ = nullptr;
  voDOMDocument* document_;
  voCOMPtr<voScriptEngineImpl> engine_;
  std::shared_ptr<voScriptHeap*> anchor_;
  std::unordered_map<voISupports*, Held> held_;
  // Short-lived wrappers (events) hold one reference per wrapper until the
  // engine finalizes them.
  std::unordered_map<voISupports*, int> transient_;
  std::map<uint32_t, Timer> timers_;
  uint32_t nextId_ = 1;
  int depth_ = 0;
  int64_t deadline_ = 0;
  bool trusted_ = false;
  bool dying_ = false;

  friend duk_ret_t voScriptFinalizeTransient(duk_context* ctx);
};

// Marks a run of script started by the host: sets the deadline of the
// outermost one and decides the principal.
class voScriptEntry {
 public:
  explicit voScriptEntry(voScriptHeap* heap);
  ~voScriptEntry();

 private:
  voScriptHeap* heap_;
};

#endif
