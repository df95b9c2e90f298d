#ifndef ORVA_BASE_DEFAULT_MARSHAL_H
#define ORVA_BASE_DEFAULT_MARSHAL_H

namespace Orva {

// Result policy of typed signals: an emission returns the result of the last
// slot it called, or a value-initialised R when it called none.
template <class R>
class DefaultMarshal {
 public:
  typedef R result_type;
  DefaultMarshal() : value_() {}
  void collect(const R& value) { value_ = value; }
  R result() const { return value_; }

 private:
  R value_;
};

template <>
class DefaultMarshal<void> {
 public:
  typedef void result_type;
};

}  // namespace Orva

#endif
