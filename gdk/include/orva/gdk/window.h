// GDK windows. GDK owns a window from its creation until destroy(); the
// proxy is never floating and lives until the window object is finalised.
#ifndef ORVA_GDK_WINDOW_H
#define ORVA_GDK_WINDOW_H

#include <gdk/gdk.h>
#include <orva/gdk/drawable.h>
#include <orva/gdk/geometry.h>
#include <orva/gdk/rectangle.h>

#include <string>
#include <vector>

namespace Orva {
namespace Gdk {

class Bitmap;
class Color;
class Cursor;
class Pixmap;
class Region;
class Visual;

namespace Private {
class WindowClass;
}

class Window : public Drawable {
 public:
  typedef Private::WindowClass Record;
  enum Type {
    ROOT = GDK_WINDOW_ROOT,
    TOPLEVEL = GDK_WINDOW_TOPLEVEL,
    CHILD = GDK_WINDOW_CHILD,
    DIALOG = GDK_WINDOW_DIALOG,
    TEMP = GDK_WINDOW_TEMP,
    FOREIGN = GDK_WINDOW_FOREIGN
  };
  enum Class { INPUT_OUTPUT = GDK_INPUT_OUTPUT, INPUT_ONLY = GDK_INPUT_ONLY };

  // The attributes of a window to be made: GDK's record, kept first so that
  // its address goes to GDK, and the presence mask of its optional fields.
  class Attributes {
   public:
    Attributes(Type type, Class wclass, unsigned int event_mask, int width, int height);
    Attributes(const Attributes& other);
    Attributes& operator=(const Attributes& other);
    ~Attributes();

    void set_title(const std::string& title);
    void set_title(const char* title);
    void set_position(int x, int y);
    void set_position(const Point& position);
    void set_size(int width, int height);
    void set_event_mask(unsigned int event_mask);
    // The visual is not owned and must outlive the attributes' use.
    void set_visual(const Visual& visual);
    void set_cursor(const Cursor& cursor);
    void set_wm_class(const std::string& name, const std::string& wm_class);
    void set_wm_class(const char* name, const char* wm_class);
    void set_override_redirect(bool override_redirect);

    // Each clears its bit and keeps the stored value.
    void unset_title();
    void unset_visual();
    void unset_colormap();
    void unset_cursor();
    void unset_wm_class();
    void unset_override_redirect();

    // The record prepared for GDK; its pointers stay valid while these
    // attributes are unchanged.
    GdkWindowAttr* gdk_window_attr() const;
    unsigned int gdk_window_attributes_type() const { return mask_; }

    const Cursor& cursor() const { return *cursor_; }

   private:
    mutable GdkWindowAttr attr_;
    unsigned int mask_;
    Cursor* cursor_;
    const Visual* visual_;
    std::string title_;
    std::string wmclass_name_;
    std::string wmclass_class_;
  };

  // A new child of `parent`, or of the root window when `parent` is null.
  // The caller takes no reference: GDK keeps the window until destroy().
  Window(Window* parent, const Attributes& attributes);
  Window(GdkWindowObject* window, GdkWindowObjectClass* klass);
  ~Window() override;

  void destroy();
  Type type() const;
  void show();
  void hide();
  void withdraw();
  void raise();
  void lower();
  void move(int x, int y);
  void resize(int width, int height);
  void move_resize(int x, int y, int width, int height);
  void reparent(Window* new_parent, int x, int y);
  void clear();
  void clear(int x, int y, int width, int height);
  void set_override_redirect(bool override_redirect);
  void shape_combine_mask(Bitmap* mask, int x, int y);
  bool is_visible() const;
  bool is_viewable() const;
  bool set_static_gravities(bool use_static);
  void set_geometry_hints(const Geometry& geometry);
  void begin_paint(const Rectangle& rectangle);
  void begin_paint(const Region& region);
  void end_paint();
  void set_title(const std::string& title);
  void set_title(const char* title);
  void set_role(const std::string& role);
  void set_role(const char* role);
  void set_icon_name(const std::string& name);
  void set_icon_name(const char* name);
  // Null removes the hint.
  void set_transient_for(Window* parent);
  void set_background(const Color& color);
  void unset_background();
  void set_background_pixmap(Pixmap* pixmap, bool parent_relative);
  void set_cursor(const Cursor& cursor);
  void unset_cursor();
  void get_geometry(int* x, int* y, int* width, int* height, int* depth) const;
  void get_position(int* x, int* y) const;
  Window* get_pointer(int* x, int* y, unsigned int* mask) const;
  Window* parent() const;
  Window* toplevel() const;
  std::vector<Window*> children() const;
  unsigned int events() const;
  void set_events(unsigned int mask);
  void set_icon(Window* icon_window);
  void set_icon(Bitmap* pixmap, Bitmap* mask);
  void set_group(Window* leader);
  void set_decorations(unsigned int decorations);
  void set_functions(unsigned int functions);
  void register_dnd();
  void invalidate(const Rectangle& rectangle, bool invalidate_children);
  void invalidate(const Region& region, bool invalidate_children);
  // Null when nothing is invalid; otherwise a region the caller deletes.
  Region* get_update_area() const;
  void freeze_updates();
  void thaw_updates();
  void process_updates(bool update_children);

  static void process_all_updates();
  static std::vector<Window*> list_toplevels();

  GdkWindow* gdk_window() const { return reinterpret_cast<GdkWindow*>(g_object()); }

 private:
  void adopt_gdk_reference();
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_WINDOW_H
