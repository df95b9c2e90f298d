// `seq 1 200000` read through the session into the terminal's own page,
// against the same program read with vivar_read alone, in one run. The
// session path is the real one: the terminal's readiness callback on the
// GLib main loop leads to ReadAll, which builds the document.
#include <glib.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "host/voChromeRegistry.h"
#include "host/voHost.h"
#include "host/voIDOMDocument.h"
#include "host/voIDocShell.h"
#include "host/voIObserver.h"
#include "host/voIPref.h"
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "host/voSupportsImpl.h"
#include "kexVornixSession.h"
#include "vivar/vivar.h"
#include "vornix/kexIVornixTerminal.h"
#include "vornix/kexIZureVizu.h"

namespace {

using Clock = std::chrono::steady_clock;
// Kept as text because it goes into the script, into argv and into the final comparison.
// ThroughSession compares exactly six characters, so a count with another number of digits needs
// that length changed too.
const char* const kCount = "200000";

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of this process (the program on the terminal not counted):
// what reading costs, whatever else the machine does meanwhile.
double CpuSeconds() {
  // User and system time are added, microseconds before the division: 1 s + 250000 us of user time
  // and 0 s + 500000 us of system time give 1 + 0.75 = 1.75.
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Both in seconds. Both stay zero when the program could not be opened, since the measuring
// functions then return before taking the end times.
struct Cost {
  double wall = 0, cpu = 0;
};

// The controller's part that the session needs; the terminal's readiness
// calls lead to ReadAll until the program's output ends.
class BenchTerminal final : public voSupportsImpl<BenchTerminal, kexIVornixTerminal, voIObserver> {
 public:
  // One pass of reading. A failing ReadAll is the only sign that the output is over, and it sets
  // the flag that the loop in ThroughSession waits for. Both session and zureVizu must be set
  // before the first call.
  voresult Poll() override {
    bool processed = false;
    voresult rv = session->ReadAll(zureVizu.get(), &processed);
    if (VO_FAILED(rv)) ended = true;  // the output has ended: the read fails
    return rv;
  }
  // Whatever is observed leads to the same read; the topic and data are not looked at.
  voresult Observe(voISupports*, const char*, const PRUnichar*) override { return Poll(); }
  // The calls the session does not make on its controller while it reads.
  voresult Init(voIDocShell*, kexIVornixShell*, const PRUnichar*, const PRUnichar*) override {
    return VO_OK;
  }
  voresult Finalize() override { return VO_OK; }
  voresult GetCurrentEntryNumber(PRInt32*) override { return VO_ERROR_FAILURE; }
  voresult GetHistory(PRInt32*) override { return VO_ERROR_FAILURE; }
  voresult SetHistory(PRInt32) override { return VO_ERROR_FAILURE; }
  voresult GetPrompt(PRUnichar**) override { return VO_ERROR_FAILURE; }
  voresult SetPrompt(const PRUnichar*) override { return VO_ERROR_FAILURE; }
  voresult GetKeyIgnore(bool*) override { return VO_ERROR_FAILURE; }
  voresult SetKeyIgnore(bool) override { return VO_ERROR_FAILURE; }
  voresult SendTextAux(const voString&) override { return VO_ERROR_FAILURE; }
  voresult SendText(const voString&, const PRUnichar*) override { return VO_ERROR_FAILURE; }
  voresult Paste() override { return VO_ERROR_FAILURE; }
  voresult GetDocument(voIDOMDocument** r) override { return GetDOMDocument(r); }
  voresult GetScreenMode(bool* screen) override { return session->GetScreenMode(screen); }
  voresult MatchesCookie(const PRUnichar*, bool*) override { return VO_ERROR_FAILURE; }
  voresult Resize() override { return VO_ERROR_FAILURE; }
  voresult GetDocShell(voIDocShell** r) override { return VO_HandOut(docShell.get(), r); }
  voresult GetPresShell(voIPresShell** r) override { return docShell->GetPresShell(r); }
  voresult GetDOMDocument(voIDOMDocument** r) override { return docShell->GetDocument(r); }
  // Asks the presentation shell for its selection controller. On failure *r is left as it was, so
  // the caller has to check the result first.
  voresult GetSelectionController(voISelectionController** r) override {
    voCOMPtr<voIPresShell> shell;
    docShell->GetPresShell(shell.OutParam());
    voCOMPtr<voISelectionController> controller = VO_Query<voISelectionController>(shell);
    if (!controller) return VO_ERROR_FAILURE;
    *r = controller.Take();
    return VO_OK;
  }
  voresult ShowCaret() override { return VO_OK; }
  // The same 24 by 80 that ThroughSession gives to session.Init and OpenAux; keep them equal. The
  // other two sizes divide evenly: 640 / 80 = 8 and 384 / 24 = 16.
  voresult ScreenSize(PRInt32* r, PRInt32* c, PRInt32* x, PRInt32* y) override {
    *r = 24;
    *c = 80;
    *x = 640;
    *y = 384;
    return VO_OK;
  }
  voCOMPtr<voIDocShell> docShell;
  voCOMPtr<kexIZureVizuAux> zureVizu;
  // Not owned: points at the session on ThroughSession's stack.
  kexVornixSession* session = nullptr;
  // Set by Poll and not reset, so a terminal serves a single run.
  bool ended = false;
};

// Counts the node itself and everything below it, so an element holding one text node gives 2.
// Siblings are walked in a loop and only children recurse, so many output lines side by side do
// not deepen the stack.
long CountNodes(voIDOMNode* node) {
  long count = 1;
  voCOMPtr<voIDOMNode> child;
  node->GetFirstChild(child.OutParam());
  while (child) {
    count += CountNodes(child.get());
    voCOMPtr<voIDOMNode> next;
    child->GetNextSibling(next.OutParam());
    child = next;
  }
  return count;
}

// The session runs the terminal's default shell; this one is the program.
std::string ProgramAsShell() {
  // A writable array, because mkdtemp replaces the X's in place. An empty string is returned when
  // no folder can be made.
  char dir[] = "/tmp/session-bench-XXXXXX";
  if (!mkdtemp(dir)) return "";
  std::string path = std::string(dir) + "/seq-shell";
  // The unnamed stream is closed at the end of this statement, so the script is complete before it
  // is made executable. Its exec lets seq take the place of the shell process, leaving no shell
  // waiting behind it.
  std::ofstream(path) << "#!/bin/sh\nexec seq 1 " << kCount << "\n";
  chmod(path.c_str(), 0700);
  return path;
}

// Loads the page, connects session and terminal, then runs the main loop until Poll reports the
// end. The outputs nodes and complete are written only if the program was opened, so the caller
// must preset them.
Cost ThroughSession(long* nodes, bool* complete) {
  auto terminal = VO_MakeCounted<BenchTerminal>();
  voCOMPtr<voIDocShell> shell;
  VO_NewDocShell(shell.OutParam());
  voCOMPtr<voIURI> uri;
  VO_NewURI("chrome://vornix/content/vornix.html", uri.OutParam());
  // The page is loaded before its document is asked for, as the session and the search for
  // preface0 below both work on that document.
  shell->LoadURI(uri.get(), nullptr, 0);
  terminal->docShell = shell;
  voCOMPtr<voIDOMDocument> doc;
  shell->GetDocument(doc.OutParam());
  voCOMPtr<voIPresShell> presShell;
  shell->GetPresShell(presShell.OutParam());
  kexVornixSession session;
  session.Init(terminal.get(), presShell.get(), doc.get(), 24, 80);
  // Has to be set before OpenAux, because a readiness call goes straight to Poll, which uses the
  // pointer unchecked.
  terminal->session = &session;
  VO_NewZureVizuAux(terminal->zureVizu.OutParam());

  Cost cost;
  // The clocks start after the page is set up but before the program is started, as in VivarAlone,
  // so both costs include the start of the program and neither includes preparation.
  auto start = Clock::now();
  double cpuStart = CpuSeconds();
  voString cookie;
  if (VO_FAILED(terminal->zureVizu->OpenAux(nullptr, nullptr, nullptr, 0, -1, 24, 80, 0, 0,
                                            doc.get(), terminal.get(), cookie)))
    return cost;
  while (!terminal->ended) g_main_context_iteration(nullptr, TRUE);
  // Taken before the node count and the search for the last line, so that checking the document
  // does not add to the cost.
  cost.wall = SecondsSince(start);
  cost.cpu = CpuSeconds() - cpuStart;

  *nodes = CountNodes(doc.get());
  voCOMPtr<voIDOMElement> last;
  std::string text;
  // The last output line is the program's last number.
  voCOMPtr<voIDOMElement> output;
  doc->GetElementById(u"preface0", output.OutParam());
  voCOMPtr<voIDOMNode> pre;
  // Walks backwards from the last child, since the output may be followed by children without
  // text. The first one found whose first child has a non-empty value supplies the text.
  if (output) output->GetLastChild(pre.OutParam());
  while (pre) {
    voCOMPtr<voIDOMNode> textNode;
    pre->GetFirstChild(textNode.OutParam());
    voString data;
    if (textNode) textNode->GetNodeValue(data);
    if (!data.empty()) {
      // Only the end of this text is compared: one ending in 200000 passes, one ending in 199999
      // does not. The size test comes first because size() - 6 would wrap around on a shorter
      // text.
      text = data.ToUTF8();
      break;
    }
    voCOMPtr<voIDOMNode> previous;
    pre->GetPreviousSibling(previous.OutParam());
    pre = previous;
  }
  *complete = text.size() >= 6 && text.compare(text.size() - 6, 6, kCount) == 0;
  // The session is finalized while its terminal still has the shell and zureVizu. Clearing the two
  // fields afterwards drops the terminal's references, so that the terminal and zureVizu cannot
  // keep each other alive.
  session.Finalize();
  terminal->zureVizu = nullptr;
  terminal->docShell = nullptr;
  return cost;
}

// The baseline: the same program and screen size, with the text read into a buffer and dropped,
// without session or document.
Cost VivarAlone(long* lines) {
  const UNICHAR prompts[] = {'#', '$', '%', '>', '?', 0};
  char* argv[] = {const_cast<char*>("seq"), const_cast<char*>("1"), const_cast<char*>(kCount),
                  nullptr};
  int index = vivar_new();
  Cost cost;
  auto start = Clock::now();
  double cpuStart = CpuSeconds();
  if (vivar_open(index, argv, nullptr, nullptr, prompts, 0, VIVAR_SHELL_UNKNOWN, 24, 80, 0, 0,
                 nullptr, nullptr) != 0)
    return cost;
  static UNICHAR buf[4096];
  static unsigned short style[4096];
  *lines = 0;
  for (;;) {
    int ops, vals, row, col, crow, ccol;
    int n = vivar_read(index, 5000, buf, 4095, style, &ops, &vals, &row, &col, &crow, &ccol);
    // Of the negative results only -3 lets the loop go on; the others end it.
    if (n < 0 && n != -3) break;
    // Reads without the newline bit are not counted, so the total is finished lines, not calls.
    if (ops & VIVAR_OP_NEWLINE) ++*lines;
  }
  cost.wall = SecondsSince(start);
  cost.cpu = CpuSeconds() - cpuStart;
  vivar_delete(index);
  return cost;
}

}  // namespace

int main() {
  std::string shell = ProgramAsShell();
  // Must come before the first ThroughSession, whose terminal starts the shell named here.
  setenv("SHELL", shell.c_str(), 1);
  if (vivar_init(0) != 0 || VO_InitHost() != VO_OK) return 1;
  VO_RegisterChromePackage("vornix", VORNIX_CONTENT_DIR);
  voCOMPtr<voIPref> prefs = VO_GetService<voIPref>(VO_PREF_CONTRACTID);
  prefs->SetBoolPref("security.checkscriptedaccess", true);
  prefs->SetCharPref("security.policy.default.htmldocument.cookie", "sameOrigin");

  // Alternate the two so that both see the same machine load.
  const int kRounds = 5;
  std::vector<double> session, alone, sessionCpu, aloneCpu;
  long nodes = 0, lines = 0;
  bool complete = true;
  for (int round = 0; round < kRounds; ++round) {
    long roundLines = 0;
    Cost a = VivarAlone(&roundLines);
    alone.push_back(a.wall);
    aloneCpu.push_back(a.cpu);
    lines = roundLines;
    bool roundComplete = false;
    Cost s = ThroughSession(&nodes, &roundComplete);
    session.push_back(s.wall);
    sessionCpu.push_back(s.cpu);
    // One incomplete round makes the whole run fail, while nodes and lines keep just the figures
    // of the last round.
    complete = complete && roundComplete;
  }
  // Sorts its own copy, leaving the caller's order alone. With five rounds it picks index 2: 0.9,
  // 0.5, 0.7, 0.6, 0.8 gives 0.7.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  double s = median(session), a = median(alone);
  double sc = median(sessionCpu), ac = median(aloneCpu);
  printf("session bench: seq 1 %s, median of %d rounds\n", kCount, kRounds);
  printf("                        elapsed    processor\n");
  printf("  vivar_read alone      %7.3f s  %7.3f s  (%ld lines)\n", a, ac, lines);
  printf("  through the session   %7.3f s  %7.3f s\n", s, sc);
  // A session median of 0.6 s against 0.5 s prints 1.20. The target is only printed; the exit
  // status depends on complete alone.
  printf("  ratio                 %7.2f    %7.2f    (target at most 1.50)\n", s / a, sc / ac);
  printf("  document nodes at the end: %ld; last line shown: %s\n", nodes,
         complete ? "yes" : "NO");
  // Released first, so that no reference to the service outlives the host.
  prefs = nullptr;
  VO_ShutdownHost();
  // The script goes first because rmdir takes only an empty folder, whose name is the path up to
  // its last slash.
  unlink(shell.c_str());
  rmdir(shell.substr(0, shell.rfind('/')).c_str());
  return complete ? 0 : 1;
}
