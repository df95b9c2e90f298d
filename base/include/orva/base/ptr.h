#ifndef ORVA_BASE_PTR_H
#define ORVA_BASE_PTR_H

namespace Orva {

// Holds one reference on a reference-counted object of this library (a proxy,
// a slot, a main-loop source). Taking a fresh floating object adopts it: the
// holder becomes its first owner, by the floating rule (ref, then sink).
template <class T>
class Ptr {
 public:
  Ptr() : p_(nullptr) {}
  explicit Ptr(T* p) : p_(p) {
    if (p_) {
      p_->ref();
      p_->sink();
    }
  }
  Ptr(const Ptr& other) : p_(other.p_) {
    if (p_) p_->ref();
  }
  Ptr& operator=(const Ptr& other) {
    if (other.p_) other.p_->ref();
    if (p_) p_->unref();
    p_ = other.p_;
    return *this;
  }
  ~Ptr() {
    if (p_) p_->unref();
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  // Releases the held reference and empties the holder.
  void reset() {
    if (p_) p_->unref();
    p_ = nullptr;
  }

 private:
  T* p_;
};

}  // namespace Orva

#endif
