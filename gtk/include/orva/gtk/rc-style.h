// The proxy of a toolkit resource style (a plain GObject, not a toolkit
// object): a partial style that Widget::modify_style merges into a widget's
// style. Each setting has a set flag; reading one that is unset logs a
// warning.
#ifndef ORVA_GTK_RC_STYLE_H
#define ORVA_GTK_RC_STYLE_H

#include <gtk/gtk.h>
#include <orva/base/object.h>
#include <orva/gdk/color.h>
#include <orva/gtk/widget-enums.h>
#include <orva/pango/font-description.h>

#include <string>

namespace Orva {
namespace Gtk {

namespace Private {
class RcStyleClass;
}

class RcStyle : public Object {
 public:
  typedef Private::RcStyleClass Record;
  // A new, floating "Orva_Gtk_RcStyle".
  RcStyle();
  RcStyle(GtkRcStyle* rc_style, GtkRcStyleClass* klass);
  ~RcStyle() override;

  // A null name unsets it; an empty one is set.
  void set_name(const char* name);
  void set_name(const std::string& name);
  void unset_name();
  bool name_set() const;
  // Empty, with a warning, when unset.
  std::string name() const;

  void set_bg_pixmap_name(StateType state, const char* name);
  void set_bg_pixmap_name(StateType state, const std::string& name);
  void unset_bg_pixmap(StateType state);
  bool bg_pixmap_set(StateType state) const;
  // Empty, with a warning, when unset.
  std::string bg_pixmap_name(StateType state) const;

  // The resource style keeps its own copy.
  void set_font_description(const Pango::FontDescription& description);
  bool font_description_set() const;
  void unset_font_description();
  // A copy kept by the proxy and refreshed by each call; a warning when unset.
  const Pango::FontDescription& font_description() const;

  // Views of the colours. A setter also sets the state's flag; unsetting
  // clears the flag and keeps the colour.
  const Gdk::Color& fg(StateType state) const;
  const Gdk::Color& bg(StateType state) const;
  const Gdk::Color& text(StateType state) const;
  const Gdk::Color& base(StateType state) const;
  void set_fg(StateType state, const Gdk::Color& color);
  void set_bg(StateType state, const Gdk::Color& color);
  void set_text(StateType state, const Gdk::Color& color);
  void set_base(StateType state, const Gdk::Color& color);
  bool fg_set(StateType state) const;
  bool bg_set(StateType state) const;
  bool text_set(StateType state) const;
  bool base_set(StateType state) const;
  void unset_fg(StateType state);
  void unset_bg(StateType state);
  void unset_text(StateType state);
  void unset_base(StateType state);

  GtkRcStyle* gtk_rc_style() const { return reinterpret_cast<GtkRcStyle*>(g_object()); }

 private:
  mutable Pango::FontDescription* font_description_ = nullptr;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_RC_STYLE_H
