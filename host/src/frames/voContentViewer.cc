/*
 * Creates the pair that shows a loaded document: a viewer to hand out and a stream listener that
 * fills it. Both hold the same voDOMDocument, so the viewer can be used at once and its document
 * gets content when the request stops. Until then the listener only gathers bytes, and at the stop
 * the content type decides how they become nodes.
 */
#include "voContentViewer.h"

#include <algorithm>

#include "dom/voMarkupParser.h"
#include "host/voIDOMDocument.h"

// The factory accepts exactly these strings. A type added here also needs handling in
// OnStopRequest, where whatever is neither plain text nor XML goes to the HTML parser.
const char* const kVOViewerContentTypes[] = {"text/html", "text/xml", "application/xml",
                                             "application/xhtml+xml", "text/plain"};
const size_t kVOViewerContentTypeCount = std::size(kVOViewerContentTypes);

namespace {

class voDocumentViewer final : public voSupportsImpl<voDocumentViewer, voIContentViewer> {
 public:
  explicit voDocumentViewer(voDOMDocument* doc) : doc_(doc) {}
  voresult SetContainer(voISupports* container) override {
    // The container shows the viewer and holds it; the viewer holds the
    // container weakly.
    container_ = container ? VO_GetWeakReference(container) : nullptr;
    return VO_OK;
  }
  voresult GetContainer(voISupports** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = nullptr;
    if (!container_) return VO_OK;
    // A container that is gone gives null.
    container_->QueryReferent(voISupports::GetIID(), reinterpret_cast<void**>(result));
    return VO_OK;
  }
  voresult GetDOMDocument(voIDOMDocument** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    return doc_->QueryInterface(voIDOMDocument::GetIID(), reinterpret_cast<void**>(result));
  }

 private:
  // A strong reference, so the document lives at least as long as its viewer.
  voCOMPtr<voDOMDocument> doc_;
  voCOMPtr<voIWeakReference> container_;
};

// Collects the data and builds the document when the request stops.
class voDocumentListener final : public voSupportsImpl<voDocumentListener, voIStreamListener> {
 public:
  voDocumentListener(voDOMDocument* doc, const std::string& type) : doc_(doc), type_(type) {}
  voresult OnStartRequest(voIRequest*, voISupports*) override {
    data_.clear();
    return VO_OK;
  }
  voresult OnDataAvailable(voIRequest*, voISupports*, voIInputStream* stream, uint32_t,
                           uint32_t count) override {
    if (!stream) return VO_ERROR_NULL_POINTER;
    char buf[4096];
    // Reads in pieces of up to 4096 bytes, so a count of 10000 takes at least three reads. A read
    // of 0 bytes ends the loop early and still counts as success.
    while (count > 0) {
      uint32_t read = 0;
      voresult rv = stream->Read(buf, std::min<uint32_t>(count, sizeof buf), &read);
      if (VO_FAILED(rv)) return rv;
      if (read == 0) break;
      data_.append(buf, read);
      count -= read;
    }
    return VO_OK;
  }
  // Old children go first because the parse functions expect an empty document. Converting only
  // now also means that a UTF-8 character split between two reads is whole again.
  voresult OnStopRequest(voIRequest*, voISupports*, voresult, const PRUnichar*) override {
    while (!doc_->Children().empty()) doc_->RemoveChild(doc_->Children().back()->AsNode(), nullptr);
    // The data goes in as a single text node, so markup inside it is shown literally and not
    // parsed.
    if (type_ == "text/plain") {
      auto html = doc_->NewElement("html");
      auto body = doc_->NewElement("body");
      auto pre = doc_->NewElement("pre");
      pre->AppendParsedChild(
          doc_->NewNode(voIDOMNode::TEXT_NODE, voString(), voString::FromUTF8(data_)).get());
      body->AppendParsedChild(pre.get());
      html->AppendParsedChild(body.get());
      doc_->AppendParsedChild(html.get());
    } else if (VO_IsXMLContentType(type_)) {
      // On failure the parser has added no nodes, so the error element becomes the document's only
      // child.
      if (VO_FAILED(VO_ParseXMLInto(data_, doc_.get()))) {
        // Shown in place of the document, as a browser shows a parse error.
        auto error = doc_->NewElement("parsererror");
        error->AppendParsedChild(
            doc_->NewNode(voIDOMNode::TEXT_NODE, voString(), u"XML parsing error").get());
        doc_->AppendParsedChild(error.get());
      }
    } else {
      VO_ParseHTMLInto(data_, doc_.get());
    }
    data_.clear();
    return VO_OK;
  }

 private:
  voCOMPtr<voDOMDocument> doc_;
  std::string type_;
  std::string data_;
};

}  // namespace

voresult voDocumentViewerFactory::CreateInstance(const char*, voIChannel* channel, voILoadGroup*,
                                                 const char* contentType, voISupports* container,
                                                 voISupports*, voIStreamListener** docListener,
                                                 voIContentViewer** viewer) {
  if (!docListener || !viewer) return VO_ERROR_NULL_POINTER;
  *docListener = nullptr;
  *viewer = nullptr;
  // A null type counts as HTML. The match is exact, so a type followed by parameters is refused,
  // with both results left null.
  std::string type = contentType ? contentType : "text/html";
  bool known = false;
  for (size_t i = 0; i < kVOViewerContentTypeCount; ++i)
    if (type == kVOViewerContentTypes[i]) known = true;
  if (!known) return VO_ERROR_INVALID_ARG;
  voCString url;
  // Without a channel or a URI the document simply gets an empty address.
  if (channel) {
    voCOMPtr<voIURI> uri;
    channel->GetURI(uri.OutParam());
    if (uri) uri->GetSpec(url);
  }
  // The flag says whether the document is HTML. It comes from the same test OnStopRequest uses to
  // pick the parser, so the two agree.
  voCOMPtr<voDOMDocument> doc(new voDOMDocument(!VO_IsXMLContentType(type), url, type));
  voCOMPtr<voDocumentViewer> v(new voDocumentViewer(doc.get()));
  if (container) v->SetContainer(container);
  *viewer = v.Take();
  *docListener = new voDocumentListener(doc.get(), type);
  (*docListener)->AddRef();
  return VO_OK;
}
