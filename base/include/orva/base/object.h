#ifndef ORVA_BASE_OBJECT_H
#define ORVA_BASE_OBJECT_H

#include <glib-object.h>
#include <orva/base/destroy-notify.h>
#include <orva/base/signal-emitter.h>

#include <string>

namespace Orva {

namespace Private {
struct ListenerList;
struct ObjectParts;
}  // namespace Private

// The proxy of a GLib object. The GObject owns its proxy and deletes it when
// it is finalised; user code manages lifetime with ref(), unref() and sink()
// only. A new proxy is floating until its first owner sinks it.
class Object : public DestroyNotifier, public SignalEmitterBase {
 public:
  typedef Object* (*WrapFunction)(GObject* obj);

  // Creates an "Orva_Object" instance and attaches it.
  Object();
  // Attaches `obj` when it is not null; otherwise the derived constructor
  // creates its GObject and calls init_from_g_object() itself.
  Object(GObject* obj, GObjectClass* orig);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override = 0;

  void add_destroy_listener(DestroyListener* listener) override;
  void remove_destroy_listener(DestroyListener* listener) override;
  virtual void sink_impl();
  virtual bool floating() const;

  void add_signal_connection(Private::NativeConnectionImpl* record) override;
  void get_signal_connections(const Signal* signal, ConnectionVector* out) override;
  void remove_signal_connection(Private::NativeConnectionImpl* record) override;
  // Ends every native connection made on this object.
  void disconnect_native_connections();

  GObject* g_object() const { return object_; }
  GObjectClass* original_class() const { return original_class_; }

  void ref();
  void unref();
  void sink();

  void set_data(const std::string& key, void* data, GDestroyNotify destroy);
  void set_data(const char* key, void* data, GDestroyNotify destroy);
  void* get_data(const std::string& key) const;
  void* get_data(const char* key) const;
  void remove_data(const std::string& key, bool notify);
  void remove_data(const char* key, bool notify);

  // Registers the proxy factory of a GType; a second registration of the
  // same name replaces the first.
  static void register_wrapper(const char* type_name, WrapFunction fn);
  static void register_wrapper(const std::string& type_name, WrapFunction fn);
  // The proxy of `obj`, made by the factory of its nearest registered type
  // (or a generic one) when it has none yet. Takes no reference; a proxy made
  // here is floating.
  static Object* wrap(GObject* obj);
  // wrap(), then sinks a floating result without changing the GObject's
  // reference count. `flag` must be false.
  static Object* _private_wrap(GObject* obj, bool flag);

 protected:
  void init_from_g_object(GObject* obj, GObjectClass* orig);

 private:
  friend struct Private::ObjectParts;

  GObject* object_;
  GObjectClass* original_class_;
  // The destroy listeners and native connections, also stored as keyed data
  // on the GObject ("__listener_list", "__orva_emitter_quark"). Kept here too
  // so that finalisation can tear them down in a fixed order whatever order
  // GLib runs the keys' destroy functions in.
  Private::ListenerList* listeners_;
  ConnectionList* connections_;
  bool finalising_;
};

namespace Private {

// The quark of "__orva_obj", the key of the proxy record.
GQuark quark();

// The proxy made by the factory registered for `type`'s name, or null.
Object* wrap_onelevel(GObject* obj, GType type);

// Destroy functions of the proxy record and the listener list.
void object_destroy_notify(void* data);
void listener_data_destroy_notify(void* data);

}  // namespace Private

}  // namespace Orva

#endif
