/*
 * Ties a C++ proxy to one GObject and makes their lives end together. The proxy is stored on the
 * GObject under a quark, so wrap() finds it again and GLib deletes it when the GObject is
 * finalised. Destroy listeners and native connections hang on the same GObject as separately keyed
 * lists, made on first use and dropped when empty. ObjectParts coordinates their end whichever
 * record is released first. Ownership is the GObject's own count plus a sunk mark; without the
 * mark the proxy is floating, and ref() followed by sink() takes ownership.
 */
#include <orva/base/native-connection.h>
#include <orva/base/object-class.h>
#include <orva/base/object.h>
#include <orva/base/private-util.h>

#include <vector>

namespace Orva {

namespace Private {

// The destroy listeners of one proxy, stored on its GObject.
struct ListenerList {
  std::vector<DestroyListener*> listeners;
  // Null once the listeners have been told.
  Object* owner = nullptr;
  // While the listeners are being told, removals blank entries after
  // `position` instead of erasing them.
  bool notifying = false;
  std::size_t position = 0;
};

// Keyed by type name rather than GType, so a factory can be registered before GLib knows the type.
std::map<std::string, Object::WrapFunction> wrap_funcs_;

namespace {

GQuark private_global_quark_ = 0;
GQuark listeners_quark = 0;
GQuark emitter_quark = 0;
GQuark sunk_quark_ = 0;

GQuark listeners_key() {
  return cached_quark(listeners_quark, "__listener_list");
}
GQuark emitter_key() {
  return cached_quark(emitter_quark, "__orva_emitter_quark");
}
GQuark sunk_key() {
  return cached_quark(sunk_quark_, "__orva_sunk_quark");
}

void emitter_data_destroy_notify(void* data);

}  // namespace

GQuark quark() {
  return cached_quark(private_global_quark_, "__orva_obj");
}

// Finalisation of a proxied GObject runs the destroy functions of the proxy
// record, the listener list and the connection list in whatever order GLib
// chooses (2.x: the order the keys were added, shuffled by removals). The
// first of them to run tears down the listeners and then the connections
// while the proxy is still alive; the proxy itself is deleted by its own
// record's destroy function. Listeners are thus told in order, every native
// connection ends disconnected, and the proxy is deleted exactly once.
struct ObjectParts {
  // GLib lets the count reach 0 before it clears the object's data, so a destroy function that
  // sees a higher count was triggered by an explicit clear.
  static bool finalising(const Object* object) {
    return object->object_ && G_OBJECT(object->object_)->ref_count == 0;
  }

  // Walks by index and rereads the size each time, because a listener may add or remove others
  // during its call. With A, B and C stored, A removing C blanks entry 2, and the loop later skips
  // it.
  static void notify_listeners(ListenerList* list, const Object* owner) {
    list->notifying = true;
    for (list->position = 0; list->position < list->listeners.size(); ++list->position) {
      DestroyListener* listener = list->listeners[list->position];
      if (listener) listener->notifier_destroyed(owner);
    }
    list->notifying = false;
    list->owner = nullptr;
    list->listeners.clear();
  }

  // Marking comes before releasing: a handle that outlives the emitter then returns early from
  // disconnect() and never reaches the emitter.
  static void end_connections(ConnectionList* list) {
    SignalEmitterBase::ConnectionVector records;
    list->records.move_to(records);
    for (Private::NativeConnectionImpl* record : records) {
      record->set_disconnected(true);
      record->unref();
    }
  }

  // Runs once per proxy, whichever of the three records gets here first. Listeners come before
  // connections because a connection that has this object as its notifier then disconnects itself
  // and drops that pointer, while connections_ is still there for its removal.
  static void tear_down(Object* object) {
    if (object->finalising_) return;
    // Set before any callback, so that listeners and connections added from now on are turned away
    // at once.
    object->finalising_ = true;
    if (ListenerList* list = object->listeners_) {
      notify_listeners(list, object);
      object->listeners_ = nullptr;
    }
    if (ConnectionList* list = object->connections_) {
      // Detached before the records are released, so that code run by a release finds no list to
      // alter.
      object->connections_ = nullptr;
      object->set_may_have_connections(false);
      list->owner = nullptr;
      end_connections(list);
    }
  }

  static void listeners_released(ListenerList* list) {
    Object* owner = list->owner;
    if (!owner) return;
    if (finalising(owner)) {
      tear_down(owner);
    } else {
      notify_listeners(list, owner);
      owner->listeners_ = nullptr;
    }
  }

  static void connections_released(ConnectionList* list) {
    Object* owner = list->owner;
    if (!owner) return;
    if (finalising(owner)) {
      tear_down(owner);
    } else {
      owner->connections_ = nullptr;
      owner->set_may_have_connections(false);
      list->owner = nullptr;
    }
  }

  static void proxy_released(Object* object) {
    if (finalising(object)) tear_down(object);
    // During finalisation the destructor sees a count of 0, so it neither warns nor clears any
    // key.
    delete object;
  }
};

void object_destroy_notify(void* data) {
  if (data) ObjectParts::proxy_released(static_cast<Object*>(data));
}

void listener_data_destroy_notify(void* data) {
  ListenerList* list = static_cast<ListenerList*>(data);
  ObjectParts::listeners_released(list);
  delete list;
}

namespace {

void emitter_data_destroy_notify(void* data) {
  ConnectionList* list = static_cast<ConnectionList*>(data);
  ObjectParts::connections_released(list);
  SignalEmitterBase::free_connection_list(list);
}

}  // namespace

// Looks up this exact type only; wrap() does the climbing. Null means no factory, or a factory
// that returned null, and the climb goes on.
Object* wrap_onelevel(GObject* obj, GType type) {
  auto it = wrap_funcs_.find(g_type_name(type));
  if (it == wrap_funcs_.end()) return nullptr;
  return it->second(obj);
}

}  // namespace Private

Object::Object()
    : object_(nullptr),
      original_class_(nullptr),
      listeners_(nullptr),
      connections_(nullptr),
      finalising_(false) {
  set_may_have_connections(false);
  GObject* instance = G_OBJECT(g_object_new(Private::ObjectClass::proxy_type(), nullptr));
  init_from_g_object(instance, Private::ObjectClass::original_class());
}

// A null obj leaves the proxy unattached. init_from_g_object() must then run before any other use,
// since methods such as ref() pass object_ straight to GLib.
Object::Object(GObject* obj, GObjectClass* orig)
    : object_(nullptr),
      original_class_(nullptr),
      listeners_(nullptr),
      connections_(nullptr),
      finalising_(false) {
  set_may_have_connections(false);
  if (obj) init_from_g_object(obj, orig);
}

// Normal deletion comes from the proxy's own record at count 0 and has nothing left to do. At a
// higher count the keys are cleared here by hand, listeners before connections.
Object::~Object() {
  if (!object_) {
    g_log(Private::log_domain, G_LOG_LEVEL_WARNING, "%s",
          "Bug: proxy object never attached to a GObject");
    return;
  }
  if (G_OBJECT(object_)->ref_count > 0) {
    g_log(Private::log_domain, G_LOG_LEVEL_WARNING, "%s",
          "Destructor called for object with reference count greater than 0. You may have called "
          "delete yourself; this is not allowed. You may only call unref().");
    if (Private::listeners_quark) g_object_set_qdata(object_, Private::listeners_quark, nullptr);
    // The native connections name this proxy as their emitter; end them now
    // rather than leave them pointing at a deleted object.
    if (Private::emitter_quark) g_object_set_qdata(object_, Private::emitter_quark, nullptr);
    // Stolen rather than cleared: running the destroy function would delete this proxy a second
    // time.
    g_object_steal_qdata(object_, Private::quark());
  }
}

// A failed check leaves the proxy as it was, so an attached one keeps its first GObject. On
// success the stored record makes the GObject responsible for deleting the proxy.
void Object::init_from_g_object(GObject* obj, GObjectClass* orig) {
  static const char* const function =
      "void Orva::Object::init_from_g_object (GObject *, GObjectClass *)";
  if (object_ != nullptr)
    return Private::log_assertion_failed("object", 42, function, "object_ == 0");
  if (obj == nullptr) return Private::log_assertion_failed("object", 43, function, "obj != 0");
  if (orig == nullptr) return Private::log_assertion_failed("object", 44, function, "orig != 0");
  object_ = obj;
  original_class_ = orig;
  g_object_set_qdata_full(obj, Private::quark(), this, Private::object_destroy_notify);
}

void Object::ref() {
  g_object_ref(object_);
}

void Object::unref() {
  if (floating() && G_OBJECT(object_)->ref_count == 1) {
    g_log(Private::log_domain, G_LOG_LEVEL_WARNING, "%s",
          "Calling unref() on an object that has only a floating reference count. This means "
          "that you did not own a reference to the object; to obtain a reference, you must call "
          "ref(). No one owns the floating reference count. Perhaps you meant to call sink().");
  }
  g_object_unref(object_);
}

void Object::sink() {
  sink_impl();
}

// Gives up the initial count once; later calls do nothing. ref() then sink() takes a fresh object
// from 1 to 2 and back to 1, now owned, whereas sink() alone would take it to 0 and end it.
void Object::sink_impl() {
  if (g_object_get_qdata(object_, Private::sunk_key())) return;
  // Marked first, so that this unref() never warns about a floating count.
  g_object_set_qdata(object_, Private::sunk_key(), GINT_TO_POINTER(1));
  unref();
}

bool Object::floating() const {
  return g_object_get_qdata(object_, Private::sunk_key()) == nullptr;
}

void Object::set_data(const char* key, void* data, GDestroyNotify destroy) {
  g_object_set_qdata_full(object_, g_quark_from_string(key), data, destroy);
}

void Object::set_data(const std::string& key, void* data, GDestroyNotify destroy) {
  set_data(key.c_str(), data, destroy);
}

// g_quark_try_string creates nothing, so asking for an unknown key does not grow the global quark
// table.
void* Object::get_data(const char* key) const {
  GQuark quark = g_quark_try_string(key);
  return quark ? g_object_get_qdata(object_, quark) : nullptr;
}

void* Object::get_data(const std::string& key) const {
  return get_data(key.c_str());
}

// With notify false the destroy function is skipped, and releasing the data is left to the caller.
void Object::remove_data(const char* key, bool notify) {
  GQuark quark = g_quark_try_string(key);
  if (!quark) return;
  if (notify)
    g_object_set_qdata(object_, quark, nullptr);
  else
    g_object_steal_qdata(object_, quark);
}

void Object::remove_data(const std::string& key, bool notify) {
  remove_data(key.c_str(), notify);
}

void Object::add_destroy_listener(DestroyListener* listener) {
  if (finalising_) {
    // Too late to register: the listeners have been told already.
    listener->notifier_destroyed(this);
    return;
  }
  if (!listeners_) {
    listeners_ = new Private::ListenerList;
    listeners_->owner = this;
    g_object_set_qdata_full(object_, Private::listeners_key(), listeners_,
                            Private::listener_data_destroy_notify);
  }
  listeners_->listeners.push_back(listener);
}

// Removes one entry per call, so a listener added twice must be removed twice. During
// notification, the entry at position is already being told, so the search starts after it.
void Object::remove_destroy_listener(DestroyListener* listener) {
  Private::ListenerList* list = listeners_;
  if (!list) return;
  std::vector<DestroyListener*>& entries = list->listeners;
  if (list->notifying) {
    for (std::size_t i = list->position + 1; i < entries.size(); ++i) {
      if (entries[i] == listener) {
        entries[i] = nullptr;
        return;
      }
    }
    return;
  }
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (*it == listener) {
      entries.erase(it);
      break;
    }
  }
  if (entries.empty()) {
    // Stealing keeps the destroy function from running, which would free the list that is deleted
    // here.
    g_object_steal_qdata(object_, Private::listeners_key());
    listeners_ = nullptr;
    delete list;
  }
}

void Object::add_signal_connection(Private::NativeConnectionImpl* record) {
  if (finalising_) {
    // The object is going away: the connection ends at once.
    record->set_disconnected(true);
    return;
  }
  if (!connections_) {
    connections_ = new ConnectionList;
    connections_->owner = this;
    set_may_have_connections(true);
    g_object_set_qdata_full(object_, Private::emitter_key(), connections_,
                            Private::emitter_data_destroy_notify);
  }
  add_to_connection_list(connections_, record);
}

void Object::get_signal_connections(const Signal* signal, ConnectionVector* out) {
  if (connections_) get_from_connection_list(connections_, signal, out);
}

// The caller must hold its own reference if it uses the record afterwards, as the list's may be
// the last. On a live object, emptying the list also resets connections_ and the
// may-have-connections flag, through connections_released().
void Object::remove_signal_connection(Private::NativeConnectionImpl* record) {
  if (!connections_) return;
  remove_from_connnection_list(connections_, record);
  // Clearing the key frees the list through its destroy function.
  if (connections_->records.empty()) g_object_set_qdata(object_, Private::emitter_key(), nullptr);
}

void Object::disconnect_native_connections() {
  if (Private::emitter_quark) g_object_set_qdata(object_, Private::emitter_quark, nullptr);
}

void Object::register_wrapper(const char* type_name, WrapFunction fn) {
  if (!type_name) {
    return Private::log_assertion_failed(
        "object", __LINE__,
        "static void Orva::Object::register_wrapper (const char *, Orva::Object *(*)(GObject *))",
        "type_name != 0");
  }
  Private::wrap_funcs_[type_name] = fn;
}

void Object::register_wrapper(const std::string& type_name, WrapFunction fn) {
  register_wrapper(type_name.c_str(), fn);
}

// Returns the existing proxy if there is one, so a GObject keeps a single C++ identity. The climb
// stops before G_TYPE_OBJECT, so a factory registered for GObject itself is not consulted;
// get_wrapper() serves that case.
Object* Object::wrap(GObject* obj) {
  if (!obj) return nullptr;
  if (void* proxy = g_object_get_qdata(obj, Private::quark())) return static_cast<Object*>(proxy);
  // The nearest registered ancestor wins.
  for (GType type = G_OBJECT_TYPE(obj); type != G_TYPE_OBJECT && type != 0;
       type = g_type_parent(type)) {
    if (Object* proxy = Private::wrap_onelevel(obj, type)) return proxy;
  }
  return Private::ObjectClass::get_wrapper(obj);
}

Object* Object::_private_wrap(GObject* obj, bool flag) {
  Object* proxy = wrap(obj);
  if (!proxy) return nullptr;
  if (flag) {
    Private::log_not_reached("object", 419,
                             "Orva::Object *Orva::Object::_private_wrap (GObject *, bool)");
  }
  if (proxy->floating()) {
    // The count stays as it was: the proxy lives as long as the toolkit side
    // keeps the GObject.
    g_object_ref(obj);
    // Without the reference just taken, this could drop the last one; a count of 1 goes to 2 and
    // back to 1.
    proxy->sink();
  }
  return proxy;
}

}  // namespace Orva
