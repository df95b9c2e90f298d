#include "voScriptHeap.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "dom/voDOMDocument.h"
#include "dom/voDOMEvent.h"
#include "host/voHost.h"
#include "host/voIDOMNodeList.h"
#include "host/voIPrincipal.h"
#include "tlog/tlog.h"
#include "host/voIDOMRange.h"
#include "voScriptDOMBindings.h"
#include "voScriptEngineImpl.h"
#include "voScriptGlobals.h"
#include "voScriptMembers.h"

// The engine asks this every few thousand instructions; true stops the
// running script with a RangeError.
int voScriptTimeLimitPassed(void* heapData) {
  auto* heap = static_cast<voScriptHeap*>(heapData);
  return heap && heap->TimeLimitPassed() ? 1 : 0;
}

namespace {

const char kPointerKey[] = DUK_HIDDEN_SYMBOL("p");

// A fault inside the engine itself (not a script error): nothing can be
// trusted afterwards.
void Fatal(void*, const char* message) {
  std::fprintf(stderr, "voScriptHeap: fatal engine error: %s\n", message ? message : "");
  std::abort();
}

std::string PointerKey(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

// Pushes the stash's sub-object `name`, making it on first use.
void PushStashObject(duk_context* ctx, const char* name) {
  duk_push_heap_stash(ctx);
  if (!duk_get_prop_string(ctx, -1, name)) {
    duk_pop(ctx);
    duk_push_object(ctx);
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, -3, name);
  }
  duk_remove(ctx, -2);
}

}  // namespace

duk_ret_t voScriptFinalizeTransient(duk_context* ctx) {
  voScriptHeap* heap = voScriptHeap::From(ctx);
  if (!heap || heap->dying_) return 0;
  if (!duk_get_prop_string(ctx, 0, kPointerKey)) return 0;
  auto* object = static_cast<voISupports*>(duk_get_pointer(ctx, -1));
  auto it = heap->transient_.find(object);
  if (it == heap->transient_.end()) return 0;
  if (--it->second == 0) heap->transient_.erase(it);
  object->Release();
  return 0;
}

voScriptHeap::voScriptHeap(voDOMDocument* document, voScriptEngineImpl* engine)
    : document_(document), engine_(engine), anchor_(std::make_shared<voScriptHeap*>(this)) {
  ctx_ = duk_create_heap(nullptr, nullptr, nullptr, this, Fatal);
  if (!ctx_) Fatal(nullptr, "out of memory");
  SetUpGlobals();
}

voScriptHeap::~voScriptHeap() {
  *anchor_ = nullptr;
  for (auto& t : timers_)
    if (t.second.source) g_source_remove(t.second.source);
  timers_.clear();
  // Finalizers that run while the heap is torn down must not release again.
  dying_ = true;
  for (auto& t : transient_)
    for (int i = 0; i < t.second; ++i) t.first->Release();
  transient_.clear();
  std::unordered_map<voISupports*, Held> held;
  held.swap(held_);
  duk_destroy_heap(ctx_);
  // Nodes go last: releasing one may release others, none of them scripted.
  held.clear();
}

voScriptHeap* voScriptHeap::From(duk_context* ctx) {
  duk_memory_functions funcs;
  duk_get_memory_functions(ctx, &funcs);
  return static_cast<voScriptHeap*>(funcs.udata);
}

void voScriptHeap::SetUpGlobals() {
  VO_DefineScriptGlobals(ctx_, this);
}

bool voScriptHeap::TimeLimitPassed() const {
  return depth_ > 0 && g_get_monotonic_time() > deadline_;
}

void voScriptHeap::RequireTrusted(const char* what) {
  if (!trusted_) ThrowSecurityError(what);
}

void voScriptHeap::ThrowSecurityError(const char* what) {
  voCString url = document_ ? document_->URL() : "";
  tlog_message("voScriptHeap::ThrowSecurityError: Error - %s refused to %s\n", what,
               url.empty() ? "a document without an address" : url.c_str());
  duk_push_error_object(ctx_, DUK_ERR_ERROR, "Security error: %s is not allowed here", what);
  duk_push_string(ctx_, "SecurityError");
  duk_put_prop_string(ctx_, -2, "name");
  duk_throw(ctx_);
  std::abort();  // duk_throw does not return; this tells the compiler so
}

// ---- entries from the host ----

voScriptEntry::voScriptEntry(voScriptHeap* heap) : heap_(heap) {
  if (heap_->depth_++ > 0) return;
  heap_->deadline_ = g_get_monotonic_time() + int64_t(VO_GetScriptTimeLimit()) * 1000;
  heap_->trusted_ = false;
  voDOMDocument* doc = heap_->document_;
  voCOMPtr<voIPrincipal> principal;
  if (doc) doc->GetPrincipal(principal.OutParam());
  auto security = VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID);
  bool system = false;
  if (security && principal && VO_SUCCEEDED(security->IsSystemPrincipal(principal.get(), &system)))
    heap_->trusted_ = system;
}

voScriptEntry::~voScriptEntry() {
  --heap_->depth_;
}

// ---- running ----

void voScriptHeap::ReportError(const char* url) {
  // The error is on the stack top. Its text is the page's own, printed as
  // data.
  std::string text;
  if (duk_is_error(ctx_, -1) && duk_get_prop_string(ctx_, -1, "stack")) {
    text = duk_safe_to_string(ctx_, -1);
    duk_pop(ctx_);
  } else {
    if (duk_is_error(ctx_, -1)) duk_pop(ctx_);
    text = duk_safe_to_string(ctx_, -1);
  }
  tlog_message("voScriptHeap::Evaluate: Error - %s: %s\n", url && *url ? url : "(script)",
               text.c_str());
}

voresult voScriptHeap::Finish(bool ok, const char* url, voString& result, bool* isUndefined) {
  result.clear();
  if (isUndefined) *isUndefined = true;
  if (!ok) {
    ReportError(url);
    duk_pop(ctx_);
    return VO_ERROR_FAILURE;
  }
  bool undefined = duk_is_undefined(ctx_, -1);
  if (!undefined) {
    duk_size_t length = 0;
    const char* text = duk_safe_to_lstring(ctx_, -1, &length);
    // The engine's strings are CESU-8; every UCS-2 unit converts by itself.
    result = VO_ConvertUTF8toUTF16(std::string(text, length));
  }
  if (isUndefined) *isUndefined = undefined;
  duk_pop(ctx_);
  return VO_OK;
}

namespace {

// Compiles `code` as the body of function(event) once per text; pages
// dispatch the same handlers again and again.
void PushHandlerFunction(duk_context* ctx, const voString& code, const char* url) {
  PushStashObject(ctx, "handlers");
  std::string key = code.ToUTF8();
  if (duk_get_prop_lstring(ctx, -1, key.data(), key.size())) {
    duk_remove(ctx, -2);
    return;
  }
  duk_pop(ctx);
  // Bounded: the session writes handlers with changing arguments.
  duk_get_prop_string(ctx, -1, "count");
  duk_int_t count = duk_get_int_default(ctx, -1, 0);
  duk_pop(ctx);
  if (count >= 256) {
    duk_pop(ctx);
    duk_push_heap_stash(ctx);
    duk_push_object(ctx);
    duk_put_prop_string(ctx, -2, "handlers");
    duk_pop(ctx);
    PushStashObject(ctx, "handlers");
    count = 0;
  }
  std::string source = "(function (event) {\n" + key + "\n})";
  duk_push_string(ctx, url && *url ? url : "handler");
  duk_compile_lstring_filename(ctx, DUK_COMPILE_EVAL, source.data(), source.size());
  duk_call(ctx, 0);
  duk_dup_top(ctx);
  duk_put_prop_lstring(ctx, -3, key.data(), key.size());
  duk_push_int(ctx, count + 1);
  duk_put_prop_string(ctx, -3, "count");
  duk_remove(ctx, -2);
}

struct EvaluateArgs {
  voScriptHeap* heap;
  const voString* code;
  const char* url;
  voIDOMEvent* event;
};

duk_ret_t EvaluateUnsafe(duk_context* ctx, void* data) {
  auto* a = static_cast<EvaluateArgs*>(data);
  if (a->event) {
    PushHandlerFunction(ctx, *a->code, a->url);
    voCOMPtr<voIDOMEventTarget> current;
    a->event->GetCurrentTarget(current.OutParam());
    a->heap->PushObject(current.get(), voIDOMEventTarget::GetIID());
    a->heap->PushObject(a->event, voIDOMEvent::GetIID());
    duk_call_method(ctx, 1);
    return 1;
  }
  std::string source = a->code->ToUTF8();
  const char* name = a->url && *a->url ? a->url : "script";
  duk_push_string(ctx, name);
  if (duk_pcompile_lstring_filename(ctx, DUK_COMPILE_EVAL, source.data(), source.size()) != 0) {
    // Host callers have always been allowed a "return" at the top level
    // (its value is the result); such code runs as a function body.
    std::string message = duk_safe_to_string(ctx, -1);
    if (message.find("invalid return") == std::string::npos) return duk_throw(ctx);
    duk_pop(ctx);
    std::string body = "(function () {\n" + source + "\n})";
    duk_push_string(ctx, name);
    duk_compile_lstring_filename(ctx, DUK_COMPILE_EVAL, body.data(), body.size());
    duk_call(ctx, 0);
    duk_push_global_object(ctx);
    duk_call_method(ctx, 0);
    return 1;
  }
  duk_call(ctx, 0);
  return 1;
}

}  // namespace

voresult voScriptHeap::Evaluate(const voString& code, const char* url, uint32_t, voIDOMEvent* event,
                                voString& result, bool* isUndefined) {
  voScriptEntry entry(this);
  EvaluateArgs args{this, &code, url, event};
  bool ok = duk_safe_call(ctx_, EvaluateUnsafe, &args, 0, 1) == DUK_EXEC_SUCCESS;
  return Finish(ok, url, result, isUndefined);
}

namespace {

struct ListenerArgs {
  voScriptHeap* heap;
  uint32_t id;
  voIDOMEvent* event;
};

duk_ret_t CallListenerUnsafe(duk_context* ctx, void* data) {
  auto* a = static_cast<ListenerArgs*>(data);
  PushStashObject(ctx, "functions");
  if (!duk_get_prop_index(ctx, -1, a->id) || !duk_is_callable(ctx, -1)) return 0;
  voCOMPtr<voIDOMEventTarget> current;
  a->event->GetCurrentTarget(current.OutParam());
  a->heap->PushObject(current.get(), voIDOMEventTarget::GetIID());
  a->heap->PushObject(a->event, voIDOMEvent::GetIID());
  duk_call_method(ctx, 1);
  return 0;
}

}  // namespace

voresult voScriptHeap::CallListener(uint32_t id, voIDOMEvent* event) {
  // The listener may drop the last reference to the document, which owns
  // this heap.
  voCOMPtr<voDOMDocument> holdDoc(document_);
  voScriptEntry entry(this);
  ListenerArgs args{this, id, event};
  if (duk_safe_call(ctx_, CallListenerUnsafe, &args, 0, 1) != DUK_EXEC_SUCCESS) {
    ReportError(document_ ? document_->URL().c_str() : "");
    duk_pop(ctx_);
    return VO_ERROR_FAILURE;
  }
  duk_pop(ctx_);
  return VO_OK;
}

uint32_t voScriptHeap::KeepFunction(duk_idx_t index) {
  index = duk_normalize_index(ctx_, index);
  uint32_t id = nextId_++;
  PushStashObject(ctx_, "functions");
  duk_dup(ctx_, index);
  duk_put_prop_index(ctx_, -2, id);
  duk_pop(ctx_);
  return id;
}

void voScriptHeap::DropFunction(uint32_t id) {
  PushStashObject(ctx_, "functions");
  duk_del_prop_index(ctx_, -1, id);
  duk_pop(ctx_);
}

bool voScriptHeap::SameFunction(uint32_t id, duk_idx_t index) {
  index = duk_normalize_index(ctx_, index);
  PushStashObject(ctx_, "functions");
  duk_get_prop_index(ctx_, -1, id);
  bool same = duk_strict_equals(ctx_, -1, index);
  duk_pop_2(ctx_);
  return same;
}

// ---- timers ----

namespace {

struct TimerData {
  std::shared_ptr<voScriptHeap*> anchor;
  uint32_t id;
};

gboolean OnTimer(gpointer data) {
  auto* t = static_cast<TimerData*>(data);
  voScriptHeap* heap = *t->anchor;
  return heap && heap->FireTimer(t->id) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

void FreeTimer(gpointer data) {
  delete static_cast<TimerData*>(data);
}

duk_ret_t FireTimerUnsafe(duk_context* ctx, void* data) {
  uint32_t id = *static_cast<uint32_t*>(data);
  PushStashObject(ctx, "functions");
  if (!duk_get_prop_index(ctx, -1, id)) return 0;
  if (duk_is_callable(ctx, -1)) {
    duk_push_global_object(ctx);
    duk_call_method(ctx, 0);
  } else {
    // A timer given as text runs it as a program, as a browser does.
    duk_push_string(ctx, "timer");
    duk_size_t length = 0;
    const char* code = duk_to_lstring(ctx, -2, &length);
    std::string source(code, length);
    duk_compile_lstring_filename(ctx, DUK_COMPILE_EVAL, source.data(), source.size());
    duk_call(ctx, 0);
  }
  return 0;
}

}  // namespace

uint32_t voScriptHeap::AddTimer(duk_idx_t callback, uint32_t delayMs, bool repeat) {
  uint32_t id = KeepFunction(callback);
  Timer& timer = timers_[id];
  timer.repeat = repeat;
  timer.source = g_timeout_add_full(G_PRIORITY_DEFAULT, delayMs, OnTimer,
                                    new TimerData{anchor_, id}, FreeTimer);
  return id;
}

void voScriptHeap::ClearTimer(uint32_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  unsigned source = it->second.source;
  timers_.erase(it);
  DropFunction(id);
  // Removing the running timer's own source from its callback is allowed;
  // GLib frees its data once the callback returns.
  if (source) g_source_remove(source);
}

bool voScriptHeap::FireTimer(uint32_t id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  bool repeat = it->second.repeat;
  if (!repeat) it->second.source = 0;  // GLib removes it when we return
  voCOMPtr<voDOMDocument> holdDoc(document_);
  voScriptEntry entry(this);
  if (duk_safe_call(ctx_, FireTimerUnsafe, &id, 0, 1) != DUK_EXEC_SUCCESS)
    ReportError(document_ ? document_->URL().c_str() : "");
  duk_pop(ctx_);
  // The callback may have cleared the timer (or itself).
  it = timers_.find(id);
  if (it == timers_.end()) return false;
  if (!repeat) {
    timers_.erase(it);
    DropFunction(id);
    return false;
  }
  return true;
}

// ---- host objects ----

void voScriptHeap::PushWrapper(voISupports* canonical, voISupports* object, const char* proto,
                               bool counted) {
  duk_push_object(ctx_);
  duk_push_pointer(ctx_, canonical);
  duk_put_prop_string(ctx_, -2, kPointerKey);
  VO_PushScriptPrototype(ctx_, proto, object);
  duk_set_prototype(ctx_, -2);
  if (!counted) return;
  // Identity: the stash keeps the wrapper (and so its reference) for as
  // long as the heap lives.
  Held& held = held_[canonical];
  // The document owns the heap; holding it would be a cycle.
  if (canonical != static_cast<voISupports*>(document_ ? document_->AsNode() : nullptr))
    held.ref = canonical;
  held.object = duk_get_heapptr(ctx_, -1);
  PushStashObject(ctx_, "objects");
  std::string key = PointerKey(canonical);
  duk_dup(ctx_, -2);
  duk_put_prop_lstring(ctx_, -2, key.data(), key.size());
  duk_pop(ctx_);
}

void voScriptHeap::PushObject(voISupports* object, const voIID& iid) {
  if (!object) {
    duk_push_null(ctx_);
    return;
  }
  voCOMPtr<voISupports> canonical = VO_Query<voISupports>(object);
  if (!canonical) {
    duk_push_null(ctx_);
    return;
  }
  auto it = held_.find(canonical.get());
  if (it != held_.end()) {
    duk_push_heapptr(ctx_, it->second.object);
    return;
  }
  if (voDOMNode::From(object)) {
    PushWrapper(canonical.get(), object, nullptr, true);
    return;
  }
  if (voDOMEvent::From(object)) {
    // A wrapper per dispatch: events are many and short-lived.
    PushWrapper(canonical.get(), object, VO_ScriptEventKindOf(object), false);
    canonical->AddRef();
    ++transient_[canonical.get()];
    // One finalizer function serves every event wrapper.
    duk_push_heap_stash(ctx_);
    if (!duk_get_prop_string(ctx_, -1, "finalizer")) {
      duk_pop(ctx_);
      duk_push_c_function(ctx_, voScriptFinalizeTransient, 2);
      duk_dup_top(ctx_);
      duk_put_prop_string(ctx_, -3, "finalizer");
    }
    duk_remove(ctx_, -2);
    duk_set_finalizer(ctx_, -2);
    return;
  }
  if (iid == voIDOMNodeList::GetIID() || VO_Query<voIDOMNodeList>(object)) {
    // A snapshot array: scripts index and count it.
    auto list = VO_Query<voIDOMNodeList>(object);
    uint32_t length = 0;
    list->GetLength(&length);
    duk_idx_t array = duk_push_array(ctx_);
    for (uint32_t i = 0; i < length; ++i) {
      voCOMPtr<voIDOMNode> item;
      list->Item(i, item.OutParam());
      PushObject(item.get(), voIDOMNode::GetIID());
      duk_put_prop_index(ctx_, array, i);
    }
    return;
  }
  PushWrapper(canonical.get(), object, VO_Query<voIDOMRange>(object) ? "Range" : "", true);
}

voISupports* voScriptHeap::ObjectAt(duk_idx_t index) {
  if (!duk_is_object(ctx_, index)) return nullptr;
  if (!duk_get_prop_string(ctx_, index, kPointerKey)) {
    duk_pop(ctx_);
    return nullptr;
  }
  auto* p = static_cast<voISupports*>(duk_get_pointer(ctx_, -1));
  duk_pop(ctx_);
  return p;
}
