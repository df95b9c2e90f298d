#include <orva/base/slot.h>

namespace Orva {

Slot::~Slot() {}

}  // namespace Orva
