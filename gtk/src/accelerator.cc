/*
 * Holds a key value and a modifier mask, and converts the pair to and from accelerator text
 * through GTK. The text constructors start from key 0, then let unserialize replace both fields.
 * The default modifier mask belongs to the toolkit, so the whole process shares it.
 */
#include "orva/gtk/accelerator.h"

#include <gtk/gtk.h>

#include <cstring>

#include "private-util.h"

namespace Orva {
namespace Gtk {

Accelerator::Accelerator(unsigned int key) : Accelerator(key, default_modifiers()) {}

Accelerator::Accelerator(unsigned int key, unsigned int modifiers)
    : key_(key), modifiers_(modifiers) {}

// The u suffix selects the key constructor; a plain 0 could equally be a null text pointer.
Accelerator::Accelerator(const char* text) : Accelerator(0u) {
  unserialize(text);
}

Accelerator::Accelerator(const std::string& text) : Accelerator(0u) {
  unserialize(text);
}

// Null gives key 0 with the default modifiers, while refused text gives 0 for both.
// "<Control><Shift" is refused because its last group is open; "<Control>s" goes to the parser.
void Accelerator::unserialize(const char* text) {
  if (!text) {
    key_ = 0;
    modifiers_ = default_modifiers();
    return;
  }
  guint key = 0;
  GdkModifierType modifiers = GdkModifierType(0);
  // The toolkit's parser reads on past the end of the text when a modifier
  // group is not closed ("<Control"); such text is refused here instead.
  const char* last_group = std::strrchr(text, '<');
  if (last_group && !std::strchr(last_group, '>')) {
    g_log(Private::log_domain, G_LOG_LEVEL_WARNING,
          "Accelerator text with an unclosed modifier is not parsed");
  } else {
    gtk_accelerator_parse(text, &key, &modifiers);
  }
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

// Affects accelerators made later from a key alone; existing ones keep their stored mask.
void Accelerator::set_default_modifiers(unsigned int modifiers) {
  gtk_accelerator_set_default_mod_mask(GdkModifierType(modifiers));
}

}  // namespace Gtk
}  // namespace Orva
