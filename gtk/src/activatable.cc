#include "orva/gtk/activatable.h"

namespace Orva {
namespace Gtk {

Activatable::~Activatable() {}

}  // namespace Gtk
}  // namespace Orva
