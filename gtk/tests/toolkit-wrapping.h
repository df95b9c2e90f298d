// Checks of how toolkit-made objects wrap: the factory a toolkit type finds,
// and toolkit types that no factory is registered for.
#ifndef ORVA_GTK_TESTS_TOOLKIT_WRAPPING_H
#define ORVA_GTK_TESTS_TOOLKIT_WRAPPING_H

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <orva/base/object.h>

#include <typeinfo>

namespace gtk_test {

// A toolkit type of `parent` that no factory is registered for, as a theme
// engine or another library might add.
inline GType unregistered_child_of(GType parent, const char* name) {
  GType type = g_type_from_name(name);
  if (type) return type;
  GTypeQuery query;
  g_type_query(parent, &query);
  return g_type_register_static_simple(parent, g_intern_string(name), query.class_size, nullptr,
                                       query.instance_size, nullptr, GTypeFlags(0));
}

// A new toolkit-made `object` wraps once to a proxy of `proxy_class`, which
// keeps the object's own class functions; the object is released after.
inline void expect_wraps_to(GObject* object, const std::type_info& proxy_class) {
  g_object_ref_sink(object);
  Orva::Object* proxy = Orva::Object::wrap(object);
  EXPECT_NE(proxy, nullptr);
  if (proxy) {
    EXPECT_EQ(typeid(*proxy), proxy_class);
    EXPECT_EQ(Orva::Object::wrap(object), proxy);  // made once, then found
    EXPECT_EQ(proxy->original_class(), G_OBJECT_GET_CLASS(object));
  }
  if (GTK_IS_OBJECT(object)) gtk_object_destroy(GTK_OBJECT(object));
  g_object_unref(object);
}

}  // namespace gtk_test

#endif  // ORVA_GTK_TESTS_TOOLKIT_WRAPPING_H
