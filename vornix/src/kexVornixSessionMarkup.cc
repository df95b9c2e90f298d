// Markup in a command's output: streams that a command announces (trusted
// when they carry the session's cookie), and output whose first line looks
// like markup. Documents go into an inline frame; fragments are inserted
// into the entry after the sanitiser has made them inert; anything that is
// not to be trusted or shown as markup is shown as text.
#include <stdio.h>

#include "host/voIDOMDocument.h"
#include "host/voIDOMRange.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "kexMarkupSanitizer.h"
#include "kexSanitizeLog.h"
#include "kexSessionDocument.h"
#include "kexVornixLog.h"
#include "kexVornixSession.h"
#include "vivar/vivarCodes.h"
#include "vornix/kexIVornixStream.h"
#include "vornix/kexIVornixTerminal.h"
#include "vornix/kexIZureVizu.h"
#include "vornix/kexVornixUtils.h"

using namespace kexSessionDocument;

namespace {

// Documents from a command of this session are based on the component's
// own blank page; anything else gets an address whose host cannot exist
// (".invalid" is reserved for that), so it has none of the page's rights.
const char kTrustedBase[] = "chrome://vornix/content/vrnxblank.html";
const char kUntrustedBase[] = "http://untrusted.vornix.invalid/";

// Backspace (0x08) counts as blank too, so one at the start of a line does not hide the "<" that
// AutoDetectMarkup looks for.
bool IsWhitespace(PRUnichar c) {
  return c == u' ' || c == 0x08 || c == u'\t' || c == u'\r' || c == u'\n';
}

// compare() clips its range to the text, so a text shorter than the prefix simply compares
// unequal. Case counts, so callers lower the text first where it should not.
bool StartsWith(const voString& text, const char16_t* prefix) {
  return text.compare(0, std::char_traits<char16_t>::length(prefix), prefix) == 0;
}

bool IsDocument(int type) {
  return type == kexVornixSession::HTML_DOCUMENT || type == kexVornixSession::XML_DOCUMENT;
}

}  // namespace

// Takes one chunk of a stream. The first chunk settles the kind of markup from its opcodes, later
// chunks are passed on under that kind, and a chunk with VIVAR_OP_NEWLINE ends the stream and goes
// back to line output.
voresult kexVornixSession::ReadStream(kexIZureVizuAux* zureVizu, PRInt32 opcodes,
                                      const voString& text) {
  voresult rv;
  if (mOutputType != STREAM_OUTPUT) {
    mOutputType = STREAM_OUTPUT;
    if (VO_FAILED(rv = zureVizu->SetEchoFlag(false))) return rv;
    mRestoreInputEcho = true;
    bool secure = (opcodes & VIVAR_OP_COOKIE) != 0;
    OutputMarkupType type = !secure                          ? INSECURE_FRAGMENT
                            : (opcodes & VIVAR_OP_JSSTREAM) ? JS_FRAGMENT
                                                            : HTML_FRAGMENT;
    // A document may come without the cookie, because it gets a frame of its own; it is then
    // opened on kUntrustedBase. The script bit wins over the document bit: cookie, JSSTREAM and
    // DOCSTREAM together still give JS_FRAGMENT.
    if ((opcodes & VIVAR_OP_DOCSTREAM) && !(opcodes & VIVAR_OP_JSSTREAM))
      type = (opcodes & VIVAR_OP_XMLSTREAM) ? XML_DOCUMENT : HTML_DOCUMENT;
    if (VO_FAILED(rv = InitStream(secure ? kTrustedBase : kUntrustedBase, type, secure)))
      return rv;
  }
  // With newline false and streamOutput true, the chunk is taken as it is, without a line feed
  // added and without waiting for a complete line.
  if (VO_FAILED(rv = ProcessOutput(text, voString(), false, true))) return rv;
  if (!(opcodes & VIVAR_OP_NEWLINE)) return VO_OK;

  // The stream has ended.
  mEntryHasOutput = true;
  if (opcodes & VIVAR_OP_STREAMERROR) {
    // An interrupted document still has its frame: what arrived is shown
    // there, and the stream is not left open.
    if (IsDocument(mOutputMarkupType) && VO_FAILED(rv = CloseStream())) return rv;
    // Set after CloseStream and before BreakOutput: the break then shows the error text instead of
    // inserting the part that arrived, and does not close the stream a second time.
    mOutputMarkupType = INCOMPLETE_FRAGMENT;
  }
  rv = BreakOutput(true);
  mOutputType = LINE_OUTPUT;
  return rv;
}

// Tries one line and opens the matching kind through InitStream. secure decides just between
// HTML_FRAGMENT, which is inserted, and TEXT_FRAGMENT, which is shown as text; a document found
// here is opened on kUntrustedBase either way.
voresult kexVornixSession::AutoDetectMarkup(const voString& text, bool firstOutputLine,
                                            bool secure) {
  // mAutoDetect 0 turns detection off, 1 limits it to the first output line, and other values let
  // later lines be tried too. While markup is under way nothing is tried, or a "<" inside it would
  // start a new stream.
  if (mAutoDetect == 0 || (mAutoDetect == 1 && !firstOutputLine) ||
      mOutputMarkupType != PLAIN_TEXT)
    return VO_OK;
  size_t start = 0;
  while (start < text.size() && IsWhitespace(text[start])) ++start;
  int type = PLAIN_TEXT;
  if (start < text.size() && text[start] == u'<') {
    // Runs of blanks shrink to one space and one space is put at the end, so the prefixes that end
    // in a space also match across a tab or at the end of the line: a bare "<?xml" becomes "<?xml
    // ".
    voString collapsed;
    for (size_t i = start; i < text.size(); ++i) {
      if (!IsWhitespace(text[i])) {
        collapsed += text[i];
      } else if (collapsed.empty() || collapsed.back() != u' ') {
        collapsed += u' ';
      }
    }
    while (!collapsed.empty() && collapsed.back() == u' ') collapsed.pop_back();
    collapsed += u' ';
    voString lower = collapsed.ToLowerCaseASCII();
    if (StartsWith(lower, u"<!doctype html") || StartsWith(lower, u"<base ") ||
        StartsWith(lower, u"<html>"))
      type = HTML_DOCUMENT;
    else if (StartsWith(collapsed, u"<?xml "))
      type = XML_DOCUMENT;
    else
      type = secure ? HTML_FRAGMENT : TEXT_FRAGMENT;
  } else if (firstOutputLine) {
    // A header line can announce a document too. Blanks are dropped for the second test, so
    // "Content-Type : Text/HTML" becomes "content-type:text/html" and matches.
    voString lower = voString(text.substr(start)).ToLowerCaseASCII();
    voString packed;
    for (PRUnichar c : lower)
      if (!IsWhitespace(c)) packed += c;
    if (StartsWith(lower, u"content-type") && StartsWith(packed, u"content-type:text/html"))
      type = HTML_DOCUMENT;
  }
  VRNX_TRACE(":kexVornixSession::AutoDetectMarkup:", 10, ("mOutputMarkupType=%d\n", type));
  if (type == PLAIN_TEXT) return VO_OK;
  return InitStream(kUntrustedBase, static_cast<OutputMarkupType>(type), false);
}

voresult kexVornixSession::InitStream(const char* baseAddress, OutputMarkupType type,
                                      bool secure) {
  // Must run while mOutputMarkupType still has its old value: BreakOutput finishes whatever that
  // type says and resets it, so setting the new type first would end the new markup at once.
  voresult rv = BreakOutput(false);
  if (VO_FAILED(rv)) return rv;
  if (!IsDocument(type)) {
    mFragmentBuffer.clear();
    mOutputMarkupType = type;
    return VO_OK;
  }
  voString frameName;
  // The frame has to exist before the stream opens, because Open is given its name; an empty name
  // therefore counts as a failure.
  if (VO_FAILED(NewIFrame(mOutputBlockNode.get(), mCurrentEntryNumber, secure ? 0 : 2,
                          u"about:blank", u"100%", u"10", frameName)) ||
      frameName.empty())
    return VO_ERROR_FAILURE;
  voCOMPtr<kexIVornixStream> stream;
  if (VO_FAILED(rv = VO_NewVornixStream(stream.OutParam()))) return rv;
  voCOMPtr<voIDocShell> docShell;
  voCOMPtr<voIDOMWindowInternal> window;
  if (VO_FAILED(mTerminal->GetDocShell(docShell.OutParam())) || !docShell ||
      VO_FAILED(kexVornixUtils::ConvertDocShellToDOMWindow(docShell.get(), window.OutParam()))) {
    fprintf(stderr, "kexVornixSession::InitStream: Failed to convert webshell\n");
    return VO_ERROR_FAILURE;
  }
  rv = stream->Open(window.get(), frameName.ToUTF8().c_str(), baseAddress,
                    type == HTML_DOCUMENT ? "text/html" : "text/xml", kMaxFrameHeight);
  if (VO_FAILED(rv)) {
    fprintf(stderr, "kexVornixSession::InitStream: Failed to open stream\n");
    return rv;
  }
  // Stored once everything has succeeded, so a failure above does not leave the session in
  // document mode without a stream.
  mStream = stream;
  mOutputMarkupType = type;
  return VO_OK;
}

voresult kexVornixSession::ProcessMarkupOutput(const voString& text, bool newline,
                                               bool streamOutput) {
  // In these three states the user gets an error text instead of the data, so whatever still
  // arrives is dropped until BreakMarkupOutput shows it.
  switch (mOutputMarkupType) {
    case INSECURE_FRAGMENT:
    case OVERFLOW_FRAGMENT:
    case INCOMPLETE_FRAGMENT:
      return VO_OK;
    default:
      break;
  }
  // An unfinished line outside a stream is passed again when it has grown; adding it here would
  // put its beginning into the markup twice.
  if (!newline && !streamOutput) return VO_OK;
  if (IsDocument(mOutputMarkupType)) {
    voString chunk = text;
    if (newline) chunk += u'\n';
    voresult rv = mStream ? mStream->Write(chunk.get()) : VO_ERROR_FAILURE;
    if (VO_FAILED(rv)) fprintf(stderr, "kexVornixSession::ProcessOutput: Failed to write to stream\n");
    return rv;
  }
  // Counted before anything is added: with 900 characters held and 200 coming, 1100 is compared
  // with the limit. The line feed added for newline is not counted.
  size_t total = text.size() + mFragmentBuffer.size();
  if (total > kMaxFragmentLength) {
    if (mOutputMarkupType == TEXT_FRAGMENT) {
      // Output that only looked like markup is shown as the text it is,
      // and goes on as plain output: none of it is lost.
      voresult rv = ShowFragmentAsText();
      if (VO_FAILED(rv)) return rv;
      mOutputMarkupType = PLAIN_TEXT;
      return AppendOutput(text, voString(), newline);
    }
    // The message replaces the data gathered so far. Its number is the size at which the limit was
    // passed, not that of the whole stream, since later chunks are dropped.
    mOutputMarkupType = OVERFLOW_FRAGMENT;
    mFragmentBuffer = u"Vornix: *Error* Stream data overflow (";
    mFragmentBuffer.AppendInt(static_cast<long>(total));
    mFragmentBuffer += u" chars)";
    return VO_OK;
  }
  mFragmentBuffer += text;
  if (newline) mFragmentBuffer += u'\n';
  return VO_OK;
}

voresult kexVornixSession::BreakMarkupOutput() {
  voresult rv = VO_OK;
  switch (mOutputMarkupType) {
    case INSECURE_FRAGMENT:
      mFragmentBuffer = u"Vornix: *Error* Insecure stream data; is VIVAR_COOKIE set?";
      return ShowFragmentAsText();
    case INCOMPLETE_FRAGMENT:
      mFragmentBuffer = u"Vornix: *Error* Incomplete stream data";
      return ShowFragmentAsText();
    case TEXT_FRAGMENT:
    case OVERFLOW_FRAGMENT:
      return ShowFragmentAsText();
    case JS_FRAGMENT: {
      voString result;
      // The gathered text runs as one script, and its result is treated as markup: it passes
      // through InsertFragment and the sanitiser like an HTML fragment.
      if (VO_FAILED(kexVornixUtils::ExecuteScript(mDocument.get(), mFragmentBuffer, result)))
        result = u"Error in JavaScript execution\n";
      mFragmentBuffer.clear();
      if (result.empty()) return VO_OK;
      return InsertFragment(result, mOutputBlockNode.get(), mCurrentEntryNumber, nullptr);
    }
    case HTML_FRAGMENT: {
      voString markup;
      markup.swap(mFragmentBuffer);
      return InsertFragment(markup, mOutputBlockNode.get(), mCurrentEntryNumber, nullptr);
    }
    case HTML_DOCUMENT:
    case XML_DOCUMENT:
      return CloseStream();
    default:
      return rv;
  }
}

// Shows the buffer as the data of a text node, so tags in it stay visible characters, and leaves
// the buffer empty. LimitOutputLines does not count the class "stream" as lines, so trimming
// removes such a span whole.
voresult kexVornixSession::ShowFragmentAsText() {
  voString shown;
  shown.swap(mFragmentBuffer);
  // The last line's end is the block's end.
  if (!shown.empty() && shown.back() == u'\n') shown.pop_back();
  voCOMPtr<voIDOMElement> span;
  voCOMPtr<voIDOMText> textNode;
  if (VO_FAILED(NewElementWithText(mDocument.get(), "span", "stream", -1, mOutputBlockNode.get(),
                                   nullptr, span.OutParam(), textNode.OutParam())) ||
      VO_FAILED(textNode->SetData(shown)))
    return VO_ERROR_FAILURE;
  return VO_OK;
}

voresult kexVornixSession::CloseStream() {
  // The member is cleared before Close(), so a failed close is not tried again at the next break.
  // Having no stream counts as success.
  voCOMPtr<kexIVornixStream> stream = mStream;
  mStream = nullptr;
  voresult rv = stream ? stream->Close() : VO_OK;
  if (VO_FAILED(rv)) fprintf(stderr, "kexVornixSession::BreakOutput: Failed to close stream\n");
  return rv;
}

voresult kexVornixSession::InsertFragment(const voString& markup, voIDOMNode* parent,
                                          int entryNumber, voIDOMNode* before) {
  VRNX_TRACE(":kexVornixSession::InsertFragment:", 20, ("Creating Fragment\n"));
  if (!parent || !mDocument) return VO_ERROR_FAILURE;
  // The markup is parsed in the context of the place it goes to, by the
  // host's HTML parser; the caret stays where it is.
  voCOMPtr<voIDOMRange> range;
  voCOMPtr<voIDOMDocumentFragment> fragment;
  if (VO_FAILED(mDocument->CreateRange(range.OutParam())) || !range ||
      VO_FAILED(range->SelectNodeContents(parent)) || VO_FAILED(range->Collapse(true)) ||
      VO_FAILED(range->CreateContextualFragment(markup, fragment.OutParam())) || !fragment)
    return VO_ERROR_FAILURE;
  kexSanitizeLog log("kexVornixSession::DeepSanitizeFragment", "kexVornixSession::SanitizeAttribute",
                     "inserted HTML fragment");
  // Sanitising comes between parsing and insertion: the fragment is still outside the page here,
  // and a failure returns before any of it is attached.
  voresult rv = kexMarkupSanitizer::SanitizeChildren(fragment.get(),
                                                      kexMarkupSanitizer::Mode::Fragment,
                                                      entryNumber, &log);
  if (VO_FAILED(rv)) return rv;
  VRNX_TRACE(":kexVornixSession::InsertFragment:", 20, ("Inserting child nodes\n"));
  return parent->InsertBefore(fragment.get(), before, nullptr);
}

// Appends a new frame to parent. A negative number gives a frame without a name, and frameName
// then comes back empty; empty strings leave their attributes unset.
voresult kexVornixSession::NewIFrame(voIDOMNode* parent, int number, int frameBorder,
                                     const voString& src, const voString& width,
                                     const voString& height, voString& frameName) {
  frameName.clear();
  voCOMPtr<voIDOMElement> iframe;
  if (!parent || VO_FAILED(mDocument->CreateElement(u"iframe", iframe.OutParam())) || !iframe)
    return VO_ERROR_FAILURE;
  if (number >= 0) {
    frameName = u"iframe";
    frameName.AppendInt(number);
    // A second document in the same entry gets a frame of its own instead
    // of being written into the first one's.
    voCOMPtr<voIDOMHTMLDocument> htmlDoc = VO_Query<voIDOMHTMLDocument>(mDocument);
    voString base = frameName;
    // Entry 7 gets "iframe7", then "iframe7.2", then "iframe7.3": the first pass tests the plain
    // name, each later one the next suffix. A failed lookup counts as a free name and ends the
    // loop.
    for (int k = 2; htmlDoc; ++k) {
      voCOMPtr<voIDOMNodeList> named;
      uint32_t count = 0;
      if (VO_FAILED(htmlDoc->GetElementsByName(frameName, named.OutParam())) || !named ||
          VO_FAILED(named->GetLength(&count)) || count == 0)
        break;
      frameName = base + u".";
      frameName.AppendInt(k);
    }
    if (VO_FAILED(iframe->SetAttribute(u"name", frameName))) return VO_ERROR_FAILURE;
  }
  voString border;
  border.AppendInt(frameBorder);
  // AppendChild stands last in the chain, so if an attribute cannot be set the frame does not
  // enter the page.
  if (VO_FAILED(iframe->SetAttribute(u"frameborder", border)) ||
      (!src.empty() && VO_FAILED(iframe->SetAttribute(u"src", src))) ||
      (!width.empty() && VO_FAILED(iframe->SetAttribute(u"width", width))) ||
      (!height.empty() && VO_FAILED(iframe->SetAttribute(u"height", height))) ||
      VO_FAILED(parent->AppendChild(iframe.get(), nullptr)))
    return VO_ERROR_FAILURE;
  return VO_OK;
}
