/*
 * Turns tables of native members into Duktape prototypes and carries script calls back to them.
 * Each function made here hides a pointer to its voScriptMember; when script calls it, a small C
 * function reads that pointer and runs the member with a voScriptFrame, which reads arguments from
 * and pushes results to the Duktape stack. Prototypes are built on first use and cached in the
 * heap's stash, so wrappers of the same kind share one.
 */
#include "voScriptMembers.h"

#include <cmath>
#include <string>
#include <vector>

#include "dom/voDOMDocument.h"
#include "dom/voDOMNode.h"
#include "host/voIScriptContext.h"
#include "voScriptDOMBindings.h"
#include "voScriptHeap.h"

namespace {

const char kMemberKey[] = DUK_HIDDEN_SYMBOL("m");

std::vector<voScriptInterface>& Registry() {
  static std::vector<voScriptInterface> registry;
  return registry;
}

// The pointer leads into the array given to VO_DefineScriptMembers, so that array must stay in
// place as long as the functions made from it can be called.
const voScriptMember* CurrentMember(duk_context* ctx) {
  duk_push_current_function(ctx);
  duk_get_prop_string(ctx, -1, kMemberKey);
  auto* member = static_cast<const voScriptMember*>(duk_get_pointer(ctx, -1));
  duk_pop_2(ctx);
  return member;
}

duk_ret_t CallMember(duk_context* ctx) {
  const voScriptMember* member = CurrentMember(ctx);
  voScriptFrame frame(ctx);
  member->call(frame, member->name);
  // Returns whatever is on the stack top, so the member must push a result, undefined included;
  // otherwise its last argument could be returned.
  return 1;
}

// Members of components: only the system principal's pages may call them.
duk_ret_t CallGuardedMember(duk_context* ctx) {
  const voScriptMember* member = CurrentMember(ctx);
  // Throws when the document is not trusted, so it must stay ahead of the frame and the member
  // call.
  voScriptHeap::From(ctx)->RequireTrusted("calling a component");
  voScriptFrame frame(ctx);
  member->call(frame, member->name);
  return 1;
}

duk_ret_t SetGuardedMember(duk_context* ctx) {
  const voScriptMember* member = CurrentMember(ctx);
  voScriptHeap::From(ctx)->RequireTrusted("calling a component");
  voScriptFrame frame(ctx);
  member->setter(frame, member->name);
  return 0;
}

duk_ret_t SetMember(duk_context* ctx) {
  const voScriptMember* member = CurrentMember(ctx);
  voScriptFrame frame(ctx);
  member->setter(frame, member->name);
  return 0;
}

void PushMemberFunction(duk_context* ctx, duk_c_function function, const voScriptMember* member) {
  // With DUK_VARARGS the stack holds just the arguments passed, neither padded nor cut, which
  // ArgCount relies on.
  duk_push_c_function(ctx, function, DUK_VARARGS);
  duk_push_pointer(ctx, const_cast<voScriptMember*>(member));
  duk_put_prop_string(ctx, -2, kMemberKey);
}

}  // namespace

void VO_RegisterScriptInterface(const voScriptInterface& table) {
  // Keeps at most one table per iid. A replacement goes to the end, and registry order decides the
  // keys in VO_PushScriptPrototype.
  VO_UnregisterScriptInterface(table.iid);
  Registry().push_back(table);
}

void VO_UnregisterScriptInterface(const voIID& iid) {
  auto& r = Registry();
  for (auto it = r.begin(); it != r.end(); ++it)
    if (it->iid == iid) {
      r.erase(it);
      return;
    }
}

const std::vector<voScriptInterface>& VO_ScriptInterfaces() {
  return Registry();
}

void VO_DefineScriptMembers(duk_context* ctx, duk_idx_t target, const voScriptMember* members,
                            size_t count, bool guarded) {
  // A relative index would shift with the pushes below: -1 would mean the name once that is
  // pushed.
  target = duk_normalize_index(ctx, target);
  duk_c_function call = guarded ? CallGuardedMember : CallMember;
  duk_c_function set = guarded ? SetGuardedMember : SetMember;
  for (size_t i = 0; i < count; ++i) {
    const voScriptMember& m = members[i];
    duk_push_string(ctx, m.name);
    if (!m.property) {
      PushMemberFunction(ctx, call, &m);
      duk_def_prop(ctx, target, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE |
                                    DUK_DEFPROP_SET_CONFIGURABLE);
      continue;
    }
    // duk_def_prop expects name, getter, setter in that order. Without a setter, assigning is
    // ignored in sloppy code and throws a TypeError in strict code.
    duk_uint_t flags = DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_SET_CONFIGURABLE;
    PushMemberFunction(ctx, call, &m);
    if (m.setter) {
      PushMemberFunction(ctx, set, &m);
      flags |= DUK_DEFPROP_HAVE_SETTER;
    }
    duk_def_prop(ctx, target, flags);
  }
}

namespace {

// Pushes the stash's prototype `key`, building it with `build` (which
// defines members on the object at the stack top) on first use.
template <class Build>
void PushCachedPrototype(duk_context* ctx, const std::string& key, Build build) {
  duk_push_heap_stash(ctx);
  if (!duk_get_prop_string(ctx, -1, "protos")) {
    duk_pop(ctx);
    duk_push_object(ctx);
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, -3, "protos");
  }
  if (duk_get_prop_lstring(ctx, -1, key.data(), key.size())) {
    duk_remove(ctx, -2);
    duk_remove(ctx, -2);
    return;
  }
  duk_pop(ctx);
  // The build must push exactly one object. The stack is then stash, protos, prototype; after the
  // duplicate, protos sits at -3, and the two removes leave only the prototype.
  build();
  duk_dup_top(ctx);
  duk_put_prop_lstring(ctx, -3, key.data(), key.size());
  duk_remove(ctx, -2);
  duk_remove(ctx, -2);
}

}  // namespace

// A null kind means a DOM node, a non-empty one such as "Range" a named prototype, and an empty
// one a prototype made from the interfaces the object answers. The "node:" and "iface:" prefixes
// keep the cache keys of the three cases apart.
void VO_PushScriptPrototype(duk_context* ctx, const char* kind, voISupports* object) {
  if (!kind) {
    voDOMNode* node = voDOMNode::From(object);
    voScriptNodeKind nodeKind = VO_ScriptNodeKindOf(node);
    PushCachedPrototype(ctx, std::string("node:") + VO_ScriptNodeKindName(nodeKind),
                        [&] { VO_BuildNodePrototype(ctx, nodeKind); });
    return;
  }
  if (*kind) {
    PushCachedPrototype(ctx, kind, [&] { VO_BuildNamedPrototype(ctx, kind); });
    return;
  }
  // The registered interfaces this object answers, by their position.
  std::string key = "iface:";
  std::vector<const voScriptInterface*> answered;
  for (const auto& table : Registry()) {
    void* p = nullptr;
    if (VO_SUCCEEDED(object->QueryInterface(table.iid, &p)) && p) {
      // Only the answer matters, so the reference gained by asking is returned at once.
      static_cast<voISupports*>(p)->Release();
      answered.push_back(&table);
      // Tables named A and B give "iface:A,B,", so objects answering the same set share a
      // prototype.
      key += table.name;
      key += ',';
    }
  }
  PushCachedPrototype(ctx, key, [&] {
    duk_push_object(ctx);
    // A method in a later table replaces one of the same name from an earlier table.
    for (const auto* table : answered) VO_DefineScriptMembers(ctx, -1, table->members, table->count, true);
  });
}

// ---- voScriptFrame ----

namespace {

duk_context* Ctx(void* p) {
  return static_cast<duk_context*>(p);
}

}  // namespace

// Counts everything on the stack, pushed results too. Read the arguments before pushing: after one
// push in a call with one argument, this gives 2.
unsigned voScriptFrame::ArgCount() const {
  return static_cast<unsigned>(duk_get_top(Ctx(ctx_)));
}

// A missing argument reads as undefined, as in script.
bool voScriptFrame::ArgIsNullish(unsigned index) const {
  return index >= ArgCount() || duk_is_null_or_undefined(Ctx(ctx_), static_cast<duk_idx_t>(index));
}

voString voScriptFrame::ArgString(unsigned index) const {
  duk_context* ctx = Ctx(ctx_);
  auto i = static_cast<duk_idx_t>(index);
  if (index >= ArgCount() || duk_is_undefined(ctx, i)) return voString();
  duk_size_t length = 0;
  // Conversion works in place, so a copy is converted and the argument keeps its type. Null
  // becomes "null", and an object's own toString may run and throw. The text is copied out before
  // the pop releases it.
  duk_dup(ctx, i);
  const char* text = duk_to_lstring(ctx, -1, &length);
  voString s = VO_ConvertUTF8toUTF16(std::string(text, length));
  duk_pop(ctx);
  return s;
}

double voScriptFrame::ArgNumber(unsigned index) const {
  duk_context* ctx = Ctx(ctx_);
  // NaN is also what undefined converts to, while null gives 0.
  if (index >= ArgCount()) return NAN;
  duk_dup(ctx, static_cast<duk_idx_t>(index));
  double d = duk_to_number(ctx, -1);
  duk_pop(ctx);
  return d;
}

// Follows script truthiness: the strings "0" and "false" are true, the empty string is false.
bool voScriptFrame::ArgBool(unsigned index) const {
  duk_context* ctx = Ctx(ctx_);
  if (index >= ArgCount()) return false;
  duk_dup(ctx, static_cast<duk_idx_t>(index));
  bool b = duk_to_boolean(ctx, -1);
  duk_pop(ctx);
  return b;
}

voISupports* voScriptFrame::ArgObject(unsigned index) const {
  duk_context* ctx = Ctx(ctx_);
  auto i = static_cast<duk_idx_t>(index);
  if (ArgIsNullish(index)) return nullptr;
  voScriptHeap* heap = voScriptHeap::From(ctx);
  // `window` is the script's global object; to a component it is the
  // document's window, which lives as long as the document shows.
  duk_push_global_object(ctx);
  bool isWindow = duk_strict_equals(ctx, i, -1);
  duk_pop(ctx);
  if (isWindow && heap->Document()) {
    voCOMPtr<voIScriptGlobalObject> global;
    heap->Document()->GetScriptGlobalObject(global.OutParam());
    if (global) return global.get();
  }
  voISupports* object = heap->ObjectAt(i);
  // Counts from 1 in the message: a bad value at index 0 is reported as "argument 1".
  if (!object) duk_error(ctx, DUK_ERR_TYPE_ERROR, "argument %u is not a host object", index + 1);
  return object;
}

void voScriptFrame::PushUndefined() {
  duk_push_undefined(Ctx(ctx_));
}

void voScriptFrame::PushNull() {
  duk_push_null(Ctx(ctx_));
}

void voScriptFrame::PushString(const voString& value) {
  std::string text = value.ToUTF8();
  duk_push_lstring(Ctx(ctx_), text.data(), text.size());
}

void voScriptFrame::PushNumber(double value) {
  duk_push_number(Ctx(ctx_), value);
}

void voScriptFrame::PushBool(bool value) {
  duk_push_boolean(Ctx(ctx_), value);
}

void voScriptFrame::PushObject(voISupports* object, const voIID& iid) {
  voScriptHeap::From(Ctx(ctx_))->PushObject(object, iid);
}

// Takes the value on the stack top and stores it as the "value" property of the object passed at
// `index`; without such an object the value is dropped. With one argument and a pushed value the
// top is 2, so index 0 is stored into, while index 1 would be the value itself and is refused.
// Either way the stack shrinks by one.
void voScriptFrame::StoreOut(unsigned index) {
  duk_context* ctx = Ctx(ctx_);
  auto i = static_cast<duk_idx_t>(index);
  if (i < duk_get_top(ctx) - 1 && duk_is_object(ctx, i))
    duk_put_prop_string(ctx, i, "value");
  else
    duk_pop(ctx);
}

void voScriptFrame::Fail(const char* method, voresult code) {
  duk_error(Ctx(ctx_), DUK_ERR_ERROR, "%s: failed (0x%08x)", method, static_cast<unsigned>(code));
  // duk_error throws; this keeps the compiler sure of it.
  std::abort();
}

// Gives a borrowed pointer. A method taken off its object and called alone has no host object
// behind "this" and gets the TypeError.
voISupports* voScriptFrame::This() const {
  duk_context* ctx = Ctx(ctx_);
  duk_push_this(ctx);
  voISupports* object = voScriptHeap::From(ctx)->ObjectAt(-1);
  duk_pop(ctx);
  if (!object) duk_error(ctx, DUK_ERR_TYPE_ERROR, "not a host object");
  return object;
}
