#ifndef ORVA_BASE_FLOATING_REF_COUNTED_H
#define ORVA_BASE_FLOATING_REF_COUNTED_H

namespace Orva {

// The reference count of the library's own callables: slots and main-loop
// sources. A new object carries one floating reference, so that a caller can
// hand `new X` straight to whoever adopts it; the adopter takes a reference
// and sinks the floating one (Ptr does both). The last unref() deletes the
// object.
class FloatingRefCounted {
 public:
  FloatingRefCounted(const FloatingRefCounted&) = delete;
  FloatingRefCounted& operator=(const FloatingRefCounted&) = delete;
  virtual ~FloatingRefCounted() = default;

  void ref() { ++ref_count_; }
  void unref() {
    if (--ref_count_ == 0) delete this;
  }
  // Drops the floating reference; does nothing once it is gone.
  void sink() {
    if (floating_) {
      floating_ = false;
      unref();
    }
  }
  int ref_count() const { return ref_count_; }
  bool floating() const { return floating_; }

 protected:
  FloatingRefCounted() = default;

 private:
  int ref_count_ = 1;
  bool floating_ = true;
};

}  // namespace Orva

#endif
