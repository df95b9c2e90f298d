#include <orva/base/connection.h>

namespace Orva {
namespace Private {

ConnectionImpl::~ConnectionImpl() {}

}  // namespace Private
}  // namespace Orva
