/*
 * Ties a script function kept in a voScriptHeap to a host event listener on a node. Adding first
 * looks for the same registration among the node's listeners; a new listener carries the
 * function's id and the heap's shared anchor. Events go through the anchor to CallListener, and
 * the listener's destructor drops the function.
 */
#include "voScriptListener.h"

#include "dom/voDOMNode.h"
#include "host/voIDOMEventListener.h"
#include "voScriptHeap.h"

namespace {

const voIID& ScriptListenerIID() {
  static const voIID kIID = VO_ParseID("{5e0c7a02-3b1d-4c2e-9f4a-6d8b2c0e1002}");
  return kIID;
}

class voScriptListener final : public voSupportsImpl<voScriptListener, voIDOMEventListener> {
 public:
  voScriptListener(voScriptHeap* heap, uint32_t id) : anchor_(heap->Anchor()), id_(id) {}

  voresult HandleEvent(voIDOMEvent* event) override {
    // The heap nulls this pointer in its destructor, so a listener that outlives the heap does
    // nothing.
    voScriptHeap* heap = *anchor_;
    if (!heap) return VO_OK;
    heap->CallListener(id_, event);
    return VO_OK;
  }
  voresult QueryInterface(const voIID& iid, void** result) override {
    // Lets the heap find its own listeners among a node's.
    if (iid == ScriptListenerIID() && result) {
      AddRef();
      *result = this;
      return VO_OK;
    }
    return voSupportsImpl::QueryInterface(iid, result);
  }

  bool Matches(voScriptHeap* heap, duk_idx_t function) const {
    // Each heap counts its ids from 1, so id 3 may name different functions in two heaps; compare
    // the heaps first.
    return *anchor_ == heap && heap->SameFunction(id_, function);
  }
  uint32_t Id() const { return id_; }

 private:
  ~voScriptListener() override {
    if (voScriptHeap* heap = *anchor_) heap->DropFunction(id_);
  }

  std::shared_ptr<voScriptHeap*> anchor_;
  uint32_t id_;
};

voScriptListener* AsScriptListener(voIDOMEventListener* listener) {
  void* p = nullptr;
  if (VO_FAILED(listener->QueryInterface(ScriptListenerIID(), &p)) || !p) return nullptr;
  auto* l = static_cast<voScriptListener*>(p);
  // Gives back the reference QueryInterface added. The returned pointer is borrowed, good only
  // while the node's list holds the listener.
  l->Release();
  return l;
}

voScriptListener* Find(duk_context* ctx, voDOMNode* node, const voString& type, bool capture) {
  voScriptHeap* heap = voScriptHeap::From(ctx);
  for (const auto& l : node->Listeners()) {
    if (l.byIID || l.type != type || l.capture != capture) continue;
    voScriptListener* s = AsScriptListener(l.listener.get());
    if (s && s->Matches(heap, 1)) return s;
  }
  return nullptr;
}

}  // namespace

void VO_AddScriptListener(duk_context* ctx, voDOMNode* node, const voString& type, bool capture) {
  if (!duk_is_callable(ctx, 1)) return;  // as a browser does with null
  if (Find(ctx, node, type, capture)) return;
  voScriptHeap* heap = voScriptHeap::From(ctx);
  voCOMPtr<voScriptListener> listener(new voScriptListener(heap, heap->KeepFunction(1)));
  node->AddEventListener(type, listener.get(), capture);
}

void VO_RemoveScriptListener(duk_context* ctx, voDOMNode* node, const voString& type,
                             bool capture) {
  if (!duk_is_callable(ctx, 1)) return;
  // Holds a reference, as Find's result is borrowed from the list that is about to change.
  voCOMPtr<voScriptListener> listener(Find(ctx, node, type, capture));
  if (listener) node->RemoveEventListener(type, listener.get(), capture);
}
