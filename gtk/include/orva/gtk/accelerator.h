// A key value with its modifier mask, in the toolkit's accelerator text
// notation ("<Control>q") and back.
#ifndef ORVA_GTK_ACCELERATOR_H
#define ORVA_GTK_ACCELERATOR_H

#include <string>

namespace Orva {
namespace Gtk {

class Accelerator {
 public:
  // The key with the default modifiers in force now.
  explicit Accelerator(unsigned int key);
  Accelerator(unsigned int key, unsigned int modifiers);
  // Parsed as unserialize() does; a null text gives key 0 and the default
  // modifiers.
  explicit Accelerator(const char* text);
  explicit Accelerator(const std::string& text);

  // Text the toolkit cannot parse gives key 0 and no modifiers; text with an
  // unclosed modifier ("<Control") does too, with a warning.
  void unserialize(const char* text);
  void unserialize(const std::string& text);
  std::string serialize() const;
  // True for a key the toolkit accepts as an accelerator with these modifiers.
  bool valid() const;

  unsigned int key_val() const { return key_; }
  unsigned int modifiers() const { return modifiers_; }
  void set_key_val(unsigned int key) { key_ = key; }
  void set_modifiers(unsigned int modifiers) { modifiers_ = modifiers; }

  // The process-wide mask of modifiers that accelerators consider.
  static unsigned int default_modifiers();
  static void set_default_modifiers(unsigned int modifiers);

 private:
  unsigned int key_;
  unsigned int modifiers_;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_ACCELERATOR_H
