/*
 * Turns a descriptor and callback into a GLib watch, whose heap-allocated Watch goes to dispatch
 * on each event and is deleted by GLib through destroy when the watch ends.
 */
#include "inputWatch.h"

#include <glib.h>

namespace {

struct Watch {
  VivarInputCallback callback;
  void* data;
};

gboolean dispatch(GIOChannel* channel, GIOCondition condition, gpointer user_data) {
  auto* watch = static_cast<Watch*>(user_data);
  int bits = 0;
  // Hang-up and error count as readable, so the callback gets to read and meet the end of file or
  // the failure itself.
  if (condition & (G_IO_IN | G_IO_HUP | G_IO_ERR)) bits |= VIVAR_INPUT_READ;
  if (condition & G_IO_OUT) bits |= VIVAR_INPUT_WRITE;
  if (condition & G_IO_PRI) bits |= VIVAR_INPUT_EXCEPTION;
  watch->callback(watch->data, g_io_channel_unix_get_fd(channel), bits);
  // TRUE keeps the watch installed; FALSE would remove it after one event.
  return TRUE;
}

void destroy(gpointer user_data) {
  delete static_cast<Watch*>(user_data);
}

}  // namespace

int vivarInputAdd(int fd, VivarInputCallback callback, void* data) {
  if (fd < 0 || !callback) return 0;
  GIOChannel* channel = g_io_channel_unix_new(fd);
  if (!channel) return 0;
  guint tag =
      g_io_add_watch_full(channel, G_PRIORITY_DEFAULT,
                          static_cast<GIOCondition>(G_IO_IN | G_IO_PRI | G_IO_HUP | G_IO_ERR),
                          dispatch, new Watch{callback, data}, destroy);
  // The watch holds its own reference to the channel.
  g_io_channel_unref(channel);
  return static_cast<int>(tag);
}

void vivarInputRemove(int tag) {
  if (tag > 0) g_source_remove(static_cast<guint>(tag));
}
