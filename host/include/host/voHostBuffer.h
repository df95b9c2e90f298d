// Owns a buffer from the host allocator (text handed across an interface)
// and gives it back with PR_Free, on every path out of the scope.
//
//   voHostBuffer<char> label;
//   if (VO_FAILED(GetLabel(label.OutParam()))) return ...;
//   use(label.get());
#ifndef HOST_VOHOSTBUFFER_H
#define HOST_VOHOSTBUFFER_H

#include "host/prmem.h"

template <class T>
class voHostBuffer {
 public:
  voHostBuffer() = default;
  explicit voHostBuffer(T* buffer) : buffer_(buffer) {}
  ~voHostBuffer() { PR_Free(buffer_); }
  voHostBuffer(const voHostBuffer&) = delete;
  voHostBuffer& operator=(const voHostBuffer&) = delete;
  voHostBuffer(voHostBuffer&& other) noexcept : buffer_(other.Take()) {}
  voHostBuffer& operator=(voHostBuffer&& other) noexcept {
    if (this != &other) {
      PR_Free(buffer_);
      buffer_ = other.Take();
    }
    return *this;
  }

  T* get() const { return buffer_; }
  explicit operator bool() const { return buffer_ != nullptr; }
  // For an out parameter: frees what was held first.
  T** OutParam() {
    PR_Free(buffer_);
    buffer_ = nullptr;
    return &buffer_;
  }
  // Hands the buffer on; the caller frees it.
  T* Take() {
    T* b = buffer_;
    buffer_ = nullptr;
    return b;
  }

 private:
  T* buffer_ = nullptr;
};

#endif
