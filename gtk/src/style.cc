/*
 * Exposes a GtkStyle to C++ and routes its drawing functions through the proxy. Accessors work
 * directly on the fields of the C struct, with the per-state arrays reached through entry(), which
 * replaces a bad state by the normal one. Oval, cross and ramp are drawn here with short-lived
 * ShapeGC objects, while the other shapes go to the matching slot of the original class through
 * call_original. Focus drawing has no state parameter in C++, so draw_focus_proxy leaves the
 * toolkit's state in a file-level variable for draw_focus_impl to read.
 */
#include "orva/gtk/style.h"

#include <orva/gdk/drawable-class.h>
#include <orva/gdk/drawable.h>
#include <orva/gdk/gc.h>
#include <orva/gdk/pixmap.h>
#include <orva/gdk/window.h>
#include <orva/gdk/wrap-cast.h>
#include <orva/gtk/widget-class.h>
#include <orva/gtk/widget.h>

#include "orva/gtk/style-class.h"
#include "private-util.h"
#include "proxy-dispatch.h"

namespace Orva {
namespace Gtk {

using Gdk::Private::wrap_borrowed;

namespace {

// The key of the font description object that font_description() hands out.
GQuark font_desc_quark_ = 0;
GQuark font_desc_key() {
  return Orva::Private::cached_quark(font_desc_quark_, "__orva_font_desc_quark");
}

// The per-state arrays have five entries: any other state would read or
// write past them.
int state_index(StateType state, const char* function) {
  // Both ends are tested because a StateType can be cast from a plain integer, as draw_focus_impl
  // does. One step past STATE_INSENSITIVE is logged and becomes STATE_NORMAL, so the caller goes
  // on with a usable index. The logged line is this helper's, so the function name is what
  // identifies the caller.
  if (state < STATE_NORMAL || state > STATE_INSENSITIVE) {
    Orva::Private::log_assertion_failed(Private::log_domain, "style", __LINE__, function,
                                        "state >= STATE_NORMAL && state <= STATE_INSENSITIVE");
    return STATE_NORMAL;
  }
  return state;
}

// The entry of a per-state array of the style.
template <class T>
T& entry(T (&array)[5], StateType state, const char* function) {
  // The reference leads into the style's own array, so getters can read and setters assign through
  // it. The extent 5 in the parameter type makes an array of another size fail to compile.
  return array[state_index(state, function)];
}

const Gdk::Color& view(const GdkColor& color) {
  return Gdk::Color::view(&color);
}

// A graphics context in one of the style's colours, clipped to `area`, for
// the shapes the toolkit no longer draws. Made on the drawable so that it
// works whether or not the style is attached.
class ShapeGC {
 public:
  // The drawable is dereferenced at once, so callers must rule out null first. A null area leaves
  // the context unclipped.
  ShapeGC(Gdk::Drawable* drawable, const GdkColor& color, const Gdk::Rectangle* area)
      : gc_(gdk_gc_new(drawable->gdk_drawable())) {
    // A context made on a drawable without a colormap has none either. gdk_gc_set_rgb_fg_color
    // needs one to turn the RGB value into a pixel, so this step comes before it.
    if (!gdk_gc_get_colormap(gc_)) gdk_gc_set_colormap(gc_, gdk_colormap_get_system());
    gdk_gc_set_rgb_fg_color(gc_, &color);
    if (area) gdk_gc_set_clip_rectangle(gc_, area->gdk_rectangle());
  }
  ~ShapeGC() { g_object_unref(gc_); }
  // A copy would share the pointer without a reference of its own, and two destructors would
  // release it twice.
  ShapeGC(const ShapeGC&) = delete;
  ShapeGC& operator=(const ShapeGC&) = delete;
  GdkGC* gc() const { return gc_; }

 private:
  GdkGC* gc_;
};

bool refuse_null_drawable(const Gdk::Drawable* drawable, const char* function) {
  if (drawable) return false;
  Orva::Private::log_assertion_failed(Private::log_domain, "style", __LINE__, function,
                                      "drawable != 0");
  return true;
}

// The state the toolkit passed to draw_focus, for the _impl method it calls.
int focus_state_from_toolkit_ = -1;

}  // namespace

Style::Style()
    : Object(G_OBJECT(g_object_new(Private::StyleClass::proxy_type(), nullptr)),
             G_OBJECT_CLASS(Private::StyleClass::original_class())) {}

Style::Style(GtkStyle* style, GtkStyleClass* klass)
    : Object(G_OBJECT(style), G_OBJECT_CLASS(klass)) {}

Style::~Style() {}

Style* Style::copy() const {
  return copy_impl();
}

// The copy's only reference belongs to its floating proxy, hence to the
// caller.
Style* Style::copy_impl() const {
  return Gdk::Private::wrap_owned<Style>(gtk_style_copy(gtk_style()));
}

// This trio of getter, setter and context getter is repeated below for bg, light, dark, mid, text
// and base. Each spells out its own name so that a bad state is logged against the right accessor.
const Gdk::Color& Style::fg(StateType state) const {
  return view(entry(gtk_style()->fg, state, "Orva::Gtk::Style::fg"));
}
// Copies the whole GdkColor, pixel value included, into the struct. The matching fg_gc entry is
// not touched. With a bad state it is the normal entry that gets overwritten.
void Style::set_fg(StateType state, const Gdk::Color& color) {
  entry(gtk_style()->fg, state, "Orva::Gtk::Style::set_fg") = *color.gdk_color();
}
// GTK fills the context arrays when a style is attached, so in a style that was never attached
// this entry is null. The style keeps its reference, hence wrap_borrowed and not wrap_owned as in
// copy_impl().
Gdk::GC* Style::fg_gc(StateType state) const {
  return wrap_borrowed<Gdk::GC>(entry(gtk_style()->fg_gc, state, "Orva::Gtk::Style::fg_gc"));
}

const Gdk::Color& Style::bg(StateType state) const {
  return view(entry(gtk_style()->bg, state, "Orva::Gtk::Style::bg"));
}
void Style::set_bg(StateType state, const Gdk::Color& color) {
  entry(gtk_style()->bg, state, "Orva::Gtk::Style::set_bg") = *color.gdk_color();
}
Gdk::GC* Style::bg_gc(StateType state) const {
  return wrap_borrowed<Gdk::GC>(entry(gtk_style()->bg_gc, state, "Orva::Gtk::Style::bg_gc"));
}

const Gdk::Color& Style::light(StateType state) const {
  return view(entry(gtk_style()->light, state, "Orva::Gtk::Style::light"));
}
void Style::set_light(StateType state, const Gdk::Color& color) {
  entry(gtk_style()->light, state, "Orva::Gtk::Style::set_light") = *color.gdk_color();
}
Gdk::GC* Style::light_gc(StateType state) const {
  return wrap_borrowed<Gdk::GC>(entry(gtk_style()->light_gc, state, "Orva::Gtk::Style::light_gc"));
}

const Gdk::Color& Style::dark(StateType state) const {
  return view(entry(gtk_style()->dark, state, "Orva::Gtk::Style::dark"));
}
void Style::set_dark(StateType state, const Gdk::Color& color) {
  entry(gtk_style()->dark, state, "Orva::Gtk::Style::set_dark") = *color.gdk_color();
}
Gdk::GC* Style::dark_gc(StateType state) const {
  return wrap_borrowed<Gdk::GC>(entry(gtk_style()->dark_gc, state, "Orva::Gtk::Style::dark_gc"));
}

const Gdk::Color& Style::mid(StateType state) const {
  return view(entry(gtk_style()->mid, state, "Orva::Gtk::Style::mid"));
}
void Style::set_mid(StateType state, const Gdk::Color& color) {
  entry(gtk_style()->mid, state, "Orva::Gtk::Style::set_mid") = *color.gdk_color();
}
Gdk::GC* Style::mid_gc(StateType state) const {
  return wrap_borrowed<Gdk::GC>(entry(gtk_style()->mid_gc, state, "Orva::Gtk::Style::mid_gc"));
}

const Gdk::Color& Style::text(StateType state) const {
  return view(entry(gtk_style()->text, state, "Orva::Gtk::Style::text"));
}
void Style::set_text(StateType state, const Gdk::Color& color) {
  entry(gtk_style()->text, state, "Orva::Gtk::Style::set_text") = *color.gdk_color();
}
Gdk::GC* Style::text_gc(StateType state) const {
  return wrap_borrowed<Gdk::GC>(entry(gtk_style()->text_gc, state, "Orva::Gtk::Style::text_gc"));
}

const Gdk::Color& Style::base(StateType state) const {
  return view(entry(gtk_style()->base, state, "Orva::Gtk::Style::base"));
}
void Style::set_base(StateType state, const Gdk::Color& color) {
  entry(gtk_style()->base, state, "Orva::Gtk::Style::set_base") = *color.gdk_color();
}
Gdk::GC* Style::base_gc(StateType state) const {
  return wrap_borrowed<Gdk::GC>(entry(gtk_style()->base_gc, state, "Orva::Gtk::Style::base_gc"));
}

const Gdk::Color& Style::black() const {
  return view(gtk_style()->black);
}
const Gdk::Color& Style::white() const {
  return view(gtk_style()->white);
}
Gdk::GC* Style::black_gc() const {
  return wrap_borrowed<Gdk::GC>(gtk_style()->black_gc);
}
Gdk::GC* Style::white_gc() const {
  return wrap_borrowed<Gdk::GC>(gtk_style()->white_gc);
}

// Returning null for the marker keeps wrap_borrowed from being given an address that holds no
// object. The caller cannot tell from the result that the parent's background was meant.
Gdk::Pixmap* Style::bg_pixmap(StateType state) const {
  GdkPixmap* pixmap = entry(gtk_style()->bg_pixmap, state, "Orva::Gtk::Style::bg_pixmap");
  // "Use the parent's background" is a marker value, not a pixmap.
  if (pixmap == reinterpret_cast<GdkPixmap*>(GDK_PARENT_RELATIVE)) return nullptr;
  return wrap_borrowed<Gdk::Pixmap>(pixmap);
}

// One FontDescription is kept per style, attached to the GObject, so that a reference can be
// returned. Each call sets it again from font_desc, which set_font_description() may have
// replaced; a reference from an earlier call names the same object and changes with it.
const Pango::FontDescription& Style::font_description() const {
  auto* kept =
      static_cast<Pango::FontDescription*>(g_object_get_qdata(g_object(), font_desc_key()));
  if (kept) {
    kept->set(gtk_style()->font_desc);
  } else {
    kept = new Pango::FontDescription(gtk_style()->font_desc);
    // From here on the GObject owns the description: GLib runs this deleter when the style is
    // finalized or the key is given other data.
    g_object_set_qdata_full(g_object(), font_desc_key(), kept, [](gpointer description) {
      delete static_cast<Pango::FontDescription*>(description);
    });
  }
  return *kept;
}

void Style::set_font_description(const Pango::FontDescription& description) {
  GtkStyle* style = gtk_style();
  // The struct owns its font_desc, so the old one is freed before the pointer is overwritten. The
  // new one is a copy, which leaves the argument with the caller.
  if (style->font_desc) pango_font_description_free(style->font_desc);
  style->font_desc = pango_font_description_copy(description.pango_font_description());
}

void Style::install_window_background(Gdk::Window* window, StateType state) {
  // A null window stops here because it is dereferenced below. A bad state does not stop the call:
  // the normal background is installed instead.
  if (!window) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "style", __LINE__,
        "void Orva::Gtk::Style::install_window_background (Gdk::Window *, StateType)",
        "window != 0");
  }
  gtk_style_set_background(
      gtk_style(), window->gdk_window(),
      static_cast<GtkStateType>(state_index(
          state, "void Orva::Gtk::Style::install_window_background (Gdk::Window *, StateType)")));
}

// The shapes 2.x dropped from the style class.

void Style::draw_oval_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                           const Gdk::Rectangle* area, Widget*, const std::string&, int x, int y,
                           int width, int height) {
  const char* function = "virtual void Orva::Gtk::Style::draw_oval_impl (...)";
  // The null test stands first, so a null drawable is reported even with SHADOW_NONE, which draws
  // nothing. It must also precede the ShapeGC objects, whose constructor dereferences the
  // drawable.
  if (refuse_null_drawable(drawable, function) || shadow == SHADOW_NONE) return;
  int i = state_index(state, function);
  // Lit from the top left: a raised oval is light there and dark below.
  bool sunken = shadow == SHADOW_IN || shadow == SHADOW_ETCHED_IN;
  // The index is already checked, so the arrays are used directly. SHADOW_OUT gives light above
  // and dark below, SHADOW_IN the reverse; SHADOW_ETCHED_OUT counts as raised.
  ShapeGC upper(drawable, sunken ? gtk_style()->dark[i] : gtk_style()->light[i], area);
  ShapeGC lower(drawable, sunken ? gtk_style()->light[i] : gtk_style()->dark[i], area);
  GdkDrawable* target = drawable->gdk_drawable();
  // GDK measures angles in 64ths of a degree, counterclockwise from three o'clock. The first arc
  // starts at 45 * 64 = 2880 and sweeps 11520 units over the top and left to 225 degrees; the
  // second goes on from there back to 45. An outline reaches one pixel beyond the width given, so
  // a width of 10 is passed as 9.
  gdk_draw_arc(target, upper.gc(), FALSE, x, y, width - 1, height - 1, 45 * 64, 180 * 64);
  gdk_draw_arc(target, lower.gc(), FALSE, x, y, width - 1, height - 1, 225 * 64, 180 * 64);
}

void Style::draw_cross_impl(Gdk::Drawable* drawable, StateType state, ShadowType,
                            const Gdk::Rectangle* area, Widget*, const std::string&, int x, int y,
                            int width, int height) {
  const char* function = "virtual void Orva::Gtk::Style::draw_cross_impl (...)";
  if (refuse_null_drawable(drawable, function)) return;
  ShapeGC pen(drawable, gtk_style()->fg[state_index(state, function)], area);
  GdkDrawable* target = drawable->gdk_drawable();
  // Both end points are drawn, hence the - 1: with x 10 and width 5 the strokes run between
  // columns 10 and 14.
  gdk_draw_line(target, pen.gc(), x, y, x + width - 1, y + height - 1);
  gdk_draw_line(target, pen.gc(), x + width - 1, y, x, y + height - 1);
}

void Style::draw_ramp_impl(Gdk::Drawable* drawable, StateType state, ShadowType,
                           const Gdk::Rectangle* area, Widget*, const std::string&, ArrowType arrow,
                           int x, int y, int width, int height) {
  const char* function = "virtual void Orva::Gtk::Style::draw_ramp_impl (...)";
  if (refuse_null_drawable(drawable, function)) return;
  // A wedge that widens towards the arrow's side.
  int right = x + width - 1, bottom = y + height - 1;
  // The first point is the tip, the other two the wide side. With x 0, y 0, width 10 and height 6,
  // ARROW_UP gives the tip (5, 5) and the corners (0, 0) and (9, 0).
  GdkPoint wedge[3];
  switch (arrow) {
    case ARROW_UP:
      wedge[0] = {x + width / 2, bottom}, wedge[1] = {x, y}, wedge[2] = {right, y};
      break;
    case ARROW_DOWN:
      wedge[0] = {x + width / 2, y}, wedge[1] = {x, bottom}, wedge[2] = {right, bottom};
      break;
    case ARROW_LEFT:
      wedge[0] = {right, y + height / 2}, wedge[1] = {x, y}, wedge[2] = {x, bottom};
      break;
    // Besides ARROW_RIGHT this takes values outside the four directions, so the points are set on
    // every path to the polygon call.
    default:
      wedge[0] = {x, y + height / 2}, wedge[1] = {right, y}, wedge[2] = {right, bottom};
      break;
  }
  ShapeGC fill(drawable, gtk_style()->fg[state_index(state, function)], area);
  gdk_draw_polygon(drawable->gdk_drawable(), fill.gc(), TRUE, wedge, 3);
}

// 2.x's draw_focus takes the state too; the toolkit's is kept for the call
// to the original function.
void Style::draw_focus_proxy(GtkStyle* style, GdkWindow* window, GtkStateType state,
                             GdkRectangle* area, GtkWidget* widget, const gchar* detail, gint x,
                             gint y, gint width, gint height) {
  // Without a bridged proxy there is no draw_focus_impl to call, so the arguments go back to the
  // toolkit unchanged.
  Style* proxy = Private::bridged_proxy<Style>(style);
  if (!proxy) {
    return Private::call_toolkit<&GtkStyleClass::draw_focus>(style, window, state, area, widget,
                                                             detail, x, y, width, height);
  }
  // The former value is saved, not assumed to be -1, since one draw_focus call can arrive inside
  // another. In an outermost call with state 3 the variable goes from -1 to 3, draw_focus_impl
  // reads the 3, and the last line puts -1 back.
  int outer = focus_state_from_toolkit_;
  focus_state_from_toolkit_ = state;
  proxy->draw_focus_impl(Private::convert<Gdk::Drawable*>(window),
                         Private::convert<const Gdk::Rectangle*>(area),
                         Private::convert<Widget*>(widget), Private::convert<std::string>(detail),
                         x, y, width, height);
  focus_state_from_toolkit_ = outer;
}

void Style::draw_focus_impl(Gdk::Drawable* drawable, const Gdk::Rectangle* area, Widget* widget,
                            const std::string& detail, int x, int y, int width, int height) {
  // A state left by draw_focus_proxy wins; 0 is a valid state, so the test is against -1 and not
  // for nonzero. Otherwise the widget's current state is used, and without a widget the normal
  // one.
  StateType state = focus_state_from_toolkit_ >= 0
                        ? static_cast<StateType>(focus_state_from_toolkit_)
                    : widget ? widget->state()
                             : STATE_NORMAL;
  // Whatever this calls back into is not the toolkit's call any more.
  int outer = focus_state_from_toolkit_;
  // Left in place, the value would be picked up by a direct draw_focus_impl call made for another
  // widget during the drawing.
  focus_state_from_toolkit_ = -1;
  Private::call_original<&GtkStyleClass::draw_focus>(this, drawable, state, area, widget, detail, x,
                                                     y, width, height);
  // Put back so that a second draw_focus_impl call within the same toolkit call still finds the
  // toolkit's state.
  focus_state_from_toolkit_ = outer;
}

// BEGIN GENERATED by gtk/tools/bridge from src/style.members
void Style::draw_hline_impl(Gdk::Drawable* drawable, StateType state, const Gdk::Rectangle* area,
                            Widget* widget, const std::string& detail, int x1, int x2, int y) {
  // The functions up to the end marker share one form: the member pointer picks the slot of
  // GtkStyleClass, and the arguments follow in that slot's order. They are generated from
  // src/style.members, so a lasting change belongs there.
  Private::call_original<&GtkStyleClass::draw_hline>(this, drawable, state, area, widget, detail,
                                                     x1, x2, y);
}

// The two y ends come first and x last. As all three are ints, a swapped pair would compile and
// draw in the wrong place.
void Style::draw_vline_impl(Gdk::Drawable* drawable, StateType state, const Gdk::Rectangle* area,
                            Widget* widget, const std::string& detail, int y1, int y2, int x) {
  Private::call_original<&GtkStyleClass::draw_vline>(this, drawable, state, area, widget, detail,
                                                     y1, y2, x);
}

// Shadow, diamond, box, flat box, check, option and tab take the same argument list, so a wrong
// slot name in the template argument would still compile.
void Style::draw_shadow_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                             const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                             int x, int y, int width, int height) {
  Private::call_original<&GtkStyleClass::draw_shadow>(this, drawable, state, shadow, area, widget,
                                                      detail, x, y, width, height);
}

// The count must match the array, since a bare pointer tells the toolkit nothing about its length.
void Style::draw_polygon_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                              const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                              const Gdk::Point* points, int n_points, bool fill) {
  Private::call_original<&GtkStyleClass::draw_polygon>(this, drawable, state, shadow, area, widget,
                                                       detail, points, n_points, fill);
}

void Style::draw_arrow_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                            const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                            ArrowType arrow, bool fill, int x, int y, int width, int height) {
  Private::call_original<&GtkStyleClass::draw_arrow>(this, drawable, state, shadow, area, widget,
                                                     detail, arrow, fill, x, y, width, height);
}

void Style::draw_diamond_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                              const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                              int x, int y, int width, int height) {
  Private::call_original<&GtkStyleClass::draw_diamond>(this, drawable, state, shadow, area, widget,
                                                       detail, x, y, width, height);
}

void Style::draw_string_impl(Gdk::Drawable* drawable, StateType state, const Gdk::Rectangle* area,
                             Widget* widget, const std::string& detail, int x, int y,
                             const std::string& text) {
  Private::call_original<&GtkStyleClass::draw_string>(this, drawable, state, area, widget, detail,
                                                      x, y, text);
}

void Style::draw_box_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                          const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                          int x, int y, int width, int height) {
  Private::call_original<&GtkStyleClass::draw_box>(this, drawable, state, shadow, area, widget,
                                                   detail, x, y, width, height);
}

void Style::draw_flat_box_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                               const Gdk::Rectangle* area, Widget* widget,
                               const std::string& detail, int x, int y, int width, int height) {
  Private::call_original<&GtkStyleClass::draw_flat_box>(this, drawable, state, shadow, area, widget,
                                                        detail, x, y, width, height);
}

void Style::draw_check_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                            const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                            int x, int y, int width, int height) {
  Private::call_original<&GtkStyleClass::draw_check>(this, drawable, state, shadow, area, widget,
                                                     detail, x, y, width, height);
}

void Style::draw_option_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                             const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                             int x, int y, int width, int height) {
  Private::call_original<&GtkStyleClass::draw_option>(this, drawable, state, shadow, area, widget,
                                                      detail, x, y, width, height);
}

void Style::draw_tab_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                          const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                          int x, int y, int width, int height) {
  Private::call_original<&GtkStyleClass::draw_tab>(this, drawable, state, shadow, area, widget,
                                                   detail, x, y, width, height);
}

// The gap position is an offset along gap_side, not a drawable coordinate: on the top side, with x
// 10 and gap_x 4, the gap begins at 14. On the left or right side it is counted down from y.
void Style::draw_shadow_gap_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                                 const Gdk::Rectangle* area, Widget* widget,
                                 const std::string& detail, int x, int y, int width, int height,
                                 PositionType gap_side, int gap_x, int gap_width) {
  Private::call_original<&GtkStyleClass::draw_shadow_gap>(this, drawable, state, shadow, area,
                                                          widget, detail, x, y, width, height,
                                                          gap_side, gap_x, gap_width);
}

void Style::draw_box_gap_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                              const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                              int x, int y, int width, int height, PositionType gap_side, int gap_x,
                              int gap_width) {
  Private::call_original<&GtkStyleClass::draw_box_gap>(this, drawable, state, shadow, area, widget,
                                                       detail, x, y, width, height, gap_side, gap_x,
                                                       gap_width);
}

void Style::draw_extension_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                                const Gdk::Rectangle* area, Widget* widget,
                                const std::string& detail, int x, int y, int width, int height,
                                PositionType gap_side) {
  Private::call_original<&GtkStyleClass::draw_extension>(
      this, drawable, state, shadow, area, widget, detail, x, y, width, height, gap_side);
}

// Slider and handle have identical argument lists, with the orientation last; the slot name is
// what tells them apart.
void Style::draw_slider_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                             const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                             int x, int y, int width, int height, Orientation orientation) {
  Private::call_original<&GtkStyleClass::draw_slider>(this, drawable, state, shadow, area, widget,
                                                      detail, x, y, width, height, orientation);
}

void Style::draw_handle_impl(Gdk::Drawable* drawable, StateType state, ShadowType shadow,
                             const Gdk::Rectangle* area, Widget* widget, const std::string& detail,
                             int x, int y, int width, int height, Orientation orientation) {
  Private::call_original<&GtkStyleClass::draw_handle>(this, drawable, state, shadow, area, widget,
                                                      detail, x, y, width, height, orientation);
}
// END GENERATED

}  // namespace Gtk
}  // namespace Orva
