/*
 * Creates GDK windows and forwards window operations to them. Attributes gathers the creation
 * settings: its setters store values and mostly turn on bits in mask_, and gdk_window_attr()
 * points attr_ at the stored strings, visual and cursor just before gdk_window_new reads it.
 * Window then shares GDK's reference through adopt_gdk_reference(). Windows that GDK returns come
 * back as proxies through wrap_borrowed, which leaves their ownership with GDK.
 */
#include "orva/gdk/window.h"

#include "orva/gdk/bitmap.h"
#include "orva/gdk/color.h"
#include "orva/gdk/cursor.h"
#include "orva/gdk/pixmap.h"
#include "orva/gdk/region.h"
#include "orva/gdk/visual.h"
#include "orva/gdk/wrap-cast.h"

namespace Orva {
namespace Gdk {

namespace {

// Consumes the list: its nodes are freed here, so pass only a list the caller owns, as children()
// and list_toplevels() do. The windows in it are borrowed and keep their counts.
std::vector<Window*> wrap_window_list(GList* list) {
  std::vector<Window*> result;
  for (GList* node = list; node; node = node->next) {
    result.push_back(Private::wrap_borrowed<Window>(node->data));
  }
  g_list_free(list);
  return result;
}

// Lets a null wrapper stand for "no window" in calls where GDK accepts null, such as the parent of
// a new window.
GdkWindow* gdk_window_of(Window* window) {
  return window ? window->gdk_window() : nullptr;
}
GdkPixmap* gdk_pixmap_of(Pixmap* pixmap) {
  return pixmap ? pixmap->gdk_pixmap() : nullptr;
}

}  // namespace

// ---- Attributes

Window::Attributes::Attributes(Type type, Class wclass, unsigned int event_mask, int width,
                               int height)
    : attr_(), mask_(0), cursor_(new Cursor(Cursor::LEFT_POINTER)), visual_(Visual::system()) {
  // The pointers stay null here because gdk_window_attr() sets them on each call. Size, event
  // mask, class and window type have no mask bit and are read by GDK in every case, which is why
  // the constructor asks for them.
  attr_.title = nullptr;
  attr_.event_mask = static_cast<gint>(event_mask);
  attr_.x = 0;
  attr_.y = 0;
  attr_.width = width;
  attr_.height = height;
  attr_.wclass = static_cast<GdkWindowClass>(wclass);
  attr_.visual = nullptr;
  attr_.colormap = nullptr;
  attr_.window_type = static_cast<GdkWindowType>(type);
  attr_.cursor = nullptr;
  attr_.wmclass_name = nullptr;
  attr_.wmclass_class = nullptr;
  attr_.override_redirect = FALSE;
}

// The copied attr_ may still point into other's strings and cursor; gdk_window_attr() redirects
// those pointers before the struct is handed out. The copy needs a Cursor of its own because each
// destructor deletes cursor_.
Window::Attributes::Attributes(const Attributes& other)
    : attr_(other.attr_),
      mask_(other.mask_),
      cursor_(new Cursor(*other.cursor_)),
      visual_(other.visual_),
      title_(other.title_),
      wmclass_name_(other.wmclass_name_),
      wmclass_class_(other.wmclass_class_) {}

Window::Attributes& Window::Attributes::operator=(const Attributes& other) {
  *cursor_ = *other.cursor_;
  // The cursor above is assigned by value, so cursor_ keeps pointing at the object this instance
  // owns. Copying the pointer instead would make two destructors delete the same Cursor.
  title_ = other.title_;
  wmclass_name_ = other.wmclass_name_;
  wmclass_class_ = other.wmclass_class_;
  attr_ = other.attr_;
  mask_ = other.mask_;
  visual_ = other.visual_;
  return *this;
}

Window::Attributes::~Attributes() {
  delete cursor_;
}

void Window::Attributes::set_title(const std::string& title) {
  // Only the string is stored. Its address is taken in gdk_window_attr(), since a later assignment
  // may move the buffer.
  title_ = title;
  mask_ |= GDK_WA_TITLE;
}
// A null title counts as an empty one and still sets the mask bit, so it differs from
// unset_title().
void Window::Attributes::set_title(const char* title) {
  set_title(std::string(title ? title : ""));
}

void Window::Attributes::set_position(int x, int y) {
  attr_.x = x;
  attr_.y = y;
  // GDK has separate bits for x and y; both are set so that neither coordinate is left to a
  // default.
  mask_ |= GDK_WA_X | GDK_WA_Y;
}
void Window::Attributes::set_position(const Point& position) {
  set_position(position.x(), position.y());
}

// There is no mask bit to set, because GDK reads the size for every new window.
void Window::Attributes::set_size(int width, int height) {
  attr_.width = width;
  attr_.height = height;
}

void Window::Attributes::set_event_mask(unsigned int event_mask) {
  attr_.event_mask = static_cast<gint>(event_mask);
}

void Window::Attributes::set_visual(const Visual& visual) {
  // Only the address is kept, so the visual must stay alive as long as these attributes, or copies
  // of them, are used.
  visual_ = &visual;
  mask_ |= GDK_WA_VISUAL;
}

void Window::Attributes::set_cursor(const Cursor& cursor) {
  *cursor_ = cursor;
  mask_ |= GDK_WA_CURSOR;
}

void Window::Attributes::set_wm_class(const std::string& name, const std::string& wm_class) {
  wmclass_name_ = name;
  wmclass_class_ = wm_class;
  mask_ |= GDK_WA_WMCLASS;
}
void Window::Attributes::set_wm_class(const char* name, const char* wm_class) {
  set_wm_class(std::string(name ? name : ""), std::string(wm_class ? wm_class : ""));
}

void Window::Attributes::set_override_redirect(bool override_redirect) {
  attr_.override_redirect = override_redirect;
  // The bit tells GDK to read the field; the field holds the choice. Passing false therefore still
  // sets the bit, and asks explicitly for a window that is not override-redirect.
  mask_ |= GDK_WA_NOREDIR;
}

void Window::Attributes::unset_title() {
  // Drops the bit but keeps title_. gdk_window_attr() goes on filling in the pointer, and GDK
  // ignores it without the bit. The other unset methods work alike: a mask of X, Y and TITLE
  // becomes X and Y, with the remaining settings untouched.
  mask_ &= ~unsigned(GDK_WA_TITLE);
}
void Window::Attributes::unset_visual() {
  mask_ &= ~unsigned(GDK_WA_VISUAL);
}
void Window::Attributes::unset_colormap() {
  mask_ &= ~unsigned(GDK_WA_COLORMAP);
}
void Window::Attributes::unset_cursor() {
  mask_ &= ~unsigned(GDK_WA_CURSOR);
}
void Window::Attributes::unset_wm_class() {
  mask_ &= ~unsigned(GDK_WA_WMCLASS);
}
void Window::Attributes::unset_override_redirect() {
  mask_ &= ~unsigned(GDK_WA_NOREDIR);
}

// Refreshes the pointers in attr_ and returns its address, so the result is valid only while this
// object lives and its strings and cursor stay unchanged. The casts are needed because
// GdkWindowAttr declares its members non-const.
GdkWindowAttr* Window::Attributes::gdk_window_attr() const {
  // std::string gives "" for an empty string, never null.
  attr_.title = const_cast<char*>(title_.c_str());
  attr_.wmclass_name = const_cast<char*>(wmclass_name_.c_str());
  attr_.wmclass_class = const_cast<char*>(wmclass_class_.c_str());
  attr_.visual = const_cast<GdkVisual*>(visual_ ? visual_->gdk_visual() : nullptr);
  // A blank cursor yields null here, which is the same as giving GDK no cursor.
  attr_.cursor = cursor_->gdk_cursor();
  return &attr_;
}

// ---- Window

Window::Window(Window* parent, const Attributes& attributes) : Drawable(nullptr, nullptr) {
  // The base starts with no object because the GDK window does not exist until this call. A null
  // parent makes GDK use the root window.
  GdkWindow* window = gdk_window_new(gdk_window_of(parent), attributes.gdk_window_attr(),
                                     static_cast<gint>(attributes.gdk_window_attributes_type()));
  // If creation fails the proxy stays without an object, and adopt_gdk_reference() returns early.
  if (window) init_from_g_object(G_OBJECT(window), G_OBJECT_GET_CLASS(window));
  adopt_gdk_reference();
}

Window::Window(GdkWindowObject* window, GdkWindowObjectClass* klass)
    : Drawable(reinterpret_cast<GdkDrawable*>(window), reinterpret_cast<GdkDrawableClass*>(klass)) {
  // The GDK window already exists here, so only the reference has to be settled.
  adopt_gdk_reference();
}

Window::~Window() {}

// The proxy shares the reference GDK holds until destroy(): one is added and
// the floating one sunk, leaving the count as it was and the proxy owned.
void Window::adopt_gdk_reference() {
  // Null after a failed gdk_window_new. Otherwise the order matters: from a count of 1, ref()
  // gives 2 and sink() brings it back to 1. Sinking first would drop the last reference and
  // destroy the object.
  if (!g_object()) return;
  ref();
  sink();
}

// Destroys the window and its children and gives up GDK's reference, the one the proxy shares.
// Afterwards the object lives only on references that others have added.
void Window::destroy() {
  gdk_window_destroy(gdk_window());
}
Window::Type Window::type() const {
  return static_cast<Type>(gdk_window_get_window_type(gdk_window()));
}
void Window::show() {
  gdk_window_show(gdk_window());
}
void Window::hide() {
  gdk_window_hide(gdk_window());
}
void Window::withdraw() {
  gdk_window_withdraw(gdk_window());
}
void Window::raise() {
  gdk_window_raise(gdk_window());
}
void Window::lower() {
  gdk_window_lower(gdk_window());
}
void Window::move(int x, int y) {
  gdk_window_move(gdk_window(), x, y);
}
void Window::resize(int width, int height) {
  gdk_window_resize(gdk_window(), width, height);
}
void Window::move_resize(int x, int y, int width, int height) {
  gdk_window_move_resize(gdk_window(), x, y, width, height);
}
void Window::reparent(Window* new_parent, int x, int y) {
  gdk_window_reparent(gdk_window(), gdk_window_of(new_parent), x, y);
}
void Window::clear() {
  gdk_window_clear(gdk_window());
}
void Window::clear(int x, int y, int width, int height) {
  gdk_window_clear_area(gdk_window(), x, y, width, height);
}
// Window managers look at this flag when a window is mapped, so set it before show().
void Window::set_override_redirect(bool override_redirect) {
  gdk_window_set_override_redirect(gdk_window(), override_redirect);
}
// A null mask removes the shape set earlier and makes the window rectangular again.
void Window::shape_combine_mask(Bitmap* mask, int x, int y) {
  gdk_window_shape_combine_mask(gdk_window(), mask ? mask->gdk_bitmap() : nullptr, x, y);
}
// True once the window itself has been mapped, even if an ancestor is hidden; is_viewable() also
// needs every ancestor mapped.
bool Window::is_visible() const {
  return gdk_window_is_visible(gdk_window());
}
bool Window::is_viewable() const {
  return gdk_window_is_viewable(gdk_window());
}
bool Window::set_static_gravities(bool use_static) {
  return gdk_window_set_static_gravities(gdk_window(), use_static);
}
void Window::set_geometry_hints(const Geometry& geometry) {
  // The mask names the fields of the geometry that GDK may read; the others are ignored.
  gdk_window_set_geometry_hints(gdk_window(), geometry.gdk_geometry(),
                                static_cast<GdkWindowHints>(geometry.hint_mask()));
}
// Drawing goes to an off-screen buffer until the matching end_paint() copies it to the window.
// Calls may nest, and each begin_paint() needs its own end_paint().
void Window::begin_paint(const Rectangle& rectangle) {
  gdk_window_begin_paint_rect(gdk_window(), rectangle.gdk_rectangle());
}
void Window::begin_paint(const Region& region) {
  gdk_window_begin_paint_region(gdk_window(), region.gdk_region());
}
void Window::end_paint() {
  gdk_window_end_paint(gdk_window());
}
void Window::set_title(const std::string& title) {
  // Goes through the pointer overload, so text after an embedded null character is cut off. The
  // role and icon name setters do the same.
  set_title(title.c_str());
}
void Window::set_title(const char* title) {
  // GDK needs a string here, so null is sent as an empty title.
  gdk_window_set_title(gdk_window(), title ? title : "");
}
void Window::set_role(const std::string& role) {
  set_role(role.c_str());
}
void Window::set_role(const char* role) {
  gdk_window_set_role(gdk_window(), role ? role : "");
}
void Window::set_icon_name(const std::string& name) {
  set_icon_name(name.c_str());
}
void Window::set_icon_name(const char* name) {
  gdk_window_set_icon_name(gdk_window(), name ? name : "");
}

void Window::set_transient_for(Window* parent) {
  if (parent) return gdk_window_set_transient_for(gdk_window(), parent->gdk_window());
  // GDK dereferences a null parent. No parent means no hint: the property is
  // removed, for the toplevel kinds of window that can carry it.
  switch (gdk_window_get_window_type(gdk_window())) {
    case GDK_WINDOW_TOPLEVEL:
    case GDK_WINDOW_DIALOG:
    case GDK_WINDOW_TEMP:
      // A destroyed window has no X window left to carry the property, so there is nothing to
      // delete.
      if (!gdk_window_is_destroyed(gdk_window())) {
        gdk_property_delete(gdk_window(), gdk_atom_intern_static_string("WM_TRANSIENT_FOR"));
      }
      break;
    default:
      break;
  }
}

void Window::set_background(const Color& color) {
  // GDK paints with the colour's pixel, not with its red, green and blue. Allocate the colour in a
  // colormap first, since a freshly parsed Color has pixel 0.
  gdk_window_set_background(gdk_window(), color.gdk_color());
}

// GDK dereferences a null colour; no background pixmap is the same request.
void Window::unset_background() {
  gdk_window_set_back_pixmap(gdk_window(), nullptr, FALSE);
}

// With parent_relative true the window shows its parent's background, and the pixmap should then
// be null. A null pixmap without it means no background at all.
void Window::set_background_pixmap(Pixmap* pixmap, bool parent_relative) {
  gdk_window_set_back_pixmap(gdk_window(), gdk_pixmap_of(pixmap), parent_relative);
}

void Window::set_cursor(const Cursor& cursor) {
  gdk_window_set_cursor(gdk_window(), cursor.gdk_cursor());
}
void Window::unset_cursor() {
  // With no cursor of its own, the window shows its parent's.
  gdk_window_set_cursor(gdk_window(), nullptr);
}

// Asks the X server for the current values. A null pointer skips that value, so callers can
// request just what they need.
void Window::get_geometry(int* x, int* y, int* width, int* height, int* depth) const {
  gdk_window_get_geometry(gdk_window(), x, y, width, height, depth);
}

// Uses the position GDK remembers from the last configure event, so unlike get_geometry() it needs
// no round trip to the server but may lag behind a recent move.
void Window::get_position(int* x, int* y) const {
  gdk_window_get_position(gdk_window(), x, y);
}

Window* Window::get_pointer(int* x, int* y, unsigned int* mask) const {
  // GDK writes a GdkModifierType, while callers pass an unsigned int that may be null, so a local
  // receives the state first. It starts at zero to be defined even if GDK writes nothing.
  GdkModifierType state = GdkModifierType(0);
  GdkWindow* window = gdk_window_get_pointer(gdk_window(), x, y, &state);
  if (mask) *mask = state;
  return Private::wrap_borrowed<Window>(window);
}

Window* Window::parent() const {
  return Private::wrap_borrowed<Window>(gdk_window_get_parent(gdk_window()));
}
Window* Window::toplevel() const {
  return Private::wrap_borrowed<Window>(gdk_window_get_toplevel(gdk_window()));
}
std::vector<Window*> Window::children() const {
  return wrap_window_list(gdk_window_get_children(gdk_window()));
}

unsigned int Window::events() const {
  return gdk_window_get_events(gdk_window());
}
void Window::set_events(unsigned int mask) {
  gdk_window_set_events(gdk_window(), static_cast<GdkEventMask>(mask));
}

// An icon is either a window or a pixmap with a mask; each overload passes null for the form it
// does not use.
void Window::set_icon(Window* icon_window) {
  gdk_window_set_icon(gdk_window(), gdk_window_of(icon_window), nullptr, nullptr);
}
void Window::set_icon(Bitmap* pixmap, Bitmap* mask) {
  gdk_window_set_icon(gdk_window(), nullptr, pixmap ? pixmap->gdk_pixmap() : nullptr,
                      mask ? mask->gdk_bitmap() : nullptr);
}
void Window::set_group(Window* leader) {
  gdk_window_set_group(gdk_window(), gdk_window_of(leader));
}
void Window::set_decorations(unsigned int decorations) {
  gdk_window_set_decorations(gdk_window(), static_cast<GdkWMDecoration>(decorations));
}
void Window::set_functions(unsigned int functions) {
  gdk_window_set_functions(gdk_window(), static_cast<GdkWMFunction>(functions));
}
// Drops can arrive only after the window has been registered as a destination.
void Window::register_dnd() {
  gdk_window_register_dnd(gdk_window());
}

// Nothing is drawn here. The area is added to the window's update area, and the expose events
// follow when updates are processed, from the main loop or through process_updates().
void Window::invalidate(const Rectangle& rectangle, bool invalidate_children) {
  gdk_window_invalidate_rect(gdk_window(), rectangle.gdk_rectangle(), invalidate_children);
}
void Window::invalidate(const Region& region, bool invalidate_children) {
  gdk_window_invalidate_region(gdk_window(), region.gdk_region(), invalidate_children);
}

Region* Window::get_update_area() const {
  // GDK gives the pending area away and forgets it, so whoever calls this must repaint it. The
  // Region adopts it without a copy, and the caller deletes the Region. Null means nothing was
  // pending.
  GdkRegion* area = gdk_window_get_update_area(gdk_window());
  return area ? new Region(area, false) : nullptr;
}

// Freezes are counted, so each call needs its own thaw_updates() before updates run again.
void Window::freeze_updates() {
  gdk_window_freeze_updates(gdk_window());
}
void Window::thaw_updates() {
  gdk_window_thaw_updates(gdk_window());
}
void Window::process_updates(bool update_children) {
  gdk_window_process_updates(gdk_window(), update_children);
}
void Window::process_all_updates() {
  gdk_window_process_all_updates();
}

std::vector<Window*> Window::list_toplevels() {
  return wrap_window_list(gdk_window_get_toplevels());
}

}  // namespace Gdk
}  // namespace Orva
