// kexVornixStream: the input stream from which a content viewer's listener
// reads a document that a command writes, and the inline frame it sizes
// when the document is complete.
#ifndef VORNIX_KEXVORNIXSTREAM_H
#define VORNIX_KEXVORNIXSTREAM_H

#include <string>

#include "host/voCOMPtr.h"
#include "host/voIChannel.h"
#include "host/voIDOMElement.h"
#include "host/voIDOMWindow.h"
#include "host/voSupportsImpl.h"
#include "vornix/kexIVornixStream.h"

class kexVornixStream final : public voSupportsImpl<kexVornixStream, kexIVornixStream> {
 public:
  kexVornixStream();
  ~kexVornixStream() override;

  // voIInputStream
  voresult Close() override;
  voresult Available(uint32_t* result) override;
  voresult Read(char* buffer, uint32_t count, uint32_t* read) override;
  voresult ReadSegments(voWriteSegmentFun writer, void* closure, uint32_t count,
                        uint32_t* read) override;
  voresult GetNonBlocking(bool* result) override;
  voresult GetObserver(voIInputStreamObserver** result) override;
  voresult SetObserver(voIInputStreamObserver* observer) override;

  // kexIVornixStream
  voresult Open(voIDOMWindowInternal* window, const char* frameName, const char* contentAddress,
                const char* contentType, PRInt32 maxResizeHeight) override;
  voresult Write(const PRUnichar* text) override;

 private:
  voresult FindFrame(const char* frameName);
  voresult StartViewer(const char* contentAddress, const char* contentType);
  // The document is complete: nothing in it may run or load anything.
  voresult SanitizeDocument();
  voresult SizeToContentHeight(PRInt32 maxHeight);
  void DropRequest();

  std::string mUTF8Buffer;
  uint32_t mUTF8Offset;
  PRInt32 mMaxResizeHeight;
  voCOMPtr<voIDOMWindowInternal> mDOMWindow;
  voCOMPtr<voIDOMElement> mFrameElement;
  voCOMPtr<voISupports> mContext;
  voCOMPtr<voILoadGroup> mLoadGroup;
  voCOMPtr<voIChannel> mChannel;
  voCOMPtr<voIStreamListener> mListener;
  std::string mContentType;
};

#endif
