/*
 * Keeps a numbered record of the body the browser shows and writes its changes as JSON. Snapshot
 * starts afresh: it numbers and writes the whole tree and watches its documents. After that the
 * mutation callbacks only note what was touched, and TakeBatch compares those notes with the tree
 * as it stands and writes the difference. Scroll, caret and view size are not reported by
 * callbacks but compared with sent_, the state last written. A removed node keeps its id until its
 * batch is written, because the batch refers to it by that id.
 */
#include "voDisplayMirror.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

#include "host/voChromeRegistry.h"
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "voDisplayJson.h"

#include <fstream>
#include <sstream>

namespace {

// A stylesheet bigger than this is left out rather than held in memory.
constexpr size_t kMaxStyleSheet = 4 << 20;

// Host units to whole pixels, rounded: the units came from pixels.
int32_t Pixels(voscoord units, float toPixels) {
  return static_cast<int32_t>(std::lround(units * toPixels));
}

// Gives null when there is no view manager or no root view, so callers test the result.
voCOMPtr<voIScrollableView> RootScrollView(voIPresShell* presShell) {
  voCOMPtr<voIViewManager> views;
  voCOMPtr<voIScrollableView> scroll;
  if (VO_SUCCEEDED(presShell->GetViewManager(views.OutParam())) && views)
    views->GetRootScrollableView(scroll.OutParam());
  return scroll;
}

bool IsFrameElement(const voDOMNode* n) {
  return n->IsElementNamed("iframe") || n->IsElementNamed("frame");
}

// The list is lowered but the word is not, so the word must be given in lower case. "Alternate
// StyleSheet" holds "stylesheet"; "stylesheets" does not, since whole words are compared.
bool ContainsWord(const voString& list, const char* word) {
  std::string s = list.ToLowerCaseASCII().ToUTF8();
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find_first_of(" \t\n\r\f", start);
    if (end == std::string::npos) end = s.size();
    if (s.compare(start, end - start, word) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The file behind a package or local address, without its query; other
// addresses (the network) give "".
std::string LocalPath(const std::string& address) {
  std::string bare = address.substr(0, address.find_first_of("?#"));
  std::string path;
  if (bare.compare(0, 9, "chrome://") == 0) {
    if (VO_FAILED(VO_ResolveChromeURL(bare.c_str(), &path))) return std::string();
    return path;
  }
  if (bare.compare(0, 7, "file://") == 0) return bare.substr(7);
  if (bare.compare(0, 5, "file:") == 0) return bare.substr(5);
  return std::string();
}

// The file behind a stylesheet address of the document: a package file or
// a local file, relative addresses taken from the document's own. Other
// addresses (the network) give "".
std::string StyleSheetPath(const std::string& href, const std::string& documentURL) {
  std::string address = href;
  if (address.find(':') == std::string::npos || address.find(':') > address.find('/')) {
    size_t slash = documentURL.rfind('/');
    if (slash == std::string::npos) return std::string();
    address = documentURL.substr(0, slash + 1) + href;
  }
  // Stylesheet files only: a link of the document must not make the display
  // hand out any other file the process can read.
  std::string bare = address.substr(0, address.find_first_of("?#"));
  // The ending is tested on the address without its query, and that same bare address is resolved:
  // "a.css?v=2" passes, "a.txt?.css" does not.
  if (bare.size() < 4 || g_ascii_strcasecmp(bare.c_str() + bare.size() - 4, ".css") != 0)
    return std::string();
  return LocalPath(bare);
}

// The directory holding `path`, or "".
std::string DirectoryOf(const std::string& path) {
  // The slash is kept, so a file name can be appended directly.
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::ostringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  // A file over the limit gives the same empty string as one that cannot be opened.
  return s.size() <= kMaxStyleSheet ? s : std::string();
}

}  // namespace

// maxX and maxY are left out because ReadPresentation does not fill them: compared with the filled
// values kept in sent_, they could report a change at every check.
bool voDisplayMirror::Presentation::operator==(const Presentation& o) const {
  return known == o.known && scrollIntoView == o.scrollIntoView && scrollX == o.scrollX &&
         scrollY == o.scrollY && caretNode == o.caretNode &&
         caretOffset == o.caretOffset && visibleWidth == o.visibleWidth &&
         visibleHeight == o.visibleHeight;
}

voDisplayMirror::voDisplayMirror(voIDocShell* shell) : shell_(shell) {}

voDisplayMirror::~voDisplayMirror() {
  Stop();
}

// Drops the ids, frames, watches and pending changes, but leaves nextId_ running, so that a late
// message with an id from before a new snapshot does not hit some other node.
void voDisplayMirror::Stop() {
  tracking_ = false;
  UnwatchAll();
  ClearBatch();
  ids_.clear();
  nodes_.clear();
  frames_.clear();
  frameOfBody_.clear();
  root_ = nullptr;
  doc_ = nullptr;
  sent_ = Presentation();
}

// Keeps one registration for each document, matched by the single removal in UnwatchAll.
void voDisplayMirror::Watch(voDOMDocument* doc) {
  for (const auto& d : watched_)
    if (d.get() == doc) return;
  doc->AddMutationSink(this);
  watched_.emplace_back(doc);
}

void voDisplayMirror::UnwatchAll() {
  for (const auto& d : watched_) d->RemoveMutationSink(this);
  watched_.clear();
}

void voDisplayMirror::ClearBatch() {
  removed_.clear();
  removedSet_.clear();
  dirtyParents_.clear();
  inserted_.clear();
  oldAttributes_.clear();
  oldTexts_.clear();
}

// Gives the node a fresh id even if it had one, and the old id stops resolving. The caller needs
// its own hold on the node, since erasing the old entry drops the mirror's reference before the
// new one is taken.
uint32_t voDisplayMirror::Assign(voDOMNode* node) {
  auto old = ids_.find(node);
  if (old != ids_.end()) nodes_.erase(old->second);
  uint32_t id = nextId_++;
  ids_[node] = id;
  nodes_.emplace(id, voCOMPtr<voDOMNode>(node));
  return id;
}

// Clears the frame records before the ids, because dropping the entry in nodes_ can free the node
// that the other maps use as a key.
void voDisplayMirror::Forget(voDOMNode* node) {
  auto frame = frames_.find(node);
  if (frame != frames_.end()) {
    frameOfBody_.erase(frame->second.body);
    frames_.erase(frame);
  }
  auto it = ids_.find(node);
  if (it == ids_.end()) return;
  uint32_t id = it->second;
  ids_.erase(it);
  nodes_.erase(id);  // may release the node: last
}

// Uses its own stack instead of recursion and goes into frame bodies too. Children and the frame
// body are pushed before Forget, which erases the frame entry that leads to the body.
void voDisplayMirror::ForgetSubtree(voDOMNode* node) {
  voCOMPtr<voDOMNode> hold(node);
  std::vector<voDOMNode*> stack{node};
  while (!stack.empty()) {
    voDOMNode* n = stack.back();
    stack.pop_back();
    for (const auto& c : n->Children()) stack.push_back(c.get());
    auto frame = frames_.find(n);
    if (frame != frames_.end() && frame->second.body) stack.push_back(frame->second.body);
    Forget(n);
  }
}

voDOMNode* voDisplayMirror::NodeById(uint32_t id) const {
  auto it = nodes_.find(id);
  return it == nodes_.end() ? nullptr : it->second.get();
}

// 0 means the node has no id; the ops use it in the same way for "no sibling" and "no caret".
uint32_t voDisplayMirror::IdOf(voDOMNode* node) const {
  auto it = ids_.find(node);
  return it == ids_.end() ? 0 : it->second;
}

// Climbs from the node to root_. The frame map is asked before Parent, because a frame's body has
// a parent in its own document, and that way would never reach the outer body.
bool voDisplayMirror::Connected(voDOMNode* node) const {
  while (node) {
    if (node == root_) return true;
    auto frame = frameOfBody_.find(node);
    node = frame != frameOfBody_.end() ? frame->second : node->Parent();
  }
  return false;
}

// Null means there is nothing to show yet: no shell, no document or no body. In the last case doc
// is filled all the same.
voDOMNode* voDisplayMirror::FrameBodyOf(voDOMNode* element, voCOMPtr<voDOMDocument>* doc) const {
  auto shell = VO_Query<voIDocShell>(element->FrameData());
  if (!shell) return nullptr;
  voCOMPtr<voIDOMDocument> d;
  shell->GetDocument(d.OutParam());
  voDOMDocument* document = voDOMDocument::FromDocument(d.get());
  if (!document) return nullptr;
  *doc = voCOMPtr<voDOMDocument>(document);
  return document->Body();
}

void voDisplayMirror::SerializeFrame(voDOMNode* element, voJsonWriter& out) {
  voCOMPtr<voDOMDocument> doc;
  voDOMNode* body = FrameBodyOf(element, &doc);
  // The frame is recorded even without a body, so that the comparison in NeedsFlush notices when
  // one appears.
  Frame& frame = frames_[element];
  frame.doc = doc;
  frame.body = body;
  if (!body) {
    out.Null();
    return;
  }
  frameOfBody_[body] = element;
  // Changes inside the frame come from its own document, which therefore needs a watch of its own.
  Watch(doc.get());
  Serialize(body, out);
}

void voDisplayMirror::Serialize(voDOMNode* node, voJsonWriter& out) {
  uint32_t id = Assign(node);
  out.BeginObject().Key("i").Number(id);
  switch (node->Type()) {
    case voIDOMNode::ELEMENT_NODE: {
      out.Key("n").String(node->LocalName());
      out.Key("a").BeginArray();
      // Attributes go out as one flat list of names and values in turn: id="x" class="y" gives
      // ["id","x","class","y"].
      for (const auto& a : node->Attributes()) out.String(a->LocalName()).String(a->Data());
      out.EndArray();
      out.Key("c").BeginArray();
      for (const auto& c : node->Children()) Serialize(c.get(), out);
      out.EndArray();
      if (IsFrameElement(node)) {
        out.Key("f");
        SerializeFrame(node, out);
      }
      break;
    }
    case voIDOMNode::TEXT_NODE:
    case voIDOMNode::CDATA_SECTION_NODE:
      out.Key("x").String(node->Data());
      break;
    case voIDOMNode::COMMENT_NODE:
      out.Key("m").String(node->Data());
      break;
    default:
      // Nothing else stands among an element's children; a placeholder
      // keeps the positions right if it ever does.
      out.Key("m").String(std::string());
      break;
  }
  out.EndObject();
}

// Fills two lists that belong together by index: each sheet has the directory it came from at the
// same place. Both must grow together.
void voDisplayMirror::CollectStyleSheets() {
  styleSheets_.clear();
  styleDirectories_.clear();
  std::vector<voCOMPtr<voDOMNode>> elements;
  doc_->CollectElements(
      [](const voDOMNode* e) { return e->IsElementNamed("link") || e->IsElementNamed("style"); },
      elements);
  for (const auto& e : elements) {
    if (e->IsElementNamed("style")) {
      styleSheets_.push_back(e->TextContent().ToUTF8());
      // Text inside the document has no file of its own, so the document's directory stands in; it
      // is "" when the document is not a local one.
      styleDirectories_.push_back(DirectoryOf(LocalPath(doc_->URL())));
    } else if (ContainsWord(e->AttributeOr("rel"), "stylesheet")) {
      std::string path = StyleSheetPath(e->AttributeOr("href").ToUTF8(), doc_->URL());
      // Skipped before either list grows, so the indexes stay in step.
      if (path.empty()) continue;
      styleSheets_.push_back(ReadSmallFile(path));
      styleDirectories_.push_back(DirectoryOf(path));
    }
  }
}

std::string voDisplayMirror::Snapshot(const std::string& title) {
  // Resets sent_ as well, so the next batch writes scroll, caret and view size in full, whatever
  // their values.
  Stop();
  title_ = title;
  tracking_ = true;
  ++generation_;
  voCOMPtr<voIDOMDocument> d;
  if (shell_) shell_->GetDocument(d.OutParam());
  doc_ = voCOMPtr<voDOMDocument>(voDOMDocument::FromDocument(d.get()));

  voJsonWriter out;
  out.BeginObject().Key("t").String(std::string("snapshot"));
  out.Key("generation").Number(generation_);
  voString docTitle;
  if (doc_) doc_->GetTitle(docTitle);
  out.Key("title");
  if (!title_.empty())
    out.String(title_);
  else
    out.String(docTitle);
  if (doc_) {
    // Watched before the tree is written, so that later changes to it are noted.
    Watch(doc_.get());
    CollectStyleSheets();
    root_ = doc_->Body();
  }
  // Only the number of sheets goes into the message, not their text.
  out.Key("styles").Number(static_cast<int64_t>(styleSheets_.size()));
  out.Key("body");
  if (root_)
    Serialize(root_, out);
  else
    out.Null();
  out.EndObject();
  return out.Take();
}

// ---- hearing changes ----

void voDisplayMirror::ChildInserted(voDOMNode* parent, voDOMNode* child) {
  // A parent without an id is itself new or not shown. If it is new, its children go out when it
  // is serialized, so nothing needs noting.
  if (!tracking_ || !Known(parent)) return;
  auto it = inserted_.find(parent);
  if (it == inserted_.end()) {
    // The list keeps the order in which parents were first touched, each one once; the map alone
    // would not promise that order.
    dirtyParents_.push_back(parent);
    it = inserted_.emplace(parent, std::vector<voCOMPtr<voDOMNode>>()).first;
  }
  it->second.emplace_back(child);
}

void voDisplayMirror::ChildRemoved(voDOMNode*, voDOMNode* child) {
  // A child without an id was never sent, for example one inserted and removed within the same
  // batch, and needs no op.
  if (!tracking_ || !Known(child)) return;
  // The set keeps a node removed twice from being listed twice, and the list's reference keeps it
  // alive until the batch is written.
  if (removedSet_.insert(child).second) removed_.emplace_back(child);
}

void voDisplayMirror::AttributeWillChange(voDOMNode* element, const voString& name) {
  if (!tracking_ || !Known(element)) return;
  auto& attrs = oldAttributes_[element];
  // Only the first value of a batch is kept, since that is the one the client has. A class going
  // from a to b and back to a then compares equal and sends nothing. An empty optional means the
  // attribute was absent.
  if (attrs.count(name)) return;
  const voString* value = element->FindAttribute(name);
  attrs.emplace(name, value ? std::optional<voString>(*value) : std::nullopt);
}

void voDisplayMirror::CharacterDataWillChange(voDOMNode* node) {
  if (!tracking_ || !Known(node)) return;
  // Only the first change of a batch copies the text: output appended in
  // many small pieces must not copy the growing text each time.
  if (oldTexts_.count(node) == 0) oldTexts_.emplace(node, node->Data());
}

// ---- sending changes ----

bool voDisplayMirror::NeedsFlush() {
  if (!tracking_) return false;
  if (!removed_.empty() || !inserted_.empty() || !oldAttributes_.empty() || !oldTexts_.empty())
    return true;
  // A load can replace the document, its body or a frame's body without any noted change, so each
  // is compared with the one last serialized.
  voCOMPtr<voIDOMDocument> d;
  if (shell_) shell_->GetDocument(d.OutParam());
  if (voDOMDocument::FromDocument(d.get()) != doc_.get()) return true;
  if (doc_ && doc_->Body() != root_) return true;
  for (const auto& f : frames_) {
    voCOMPtr<voDOMDocument> doc;
    if (FrameBodyOf(f.first, &doc) != f.second.body) return true;
  }
  return !(ReadPresentation() == sent_);
}

void voDisplayMirror::ClientScrolled() {
  // Nothing has been sent yet, so the first batch must still write everything. Later only the
  // scroll position is taken over, which leaves a pending caret or size change to be sent.
  if (!sent_.known) return;
  Presentation now = ReadPresentation();
  sent_.scrollX = now.scrollX;
  sent_.scrollY = now.scrollY;
}

voDisplayMirror::Presentation voDisplayMirror::ReadPresentation() const {
  Presentation p;
  // Set even when there is no presentation to read: the zeros then differ from a fresh sent_ once,
  // are written and compare equal from then on.
  p.known = true;
  voCOMPtr<voIPresShell> presShell;
  if (!shell_ || VO_FAILED(shell_->GetPresShell(presShell.OutParam())) || !presShell) return p;
  voCOMPtr<voIPresContext> context;
  presShell->GetPresContext(context.OutParam());
  float toPixels = 1.0f;
  if (context) {
    context->GetUnitsToPixels(&toPixels);
    voRect area;
    if (VO_SUCCEEDED(context->GetVisibleArea(area))) {
      p.visibleWidth = Pixels(area.width, toPixels);
      p.visibleHeight = Pixels(area.height, toPixels);
    }
  }
  voCOMPtr<voIScrollableView> scroll = RootScrollView(presShell.get());
  if (scroll) {
    voscoord x = 0, y = 0;
    scroll->GetScrollPosition(&x, &y);
    p.scrollX = Pixels(x, toPixels);
    p.scrollY = Pixels(y, toPixels);
  }
  auto controller = VO_Query<voISelectionController>(presShell);
  if (controller) {
    controller->GetScrollIntoViewCount(&p.scrollIntoView);
    bool caretOn = false;
    controller->GetCaretEnabled(&caretOn);
    voCOMPtr<voISelection> selection;
    controller->GetSelection(voISelectionController::SELECTION_NORMAL, selection.OutParam());
    voCOMPtr<voIDOMNode> focus;
    // The caret is reported only when it is switched on and its node is shown; otherwise caretNode
    // keeps its default.
    if (caretOn && selection && VO_SUCCEEDED(selection->GetFocusNode(focus.OutParam())) && focus) {
      voDOMNode* node = voDOMNode::From(focus.get());
      if (node && Connected(node)) {
        p.caretNode = IdOf(node);
        selection->GetFocusOffset(&p.caretOffset);
      }
    }
  }
  return p;
}

// How far the view can scroll, in pixels. Not part of the state compared at
// every main-loop iteration: the host estimates it from the whole document.
void voDisplayMirror::ReadScrollRange(Presentation& p) const {
  voCOMPtr<voIPresShell> presShell;
  if (!shell_ || VO_FAILED(shell_->GetPresShell(presShell.OutParam())) || !presShell) return;
  voCOMPtr<voIScrollableView> scroll = RootScrollView(presShell.get());
  voCOMPtr<voIPresContext> context;
  presShell->GetPresContext(context.OutParam());
  if (!scroll || !context) return;
  float toPixels = 1.0f;
  context->GetUnitsToPixels(&toPixels);
  voscoord w = 0, h = 0;
  scroll->GetContainerSize(&w, &h);
  // Content 2000 pixels high in a view of 600 can scroll 1400; content smaller than the view gives
  // 0 rather than a negative range.
  p.maxX = std::max(0, Pixels(w, toPixels) - p.visibleWidth);
  p.maxY = std::max(0, Pixels(h, toPixels) - p.visibleHeight);
}

// Writes only the groups that differ from sent_, or scroll, caret and size together when nothing
// was sent before. The state is taken by value because the scroll range is filled in here.
void voDisplayMirror::WritePresentation(Presentation now, voJsonWriter& ops) {
  // The count shows that a scroll into view was asked for even if the position stayed the same. It
  // is remembered below even when the node is not shown, so the request is not tried again.
  if (now.scrollIntoView != sent_.scrollIntoView) {
    voCOMPtr<voIPresShell> presShell;
    shell_->GetPresShell(presShell.OutParam());
    auto controller = VO_Query<voISelectionController>(presShell);
    voCOMPtr<voIDOMNode> last;
    if (controller) controller->GetLastScrolledNode(last.OutParam());
    voDOMNode* node = voDOMNode::From(last.get());
    if (node && Connected(node))
      ops.BeginArray().String(std::string("s")).Number(IdOf(node)).EndArray();
  }
  if (!sent_.known || now.scrollX != sent_.scrollX || now.scrollY != sent_.scrollY) {
    ReadScrollRange(now);
    ops.BeginArray()
        .String(std::string("p"))
        .Number(now.scrollX)
        .Number(now.scrollY)
        .Number(now.maxX)
        .Number(now.maxY)
        .EndArray();
  }
  if (!sent_.known || now.caretNode != sent_.caretNode || now.caretOffset != sent_.caretOffset)
    ops.BeginArray()
        .String(std::string("c"))
        .Number(now.caretNode)
        .Number(now.caretOffset)
        .EndArray();
  if (!sent_.known || now.visibleWidth != sent_.visibleWidth ||
      now.visibleHeight != sent_.visibleHeight)
    ops.BeginArray()
        .String(std::string("v"))
        .Number(now.visibleWidth)
        .Number(now.visibleHeight)
        .EndArray();
  // Stored last, because each test above needs the state the client had before.
  sent_ = now;
}

void voDisplayMirror::WriteFrameChanges(voJsonWriter& ops) {
  // Gathered first, because forgetting and serializing add and erase entries in frames_, which
  // must not happen while it is being walked.
  std::vector<voDOMNode*> changed;
  for (const auto& f : frames_) {
    voCOMPtr<voDOMDocument> doc;
    if (FrameBodyOf(f.first, &doc) != f.second.body && Connected(f.first)) changed.push_back(f.first);
  }
  for (voDOMNode* element : changed) {
    Frame& frame = frames_[element];
    if (frame.body) {
      frameOfBody_.erase(frame.body);
      // Done while the frame's entry still holds the old document, which SerializeFrame replaces
      // below.
      ForgetSubtree(frame.body);
    }
    ops.BeginArray().String(std::string("f")).Number(IdOf(element));
    SerializeFrame(element, ops);
    ops.EndArray();
  }
}

// Writes the noted changes in an order the client can apply one by one: removals, insertions,
// attributes, texts, frames, then scroll, caret and size. Returns "" when nothing is left to send.
std::string voDisplayMirror::TakeBatch() {
  if (!tracking_) return std::string();
  voCOMPtr<voIDOMDocument> d;
  if (shell_) shell_->GetDocument(d.OutParam());
  // With another document or body the notes no longer apply; Snapshot discards them and writes the
  // new tree.
  if (voDOMDocument::FromDocument(d.get()) != doc_.get() || (doc_ && doc_->Body() != root_))
    return Snapshot(title_);

  // Ids from here on are given while this batch is written. If nextId_ is 40, a node with id 40 or
  // more has just gone out whole, with its final attributes and text, and needs no separate op for
  // them.
  const uint32_t firstNew = nextId_;
  voJsonWriter ops;
  ops.BeginArray();
  for (const auto& node : removed_)
    ops.BeginArray().String(std::string("r")).Number(IdOf(node.get())).EndArray();

  // Insertions, from the final state: for each changed parent still shown,
  // its new children right to left, so that the sibling each goes before
  // is one the client already has.
  std::unordered_set<voDOMNode*> placed;
  for (voDOMNode* parent : dirtyParents_) {
    // A parent that is no longer shown needs no insertions.
    if (!Connected(parent)) continue;
    std::vector<std::pair<int, voDOMNode*>> fresh;
    std::unordered_set<voDOMNode*> seen;
    for (const auto& child : inserted_[parent]) {
      voDOMNode* c = child.get();
      // The child may have moved on to another parent, or been inserted here more than once; only
      // its final place counts, and only once.
      if (c->Parent() != parent || !seen.insert(c).second) continue;
      if (Known(c) && !removedSet_.count(c)) continue;  // still where the client has it
      fresh.emplace_back(parent->IndexOf(c), c);
    }
    std::sort(fresh.begin(), fresh.end());
    // With children A, X, Y, B where X and Y are new, Y goes before B first, then X before Y,
    // which has received its id by then.
    for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
      voDOMNode* c = it->second;
      const auto& siblings = parent->Children();
      size_t next = static_cast<size_t>(it->first) + 1;
      // 0 tells the client that no sibling follows, so the child goes last.
      uint32_t before = next < siblings.size() ? IdOf(siblings[next].get()) : 0;
      ops.BeginArray().String(std::string("i")).Number(IdOf(parent)).Number(before);
      if (Known(c) && IdOf(c) < firstNew) {
        ops.Number(IdOf(c));  // one the client keeps aside from this batch's removals
        placed.insert(c);
      } else {
        Serialize(c, ops);
      }
      ops.EndArray();
    }
  }

  for (const auto& entry : oldAttributes_) {
    voDOMNode* element = entry.first;
    uint32_t id = IdOf(element);
    // Skips nodes that were forgotten, sent whole in this batch or are no longer shown.
    if (!id || id >= firstNew || !Connected(element)) continue;
    for (const auto& attr : entry.second) {
      const voString* now = element->FindAttribute(attr.first);
      // Equal when both values are present and match, or when the attribute was absent before and
      // still is.
      bool same = now ? attr.second && *attr.second == *now : !attr.second;
      if (same) continue;
      ops.BeginArray().String(std::string("a")).Number(id).String(attr.first);
      if (now)
        ops.String(*now);
      else
        ops.Null();
      ops.EndArray();
    }
  }
  for (const auto& entry : oldTexts_) {
    voDOMNode* node = entry.first;
    uint32_t id = IdOf(node);
    const voString& was = entry.second;
    const voString& now = node->Data();
    // Text going from "ab" to "abcd" sends only "cd"; from "ab" to "xb", or from empty, it sends
    // the whole text.
    if (!id || id >= firstNew || was == now || !Connected(node)) continue;
    // Output mostly grows at the end: then only what was added goes.
    if (!was.empty() && now.size() > was.size() && now.compare(0, was.size(), was) == 0) {
      ops.BeginArray().String(std::string("t")).Number(id).String(now.substr(was.size())).EndArray();
    } else {
      ops.BeginArray().String(std::string("x")).Number(id).String(now).EndArray();
    }
  }
  // Comes after the insertions: a frame inserted in this batch was written with its present body
  // and no longer differs.
  WriteFrameChanges(ops);
  // Read after the tree changes, so that a caret in a node inserted by this batch finds the node's
  // new id.
  Presentation now = ReadPresentation();
  if (!(now == sent_)) WritePresentation(now, ops);
  ops.EndArray();

  // Removed nodes that went nowhere the client shows are forgotten, with
  // everything below them; the client drops them at the end of the batch.
  std::vector<voCOMPtr<voDOMNode>> removed = std::move(removed_);
  // The local list still holds the removed nodes, so they outlive the cleared records until the
  // loop below has dealt with them.
  ClearBatch();
  for (const auto& node : removed) {
    voDOMNode* n = node.get();
    // Kept are nodes put back under their old id, nodes written again under a new one, and nodes
    // that are connected once more.
    if (placed.count(n) || (Known(n) && IdOf(n) >= firstNew) || Connected(n)) continue;
    ForgetSubtree(n);
  }

  // Notes can cancel out, as with an attribute changed and restored; an empty list of ops is not
  // worth a message.
  if (ops.Text() == "[]") return std::string();
  std::string text = "{\"t\":\"batch\",\"ops\":";
  text += ops.Text();
  text += "}";
  return text;
}
