// The browser's copy of a document, as the host sees it: which host node
// each of the client's nodes stands for, and what changed since the client
// was last told.
//
// The client gets a snapshot (the body's content, the stylesheets), then
// one batch per flush. A batch is computed from the final state of the
// nodes that changed, so changes that cancel out within it are never sent:
// a node made and dropped again, an attribute set several times (the last
// value goes), text changed repeatedly (the last text goes). Presentation
// state (scroll position, a node brought into view, the caret, the visible
// area) travels in the same batches. Frames' documents are mirrored into
// their frame elements the same way.
//
// Messages are JSON; see voDisplayBridge.cc for the whole protocol.
#ifndef HOST_DISPLAY_VODISPLAYMIRROR_H
#define HOST_DISPLAY_VODISPLAYMIRROR_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dom/voDOMDocument.h"
#include "dom/voDOMMutationSink.h"
#include "host/voIDocShell.h"

class voJsonWriter;

class voDisplayMirror final : public voDOMMutationSink {
 public:
  // `shell` must outlive the mirror; the mirror follows its current document.
  explicit voDisplayMirror(voIDocShell* shell);
  ~voDisplayMirror() override;
  voDisplayMirror(const voDisplayMirror&) = delete;
  voDisplayMirror& operator=(const voDisplayMirror&) = delete;

  // Starts over with the shell's current document: every node gets a new
  // id. Returns the snapshot message. `title` replaces the document's own
  // title when not empty.
  std::string Snapshot(const std::string& title);
  // Forgets the client (no more tracking until the next Snapshot).
  void Stop();
  bool Tracking() const { return tracking_; }
  // Something is to be sent: a change, another document, presentation.
  bool NeedsFlush();
  // The message for what changed since the last one (a snapshot if the
  // shell shows another document), or "" when nothing did.
  std::string TakeBatch();
  // The client scrolled the page itself and the host followed: the host's
  // scroll position as it is now is what the client has, not a change to send.
  void ClientScrolled();

  // The host node the client knows by `id`, or null.
  voDOMNode* NodeById(uint32_t id) const;
  uint32_t IdOf(voDOMNode* node) const;
  // The document shown, and its stylesheets' text in document order, for
  // the snapshot's generation.
  voDOMDocument* Document() const { return doc_.get(); }
  uint32_t Generation() const { return generation_; }
  const std::vector<std::string>& StyleSheets() const { return styleSheets_; }
  // Where the k-th stylesheet's relative url()s lead: the directory of its
  // file (of the document for a <style>), or "" for none.
  const std::string& StyleSheetDirectory(size_t k) const { return styleDirectories_[k]; }

  // voDOMMutationSink
  void ChildInserted(voDOMNode* parent, voDOMNode* child) override;
  void ChildRemoved(voDOMNode* parent, voDOMNode* child) override;
  void AttributeWillChange(voDOMNode* element, const voString& name) override;
  void CharacterDataWillChange(voDOMNode* node) override;

 private:
  struct Frame {
    voCOMPtr<voDOMDocument> doc;
    voDOMNode* body = nullptr;  // held through ids
  };
  struct Presentation {
    bool known = false;
    uint32_t scrollIntoView = 0;
    int32_t scrollX = 0, scrollY = 0;
    int32_t maxX = 0, maxY = 0;  // read only when the position is sent
    uint32_t caretNode = 0;
    int32_t caretOffset = 0;
    int32_t visibleWidth = 0, visibleHeight = 0;
    bool operator==(const Presentation& o) const;
  };

  bool Known(voDOMNode* node) const { return ids_.count(node) != 0; }
  // Stands in the mirrored tree (the body, or a mirrored frame's body).
  bool Connected(voDOMNode* node) const;
  void Serialize(voDOMNode* node, voJsonWriter& out);
  void SerializeFrame(voDOMNode* element, voJsonWriter& out);
  voDOMNode* FrameBodyOf(voDOMNode* element, voCOMPtr<voDOMDocument>* doc) const;
  uint32_t Assign(voDOMNode* node);
  void Forget(voDOMNode* node);
  void ForgetSubtree(voDOMNode* node);
  void Watch(voDOMDocument* doc);
  void UnwatchAll();
  void ClearBatch();
  void CollectStyleSheets();
  Presentation ReadPresentation() const;
  void ReadScrollRange(Presentation& p) const;
  void WritePresentation(Presentation now, voJsonWriter& ops);
  void WriteFrameChanges(voJsonWriter& ops);

  voIDocShell* shell_;
  bool tracking_ = false;
  std::string title_;
  voCOMPtr<voDOMDocument> doc_;
  voDOMNode* root_ = nullptr;  // the body, held through ids
  std::unordered_map<voDOMNode*, uint32_t> ids_;
  std::unordered_map<uint32_t, voCOMPtr<voDOMNode>> nodes_;
  uint32_t nextId_ = 1;
  uint32_t generation_ = 0;
  std::vector<std::string> styleSheets_;
  std::vector<std::string> styleDirectories_;
  std::vector<voCOMPtr<voDOMDocument>> watched_;
  // Mirrored frame elements and the bodies shown in them.
  std::unordered_map<voDOMNode*, Frame> frames_;
  std::unordered_map<voDOMNode*, voDOMNode*> frameOfBody_;
  Presentation sent_;

  // The current batch.
  std::vector<voCOMPtr<voDOMNode>> removed_;
  std::unordered_set<voDOMNode*> removedSet_;
  std::vector<voDOMNode*> dirtyParents_;
  std::unordered_map<voDOMNode*, std::vector<voCOMPtr<voDOMNode>>> inserted_;
  // Attribute values and texts as the client last saw them.
  std::unordered_map<voDOMNode*, std::map<voString, std::optional<voString>>> oldAttributes_;
  std::unordered_map<voDOMNode*, voString> oldTexts_;
};

#endif
