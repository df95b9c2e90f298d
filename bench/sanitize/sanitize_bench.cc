// Sanitising a megabyte of mixed benign and hostile markup: the host's HTML
// parser builds the tree and the component's sanitiser cleans it, against
// DOMPurify doing the same (parse, sanitise, a fragment as the result) on
// the same input in headless Chromium, in the same run. Prints both times
// in milliseconds (best of several runs) and their ratio.
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "host/voDOMDocumentFactory.h"
#include "host/voHost.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMRange.h"
#include "kexMarkupSanitizer.h"

namespace {

constexpr size_t kInputBytes = 1 << 20;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// What a command's report looks like, and what an attacker would slip into
// one; about two parts benign to one part hostile.
std::string MixedMarkup() {
  std::string markup;
  for (int i = 0; markup.size() < kInputBytes; ++i) {
    std::string n = std::to_string(i);
    markup +=
        "<h2>Report " + n + "</h2><table border=\"1\"><tr><th>file</th><th>size</th></tr><tr><td>"
        "<a href=\"https://example.org/f" + n + "\">f" + n + ".txt</a></td>"
        "<td style=\"color: green\">" + n + "</td></tr></table>"
        "<ul><li><b>bold</b> and <i>italic</i></li><li><span class=\"note\">note</span> "
        "<img src=\"chrome://vornix/content/wheel.gif\" alt=\"w\"></li></ul>"
        "<p onclick=\"return HandleEvent(event, 'click','ls',-#,'/tmp');\">text &amp; more</p>\n";
    markup +=
        "<img src=x onerror=alert(" + n + ")><script>alert(1)</script>"
        "<a href=\"javascript:alert(1)\">x</a><svg onload=alert(1)><circle r=\"1\"/></svg>"
        "<div onclick=\"alert(1)\">d</div><iframe src=\"javascript:alert(1)\"></iframe>"
        "<!-- comment --><form action=\"javascript:x\"><input formaction=\"javascript:x\"></form>"
        "<math><mi xlink:href=\"javascript:x\">m</mi></math>"
        "<p style=\"background:url(javascript:x)\">s</p>\n";
  }
  return markup;
}

std::string JSStringLiteral(const std::string& text) {
  std::string literal = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') literal += '\\';
    if (c == '\n') {
      literal += "\\n";
      continue;
    }
    literal += c;
  }
  return literal + "\"";
}

// Best parse-and-sanitise time and best sanitise-only time, and the
// number of top-level nodes left.
bool HostTimes(const std::string& markup, double* total, double* sanitizeOnly, uint32_t* kept) {
  voCOMPtr<voIDOMHTMLDocument> doc;
  if (VO_FAILED(VO_NewHTMLDocument("about:blank", doc.OutParam()))) return false;
  voCOMPtr<voIDOMElement> body;
  doc->GetBody(body.OutParam());
  voCOMPtr<voIDOMRange> range;
  if (!body || VO_FAILED(doc->CreateRange(range.OutParam())) ||
      VO_FAILED(range->SelectNodeContents(body.get())))
    return false;
  voString text = voString::FromUTF8(markup);
  *total = *sanitizeOnly = 1e300;
  for (int run = 0; run <= kRuns; ++run) {  // run 0 warms up
    auto t0 = Clock::now();
    voCOMPtr<voIDOMDocumentFragment> fragment;
    if (VO_FAILED(range->CreateContextualFragment(text, fragment.OutParam()))) return false;
    auto t1 = Clock::now();
    if (VO_FAILED(kexMarkupSanitizer::SanitizeChildren(
            fragment.get(), kexMarkupSanitizer::Mode::Fragment, 1, nullptr)))
      return false;
    auto t2 = Clock::now();
    if (run == 0) continue;
    *total = std::min(*total, Ms(t2 - t0));
    *sanitizeOnly = std::min(*sanitizeOnly, Ms(t2 - t1));
    voCOMPtr<voIDOMNodeList> children;
    fragment->GetChildNodes(children.OutParam());
    children->GetLength(kept);
  }
  return true;
}

// DOMPurify's best time, or a negative number when the peer is missing.
double PeerTime(const std::string& markup, std::string* detail) {
  const std::string work = SANITIZE_BENCH_WORK;
  mkdir(work.c_str(), 0755);
  std::ofstream(work + "/input.js") << "var RUNS = \"" << kRuns << "\";\nvar INPUT = "
                                    << JSStringLiteral(markup) << ";\n";
  std::string command = std::string("sh '") + SANITIZE_BENCH_DIR + "/run-peer.sh' '" + work + "'";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char line[256] = "";
  bool got = fgets(line, sizeof line, p) != nullptr;
  pclose(p);
  double ms = -1;
  char rest[200] = "";
  if (!got || sscanf(line, "%lf %199[^\n]", &ms, rest) < 1) return -1;
  *detail = rest;
  return ms;
}

}  // namespace

int main() {
  if (VO_FAILED(VO_InitHost())) {
    fprintf(stderr, "cannot start the host\n");
    return 1;
  }
  std::string markup = MixedMarkup();
  double total = 0, sanitizeOnly = 0;
  uint32_t kept = 0;
  if (!HostTimes(markup, &total, &sanitizeOnly, &kept)) {
    fprintf(stderr, "cannot parse or sanitise the input\n");
    return 1;
  }
  printf("input: %zu bytes of mixed markup, best of %d runs\n", markup.size(), kRuns);
  printf("host parser + sanitiser:  %.1f ms (sanitising alone %.1f ms; %u top-level nodes kept)\n",
         total, sanitizeOnly, kept);
  std::string detail;
  double peer = PeerTime(markup, &detail);
  if (peer > 0) {
    printf("DOMPurify, headless Chromium: %.1f ms (%s top-level nodes kept)\n", peer,
           detail.c_str());
    printf("host/DOMPurify = %.2f\n", total / peer);
  } else {
    printf("DOMPurify in headless Chromium: skipped, the peer is not available "
           "(see the messages above)\n");
  }
  VO_ShutdownHost();
  return 0;
}
