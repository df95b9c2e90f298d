#ifndef ORVA_BASE_SMALL_VECTOR_H
#define ORVA_BASE_SMALL_VECTOR_H

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace Orva {
namespace Private {

// A vector of trivially copyable values (pointers, in practice) that keeps
// its first N entries inline. Connection lists and emission snapshots are
// short and made on every emission, so they must not touch the heap.
template <class T, std::size_t N>
class SmallVector {
  static_assert(std::is_trivially_copyable<T>::value, "SmallVector holds plain values only");

 public:
  SmallVector() : data_(inline_), size_(0), capacity_(N) {}
  SmallVector(const SmallVector&) = delete;
  SmallVector& operator=(const SmallVector&) = delete;
  ~SmallVector() {
    if (data_ != inline_) std::free(data_);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  void push_back(const T& value) {
    if (size_ == capacity_) grow(capacity_ * 2);
    data_[size_++] = value;
  }

  void reserve(std::size_t capacity) {
    if (capacity > capacity_) grow(capacity);
  }

  // Removes entry i; the later entries move up, order kept.
  void erase(std::size_t i) {
    std::memmove(static_cast<void*>(data_ + i), data_ + i + 1, (size_ - i - 1) * sizeof(T));
    --size_;
  }

  void clear() { size_ = 0; }

  // Moves every entry of this vector into `other` (which must be empty).
  void move_to(SmallVector& other) {
    for (std::size_t i = 0; i < size_; ++i) other.push_back(data_[i]);
    size_ = 0;
  }

 private:
  void grow(std::size_t capacity) {
    T* data = static_cast<T*>(std::malloc(capacity * sizeof(T)));
    if (!data) std::abort();
    std::memcpy(static_cast<void*>(data), data_, size_ * sizeof(T));
    if (data_ != inline_) std::free(data_);
    data_ = data;
    capacity_ = capacity;
  }

  T* data_;
  std::size_t size_;
  std::size_t capacity_;
  T inline_[N];
};

}  // namespace Private
}  // namespace Orva

#endif
