#include "orva/gtk/accelerator.h"

#include <gtk/gtk.h>

namespace Orva {
namespace Gtk {

Accelerator::Accelerator(unsigned int key) : Accelerator(key, default_modifiers()) {}

Accelerator::Accelerator(unsigned int key, unsigned int modifiers)
    : key_(key), modifiers_(modifiers) {}

Accelerator::Accelerator(const char* text) : Accelerator(0u) {
  unserialize(text);
}

Accelerator::Accelerator(const std::string& text) : Accelerator(0u) {
  unserialize(text);
}

void Accelerator::unserialize(const char* text) {
  if (!text) {
    key_ = 0;
    modifiers_ = default_modifiers();
    return;
  }
  guint key = 0;
  GdkModifierType modifiers = GdkModifierType(0);
  gtk_accelerator_parse(text, &key, &modifiers);
  key_ = key;
  modifiers_ = modifiers;
}

void Accelerator::unserialize(const std::string& text) {
  unserialize(text.c_str());
}

std::string Accelerator::serialize() const {
  gchar* name = gtk_accelerator_name(key_, GdkModifierType(modifiers_));
  std::string text = name ? name : "";
  g_free(name);
  return text;
}

bool Accelerator::valid() const {
  return gtk_accelerator_valid(key_, GdkModifierType(modifiers_));
}

unsigned int Accelerator::default_modifiers() {
  return gtk_accelerator_get_default_mod_mask();
}

void Accelerator::set_default_modifiers(unsigned int modifiers) {
  gtk_accelerator_set_default_mod_mask(GdkModifierType(modifiers));
}

}  // namespace Gtk
}  // namespace Orva
