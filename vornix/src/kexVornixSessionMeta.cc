// Meta commands: input lines meant for the terminal rather than the shell
// ("name:arguments"), the clickable directory listing, and the tree walk
// over the page that the tree command drives from the keyboard.
#include <stdio.h>

#include "host/voIDOMCharacterData.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMNodeList.h"
#include "kexScriptLiteral.h"
#include "kexSessionDocument.h"
#include "kexVornixLog.h"
#include "kexVornixSession.h"
#include "vivar/vivarCodes.h"
#include "vornix/kexIVornixTerminal.h"
#include "vornix/kexIZureVizu.h"
#include "vornix/kexVornixUtils.h"

using namespace kexSessionDocument;

namespace {

// Indexed by the meta command type. ReadMeta compares names from 1 up to LS_META_COMMAND, so a new
// name has to keep this table in step with the type values.
const char* const kMetaCommandNames[] = {"", "default", "http", "js", "tree", "ls"};
// Indexed by the kind that AppendListedName works out. The name serves both as the span's class
// and as an argument of its event handlers.
const char* const kFileTypeNames[] = {"plainfile", "directory", "executable"};
const char* const kTreeActionNames[] = {"", "^", "v", "<", ">", "A", "H"};
// The DOM numbers node types from 1, so type 1 is entry 0 here; TraverseDOMTree checks for 1 to 12
// before it looks one up.
const char* const kNodeTypeNames[] = {"ELEMENT",
                                      "ATTRIBUTE",
                                      "TEXT",
                                      "CDATA_SECTION",
                                      "ENTITY_REFERENCE",
                                      "ENTITY_NODE",
                                      "PROCESSING_INSTRUCTION",
                                      "COMMENT",
                                      "DOCUMENT",
                                      "DOCUMENT_TYPE",
                                      "DOCUMENT_FRAGMENT",
                                      "NOTATION_NODE"};
const char* const kPrintAttributeNames[] = {"class", "id"};

bool IsWhitespace(char16_t c) {
  return c == u' ' || c == 0x08 || c == u'\t' || c == u'\r' || c == u'\n';
}

voString TrimLeft(const voString& text) {
  size_t start = 0;
  while (start < text.size() && IsWhitespace(text[start])) ++start;
  return voString(text.substr(start));
}

// The listing's directory as one shell word; a leading "~" still means the
// home directory.
voString DirectoryWord(const voString& args) {
  // $HOME stands in double quotes, where the shell still expands it, and the rest is quoted as
  // data. "~/my docs" gives "$HOME" followed directly by the quoted "/my docs", which the shell
  // joins into one word.
  if (args == u"~") return u"\"$HOME\"";
  if (args.compare(0, 2, u"~/") == 0) return u"\"$HOME\"" + kexShellQuote(voString(args.substr(1)));
  return kexShellQuote(args);
}

}  // namespace

// Handles an input line, finished or still being typed: each call redraws the input, but the
// command runs only when newline is set. The first colon splits the line, so "ls: /tmp" gives the
// name "ls" and the argument "/tmp".
voresult kexVornixSession::ReadMeta(kexIZureVizuAux* zureVizu, const voString& text,
                                    const voString& style, bool newline,
                                    const voString& promptText, size_t promptLength) {
  voString command = TrimLeft(text);
  size_t delimiter = command.find(u':');
  VRNX_TRACE(":kexVornixSession::ReadAll:", 10, ("delimOffset=%d\n", (int)delimiter));
  int type = NO_META_COMMAND;
  // A line that begins with the colon means the default command. Names must match exactly,
  // including case; an unknown one leaves NO_META_COMMAND, for which RunMetaCommand does nothing.
  if (delimiter == 0) {
    type = DEFAULT_META_COMMAND;
  } else if (delimiter != voString::npos) {
    voString name(command.substr(0, delimiter));
    for (int i = 1; i <= LS_META_COMMAND; ++i)
      if (name == voString::FromASCII(kMetaCommandNames[i])) {
        type = i;
        break;
      }
  }
  voString args = delimiter == voString::npos ? voString() : TrimLeft(voString(command.substr(delimiter + 1)));

  voresult rv;
  // Output in the entry means that this input belongs to a new one. The old output is closed and a
  // listing's state ended first, while the old entry is still the current one.
  if (mEntryHasOutput) {
    if (VO_FAILED(rv = BreakOutput(false))) return rv;
    if (VO_FAILED(rv = EndMetaCommand(zureVizu))) return rv;
    if (VO_FAILED(rv = NewEntry(promptText))) return rv;
  }
  PRInt32 column = 0;
  zureVizu->GetCursorColumn(&column);
  // The terminal's column includes the prompt: with a prompt of 2 characters and the cursor in
  // column 7, the input's cursor is at 5. A cursor still inside the prompt counts as 0.
  int cursorColumn = column - static_cast<int>(promptLength);
  if (VO_FAILED(rv = DisplayInput(text, style, cursorColumn < 0 ? 0 : cursorColumn))) return rv;
  if (!newline) return VO_OK;

  if (mPastedLines > 0) {
    // A paste is text for the shell: a line in it that looks like a meta
    // command would otherwise run script in the page unasked.
    tlog_warning("kexVornixSession::ReadAll: Warning - meta command in pasted text not run\n");
    type = NO_META_COMMAND;
  }
  // Stored before the command runs because it outlasts this call: Preprocess reads it to send keys
  // to the tree walk, and ProcessOutput to recognise listing lines.
  mMetaCommandType = type;
  VRNX_TRACE(":kexVornixSession::ReadAll:", 10, ("mMetaCommandType=%d\n", type));
  return RunMetaCommand(zureVizu, type, args);
}

voresult kexVornixSession::RunMetaCommand(kexIZureVizuAux* zureVizu, int type,
                                          const voString& args) {
  if (!mDocument) return VO_ERROR_FAILURE;
  voString result;
  switch (type) {
    case DEFAULT_META_COMMAND: {
      // The argument enters the script as a literal: nothing in it can end
      // the string and become code.
      voString script = u"MetaDefault(" + kexScriptStringLiteral(args, u'"') + u");";
      if (VO_FAILED(kexVornixUtils::ExecuteScript(mDocument.get(), script, result)))
        result = u"Error in displaying URL\n";
      printf("kexVornixSession::ReadAll, DEFAULT_META output=%s\n", result.ToUTF8().c_str());
      return ShowMetaOutput(result);
    }
    case HTTP_META_COMMAND: {
      voString frameName;
      // ReadMeta cut the line at the colon, so the scheme is put back here. If the frame cannot be
      // made, that is logged and the command still counts as done.
      if (VO_FAILED(NewIFrame(mOutputBlockNode.get(), mCurrentEntryNumber, 2, u"http:" + args,
                              u"100%", u"100%", frameName)))
        tlog_warning("kexVornixSession::ReadAll: Warning - Error in displaying URL\n");
      return VO_OK;
    }
    case JS_META_COMMAND:
      // Unlike in the default command, the argument is itself the script and so goes in unquoted.
      if (VO_FAILED(kexVornixUtils::ExecuteScript(mDocument.get(), args, result)))
        result = u"Error in executing JavaScript command\n";
      printf("kexVornixSession::ReadAll, JS output=%s\n", result.ToUTF8().c_str());
      return ShowMetaOutput(result);
    case TREE_META_COMMAND:
      tlog_warning("\nTraverseDOMTree: use arrow keys; A for attributes; H for HTML; Q to quit\n");
      return VO_OK;
    case LS_META_COMMAND: {
      if (VO_FAILED(zureVizu->SetEchoFlag(false))) return VO_ERROR_FAILURE;
      mRestoreInputEcho = true;
      // One name per line, so that names with spaces stay whole; the
      // directory is quoted, so that it is one argument whatever it holds.
      voString line;
      // cd runs in the user's shell and not in a subshell, so the shell stays in the listed
      // directory afterwards. The && keeps ls from listing the old directory when cd fails.
      if (!args.IsEmpty()) line = u"cd -- " + DirectoryWord(args) + u" && ";
      line += u"ls -1dLF --quoting-style=literal -- \"$PWD\"/*\n";
      mSkipLSEcho = true;
      return mTerminal->SendTextAux(line);
    }
    default:
      return VO_OK;
  }
}

voresult kexVornixSession::ShowMetaOutput(const voString& output) {
  // BreakOutput does nothing while this flag is false, so it has to be set before the calls below,
  // which rely on that function to finish the output.
  mEntryHasOutput = true;
  VRNX_TRACE(":kexVornixSession::ReadAll:", 10, ("metaCommandOutput\n"));
  voString result = output == u"false" ? voString() : output;
  voresult rv;
  // Markup from the page's own scripts is trusted (and still sanitised).
  if (VO_FAILED(rv = AutoDetectMarkup(result, true, true))) return rv;
  if (VO_FAILED(rv = ProcessOutput(result, voString(), true, mOutputMarkupType != PLAIN_TEXT)))
    return rv;
  return BreakOutput(false);
}

// Ends a listing only; the tree walk ends in Preprocess on a quit key. Without a zureVizu the
// restore flag stays set, so the pending change of echo is not forgotten.
voresult kexVornixSession::EndMetaCommand(kexIZureVizuAux* zureVizu) {
  if (mMetaCommandType != LS_META_COMMAND) return VO_OK;
  mMetaCommandType = NO_META_COMMAND;
  mSkipLSEcho = false;
  if (mRestoreInputEcho && zureVizu) {
    mRestoreInputEcho = false;
    return zureVizu->SetEchoFlag(true);
  }
  return VO_OK;
}

voresult kexVornixSession::AppendLineLS(const voString& text, const voString& style) {
  for (PRUnichar s : style)
    if (s != VIVAR_STYLE_STDOUT) return AppendOutput(text, style, true);
  // The listing names whole paths; any other line (an error, or the part
  // of the listing command's echo that wrapped) is ordinary output.
  size_t first = text.find_first_not_of(u" \t");
  if (first == voString::npos || text[first] != u'/') return AppendOutput(text, style, true);
  voresult rv;
  // Names go into a standard output PRE. If none is open, an empty unfinished line makes
  // AppendOutput create one, with an empty text node to insert before.
  if (mOutputDisplayType != PRE_STDOUT_NODE &&
      VO_FAILED(rv = AppendOutput(voString(), voString(), false)))
    return VO_ERROR_FAILURE;
  if (!mOutputDisplayNode || !mOutputTextNode) return VO_ERROR_FAILURE;
  // New nodes go in front of the block's own text node, which stays the last child. FlushOutput
  // may remove that node when it is empty, but keeps the PRE because of the children added here.
  voIDOMNode* before = mOutputTextNode.get();

  voCOMPtr<voIDOMText> space;
  size_t start = 0;
  while (start < text.size() && (text[start] == u' ' || text[start] == u'\t')) ++start;
  size_t end = text.size();
  while (end > start && (text[end - 1] == u'\r' || text[end - 1] == u'\n')) --end;
  if (start > 0) {
    if (VO_FAILED(mDocument->CreateTextNode(voString(text.substr(0, start)), space.OutParam())) ||
        VO_FAILED(mOutputDisplayNode->InsertBefore(space.get(), before, nullptr)))
      return VO_ERROR_FAILURE;
  }
  if (end > start && VO_FAILED(AppendListedName(voString(text.substr(start, end - start)), before)))
    return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMText> lineEnd;
  if (VO_FAILED(mDocument->CreateTextNode(u"\n", lineEnd.OutParam())) ||
      VO_FAILED(mOutputDisplayNode->InsertBefore(lineEnd.get(), before, nullptr)))
    return VO_ERROR_FAILURE;
  // Part of this line may have been held as the growing one; left there, the next flush would show
  // it again after the finished name.
  mPreTextIncomplete.clear();
  return VO_OK;
}

voresult kexVornixSession::AppendListedName(const voString& entry, voIDOMNode* before) {
  // entry must not be empty, which the caller checks. The marker is cut from the path but stays in
  // the visible name: "/usr/lib/" gives the path "/usr/lib" and the name "lib/", and "/bin/sh*"
  // gives "/bin/sh" and "sh*".
  PRUnichar marker = entry.back();
  int kind = marker == u'*' ? 2 : marker == u'/' ? 1 : 0;
  voString path = kind ? voString(entry.substr(0, entry.size() - 1)) : entry;
  size_t slash = path.rfind(u'/');
  voString name = slash == voString::npos ? path : voString(path.substr(slash + 1));
  if (kind) name += marker;

  // The name is data: it becomes the text of a span made with DOM calls,
  // and enters the click handler only as an escaped literal.
  voCOMPtr<voIDOMElement> span;
  voCOMPtr<voIDOMText> label;
  if (VO_FAILED(NewElementWithText(mDocument.get(), "span", kFileTypeNames[kind], -1,
                                   mOutputDisplayNode.get(), before, span.OutParam(),
                                   label.OutParam())) ||
      VO_FAILED(label->SetData(name)))
    return VO_ERROR_FAILURE;
  span->RemoveAttribute(u"name");
  for (const char* const* event = kEventNames; *event; ++event) {
    // This part ends in a minus sign, so entry 12 reaches the script as -12. The literal made from
    // the path brings its own quotes.
    voString handler = u"return HandleEvent(event, '" + voString::FromASCII(*event) + u"','" +
                       voString::FromASCII(kFileTypeNames[kind]) + u"',-";
    handler.AppendInt(mCurrentEntryNumber);
    handler += u"," + kexScriptStringLiteral(path, u'\'') + u");";
    voString attribute = u"on" + voString::FromASCII(*event);
    if (VO_FAILED(span->SetAttribute(attribute, handler))) return VO_ERROR_FAILURE;
  }
  return VO_OK;
}

// Outside the tree walk nothing is consumed, and checkSize is set for text with a line end or 0x0f
// while there is no screen node. During the walk single characters are consumed, and longer text
// passes through.
voresult kexVornixSession::Preprocess(const voString& text, bool* consumed, bool* checkSize) {
  if (!consumed || !checkSize) return VO_ERROR_NULL_POINTER;
  *consumed = false;
  *checkSize = false;
  if (mMetaCommandType != TREE_META_COMMAND) {
    if (!mScreenNode && text.find_first_of(u"\r\n\x0f") != voString::npos) {
      VRNX_TRACE(":kexVornixSession::Preprocess:", 20, ("checkSize\n"));
      *checkSize = true;
    }
    return VO_OK;
  }
  if (text.size() != 1) return VO_OK;
  *consumed = true;
  PRUnichar c = text[0];
  VRNX_TRACE(":kexVornixSession::Preprocess:", 20, ("char=0x%x\n", (unsigned)c));
  int action = 0;
  switch (c) {
    case 0x10: action = MOVE_UP; break;
    case 0x0E: action = MOVE_DOWN; break;
    case 0x02: action = MOVE_LEFT; break;
    case 0x06: action = MOVE_RIGHT; break;
    case u'A':
    case u'a': action = PRINT_ATTS; break;
    case u'H':
    case u'h': action = PRINT_HTML; break;
    case 0x03:
    case u'Q':
    case u'q':
      // The position goes back to the session node, so the next walk starts there and not where
      // this one stopped.
      mTreeNode = mSessionNode;
      mMetaCommandType = NO_META_COMMAND;
      return VO_OK;
    default:
      return VO_OK;
  }
  return TraverseDOMTree(stderr, mBodyNode.get(), mTreeNode, action);
}

// Counts the line breaks plus one, since the last line may have none: "a\nb" adds 2. CR and LF
// count separately, so "a\r\nb" adds 3. The sum builds up over several pastes, and ReadMeta runs
// no meta command while it is above zero.
void kexVornixSession::NotePaste(const voString& text) {
  int lines = 1;
  for (PRUnichar c : text)
    if (c == u'\n' || c == u'\r') ++lines;
  mPastedLines += lines;
}

// Moves by one step or prints the current node. node is both input and result: it changes when a
// move succeeds and stays as it was at an edge.
voresult kexVornixSession::TraverseDOMTree(FILE* file, voIDOMNode* root,
                                           voCOMPtr<voIDOMNode>& node, int action) {
  if (!node) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voIDOMNode> moved;
  // At the root the moves up, left and right are refused, which keeps the walk inside root's
  // subtree; down is still possible.
  bool atRoot = node.get() == root;
  switch (action) {
    case MOVE_UP:
      if (atRoot) {
        fprintf(file, "TraverseDOMTree: already at the root node \n");
        return VO_OK;
      }
      node->GetParentNode(moved.OutParam());
      break;
    case MOVE_DOWN:
      node->GetFirstChild(moved.OutParam());
      if (!moved) {
        fprintf(file, "TraverseDOMTree: already at a leaf node\n");
        return VO_OK;
      }
      break;
    case MOVE_LEFT:
    case MOVE_RIGHT:
      if (atRoot) {
        fprintf(file, "TraverseDOMTree: already at the root node \n");
        return VO_OK;
      }
      if (action == MOVE_LEFT)
        node->GetPreviousSibling(moved.OutParam());
      else
        node->GetNextSibling(moved.OutParam());
      if (!moved) {
        fprintf(file, action == MOVE_LEFT ? "TraverseDOMTree: already at leftmost node\n"
                                          : "TraverseDOMTree: already at rightmost node\n");
        return VO_OK;
      }
      break;
    case PRINT_ATTS:
    case PRINT_HTML: {
      voString html;
      ToHTMLString(node.get(), voString(), html, action == PRINT_HTML, false);
      fprintf(file, "%s:\n", kTreeActionNames[action]);
      fprintf(file, "%s", html.ToUTF8().c_str());
      fprintf(file, "\n");
      return VO_OK;
    }
    default:
      fprintf(file, "kexVornixSession::TraverseDOMTree - unknown action %d\n", action);
      return VO_OK;
  }
  if (!moved) return VO_OK;
  node = moved;
  uint16_t type = 0;
  node->GetNodeType(&type);
  fprintf(file, "%s%s: ", kTreeActionNames[action],
          type >= 1 && type <= 12 ? kNodeTypeNames[type - 1] : "");
  if (voCOMPtr<voIDOMElement> element = VO_Query<voIDOMElement>(node)) {
    voString tag;
    element->GetTagName(tag);
    fprintf(file, "%s", tag.ToUTF8().c_str());
    for (const char* name : kPrintAttributeNames) {
      voString value;
      element->GetAttribute(voString::FromASCII(name), value);
      if (!value.IsEmpty()) fprintf(file, " %s=%s", name, value.ToUTF8().c_str());
    }
  }
  fprintf(file, "\n");
  return VO_OK;
}

// Writes node as markup into html, replacing what was there. Character data comes back bare,
// without indent or marks, and other nodes that are not elements give an empty string.
voresult kexVornixSession::ToHTMLString(voIDOMNode* node, const voString& indent, voString& html,
                                        bool deep, bool insidePre) {
  html.clear();
  if (!node) return VO_ERROR_NULL_POINTER;
  if (voCOMPtr<voIDOMCharacterData> data = VO_Query<voIDOMCharacterData>(node)) {
    return data->GetData(html);
  }
  voCOMPtr<voIDOMElement> element = VO_Query<voIDOMElement>(node);
  if (!element) return VO_OK;
  voString tag;
  element->GetTagName(tag);
  if (!insidePre) html += indent;
  html += u"<" + tag;
  voCOMPtr<voIDOMNamedNodeMap> attributes;
  element->GetAttributes(attributes.OutParam());
  uint32_t count = 0;
  if (attributes) attributes->GetLength(&count);
  for (uint32_t i = 0; i < count; ++i) {
    voCOMPtr<voIDOMNode> item;
    attributes->Item(i, item.OutParam());
    voCOMPtr<voIDOMAttr> attr = VO_Query<voIDOMAttr>(item);
    if (!attr) continue;
    voString name, value;
    attr->GetName(name);
    attr->GetValue(value);
    html += u" " + name;
    if (!value.IsEmpty()) html += u"=\"" + value + u"\"";
  }
  if (!deep) {
    html += u">";
  } else {
    bool childInPre = insidePre || tag.ToLowerCaseASCII() == u"pre";
    voString childIndent = indent + u"  ";
    voString children;
    voCOMPtr<voIDOMNode> child;
    node->GetFirstChild(child.OutParam());
    while (child) {
      voString part;
      // Each child gets a string of its own because the call clears its output; passing children
      // directly would lose what was gathered so far.
      ToHTMLString(child.get(), childIndent, part, true, childInPre);
      children += part;
      voCOMPtr<voIDOMNode> next;
      child->GetNextSibling(next.OutParam());
      child = next;
    }
    if (!children.IsEmpty()) {
      // Inside a PRE a line break between tags would be content, so it is put inside the tag
      // instead. There a SPAN holding x comes out as "<SPAN", a line break, ">x</SPAN", a line
      // break and ">".
      html += insidePre ? u"\n>" : u">\n";
      html += children;
      if (!insidePre) html += indent;
    } else {
      html += u">";
    }
  }
  html += u"</" + tag;
  if (insidePre) html += u"\n";
  html += u">";
  if (!insidePre) html += u"\n";
  return VO_OK;
}
