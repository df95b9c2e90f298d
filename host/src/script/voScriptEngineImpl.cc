/*
 * Runs page scripts in Duktape heaps, one for each document, and lets them call host functions
 * registered by name. A run finds or makes the document's heap, brings its globals up to date with
 * the registered functions, and then hands the script to the heap. Calls come back through one
 * native function that finds its target by a name stored on the function object. The function
 * table, its generation number and the call log belong to the engine and are shared by all its
 * heaps.
 */
#include "voScriptEngineImpl.h"

#include <atomic>

#include "dom/voDOMDocument.h"
#include "voScriptHeap.h"

namespace {

// Atomic, so the limit can be set and read on different threads without a lock. The setter turns 0
// into 1, so it is never zero.
std::atomic<uint32_t> gTimeLimitMs{5000};
voDefaultScriptEngine* gDefaultEngine = nullptr;

// Duktape keeps hidden symbols out of reach of ordinary script code, so a page cannot rename a
// host function or change the stored generation.
const char kNameKey[] = DUK_HIDDEN_SYMBOL("name");
const char kGenerationKey[] = DUK_HIDDEN_SYMBOL("functionGeneration");

// An object that stands for a host object is passed on as that object; any other object becomes
// its text. Strings are read with their length, so zeros inside them survive.
voScriptValue ValueAt(duk_context* ctx, duk_idx_t i) {
  switch (duk_get_type(ctx, i)) {
    case DUK_TYPE_NULL:
      return voScriptValue::FromObject(nullptr);
    case DUK_TYPE_BOOLEAN:
      return voScriptValue::FromBool(duk_get_boolean(ctx, i));
    case DUK_TYPE_NUMBER:
      return voScriptValue::FromNumber(duk_get_number(ctx, i));
    case DUK_TYPE_STRING: {
      duk_size_t length = 0;
      const char* text = duk_get_lstring(ctx, i, &length);
      return voScriptValue::FromString(VO_ConvertUTF8toUTF16(std::string(text, length)));
    }
    case DUK_TYPE_OBJECT:
      if (voISupports* object = voScriptHeap::From(ctx)->ObjectAt(i))
        return voScriptValue::FromObject(object);
      return voScriptValue::FromString(
          VO_ConvertUTF8toUTF16(duk_safe_to_string(ctx, i)));
    default:
      return voScriptValue::Undefined();
  }
}

// Each branch leaves one value on the stack, which CallRegistered returns to the script.
void PushValue(duk_context* ctx, const voScriptValue& v) {
  switch (v.type) {
    case voScriptValue::Type::Undefined:
      duk_push_undefined(ctx);
      break;
    case voScriptValue::Type::Null:
      duk_push_null(ctx);
      break;
    case voScriptValue::Type::Boolean:
      duk_push_boolean(ctx, v.boolean);
      break;
    case voScriptValue::Type::Number:
      duk_push_number(ctx, v.number);
      break;
    case voScriptValue::Type::String: {
      std::string text = v.string.ToUTF8();
      duk_push_lstring(ctx, text.data(), text.size());
      break;
    }
    case voScriptValue::Type::Object:
      voScriptHeap::From(ctx)->PushObject(v.object.get(), voISupports::GetIID());
      break;
  }
}

}  // namespace

void VO_SetScriptTimeLimit(uint32_t milliseconds) {
  gTimeLimitMs = milliseconds ? milliseconds : 1;
}

uint32_t VO_GetScriptTimeLimit() {
  return gTimeLimitMs;
}

// The document owns its heap, and the heap is made with the engine that first asked for it. Later
// engines get that same heap.
voScriptHeap* voScriptEngineImpl::HeapFor(voIDOMDocument* document) {
  voDOMDocument* doc = voDOMDocument::FromDocument(document);
  if (!doc) return nullptr;
  if (!doc->ScriptHeap()) doc->SetScriptHeap(std::make_unique<voScriptHeap>(doc, this));
  return doc->ScriptHeap();
}

voresult voScriptEngineImpl::Evaluate(voIDOMDocument* document, const voString& script,
                                      voIPrincipal*, voIDOMEvent* event, const char* url,
                                      uint32_t lineNumber, voString& result, bool* isUndefined) {
  result.clear();
  if (isUndefined) *isUndefined = true;
  voScriptHeap* heap = HeapFor(document);
  if (!heap) return document ? VO_ERROR_INVALID_ARG : VO_ERROR_NULL_POINTER;
  // Functions may redefine functions, or drop the last reference to the
  // document, while they run.
  voCOMPtr<voIDOMDocument> holdDoc(document);
  // A host function may also drop the last outside reference to this engine, which must last until
  // the heap returns.
  voCOMPtr<voScriptEngineImpl> self(this);
  InstallFunctions(heap, heap->Context());
  return heap->Evaluate(script, url, lineNumber, event, result, isUndefined);
}

void voScriptEngineImpl::InstallFunctions(voScriptHeap* heap, duk_context* ctx) {
  // Generation numbers of different engines cannot be compared, so a heap made by another engine
  // is left alone.
  if (heap->Engine() != this) return;
  duk_push_global_object(ctx);
  duk_get_prop_string(ctx, -1, kGenerationKey);
  // A heap that was never filled has no stored number and reads as 0. generation_ starts at 1, so
  // its first run installs everything.
  bool current = duk_get_uint_default(ctx, -1, 0) == generation_;
  duk_pop(ctx);
  if (current) {
    duk_pop(ctx);
    return;
  }
  // Names stay in removed_ after this, because heaps of other documents may not have caught up
  // yet.
  for (const auto& r : removed_) duk_del_prop_string(ctx, -1, r.first.c_str());
  for (const auto& f : functions_) {
    duk_push_c_function(ctx, CallRegistered, DUK_VARARGS);
    duk_push_string(ctx, f.first.c_str());
    duk_put_prop_string(ctx, -2, kNameKey);
    duk_put_prop_string(ctx, -2, f.first.c_str());
  }
  duk_push_uint(ctx, generation_);
  duk_put_prop_string(ctx, -2, kGenerationKey);
  duk_pop(ctx);
}

duk_ret_t voScriptEngineImpl::CallRegistered(duk_context* ctx) {
  voScriptHeap* heap = voScriptHeap::From(ctx);
  voScriptEngineImpl* engine = heap->Engine();
  duk_push_current_function(ctx);
  duk_get_prop_string(ctx, -1, kNameKey);
  std::string name = duk_safe_to_string(ctx, -1);
  // With both helper values popped, the stack holds just the call's arguments, and duk_get_top
  // below counts them.
  duk_pop_2(ctx);
  voresult rv = VO_OK;
  {
    voScriptCall call;
    call.function = name;
    if (heap->Document()) call.documentURL = heap->Document()->URL();
    duk_idx_t n = duk_get_top(ctx);
    for (duk_idx_t i = 0; i < n; ++i) call.arguments.push_back(ValueAt(ctx, i));
    engine->calls_.push_back(call);
    // The lookup uses the live table, so a redefinition takes effect at once. A page can still
    // hold a function that has since been removed; calling it throws with VO_ERROR_NOT_AVAILABLE.
    auto it = engine->functions_.find(name);
    if (it != engine->functions_.end()) {
      // A copy: the function may redefine itself.
      voScriptFunction function = it->second;
      voScriptValue value;
      rv = function(call.arguments, &value);
      if (VO_SUCCEEDED(rv)) {
        PushValue(ctx, value);
        return 1;
      }
    } else {
      rv = VO_ERROR_NOT_AVAILABLE;
    }
  }
  // duk_error does not return. The block above has ended by now, so the call record and the
  // function copy are already destroyed.
  return duk_error(ctx, DUK_ERR_ERROR, "%s: failed (0x%08x)", name.c_str(),
                   static_cast<unsigned>(rv));
}

void voScriptEngineImpl::DefineFunction(const char* name, voScriptFunction function) {
  if (!name) return;
  functions_[name] = std::move(function);
  // A name is never in both maps, so InstallFunctions does not delete what it is about to add.
  removed_.erase(name);
  ++generation_;
}

void voScriptEngineImpl::RemoveFunction(const char* name) {
  // Removing an unknown name leaves the generation as it was, which spares the heaps a needless
  // reinstall.
  if (!name || !functions_.erase(name)) return;
  removed_[name] = true;
  ++generation_;
}

voCOMPtr<voDefaultScriptEngine> VO_NewDefaultScriptEngine() {
  return voCOMPtr<voDefaultScriptEngine>(new voScriptEngineImpl());
}

voCOMPtr<voDefaultScriptEngine> VO_GetDefaultScriptEngine() {
  if (!gDefaultEngine) {
    gDefaultEngine = new voScriptEngineImpl();
    gDefaultEngine->AddRef();
  }
  return voCOMPtr<voDefaultScriptEngine>(gDefaultEngine);
}

void VO_DropDefaultScriptEngine() {
  if (gDefaultEngine) {
    voDefaultScriptEngine* e = gDefaultEngine;
    // Cleared first, so a request made during the release creates a new engine.
    gDefaultEngine = nullptr;
    e->Release();
  }
}
