// The host's script path against a browser: a component method called from
// page script, and a click dispatched through an inline handler into the
// page's HandleEvent; the same page's dispatch in headless Chromium in the
// same run. Prints nanoseconds per call and per dispatch, and the ratio.
#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <string>

#include "host/voChromeRegistry.h"
#include "host/voDOMEvents.h"
#include "host/voGenericFactory.h"
#include "host/voHost.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMElement.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDocShell.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIScriptContext.h"
#include "host/voIURI.h"
#include "host/voScriptInterface.h"

namespace {

// Also passed to the Chromium script, so both sides dispatch the same number of clicks.
constexpr int kCount = 100000;

using Clock = std::chrono::steady_clock;

class voIBenchCounter : public voISupports {
 public:
  // This is the interface's ID. The class ID registered in main differs from it in the last digit.
  VO_DECLARE_INTERFACE(voISupports, "{3f0b7c10-8d2e-4a61-9b7c-5e4d3c2b1a01}")
  virtual voresult Add(int32_t a, int32_t b, int32_t* sum) = 0;
};

class BenchCounter final : public voSupportsImpl<BenchCounter, voIBenchCounter> {
 public:
  // Script sees the out parameter as the return value, as in s = counter.Add(s, 1).
  voresult Add(int32_t a, int32_t b, int32_t* sum) override {
    *sum = a + b;
    return VO_OK;
  }
};

const voScriptMember kCounterMembers[] = {VO_SCRIPT_METHOD(voIBenchCounter, Add)};

// Runs code in the shell's global scope, so functions and variables defined by one call are there
// for the next. The result comes back as text, and callers compare counts as strings.
std::string Evaluate(voIDocShell* shell, const std::string& code) {
  auto global = VO_GetInterface<voIScriptGlobalObject>(shell);
  voCOMPtr<voIScriptContext> context;
  global->GetContext(context.OutParam());
  voString result;
  bool undefined = true;
  context->EvaluateString(voString::FromUTF8(code), nullptr, nullptr, "bench", 1, nullptr, result,
                          &undefined);
  return result.ToUTF8();
}

double ComponentCallNs(voIDocShell* shell) {
  // Defines counter and calls for the timed run and warms up with 1000 calls.
  Evaluate(shell,
           "var counter = Components.classes['@orva-host.org/bench/counter;1']"
           "    .createInstance(Components.interfaces.voIBenchCounter);"
           "function calls(n) { var s = 0; for (var i = 0; i < n; i++) s = counter.Add(s, 1); "
           "return s; }"
           "calls(1000);");
  auto start = Clock::now();
  std::string sum = Evaluate(shell, "calls(" + std::to_string(kCount) + ")");
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  // Each call adds 1 to the previous sum, so 100000 calls must give "100000". Any other text means
  // the calls didn't all reach the component, and the timing is discarded.
  if (sum != std::to_string(kCount)) {
    fprintf(stderr, "component calls gave %s\n", sum.c_str());
    exit(1);
  }
  return ns / kCount;
}

double DispatchNs(voIDocShell* shell) {
  voCOMPtr<voIDOMDocument> doc;
  shell->GetDocument(doc.OutParam());
  voCOMPtr<voIDOMElement> entry;
  doc->GetElementById(u"entry", entry.OutParam());
  auto target = VO_Query<voIDOMEventTarget>(entry);
  voDOMEventInit init;
  init.type = u"click";
  // Each pass makes a new event, so its creation and release are part of the time per dispatch.
  auto dispatch = [&](int n) {
    for (int i = 0; i < n; ++i) {
      voCOMPtr<voIDOMEvent> event;
      VO_NewDOMEvent(voEventKind::Mouse, init, event.OutParam());
      bool notCanceled = true;
      target->DispatchEvent(event.get(), &notCanceled);
    }
  };
  dispatch(1000);
  // The warm-up clicks have raised the page's counter too. Without this reset the check below
  // would see 101000 instead of 100000.
  Evaluate(shell, "handled = 0");
  auto start = Clock::now();
  dispatch(kCount);
  double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  std::string handled = Evaluate(shell, "handled");
  if (handled != std::to_string(kCount)) {
    fprintf(stderr, "dispatch handled %s\n", handled.c_str());
    exit(1);
  }
  return ns / kCount;
}

// The peer's figure, or a negative number when the browser cannot run.
double ChromiumDispatchNs() {
  // The single quotes keep directories with spaces as one shell argument each.
  std::string command = std::string("sh '") + HOST_BENCH_DIR + "/run-chromium.sh' '" +
                        HOST_BENCH_WORK + "' " + std::to_string(kCount);
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char line[128] = {0};
  double ns = -1;
  while (fgets(line, sizeof line, p)) ns = strtod(line, nullptr);
  // pclose is evaluated first, so the child is reaped whatever was read. The last line printed
  // wins: "812.5" with exit status 0 gives 812.5, but a failing exit status or text that isn't a
  // number, which strtod turns into 0, gives -1.
  return pclose(p) == 0 && ns > 0 ? ns : -1;
}

}  // namespace

int main() {
  VO_InitHost();
  VO_RegisterChromePackage("bench", HOST_BENCH_DIR);
  // Makes the interface known to script by name, and must come before ComponentCallNs asks for
  // Components.interfaces.voIBenchCounter.
  VO_RegisterScriptInterface({"voIBenchCounter", voIBenchCounter::GetIID(), kCounterMembers});
  voCOMPtr<voIComponentManager> cm;
  VO_GetComponentManager(cm.OutParam());
  // The contract ID registered with this factory must match the string in ComponentCallNs, or
  // createInstance can't find the class.
  voCOMPtr<voIFactory> factory(new voGenericFactory<BenchCounter>());
  cm->RegisterFactory(VO_ParseID("{3f0b7c10-8d2e-4a61-9b7c-5e4d3c2b1a02}"), "Bench Counter",
                      "@orva-host.org/bench/counter;1", factory.get(), true);

  voCOMPtr<voIDocShell> shell;
  VO_NewDocShell(shell.OutParam());
  voCOMPtr<voIURI> uri;
  VO_NewURI("chrome://bench/content/dispatch-page.html", uri.OutParam());
  // Both measurements run inside this page, which supplies the "entry" element and the handled
  // counter, so nothing can be timed without it.
  if (VO_FAILED(shell->LoadURI(uri.get(), nullptr, 0))) {
    fprintf(stderr, "cannot load the benchmark page\n");
    return 1;
  }

  double call = ComponentCallNs(shell.get());
  double dispatch = DispatchNs(shell.get());
  printf("component method from script: %.1f ns per call (%d calls)\n", call, kCount);
  printf("click through inline handler:  %.1f ns per dispatch (%d dispatches)\n", dispatch, kCount);
  // Empties the buffer so that the host's figures appear before any messages from the browser
  // script.
  fflush(stdout);
  double peer = ChromiumDispatchNs();
  if (peer > 0)
    printf("headless Chromium, same page:  %.1f ns per dispatch; host/Chromium = %.2f\n", peer,
           dispatch / peer);
  else
    printf("headless Chromium: not available (see the messages above)\n");
  // Released by hand because the destructors of these locals would run only when main returns,
  // after VO_ShutdownHost.
  shell = nullptr;
  factory = nullptr;
  cm = nullptr;
  VO_ShutdownHost();
  return 0;
}
