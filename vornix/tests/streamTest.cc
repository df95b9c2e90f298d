// The output stream on its own: finding its frame, and handing text to the
// frame's document as UTF-8.
#include <string>

#include "host/voIDOMWindow.h"
#include "host/voIInterfaceRequestor.h"
#include "kexVornixStream.h"
#include "vornixTest.h"

namespace {

using namespace vornixtest;

// Each test starts from a loaded page holding one iframe, iframe1, and one div, div1, and passes
// that page's window to a new stream. The tests open the stream on a frame by name and write
// UTF-16 text, then judge it by the returned codes and by the DOM the frame ends up with.
class StreamTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    WritePackageFile("page.html",
                     "<html><body><iframe name=\"iframe1\"></iframe><div name=\"div1\"></div>"
                     "</body></html>");
    shell_ = LoadPackagePage("page.html");
    window_ = VO_GetInterface<voIDOMWindowInternal>(shell_.get());
    ASSERT_TRUE(window_);
  }
  void TearDown() override {
    // Both references are dropped before the base fixture tears down what SetUp built on.
    window_ = nullptr;
    shell_ = nullptr;
    HostFixture::TearDown();
  }
  voCOMPtr<voIDocShell> shell_;
  voCOMPtr<voIDOMWindowInternal> window_;
};

TEST_F(StreamTest, OpenFindsOnlyAnInlineFrameOfThatName) {
  // The first name matches no element; the second belongs to an element that is not a frame.
  for (const char* name : {"nothing", "div1"}) {
    voCOMPtr<kexIVornixStream> stream;
    ASSERT_EQ(VO_NewVornixStream(stream.OutParam()), VO_OK);
    EXPECT_EQ(stream->Open(window_.get(), name, "chrome://vornix/content/page.html", "text/html",
                           800),
              VO_ERROR_FAILURE)
        << name;
    EXPECT_EQ(stream->Write(u"x"), VO_ERROR_NOT_INITIALIZED) << name;
  }
}

TEST_F(StreamTest, TextReachesTheFramesDocumentAsUTF8) {
  voCOMPtr<kexIVornixStream> stream;
  ASSERT_EQ(VO_NewVornixStream(stream.OutParam()), VO_OK);
  ASSERT_EQ(stream->Open(window_.get(), "iframe1", "http://untrusted.vornix.invalid/", "text/html",
                         800),
            VO_OK);
  // A null write is refused without ending the stream, as the next write must succeed.
  EXPECT_EQ(stream->Write(nullptr), VO_ERROR_FAILURE);
  // In UTF-8 the é takes two bytes and each Japanese character three, so counting characters as
  // bytes would lose text.
  ASSERT_EQ(stream->Write(u"<p>caf\u00e9 \u65e5\u672c</p>"), VO_OK);
  // Starting from 1 shows that the zero came from the call.
  uint32_t available = 1;
  EXPECT_EQ(stream->Available(&available), VO_OK);
  EXPECT_EQ(available, 0u);  // the listener took every byte
  ASSERT_EQ(stream->Close(), VO_OK);

  voCOMPtr<voIDOMWindowCollection> frames;
  window_->GetFrames(frames.OutParam());
  voCOMPtr<voIDOMWindow> frame;
  frames->NamedItem(u"iframe1", frame.OutParam());
  ASSERT_TRUE(frame);
  voCOMPtr<voIDOMDocument> doc;
  frame->GetDocument(doc.OutParam());
  voCOMPtr<voIDOMNodeList> paragraphs;
  doc->GetElementsByTagName(u"p", paragraphs.OutParam());
  voCOMPtr<voIDOMNode> p, text;
  paragraphs->Item(0, p.OutParam());
  ASSERT_TRUE(p);
  p->GetFirstChild(text.OutParam());
  voString data;
  VO_Query<voIDOMCharacterData>(text)->GetData(data);
  EXPECT_EQ(data, u"caf\u00e9 \u65e5\u672c");
}

}  // namespace
