#ifndef ORVA_BASE_IO_H
#define ORVA_BASE_IO_H

#include <glib.h>
#include <orva/base/main-connection.h>
#include <orva/base/ptr.h>

namespace Orva {
namespace Private {

// An I/O watch on a file descriptor as a connection.
class IOConnectionImpl : public MainConnectionImpl {
 public:
  IOConnectionImpl(int fd, unsigned int condition, Slot2<bool, int, unsigned int>* slot,
                   int priority);
  ~IOConnectionImpl() override;
  unsigned int readd() override;
  Slot2<bool, int, unsigned int>* slot() const { return slot_.get(); }

 private:
  GIOChannel* channel_;
  unsigned int condition_;
  Ptr<Slot2<bool, int, unsigned int>> slot_;  // adopted
  int priority_;
};

gboolean orva_io_callback(GIOChannel* channel, GIOCondition condition, void* data);

}  // namespace Private
}  // namespace Orva

#endif
