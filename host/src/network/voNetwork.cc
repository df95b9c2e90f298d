/*
 * Implements addresses, load groups, and channels that wrap a ready-made input stream. A channel
 * is built from an address and a stream and gives that stream to whoever opens it; a stream over a
 * string can serve as the source. A load group only keeps a list of requests and passes a
 * cancellation on to them. Methods report errors through voresult and write results through
 * pointers that are checked for null first.
 */
#include "voNetwork.h"

#include <algorithm>
#include <cctype>
#include <cstring>

// ---- voSimpleURI ----

const voCID& voSimpleURI::CID() {
  // Parsed on the first call and kept, so later calls return the same object.
  static const voCID kCID = VO_ParseID("{5e0c7b01-3b1d-4c2e-9f4a-6d8b2c0e2007}");
  return kCID;
}

voresult voSimpleURI::GetSpec(voCString& result) {
  result = spec_;
  return VO_OK;
}

voresult voSimpleURI::SetSpec(const char* address) {
  if (!address) return VO_ERROR_NULL_POINTER;
  std::string s(address);
  size_t colon = s.find(':');
  // The colon tests come first: a colon at index 1 or later means that s[0] exists.
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(s[0])))
    return VO_ERROR_INVALID_ARG;
  for (size_t i = 0; i < colon; ++i) {
    char c = s[i];
    // The cast matters, as isalnum is undefined for negative char values.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return VO_ERROR_INVALID_ARG;
  }
  scheme_ = s.substr(0, colon);
  for (auto& c : scheme_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  spec_ = scheme_ + s.substr(colon);
  return VO_OK;
}

voresult voSimpleURI::GetScheme(voCString& result) {
  result = scheme_;
  return VO_OK;
}

voresult voSimpleURI::GetPath(voCString& result) {
  result = spec_.empty() ? std::string() : spec_.substr(scheme_.size() + 1);
  return VO_OK;
}

voresult voSimpleURI::GetHostPort(voCString& result) {
  result.clear();
  size_t start = scheme_.size() + 1;
  if (spec_.compare(start, 2, "//") != 0) return VO_OK;
  size_t end = spec_.find_first_of("/?#", start + 2);
  result = spec_.substr(start + 2, end == std::string::npos ? end : end - start - 2);
  return VO_OK;
}

voresult voSimpleURI::Equals(voIURI* other, bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = false;
  if (!other) return VO_OK;
  voCString address;
  other->GetSpec(address);
  *result = address == spec_;
  return VO_OK;
}

voresult VO_NewURI(const char* address, voIURI** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // The smart pointer frees the object if SetSpec fails; on success Take passes its reference to
  // the caller.
  voCOMPtr<voSimpleURI> uri(new voSimpleURI());
  voresult rv = uri->SetSpec(address);
  if (VO_FAILED(rv)) return rv;
  *result = uri.Take();
  return VO_OK;
}

// ---- voLoadGroup ----

const voCID& voLoadGroup::CID() {
  static const voCID kCID = VO_ParseID("{5e0c7b01-3b1d-4c2e-9f4a-6d8b2c0e2008}");
  return kCID;
}

voresult voLoadGroup::GetName(voCString& result) {
  result = "load group";
  return VO_OK;
}

voresult voLoadGroup::IsPending(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = !requests_.empty();
  return VO_OK;
}

voresult voLoadGroup::GetStatus(voresult* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = status_;
  return VO_OK;
}

// The status is stored first, so a request that asks the group for it while being cancelled sees
// the new one.
voresult voLoadGroup::Cancel(voresult status) {
  status_ = status;
  // A copy is walked because a request's Cancel may call RemoveRequest, which would invalidate a
  // loop over requests_. The copy also keeps each request alive until the loop is done.
  auto requests = requests_;
  for (auto& r : requests) r->Cancel(status);
  requests_.clear();
  return VO_OK;
}

voresult voLoadGroup::Init(voISupports* observer) {
  observer_ = observer;
  return VO_OK;
}

voresult voLoadGroup::AddRequest(voIRequest* request, voISupports*) {
  if (!request) return VO_ERROR_NULL_POINTER;
  // A request already listed is accepted but not added again, so a single RemoveRequest drops it.
  for (auto& r : requests_)
    if (r.get() == request) return VO_OK;
  requests_.emplace_back(request);
  return VO_OK;
}

// Matches by pointer. A request that is not listed gives a failure, as happens when it is removed
// after Cancel has emptied the list.
voresult voLoadGroup::RemoveRequest(voIRequest* request, voISupports*, voresult) {
  auto it = std::find_if(requests_.begin(), requests_.end(),
                         [&](const voCOMPtr<voIRequest>& r) { return r.get() == request; });
  if (it == requests_.end()) return VO_ERROR_FAILURE;
  requests_.erase(it);
  return VO_OK;
}

voresult voLoadGroup::GetActiveCount(uint32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = static_cast<uint32_t>(requests_.size());
  return VO_OK;
}

// ---- voInputStreamChannel ----

voInputStreamChannel::voInputStreamChannel(voIURI* uri, voIInputStream* stream,
                                           const std::string& type, int32_t length)
    : uri_(uri), stream_(stream), type_(type), length_(length) {}

voresult voInputStreamChannel::GetName(voCString& result) {
  result.clear();
  if (uri_) uri_->GetSpec(result);
  return VO_OK;
}

// This class runs no load of its own, so there is no waiting state to report.
voresult voInputStreamChannel::IsPending(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = false;
  return VO_OK;
}

voresult voInputStreamChannel::GetStatus(voresult* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = status_;
  return VO_OK;
}

// Records the status for GetStatus; the stream is left as it is.
voresult voInputStreamChannel::Cancel(voresult status) {
  status_ = status;
  return VO_OK;
}

voresult voInputStreamChannel::GetURI(voIURI** result) {
  return VO_HandOut(uri_.get(), result);
}

voresult voInputStreamChannel::GetContentType(voCString& result) {
  result = type_;
  return VO_OK;
}

voresult voInputStreamChannel::SetContentType(const char* type) {
  type_ = type ? type : "";
  return VO_OK;
}

voresult voInputStreamChannel::GetContentLength(int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = length_;
  return VO_OK;
}

voresult voInputStreamChannel::GetLoadGroup(voILoadGroup** result) {
  return VO_HandOut(group_.get(), result);
}

voresult voInputStreamChannel::SetLoadGroup(voILoadGroup* group) {
  group_ = group;
  return VO_OK;
}

// Each call refers to the same stream, so a second reader shares the read position of the first.
voresult voInputStreamChannel::Open(voIInputStream** result) {
  return VO_HandOut(stream_.get(), result);
}

voresult VO_NewInputStreamChannel(voIURI* uri, voIInputStream* stream, const char* contentType,
                                  int32_t contentLength, voIChannel** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!uri || !stream) return VO_ERROR_NULL_POINTER;
  *result = new voInputStreamChannel(uri, stream, contentType ? contentType : "", contentLength);
  (*result)->AddRef();
  return VO_OK;
}

// ---- a stream over a string ----

namespace {

// Serves bytes from its own copy of the data. pos_ must not pass the end of data_, or the unsigned
// subtraction that gives the remaining size would wrap.
class voStringInputStream final : public voSupportsImpl<voStringInputStream, voIInputStream> {
 public:
  explicit voStringInputStream(std::string data) : data_(std::move(data)) {}
  voresult Close() override {
    closed_ = true;
    return VO_OK;
  }
  voresult Available(uint32_t* result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = closed_ ? 0 : static_cast<uint32_t>(data_.size() - pos_);
    return VO_OK;
  }
  voresult Read(char* buffer, uint32_t count, uint32_t* read) override {
    if (!read) return VO_ERROR_NULL_POINTER;
    *read = 0;
    // A closed stream reads like one at its end: success with zero bytes.
    if (closed_) return VO_OK;
    if (!buffer && count) return VO_ERROR_NULL_POINTER;
    // With 10 bytes and pos_ at 8, a request for 5 gets 2.
    uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(data_.size() - pos_));
    // Skipped for zero bytes, when buffer may be null, which memcpy does not allow.
    if (n) std::memcpy(buffer, data_.data() + pos_, n);
    pos_ += n;
    *read = n;
    return VO_OK;
  }
  voresult ReadSegments(voWriteSegmentFun writer, void* closure, uint32_t count,
                        uint32_t* read) override {
    if (!writer || !read) return VO_ERROR_NULL_POINTER;
    *read = 0;
    if (closed_) return VO_OK;
    uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(data_.size() - pos_));
    uint32_t written = 0;
    // The writer sees the remaining bytes in place, without a copy. If it fails, pos_ stays put
    // and the same bytes are offered at the next read.
    voresult rv = writer(closure, data_.data() + pos_, 0, n, &written);
    if (VO_FAILED(rv)) return rv;
    // A writer that reports more than it was offered must not push pos_ past the end.
    written = std::min(written, n);
    pos_ += written;
    *read = written;
    return VO_OK;
  }
  voresult GetNonBlocking(bool* result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = true;
    return VO_OK;
  }
  voresult GetObserver(voIInputStreamObserver** result) override {
    return VO_HandOut(observer_.get(), result);
  }
  voresult SetObserver(voIInputStreamObserver* observer) override {
    observer_ = observer;
    return VO_OK;
  }

 private:
  std::string data_;
  size_t pos_ = 0;
  bool closed_ = false;
  voCOMPtr<voIInputStreamObserver> observer_;
};

}  // namespace

voresult VO_NewStringInputStream(const char* data, uint32_t length, voIInputStream** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  // Null data is accepted with length 0 and gives an empty stream. The length alone sets the size,
  // so zero bytes inside the data are kept.
  if (!data && length) return VO_ERROR_NULL_POINTER;
  *result = new voStringInputStream(std::string(data ? data : "", length));
  (*result)->AddRef();
  return VO_OK;
}
