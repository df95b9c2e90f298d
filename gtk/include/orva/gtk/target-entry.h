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
  TargetEntry(const char* target, unsigned int info)
      : TargetEntry(std::string(target ? target : ""), info) {}

  const std::string& target() const { return target_; }
  unsigned int info() const { return entry_.info; }
  unsigned int flags() const { return entry_.flags; }
  void set_info(unsigned int info) { entry_.info = info; }

 protected:
  std::string target_;
  GtkTargetEntry entry_;
};

class DragTargetEntry : public TargetEntry {
 public:
  DragTargetEntry(const std::string& target, unsigned int info, unsigned int flags)
      : TargetEntry(target, info) {
    entry_.flags = flags;
  }
  DragTargetEntry(const char* target, unsigned int info, unsigned int flags)
      : TargetEntry(target, info) {
    entry_.flags = flags;
  }
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_TARGET_ENTRY_H
