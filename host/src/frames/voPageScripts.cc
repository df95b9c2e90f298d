/*
 * Runs a page's script elements in document order, once the document has been installed in its
 * window. Each script's text comes from its src address or its own content and goes to the
 * context's EvaluateString. A script that cannot be read is logged and skipped, and the rest still
 * run.
 */
#include "voPageScripts.h"

#include <fstream>
#include <sstream>

#include "host/voChromeRegistry.h"
#include "tlog/tlog.h"

namespace {

// A missing or empty type counts as JavaScript; a type outside this list leaves the script unrun.
bool IsScriptType(const voString& type) {
  if (type.empty()) return true;
  voString t = type.ToLowerCaseASCII();
  return t.EqualsASCII("text/javascript") || t.EqualsASCII("application/javascript") ||
         t.EqualsASCII("application/x-javascript");
}

// The address of `src` seen from the document at `base`.
std::string Resolve(const std::string& base, const std::string& src) {
  size_t colon = src.find(':');
  size_t slash = src.find('/');
  if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) return src;
  size_t schemeEnd = base.find("://");
  if (!src.empty() && src[0] == '/' && schemeEnd != std::string::npos) {
    size_t root = base.find('/', schemeEnd + 3);
    return (root == std::string::npos ? base : base.substr(0, root)) + src;
  }
  size_t dir = base.rfind('/');
  return (dir == std::string::npos ? std::string() : base.substr(0, dir + 1)) + src;
}

// Reads a script from a package or a file; other addresses are not read.
bool ReadScript(const std::string& address, std::string* text) {
  std::string path;
  if (address.compare(0, 7, "chrome:") == 0) {
    if (VO_FAILED(VO_ResolveChromeURL(address.c_str(), &path))) return false;
  } else if (address.compare(0, 7, "file://") == 0) {
    path = address.substr(7);
  } else if (address.compare(0, 5, "file:") == 0) {
    path = address.substr(5);
  } else {
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream buf;
  buf << in.rdbuf();
  *text = buf.str();
  return !in.bad();
}

}  // namespace

void VO_RunPageScripts(voDOMDocument* doc, voIScriptContext* context) {
  if (!doc || !context) return;
  voCOMPtr<voDOMDocument> holdDoc(doc);
  std::vector<voCOMPtr<voDOMNode>> scripts;
  doc->CollectElements([](const voDOMNode* e) { return e->IsElementNamed("script"); }, scripts);
  for (auto& script : scripts) {
    // An earlier script may have taken this one out of the document, in which case it must not
    // run.
    if (!doc->IsInclusiveAncestorOf(script.get())) continue;
    if (!IsScriptType(script->AttributeOr("type"))) continue;
    std::string url = doc->URL();
    voString code;
    // A src attribute wins over inline text, even when its file cannot be read.
    if (const voString* src = script->FindAttribute(u"src")) {
      url = Resolve(doc->URL(), src->ToUTF8());
      std::string text;
      if (!ReadScript(url, &text)) {
        tlog_message("VO_RunPageScripts: Error - cannot read script %s\n", url.c_str());
        continue;
      }
      code = VO_ConvertUTF8toUTF16(text);
    } else {
      code = script->TextContent();
    }
    voString result;
    bool undefined = true;
    // The null principal makes the context use the document's own. The returned code is not
    // examined, so a failing script does not stop those after it.
    context->EvaluateString(code, nullptr, nullptr, url.c_str(), 1, nullptr, result, &undefined);
  }
}
