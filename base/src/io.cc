/*
 * Runs a slot when a file descriptor meets a condition, through a GLib channel watch whose
 * callback data is the record; the channel outlives each watch, so readd() can make another after
 * a block.
 */
#include <orva/base/io.h>

namespace Orva {
namespace Private {

IOConnectionImpl::IOConnectionImpl(int fd, unsigned int condition,
                                   Slot2<bool, int, unsigned int>* slot, int priority)
    : channel_(g_io_channel_unix_new(fd)),
      condition_(condition),
      slot_(slot),
      priority_(priority) {}

IOConnectionImpl::~IOConnectionImpl() {
  // Leaves the descriptor open: a channel from g_io_channel_unix_new does not close it on release.
  g_io_channel_unref(channel_);
}

unsigned int IOConnectionImpl::readd() {
  return g_io_add_watch_full(channel_, priority_, static_cast<GIOCondition>(condition_),
                             orva_io_callback, this, orva_connection_destroy_notify);
}

gboolean orva_io_callback(GIOChannel* channel, GIOCondition condition, void* data) {
  // The slot gets the descriptor, not the channel.
  return static_cast<IOConnectionImpl*>(data)->slot()->invoke(g_io_channel_unix_get_fd(channel),
                                                              condition);
}

}  // namespace Private
}  // namespace Orva
