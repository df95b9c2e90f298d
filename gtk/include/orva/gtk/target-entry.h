// Target descriptions for selections and drag-and-drop set-up.
#ifndef ORVA_GTK_TARGET_ENTRY_H
#define ORVA_GTK_TARGET_ENTRY_H

#include <gtk/gtk.h>

#include <string>

namespace Orva {
namespace Gtk {

class TargetEntry {
 public:
  TargetEntry(const std::string& target, unsigned int info) : target_(target) {
    entry_.target = nullptr;
    entry_.flags = 0;
    entry_.info = info;
  }
  // A null target is taken as an empty one.
  TargetEntry(const char* target, unsigned int info)
      : TargetEntry(std::string(target ? target : ""), info) {}

  const std::string& target() const { return target_; }
  void set_target(const std::string& target) { target_ = target; }
  void set_target(const char* target) { target_ = target ? target : ""; }
  unsigned int info() const { return entry_.info; }
  void set_info(unsigned int info) { entry_.info = info; }
  unsigned int flags() const { return entry_.flags; }

  // The toolkit's record of this entry, its text being the target's (empty,
  // never null, for an empty target). Valid while this object lives and its
  // target is unchanged.
  const GtkTargetEntry* gtk_target_entry() const {
    entry_.target = const_cast<gchar*>(target_.c_str());
    return &entry_;
  }

 protected:
  std::string target_;
  // Its text pointer is refreshed by gtk_target_entry(): a copied entry
  // would otherwise point into the original's string.
  mutable GtkTargetEntry entry_;
};

class DragTargetEntry : public TargetEntry {
 public:
  // `flags` are the toolkit's target flags (same application, same widget).
  DragTargetEntry(const std::string& target, unsigned int info, unsigned int flags)
      : TargetEntry(target, info) {
    entry_.flags = flags;
  }
  DragTargetEntry(const char* target, unsigned int info, unsigned int flags)
      : TargetEntry(target, info) {
    entry_.flags = flags;
  }

  void set_flags(unsigned int flags) { entry_.flags = flags; }
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_TARGET_ENTRY_H
