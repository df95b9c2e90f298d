// The host's script engine: a JavaScript engine with a heap per document,
// plus host functions registered by name (voDefaultScriptEngine.h).
#ifndef HOST_SRC_SCRIPT_VOSCRIPTENGINEIMPL_H
#define HOST_SRC_SCRIPT_VOSCRIPTENGINEIMPL_H

#include <map>
#include <string>

#include "duktape.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voSupportsImpl.h"

class voScriptHeap;

class voScriptEngineImpl final : public voSupportsImpl<voScriptEngineImpl, voDefaultScriptEngine> {
 public:
  voresult Evaluate(voIDOMDocument* document, const voString& script, voIPrincipal* principal,
                    voIDOMEvent* event, const char* url, uint32_t lineNumber, voString& result,
                    bool* isUndefined) override;
  void DefineFunction(const char* name, voScriptFunction function) override;
  void RemoveFunction(const char* name) override;
  const std::vector<voScriptCall>& Calls() const override { return calls_; }
  void ClearCalls() override { calls_.clear(); }

  // The heap of `document`, made on first use; null for documents that are
  // not the host's.
  voScriptHeap* HeapFor(voIDOMDocument* document);
  // Puts the registered functions into the heap's globals when they changed
  // since it last looked.
  void InstallFunctions(voScriptHeap* heap, duk_context* ctx);

 private:
  static duk_ret_t CallRegistered(duk_context* ctx);

  std::map<std::string, voScriptFunction> functions_;
  std::map<std::string, bool> removed_;
  unsigned generation_ = 1;
  std::vector<voScriptCall> calls_;
};

// The time limit of one run of script started by the host.
uint32_t VO_GetScriptTimeLimit();

#endif
