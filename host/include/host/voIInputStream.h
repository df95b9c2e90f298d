// Byte streams that a consumer reads from.
#ifndef HOST_VOIINPUTSTREAM_H
#define HOST_VOIINPUTSTREAM_H

#include "host/voInterface.h"

class voIInputStreamObserver;

// Called for each run of bytes by ReadSegments; sets *written to the bytes
// it took.
typedef voresult (*voWriteSegmentFun)(void* closure, const char* fromSegment, uint32_t toOffset,
                                      uint32_t count, uint32_t* written);

class voIInputStream : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a2e-3b1d-4c2e-9f4a-6d8b2c0e102e}")
  virtual voresult Close() = 0;
  // Bytes that can be read without blocking.
  virtual voresult Available(uint32_t* result) = 0;
  // Reads up to `count` bytes; *read is 0 at the end of the data.
  virtual voresult Read(char* buffer, uint32_t count, uint32_t* read) = 0;
  virtual voresult ReadSegments(voWriteSegmentFun writer, void* closure, uint32_t count,
                                uint32_t* read) = 0;
  virtual voresult GetNonBlocking(bool* result) = 0;
  virtual voresult GetObserver(voIInputStreamObserver** result) = 0;
  virtual voresult SetObserver(voIInputStreamObserver* observer) = 0;
};

class voIInputStreamObserver : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a2f-3b1d-4c2e-9f4a-6d8b2c0e102f}")
  virtual voresult OnDataAvailable(voIInputStream* stream) = 0;
};

// A stream over a copy of `data`.
voresult VO_NewStringInputStream(const char* data, uint32_t length, voIInputStream** result);

#endif
