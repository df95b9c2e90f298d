// Owning pointer to a counted interface, and the query helpers built on it.
#ifndef HOST_VOCOMPTR_H
#define HOST_VOCOMPTR_H

#include <utility>

#include "host/voISupports.h"

template <class T>
class voCOMPtr {
 public:
  voCOMPtr() = default;
  voCOMPtr(std::nullptr_t) {}
  // Adds a reference to `raw`.
  voCOMPtr(T* raw) : ptr_(raw) {
    if (ptr_) ptr_->AddRef();
  }
  voCOMPtr(const voCOMPtr& other) : voCOMPtr(other.ptr_) {}
  voCOMPtr(voCOMPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
  template <class U>
  voCOMPtr(const voCOMPtr<U>& other) : voCOMPtr(other.get()) {}
  ~voCOMPtr() {
    if (ptr_) ptr_->Release();
  }

  voCOMPtr& operator=(voCOMPtr other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  // Takes over a reference that the caller already owns.
  static voCOMPtr Adopt(T* raw) {
    voCOMPtr p;
    p.ptr_ = raw;
    return p;
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

  // Hands the reference to the caller (for out parameters).
  T* Take() {
    T* p = ptr_;
    ptr_ = nullptr;
    return p;
  }
  void Take(T** out) { *out = Take(); }

  // Releases the current object and returns the slot for an out parameter,
  // which will receive an owned reference.
  T** OutParam() {
    if (ptr_) ptr_->Release();
    ptr_ = nullptr;
    return &ptr_;
  }
  void** OutVoid() { return reinterpret_cast<void**>(OutParam()); }

 private:
  T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const voCOMPtr<T>& a, const voCOMPtr<U>& b) {
  return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const voCOMPtr<T>& a, const voCOMPtr<U>& b) {
  return a.get() != b.get();
}
template <class T, class U>
bool operator==(const voCOMPtr<T>& a, U* b) {
  return a.get() == b;
}
template <class T, class U>
bool operator!=(const voCOMPtr<T>& a, U* b) {
  return a.get() != b;
}

// Queries `obj` for interface T; a null object or a missing interface gives a
// null pointer. `rv`, when given, receives the query's result.
template <class T, class S>
voCOMPtr<T> VO_Query(S* obj, voresult* rv = nullptr) {
  voCOMPtr<T> out;
  voresult r = VO_ERROR_NULL_POINTER;
  if (obj) r = obj->QueryInterface(T::GetIID(), out.OutVoid());
  if (rv) *rv = r;
  if (VO_FAILED(r)) return nullptr;
  return out;
}
template <class T, class S>
voCOMPtr<T> VO_Query(const voCOMPtr<S>& obj, voresult* rv = nullptr) {
  return VO_Query<T>(obj.get(), rv);
}

// True when a and b are the same object (their voISupports views match).
bool VO_SameObject(voISupports* a, voISupports* b);

// Hands `value` out through `out` with a reference added. Null out gives
// VO_ERROR_NULL_POINTER.
template <class T>
voresult VO_HandOut(T* value, T** out) {
  if (!out) return VO_ERROR_NULL_POINTER;
  *out = value;
  if (value) value->AddRef();
  return VO_OK;
}

#endif
