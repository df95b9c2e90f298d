#ifndef ORVA_BASE_CONNECTION_H
#define ORVA_BASE_CONNECTION_H

namespace Orva {
namespace Private {

// The record behind every connection of every layer: signal connections,
// toolkit handlers and main-loop sources. Reference counted; the last
// unref() deletes it.
class ConnectionImpl {
 public:
  ConnectionImpl() : ref_count_(1), disconnected_(false) {}
  ConnectionImpl(const ConnectionImpl&) = delete;
  ConnectionImpl& operator=(const ConnectionImpl&) = delete;
  virtual ~ConnectionImpl();
  virtual void disconnect() = 0;
  virtual void block() = 0;
  virtual void unblock() = 0;

  void ref() { ++ref_count_; }
  void unref() {
    if (--ref_count_ == 0) delete this;
  }
  int ref_count() const { return ref_count_; }
  bool disconnected() const { return disconnected_; }
  void set_disconnected(bool disconnected) { disconnected_ = disconnected; }

 private:
  int ref_count_;
  bool disconnected_;
};

}  // namespace Private

// The user's handle on a connection record. Copies share the record.
class Connection {
 public:
  Connection() : impl_(nullptr) {}
  explicit Connection(Private::ConnectionImpl* impl) : impl_(impl) {
    if (impl_) impl_->ref();
  }
  Connection(const Connection& other) : impl_(other.impl_) {
    if (impl_) impl_->ref();
  }
  Connection& operator=(const Connection& other) {
    // Reference the new record before releasing the old: self-assignment
    // must not drop the last reference.
    if (other.impl_) other.impl_->ref();
    if (impl_) impl_->unref();
    impl_ = other.impl_;
    return *this;
  }
  ~Connection() {
    if (impl_) impl_->unref();
  }

  // Ends the connection and empties the handle.
  void disconnect() {
    if (!impl_) return;
    Private::ConnectionImpl* impl = impl_;
    impl->disconnect();
    impl_ = nullptr;
    impl->unref();
  }
  void block() {
    if (impl_) impl_->block();
  }
  void unblock() {
    if (impl_) impl_->unblock();
  }

  bool empty() const { return impl_ == nullptr; }
  // True for an empty handle as well as for an ended connection.
  bool disconnected() const { return !impl_ || impl_->disconnected(); }
  Private::ConnectionImpl* impl() const { return impl_; }

 private:
  Private::ConnectionImpl* impl_;
};

}  // namespace Orva

#endif
