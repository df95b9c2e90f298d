#ifndef ORVA_GTK_FRAME_H
#define ORVA_GTK_FRAME_H

#include <orva/gtk/bin.h>
#include <orva/gtk/layout-enums.h>

#include <string>

namespace Orva {
namespace Gtk {

namespace Private {
class FrameClass;
}

class Frame : public Bin {
 public:
  typedef Private::FrameClass Record;
  Frame(GtkFrame* instance, GtkFrameClass* klass);
  ~Frame() override;

  GtkFrame* gtk_frame() const { return reinterpret_cast<GtkFrame*>(g_object()); }

  // A new "Orva_Gtk_Frame" instance, floating.
  Frame();
  // A plain toolkit frame with this label, floating. It is not bridged: the
  // toolkit never calls its hooks.
  explicit Frame(const std::string& label);
  explicit Frame(const char* label);

  // Null passes null: no label widget.
  void set_label_widget(Widget* label);
  Widget* label_widget();
  const Widget* label_widget() const;
  void set_label_align(float x, float y);
  float x_align() const { return gtk_frame()->label_xalign; }
  float y_align() const { return gtk_frame()->label_yalign; }
  void set_shadow_type(ShadowType type);
  ShadowType shadow_type() const { return static_cast<ShadowType>(gtk_frame()->shadow_type); }

 private:
  friend class Private::FrameClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_FRAME_H
