// Requests, channels that deliver a resource as a stream, load groups and
// the listeners that receive the data.
#ifndef HOST_VOICHANNEL_H
#define HOST_VOICHANNEL_H

#include "host/voIInputStream.h"
#include "host/voIURI.h"

#define VO_LOADGROUP_CONTRACTID "@orva-host.org/network/load-group;1"

class voIRequest : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a03-3b1d-4c2e-9f4a-6d8b2c0e1003}")
  virtual voresult GetName(voCString& result) = 0;
  virtual voresult IsPending(bool* result) = 0;
  virtual voresult GetStatus(voresult* result) = 0;
  virtual voresult Cancel(voresult status) = 0;
};

class voILoadGroup;

class voIChannel : public voIRequest {
 public:
  VO_DECLARE_INTERFACE(voIRequest, "{5e0c7a04-3b1d-4c2e-9f4a-6d8b2c0e1004}")
  virtual voresult GetURI(voIURI** result) = 0;
  virtual voresult GetContentType(voCString& result) = 0;
  virtual voresult SetContentType(const char* type) = 0;
  // -1 when unknown.
  virtual voresult GetContentLength(int32_t* result) = 0;
  virtual voresult GetLoadGroup(voILoadGroup** result) = 0;
  virtual voresult SetLoadGroup(voILoadGroup* group) = 0;
  // The resource's data as a stream.
  virtual voresult Open(voIInputStream** result) = 0;
};

class voILoadGroup : public voIRequest {
 public:
  VO_DECLARE_INTERFACE(voIRequest, "{5e0c7a05-3b1d-4c2e-9f4a-6d8b2c0e1005}")
  virtual voresult Init(voISupports* observer) = 0;
  virtual voresult AddRequest(voIRequest* request, voISupports* context) = 0;
  virtual voresult RemoveRequest(voIRequest* request, voISupports* context, voresult status) = 0;
  virtual voresult GetActiveCount(uint32_t* result) = 0;
};

// Receives a resource's data as it arrives.
class voIStreamListener : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a06-3b1d-4c2e-9f4a-6d8b2c0e1006}")
  virtual voresult OnStartRequest(voIRequest* request, voISupports* context) = 0;
  // `count` bytes are readable from `stream`; a listener reads them all.
  virtual voresult OnDataAvailable(voIRequest* request, voISupports* context,
                                   voIInputStream* stream, uint32_t offset, uint32_t count) = 0;
  virtual voresult OnStopRequest(voIRequest* request, voISupports* context, voresult status,
                                 const PRUnichar* statusText) = 0;
};

// A channel for `uri` whose data is read from `stream` (a stream the caller
// implements, for example).
voresult VO_NewInputStreamChannel(voIURI* uri, voIInputStream* stream, const char* contentType,
                                  int32_t contentLength, voIChannel** result);

#endif
