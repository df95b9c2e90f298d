/*
 * Shows text supplied by the caller in a window or a named iframe, as if it were being loaded over
 * a channel. Open builds the channel and a content viewer, with this object as the channel's input
 * stream. Each Write fills the shared UTF-8 buffer and calls the viewer's listener, which pulls
 * the bytes back out through Read. Close ends the request, sanitizes the finished document and may
 * fit the frame's height to it. The order is Open, any number of Writes, then Close.
 */
#include "kexVornixStream.h"

#include <algorithm>
#include <string>

#include "host/voHost.h"
#include "host/voIContentViewer.h"
#include "host/voIDOMDocument.h"
#include "host/voIDocShell.h"
#include "host/voIPresContext.h"
#include "host/voIPresShell.h"
#include "host/voIURI.h"
#include "kexMarkupSanitizer.h"
#include "kexSanitizeLog.h"
#include "kexVornixLog.h"
#include "vornix/kexVornixUtils.h"

namespace {

// Decides the sanitizer mode in SanitizeDocument. The match is exact and case-sensitive.
bool IsXMLType(const std::string& type) {
  return type == "text/xml" || type == "application/xml" || type == "application/xhtml+xml";
}

}  // namespace

// The caller receives one counted reference and must release it. *result is not written on
// failure.
voresult VO_NewVornixStream(kexIVornixStream** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  auto* stream = new (std::nothrow) kexVornixStream();
  if (!stream) return VO_ERROR_OUT_OF_MEMORY;
  *result = stream;
  stream->AddRef();
  return VO_OK;
}

// An offset of 0 with an empty buffer means nothing to read, and a height of 0 means that Close
// leaves the frame's size alone.
kexVornixStream::kexVornixStream() : mUTF8Offset(0), mMaxResizeHeight(0) {}

kexVornixStream::~kexVornixStream() = default;

// A missing content type becomes text/html. With a frame name, FindFrame replaces mDOMWindow by
// the window inside the iframe, so all later steps work there. After a failure no listener is
// left, and Write answers that the stream is not initialized.
voresult kexVornixStream::Open(voIDOMWindowInternal* window, const char* frameName,
                               const char* contentAddress, const char* contentType,
                               PRInt32 maxResizeHeight) {
  VRNX_TRACE(":kexVornixStream::Open:", 10,
             ("contentURL=%s, contentType=%s\n", contentAddress ? contentAddress : "",
              contentType ? contentType : ""));
  if (!window || !contentAddress) return VO_ERROR_NULL_POINTER;
  mMaxResizeHeight = maxResizeHeight;
  mContentType = contentType ? contentType : "text/html";
  mDOMWindow = window;
  if (frameName && *frameName) {
    VRNX_TRACE(":kexVornixStream::Open:", 10, ("frameName=%s\n", frameName));
    if (VO_FAILED(FindFrame(frameName))) {
      mDOMWindow = nullptr;
      mFrameElement = nullptr;
      return VO_ERROR_FAILURE;
    }
  }
  voresult rv = StartViewer(contentAddress, mContentType.c_str());
  if (VO_FAILED(rv)) {
    // StartViewer may fail after the channel has been given this stream; without this call the two
    // would go on holding each other.
    DropRequest();
    mDOMWindow = nullptr;
    mFrameElement = nullptr;
    return rv;
  }
  VRNX_TRACE(":kexVornixStream::Open:", 10, ("returning\n"));
  return VO_OK;
}

// Takes the first element of that name and accepts it only if it is an iframe. The members are
// changed in the last two lines, so until then mDOMWindow is still the outer window, which the
// lookup needs.
voresult kexVornixStream::FindFrame(const char* frameName) {
  voCOMPtr<voIDOMDocument> doc;
  if (VO_FAILED(mDOMWindow->GetDocument(doc.OutParam())) || !doc) return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMHTMLDocument> htmlDoc = VO_Query<voIDOMHTMLDocument>(doc);
  if (!htmlDoc) return VO_ERROR_FAILURE;
  voString name = voString::FromUTF8(frameName);
  voCOMPtr<voIDOMNodeList> named;
  if (VO_FAILED(htmlDoc->GetElementsByName(name, named.OutParam())) || !named)
    return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMNode> node;
  named->Item(0, node.OutParam());
  voCOMPtr<voIDOMElement> element = VO_Query<voIDOMElement>(node);
  if (!element) return VO_ERROR_FAILURE;
  voString tag;
  element->GetTagName(tag);
  if (!tag.LowerCaseEqualsASCII("iframe")) return VO_ERROR_FAILURE;
  // Starting at height 10 makes taller content overflow, which is what SizeToContentHeight looks
  // for. A page that fits within the starting size keeps it.
  if (mMaxResizeHeight > 0) {
    if (VO_FAILED(element->SetAttribute(u"width", u"100%")) ||
        VO_FAILED(element->SetAttribute(u"height", u"10")))
      return VO_ERROR_FAILURE;
  }
  voCOMPtr<voIDOMWindowInternal> inner;
  if (VO_FAILED(kexVornixUtils::GetInnerDOMWindow(mDOMWindow.get(), name, inner.OutParam())))
    return VO_ERROR_FAILURE;
  mFrameElement = element;
  mDOMWindow = inner;
  return VO_OK;
}

// Wires up the load in the order the parts depend on each other: the load group and channel exist
// before the factory is given them, and the factory supplies the listener. The viewer is embedded
// before OnStartRequest, so it is in its container when data starts to arrive. A failure may leave
// some of the members set; Open clears them.
voresult kexVornixStream::StartViewer(const char* contentAddress, const char* contentType) {
  voCOMPtr<voIDocShell> docShell;
  voresult rv = kexVornixUtils::ConvertDOMWindowToDocShell(mDOMWindow.get(), docShell.OutParam());
  if (VO_FAILED(rv)) return rv;
  VRNX_TRACE(":kexVornixStream::Open:", 10, ("url=%s\n", contentAddress));

  auto uri = VO_CreateInstance<voIURI>(VO_SIMPLEURI_CONTRACTID);
  if (!uri) return VO_ERROR_FAILURE;
  if (VO_FAILED(rv = uri->SetSpec(contentAddress))) return rv;
  mLoadGroup = VO_CreateInstance<voILoadGroup>(VO_LOADGROUP_CONTRACTID);
  if (!mLoadGroup) return VO_ERROR_FAILURE;
  if (VO_FAILED(rv = mLoadGroup->Init(nullptr))) return rv;
  if (VO_FAILED(rv = VO_NewInputStreamChannel(uri.get(), this, contentType, 1024,
                                              mChannel.OutParam())))
    return rv;
  if (VO_FAILED(rv = mLoadGroup->AddRequest(mChannel.get(), nullptr))) return rv;

  // The viewer is looked up by content type: text/html gives the prefix followed by
  // "view;1?type=text/html". A type with no registered factory makes Open fail.
  std::string contract = std::string(VO_CONTENT_VIEWER_FACTORY_PREFIX) + "view;1?type=" +
                         contentType;
  auto factory = VO_CreateInstance<voIContentViewerFactory>(contract.c_str());
  if (!factory) return VO_ERROR_FAILURE;
  voCOMPtr<voIContentViewer> viewer;
  if (VO_FAILED(rv = factory->CreateInstance("view", mChannel.get(), mLoadGroup.get(),
                                             contentType, docShell.get(), nullptr,
                                             mListener.OutParam(), viewer.OutParam())))
    return rv;
  auto container = VO_Query<voIContentViewerContainer>(docShell);
  if (!container) return VO_ERROR_FAILURE;
  if (VO_FAILED(rv = viewer->SetContainer(docShell.get()))) return rv;
  if (VO_FAILED(rv = container->Embed(viewer.get(), "view", nullptr))) return rv;
  return mListener->OnStartRequest(mChannel.get(), mContext.get());
}

// The listener must read during the call, since the next Write replaces the buffer. It may take
// only part: if it reads 4 of 10 bytes, the next round offers the remaining 6. Sizes are UTF-8
// bytes, not characters. Empty text succeeds without calling the listener, but null fails.
voresult kexVornixStream::Write(const PRUnichar* text) {
  VRNX_TRACE(":kexVornixStream::Write:", 20, ("\n"));
  if (!text) return VO_ERROR_FAILURE;
  if (!mListener) return VO_ERROR_NOT_INITIALIZED;
  mUTF8Buffer = voString::FromRaw(text).ToUTF8();
  mUTF8Offset = 0;
  while (mUTF8Offset < mUTF8Buffer.size()) {
    uint32_t before = mUTF8Offset;
    voresult rv = mListener->OnDataAvailable(mChannel.get(), mContext.get(), this, 0,
                                             static_cast<uint32_t>(mUTF8Buffer.size()) - mUTF8Offset);
    if (VO_FAILED(rv)) return rv;
    // A listener that takes nothing would have us call it for ever.
    if (mUTF8Offset == before) return VO_ERROR_FAILURE;
  }
  // The text itself stays out of the log: a document may hold anything.
  VRNX_TRACE(":kexVornixStream::Write:", 20,
             ("returning mUTF8Offset=%d\n", static_cast<int>(mUTF8Offset)));
  return VO_OK;
}

// The subtraction cannot go below zero, because Read never moves the offset past the end of the
// buffer.
voresult kexVornixStream::Available(uint32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = static_cast<uint32_t>(mUTF8Buffer.size()) - mUTF8Offset;
  VRNX_TRACE(":kexVornixStream::Available:", 30, ("retval=%d\n", static_cast<int>(*result)));
  return VO_OK;
}

// Copies at most what is left and moves the offset that Write watches. With count 1024 and 300
// bytes unread it gives 300, and the next call gives 0 with success, the sign that the data is
// used up. A null buffer is an error only while bytes remain, and no closing zero is added.
voresult kexVornixStream::Read(char* buffer, uint32_t count, uint32_t* read) {
  VRNX_TRACE(":kexVornixStream::Read:", 30, ("count=%d\n", static_cast<int>(count)));
  if (!read) return VO_ERROR_NULL_POINTER;
  *read = 0;
  uint32_t unread = static_cast<uint32_t>(mUTF8Buffer.size()) - mUTF8Offset;
  if (unread == 0) return VO_OK;
  if (!buffer) return VO_ERROR_NULL_POINTER;
  uint32_t n = std::min(count, unread);
  std::copy_n(mUTF8Buffer.data() + mUTF8Offset, n, buffer);
  mUTF8Offset += n;
  *read = n;
  VRNX_TRACE(":kexVornixStream::Read:", 30, ("*retval=%d\n", static_cast<int>(n)));
  return VO_OK;
}

// The writer function is not called and no bytes are taken. A listener that used only this way of
// reading would leave the offset unmoved, and Write would fail.
voresult kexVornixStream::ReadSegments(voWriteSegmentFun, void*, uint32_t, uint32_t* read) {
  if (read) *read = 0;
  return VO_OK;
}

voresult kexVornixStream::GetNonBlocking(bool* result) {
  if (result) *result = false;
  return VO_OK;
}

voresult kexVornixStream::GetObserver(voIInputStreamObserver** result) {
  if (result) *result = nullptr;
  return VO_OK;
}

voresult kexVornixStream::SetObserver(voIInputStreamObserver*) {
  return VO_OK;
}

// Keeps the first failure and skips the steps that depend on success, but the request and the
// members are let go in each case. Sanitizing waits for OnStopRequest so that it sees the whole
// document, and sizing comes last so that it measures what the sanitizer left. A second Close
// finds no listener and no window, and succeeds.
voresult kexVornixStream::Close() {
  VRNX_TRACE(":kexVornixStream::Close:", 10, ("\n"));
  mUTF8Buffer.clear();
  mUTF8Offset = 0;
  voresult rv = VO_OK;
  if (mListener) {
    rv = mListener->OnDataAvailable(mChannel.get(), mContext.get(), this, 0, 0);
    if (VO_SUCCEEDED(rv)) rv = mListener->OnStopRequest(mChannel.get(), mContext.get(), VO_OK, u"");
  }
  // The channel holds this stream: letting go of it here, on every path,
  // breaks that cycle.
  DropRequest();
  if (VO_SUCCEEDED(rv) && mDOMWindow) rv = SanitizeDocument();
  if (VO_SUCCEEDED(rv) && mMaxResizeHeight > 0 && mFrameElement)
    rv = SizeToContentHeight(mMaxResizeHeight);
  mMaxResizeHeight = 0;
  mDOMWindow = nullptr;
  mFrameElement = nullptr;
  return rv;
}

// Also serves a half-built request, hence the test for both parts. The channel leaves the load
// group first, while both pointers are still there to make the call.
void kexVornixStream::DropRequest() {
  if (mLoadGroup && mChannel) mLoadGroup->RemoveRequest(mChannel.get(), mContext.get(), VO_OK);
  mContext = nullptr;
  mLoadGroup = nullptr;
  mChannel = nullptr;
  mListener = nullptr;
}

// Plain text is left as it is, since it is not parsed as markup. Other types are cleaned in place
// in the window's document, in XML or HTML mode by content type.
voresult kexVornixStream::SanitizeDocument() {
  if (mContentType == "text/plain") return VO_OK;
  voCOMPtr<voIDOMDocument> doc;
  if (VO_FAILED(mDOMWindow->GetDocument(doc.OutParam())) || !doc) return VO_ERROR_FAILURE;
  kexSanitizeLog log("kexVornixStream::Close", "kexVornixStream::Close", "streamed document");
  return kexMarkupSanitizer::SanitizeChildren(
      doc.get(),
      IsXMLType(mContentType) ? kexMarkupSanitizer::Mode::XMLDocument
                              : kexMarkupSanitizer::Mode::HTMLDocument,
      -1, &log);
}

// Measures the page inside the frame through mDOMWindow, but sets the size on mFrameElement in the
// outer document. Close calls it only with a positive maxHeight and a frame element.
voresult kexVornixStream::SizeToContentHeight(PRInt32 maxHeight) {
  voCOMPtr<voIDocShell> docShell;
  if (VO_FAILED(kexVornixUtils::ConvertDOMWindowToDocShell(mDOMWindow.get(), docShell.OutParam())))
    return VO_ERROR_FAILURE;
  voCOMPtr<voIPresContext> presContext;
  if (VO_FAILED(docShell->GetPresContext(presContext.OutParam())) || !presContext)
    return VO_ERROR_FAILURE;
  voCOMPtr<voIScrollableView> view;
  voCOMPtr<voIDeviceContext> device;
  if (VO_FAILED(kexVornixUtils::GetPresContextScrollableView(presContext.get(), view.OutParam())) ||
      VO_FAILED(kexVornixUtils::GetPresContextDeviceContext(presContext.get(), device.OutParam())))
    return VO_ERROR_FAILURE;

  // Layout sizes are in the presentation's own units, and f turns them into pixels, the unit of
  // the width and height attributes.
  float f = 1.0f;
  presContext->GetUnitsToPixels(&f);
  float sbWidth = 0, sbHeight = 0;
  device->GetScrollBarDimensions(&sbWidth, &sbHeight);
  int scrollBarWidth = static_cast<int>(sbWidth * f);
  int scrollBarHeight = static_cast<int>(sbHeight * f);
  voRect area;
  voresult rv = presContext->GetVisibleArea(area);
  if (VO_FAILED(rv)) return rv;
  int presWidth = static_cast<int>(area.width * f);
  int presHeight = static_cast<int>(area.height * f);
  voscoord width = 0, height = 0;
  view->GetContainerSize(&width, &height);
  int pageWidth = static_cast<int>(width * f);
  int pageHeight = static_cast<int>(height * f);
  VRNX_TRACE(":kexVornixStream::SizeToContentHeight:", 10,
             ("scrollbar %d, %d\n", scrollBarWidth, scrollBarHeight));
  VRNX_TRACE(":kexVornixStream::SizeToContentHeight:", 10, ("presShell %d, %d\n", presWidth,
                                                            presHeight));
  VRNX_TRACE(":kexVornixStream::SizeToContentHeight:", 10,
             ("page %d, %d, %e\n", pageWidth, pageHeight, static_cast<double>(f)));

  // If the page fits both ways, the frame keeps its height.
  if (presHeight >= pageHeight && presWidth >= pageWidth) return VO_OK;
  // Counts the width a vertical scroll bar would take. With a visible width of 400 and a bar of
  // 15, a page 380 wide gives -5 and needs no second measuring, while one 400 wide gives 15 and
  // does.
  int excessWidth = pageWidth + scrollBarWidth - presWidth;
  VRNX_TRACE(":kexVornixStream::SizeToContentHeight:", 10, ("excessWidth %d\n", excessWidth));
  int newHeight = pageHeight;
  if (excessWidth > 0) {
    // Measured once more at the width a vertical scroll bar would leave, to
    // know whether a horizontal one is needed as well.
    voString wider;
    wider.AppendInt(presWidth + scrollBarWidth);
    mFrameElement->SetAttribute(u"width", wider);
    view->GetContainerSize(&width, &height);
    pageWidth = static_cast<int>(width * f);
    pageHeight = static_cast<int>(height * f);
    // An excess equal to the bar's width means the page itself fits, so no room is added for a
    // horizontal bar. With a bar of 15, an excess of 15 keeps pageHeight, while 115 adds
    // scrollBarHeight.
    newHeight = scrollBarWidth < excessWidth ? pageHeight + scrollBarHeight : pageHeight;
    VRNX_TRACE(":kexVornixStream::SizeToContentHeight:", 10,
               ("page2 %d, %d, %d\n", pageWidth, pageHeight, newHeight));
    voString original;
    original.AppendInt(presWidth);
    // Ends the trial width. The frame's width is now a number of pixels in place of the 100% that
    // FindFrame set.
    mFrameElement->SetAttribute(u"width", original);
  }
  voString newValue;
  // The limit wins over the content: with maxHeight 200 and a needed height of 315 the frame
  // becomes 200 high and the rest is reached by scrolling.
  newValue.AppendInt(std::min<int>(maxHeight, newHeight));
  return mFrameElement->SetAttribute(u"height", newValue);
}
