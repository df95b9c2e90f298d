// Shows a host document in a real browser and takes the browser's input
// back. The host stays the only source of truth: its DOM, script engine and
// components run in this process; the browser gets a mirror of the document
// (a snapshot on connect, then batched changes) and sends key, mouse, paste,
// focus and resize events, which are dispatched here as DOM events.
//
// Served over HTTP and WebSocket on the GLib default main context. Every
// request must carry the run's access token, and the Host and Origin headers
// must name the bridge's own address; anything else gets 403.
#ifndef HOST_VODISPLAYBRIDGE_H
#define HOST_VODISPLAYBRIDGE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class voIDocShell;

struct voDisplayBridgeOptions {
  // Where to listen. Anything but a loopback address is refused unless
  // allowNonLoopback is set: whoever reaches the port and holds the token
  // drives the document.
  std::string address = "127.0.0.1";
  uint16_t port = 0;  // 0: a free port
  bool allowNonLoopback = false;
  std::string title;  // the browser page's title
};

class voDisplayBridge {
 public:
  // Starts serving `shell`'s document (following it across loads). Returns
  // null and sets *error on failure (address in use, non-loopback refused).
  static std::unique_ptr<voDisplayBridge> Start(voIDocShell* shell,
                                                const voDisplayBridgeOptions& options,
                                                std::string* error);
  virtual ~voDisplayBridge() = default;

  // The address to open, holding the run's access token. Print it once;
  // never log it.
  virtual std::string Url() const = 0;
  // The port actually listened on.
  virtual uint16_t Port() const = 0;
  // Text the user pasted in the browser, as plain UTF-8 text.
  virtual void SetPasteHandler(std::function<void(const std::string& utf8)> handler) = 0;
  // The controlling client connected or went away (a reload is a
  // disconnect followed by a connect).
  virtual void SetClientHandler(std::function<void(bool connected)> handler) = 0;
  virtual bool HasClient() const = 0;
};

#endif
