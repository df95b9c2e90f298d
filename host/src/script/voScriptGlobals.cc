/*
 * Fills a script heap's global object with what pages expect to find there: the window aliases,
 * the document, console output, timers, scrolling and access to host components. The natives keep
 * no state of their own; each that needs the heap gets it from the Duktape context, and through it
 * the document and its window. Component access is split between two natives and a short setup
 * script, which wraps them in proxies and receives them as arguments.
 */
#include "voScriptGlobals.h"

#include <cmath>
#include <string>

#include "dom/voDOMDocument.h"
#include "host/voHost.h"
#include "host/voIDOMWindow.h"
#include "host/voIScriptContext.h"
#include "tlog/tlog.h"
#include "voScriptHeap.h"
#include "voScriptMembers.h"

namespace {

// Runs as a getter at each read of document, so it follows what the heap currently reports as its
// document.
duk_ret_t GetDocument(duk_context* ctx) {
  voScriptHeap* heap = voScriptHeap::From(ctx);
  voDOMDocument* doc = heap->Document();
  heap->PushObject(doc ? doc->AsNode() : nullptr, voIDOMDocument::GetIID());
  return 1;
}

// console.log(a, b, ...): the arguments as text, separated by spaces.
duk_ret_t ConsoleLog(duk_context* ctx) {
  std::string line;
  duk_idx_t n = duk_get_top(ctx);
  for (duk_idx_t i = 0; i < n; ++i) {
    if (i) line += ' ';
    // The safe conversion does not throw, so an argument whose toString fails still leaves a line
    // to print.
    line += duk_safe_to_string(ctx, i);
  }
  TLOG_TRACE(VO_SCRIPT_TLOG_MODULE, ":console.log:", 1, ("console.log: %s\n", line.c_str()));
  return 0;
}

uint32_t DelayArg(duk_context* ctx) {
  double ms = duk_get_number_default(ctx, 1, 0);
  // Written as a negated test so that NaN also gives 0. A missing delay, or one that is not a
  // number, gives 0 as well. 1.9 is cut to 1, and 3000000000 is held at 2147483647.
  if (!(ms > 0)) return 0;
  return ms > 2147483647.0 ? 2147483647u : static_cast<uint32_t>(ms);
}

duk_ret_t AddTimer(duk_context* ctx, bool repeat) {
  // Anything that cannot be called is turned into text in place, so the heap finds either a
  // function or a string at index 0.
  if (!duk_is_callable(ctx, 0)) duk_to_string(ctx, 0);
  uint32_t id = voScriptHeap::From(ctx)->AddTimer(0, DelayArg(ctx), repeat);
  duk_push_uint(ctx, id);
  return 1;
}

duk_ret_t SetTimeout(duk_context* ctx) {
  return AddTimer(ctx, false);
}

duk_ret_t SetInterval(duk_context* ctx) {
  return AddTimer(ctx, true);
}

duk_ret_t ClearTimer(duk_context* ctx) {
  double id = duk_get_number_default(ctx, 0, 0);
  // The range is checked before the cast, since converting a double outside uint32_t is undefined
  // in C++. NaN fails both comparisons, and a missing id reads as 0 and is ignored.
  if (id >= 1 && id <= 4294967295.0) voScriptHeap::From(ctx)->ClearTimer(static_cast<uint32_t>(id));
  return 0;
}

// The heap may have no document, and the document may have no window, so the caller must test the
// result.
voCOMPtr<voIDOMWindow> Window(duk_context* ctx) {
  voDOMDocument* doc = voScriptHeap::From(ctx)->Document();
  voCOMPtr<voIScriptGlobalObject> global;
  if (doc) doc->GetScriptGlobalObject(global.OutParam());
  return VO_Query<voIDOMWindow>(global.get());
}

duk_ret_t Scroll(duk_context* ctx, bool by) {
  auto window = Window(ctx);
  // Follows script conversion rules: "10" gives 10 and undefined gives 0, so scrollTo(5) scrolls
  // to 5, 0.
  auto x = static_cast<int32_t>(duk_to_int32(ctx, 0));
  auto y = static_cast<int32_t>(duk_to_int32(ctx, 1));
  if (window) {
    if (by)
      window->ScrollBy(x, y);
    else
      window->ScrollTo(x, y);
  }
  return 0;
}

duk_ret_t ScrollBy(duk_context* ctx) {
  return Scroll(ctx, true);
}

duk_ret_t ScrollTo(duk_context* ctx) {
  return Scroll(ctx, false);
}

// createComponent(contractID, interface, asService): the component as the
// interface shows it, for trusted pages only.
duk_ret_t CreateComponent(duk_context* ctx) {
  voScriptHeap* heap = voScriptHeap::From(ctx);
  // Comes before the arguments are touched, because turning an object into text can run page code.
  heap->RequireTrusted("creating a component");
  std::string contract = duk_safe_to_string(ctx, 0);
  // The interface may be an object with an iid property, as FindInterface returns, or the text
  // itself. Both branches push one value, which the single pop below removes.
  if (duk_is_object(ctx, 1)) duk_get_prop_string(ctx, 1, "iid");
  else duk_dup(ctx, 1);
  std::string iidText = duk_safe_to_string(ctx, -1);
  duk_pop(ctx);
  bool service = duk_to_boolean(ctx, 2);
  voIID iid;
  // Text that does not parse as an interface ID falls back to voISupports, which every component
  // has.
  if (!iid.Parse(iidText.c_str())) iid = voISupports::GetIID();
  voresult rv = VO_OK;
  {
    voCOMPtr<voISupports> object;
    if (service) {
      voCOMPtr<voIServiceManager> sm;
      rv = VO_GetServiceManager(sm.OutParam());
      if (VO_SUCCEEDED(rv)) rv = sm->GetServiceByContractID(contract.c_str(), iid, object.OutVoid());
    } else {
      voCOMPtr<voIComponentManager> cm;
      rv = VO_GetComponentManager(cm.OutParam());
      if (VO_SUCCEEDED(rv))
        rv = cm->CreateInstanceByContractID(contract.c_str(), nullptr, iid, object.OutVoid());
    }
    // A call can succeed and still yield no object. That case is thrown too, with VO_ERROR_FAILURE
    // in place of the success code.
    if (VO_SUCCEEDED(rv) && object) {
      heap->PushObject(object.get(), iid);
      return 1;
    }
  }
  return duk_error(ctx, DUK_ERR_ERROR, "cannot create %s (0x%08x)", contract.c_str(),
                   static_cast<unsigned>(VO_FAILED(rv) ? rv : VO_ERROR_FAILURE));
}

// findInterface(name): {name, iid} of a registered interface, or undefined.
duk_ret_t FindInterface(duk_context* ctx) {
  // Names must match exactly. Returning 0 without a match gives the script undefined.
  std::string name = duk_safe_to_string(ctx, 0);
  for (const auto& table : VO_ScriptInterfaces()) {
    if (name != table.name) continue;
    duk_push_object(ctx);
    duk_push_string(ctx, table.name);
    duk_put_prop_string(ctx, -2, "name");
    duk_push_string(ctx, table.iid.ToString().c_str());
    duk_put_prop_string(ctx, -2, "iid");
    return 1;
  }
  return 0;
}

// Components.classes[contractID].createInstance(Components.interfaces.X)
// and .getService(...), as pages have always written it. The natives come
// in as arguments, so the page's globals hold no back door around them.
const char kComponentsSetup[] =
    "(function (global, create, find) {\n"
    "  var classes = new Proxy({}, { get: function (t, contract) {\n"
    "    contract = String(contract);\n"
    "    return {\n"
    "      createInstance: function (iface) { return create(contract, iface, false); },\n"
    "      getService: function (iface) { return create(contract, iface, true); }\n"
    "    };\n"
    "  }});\n"
    "  var interfaces = new Proxy({}, { get: function (t, name) { return find(String(name)); } });\n"
    "  Object.defineProperty(global, 'Components', { value: Object.freeze({\n"
    "    classes: classes, interfaces: interfaces }) });\n"
    "})";

// Expects the target object on top of the stack and leaves it there.
void PutFunction(duk_context* ctx, const char* name, duk_c_function f, duk_idx_t nargs) {
  duk_push_c_function(ctx, f, nargs);
  duk_put_prop_string(ctx, -2, name);
}

}  // namespace

// Keeps the global object at the bottom of its stack frame throughout and removes it at the end,
// so the caller's stack is unchanged.
void VO_DefineScriptGlobals(duk_context* ctx, voScriptHeap*) {
  duk_push_global_object(ctx);
  for (const char* name : {"window", "self", "top"}) {
    duk_push_global_object(ctx);
    duk_put_prop_string(ctx, -2, name);
  }
  // Key and getter lie above the global object, hence index -3. No setter is given, so assigning
  // to document does not replace it.
  duk_push_string(ctx, "document");
  duk_push_c_function(ctx, GetDocument, 0);
  duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_GETTER);

  duk_push_object(ctx);
  for (const char* name : {"log", "info", "warn", "error"}) PutFunction(ctx, name, ConsoleLog, DUK_VARARGS);
  duk_put_prop_string(ctx, -2, "console");

  PutFunction(ctx, "setTimeout", SetTimeout, DUK_VARARGS);
  PutFunction(ctx, "setInterval", SetInterval, DUK_VARARGS);
  PutFunction(ctx, "clearTimeout", ClearTimer, 1);
  PutFunction(ctx, "clearInterval", ClearTimer, 1);
  PutFunction(ctx, "scrollBy", ScrollBy, 2);
  PutFunction(ctx, "scrollTo", ScrollTo, 2);

  // This string is the file name for the compiler, which takes it off the stack; it is not part of
  // the source.
  duk_push_string(ctx, "components");
  duk_compile_string_filename(ctx, DUK_COMPILE_EVAL, kComponentsSetup);
  // The first call evaluates the source and leaves the setup function it contains. The second
  // passes that function the global object and the two natives.
  duk_call(ctx, 0);
  duk_dup(ctx, -2);
  duk_push_c_function(ctx, CreateComponent, 3);
  duk_push_c_function(ctx, FindInterface, 1);
  duk_call(ctx, 3);
  // Drops the setup function's unused result; the next pop drops the global object.
  duk_pop(ctx);
  duk_pop(ctx);
}
