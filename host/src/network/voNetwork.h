// Addresses, streams, channels and load groups.
#ifndef HOST_SRC_NETWORK_VONETWORK_H
#define HOST_SRC_NETWORK_VONETWORK_H

#include <vector>

#include "host/voIChannel.h"
#include "host/voSupportsImpl.h"

// An address split only at its scheme; host and path are cut from the text at each call.
class voSimpleURI final : public voSupportsImpl<voSimpleURI, voIURI> {
 public:
  static const voCID& CID();
  voresult GetSpec(voCString& result) override;
  voresult SetSpec(const char* address) override;
  voresult GetScheme(voCString& result) override;
  voresult GetPath(voCString& result) override;
  voresult GetHostPort(voCString& result) override;
  voresult Equals(voIURI* other, bool* result) override;

 private:
  // The whole address, empty until SetSpec succeeds. Once set it begins with scheme_ and a colon,
  // which GetPath counts on when it skips the scheme.
  std::string spec_;
  // Lower case and without the colon.
  std::string scheme_;
};

// Tracks requests by holding references to them. It starts none itself, and a request stays listed
// until RemoveRequest or Cancel.
class voLoadGroup final : public voSupportsImpl<voLoadGroup, voILoadGroup> {
 public:
  static const voCID& CID();
  voresult GetName(voCString& result) override;
  voresult IsPending(bool* result) override;
  voresult GetStatus(voresult* result) override;
  voresult Cancel(voresult status) override;
  voresult Init(voISupports* observer) override;
  voresult AddRequest(voIRequest* request, voISupports* context) override;
  voresult RemoveRequest(voIRequest* request, voISupports* context, voresult status) override;
  voresult GetActiveCount(uint32_t* result) override;

 private:
  // In the order of adding, without nulls or duplicates.
  std::vector<voCOMPtr<voIRequest>> requests_;
  // Kept alive from Init on, but not called by this class.
  voCOMPtr<voISupports> observer_;
  // The status given to the last Cancel, or VO_OK before any.
  voresult status_ = VO_OK;
};

// A channel whose data comes from a given input stream.
class voInputStreamChannel final : public voSupportsImpl<voInputStreamChannel, voIChannel> {
 public:
  voInputStreamChannel(voIURI* uri, voIInputStream* stream, const std::string& type,
                       int32_t length);
  voresult GetName(voCString& result) override;
  voresult IsPending(bool* result) override;
  voresult GetStatus(voresult* result) override;
  voresult Cancel(voresult status) override;
  voresult GetURI(voIURI** result) override;
  voresult GetContentType(voCString& result) override;
  voresult SetContentType(const char* type) override;
  voresult GetContentLength(int32_t* result) override;
  voresult GetLoadGroup(voILoadGroup** result) override;
  voresult SetLoadGroup(voILoadGroup* group) override;
  voresult Open(voIInputStream** result) override;

 private:
  voCOMPtr<voIURI> uri_;
  voCOMPtr<voIInputStream> stream_;
  std::string type_;
  // As stated by the creator; it is not checked against the stream.
  int32_t length_;
  // Only stored: setting a group does not add the channel to it.
  voCOMPtr<voILoadGroup> group_;
  voresult status_ = VO_OK;
};

#endif
