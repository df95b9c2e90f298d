// The display bridge: HTTP and WebSocket (libsoup) on GLib's default main
// context, serving our fixed client page and mirroring the document shell's
// document into it.
//
// Wire protocol (JSON text frames on /ws):
//   server -> client
//     {"t":"snapshot","generation":g,"title":...,"styles":n,"body":NODE|null}
//         NODE = {"i":id,"n":tag,"a":[name,value,...],"c":[NODE...],"f":NODE|null}
//              | {"i":id,"x":text} | {"i":id,"m":comment text}
//         ("f": the body of a frame element's document). The stylesheets
//         are fetched as /style/<token>/<g>/<k>/sheet.css, and what their
//         relative url()s name beside them.
//     {"t":"batch","ops":[OP...]}, OP one of
//         ["r",id]                 take the node out (it may come back in
//                                  this batch; else it is forgotten)
//         ["i",parent,before|0,NODE|id]  insert a new node, or one taken out
//         ["a",id,name,value|null] set or remove an attribute
//         ["x",id,text]            new text of a text or comment node
//         ["t",id,text]            text added at the end of one
//         ["f",frameId,NODE|null]  a frame shows another document
//         ["s",id]                 bring the node into view
//         ["p",x,y,maxX,maxY]      the scroll position (pixels)
//         ["c",id|0,offset]        the caret (0: none)
//         ["v",width,height]       the host's visible area (pixels)
//   client -> server: see voDisplayInput.h.
// The newest connection controls; an older one is closed with code 4000.
#include "host/voDisplayBridge.h"

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <cstring>

#include "host/voChromeRegistry.h"
#include "host/voIDocShell.h"
#include "voDisplayAccess.h"
#include "voDisplayClientFiles.h"
#include "voDisplayInput.h"
#include "voDisplayMirror.h"
#include "voDisplayStyleFiles.h"

namespace {

// Bigger client messages (a huge paste) close the connection.
constexpr guint64 kMaxClientMessage = 16u << 20;
// Closing code for the connection a newer one took over from.
constexpr gushort kTakenOver = 4000;

class voDisplayBridgeImpl final : public voDisplayBridge {
 public:
  voDisplayBridgeImpl(voIDocShell* shell, const voDisplayBridgeOptions& options)
      : shell_(shell), options_(options), mirror_(shell), input_(shell, &mirror_) {}
  ~voDisplayBridgeImpl() override;

  bool Start(std::string* error);

  std::string Url() const override {
    return "http://" + urlEndpoint_.HostPort() + "/?token=" + token_;
  }
  uint16_t Port() const override { return endpoint_.port; }
  void SetPasteHandler(std::function<void(const std::string& utf8)> handler) override {
    input_.SetPasteHandler(std::move(handler));
  }
  void SetClientHandler(std::function<void(bool connected)> handler) override {
    clientHandler_ = std::move(handler);
  }
  bool HasClient() const override { return client_ != nullptr; }

 private:
  // Every request: the token, our own Host, and for the socket our own
  // Origin; else 403 before any handler runs.
  static void CheckAccess(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                          gpointer self);
  static void Serve(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                    gpointer self);
  static void Connected(SoupServer*, SoupServerMessage*, const char*,
                        SoupWebsocketConnection* connection, gpointer self);
  static void Received(SoupWebsocketConnection* connection, gint type, GBytes* message,
                       gpointer self);
  static void Closed(SoupWebsocketConnection* connection, gpointer self);
  bool Allowed(SoupServerMessage* msg, const char* path) const;
  void Respond(SoupServerMessage* msg, const char* path);
  // "/chrome/<package>/content/<file>": an image of a registered package.
  void ServePackageImage(SoupServerMessage* msg, const char* rest);
  // "/style/<token>/<generation>/<k>/sheet.css": the k-th stylesheet of the
  // document shown; "/style/<token>/<generation>/<k>/<path>": an image or a
  // font that its url()s name, below its directory.
  void ServeStyle(SoupServerMessage* msg, const char* path);
  // A file that is not a page: nothing in it runs, and it frames nothing.
  static void RespondWithFile(SoupServerMessage* msg, const char* type, const char* data,
                              size_t size);
  void DropClient(bool tellHandler);
  void Flush();
  void SendText(const std::string& text);

  // A source that is ready whenever the mirror has something to send, so
  // that changes go out once per main-loop iteration.
  struct FlushSource {
    GSource source;
    voDisplayBridgeImpl* bridge;
  };
  static gboolean Prepare(GSource* source, gint* timeout);
  static gboolean Check(GSource* source);
  static gboolean Dispatch(GSource* source, GSourceFunc, gpointer);
  static GSourceFuncs kFlushFuncs;

  voCOMPtr<voIDocShell> shell_;
  voDisplayBridgeOptions options_;
  voDisplayMirror mirror_;
  voDisplayInput input_;
  std::string token_;
  voDisplayEndpoint endpoint_;     // what we listen on
  voDisplayEndpoint urlEndpoint_;  // what the address we hand out names
  SoupServer* server_ = nullptr;
  SoupWebsocketConnection* client_ = nullptr;
  gulong receivedId_ = 0, closedId_ = 0;
  GSource* flush_ = nullptr;
  std::function<void(bool)> clientHandler_;
};

GSourceFuncs voDisplayBridgeImpl::kFlushFuncs = {&voDisplayBridgeImpl::Prepare,
                                                 &voDisplayBridgeImpl::Check,
                                                 &voDisplayBridgeImpl::Dispatch,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr};

gboolean voDisplayBridgeImpl::Prepare(GSource* source, gint* timeout) {
  *timeout = -1;
  voDisplayBridgeImpl* self = reinterpret_cast<FlushSource*>(source)->bridge;
  return self->client_ && self->mirror_.NeedsFlush();
}

gboolean voDisplayBridgeImpl::Check(GSource* source) {
  voDisplayBridgeImpl* self = reinterpret_cast<FlushSource*>(source)->bridge;
  return self->client_ && self->mirror_.NeedsFlush();
}

gboolean voDisplayBridgeImpl::Dispatch(GSource* source, GSourceFunc, gpointer) {
  reinterpret_cast<FlushSource*>(source)->bridge->Flush();
  return G_SOURCE_CONTINUE;
}

voDisplayBridgeImpl::~voDisplayBridgeImpl() {
  if (flush_) {
    g_source_destroy(flush_);
    g_source_unref(flush_);
  }
  DropClient(false);
  if (server_) {
    soup_server_disconnect(server_);
    g_object_unref(server_);
  }
  mirror_.Stop();
}

bool voDisplayBridgeImpl::Start(std::string* error) {
  GInetAddress* address = g_inet_address_new_from_string(options_.address.c_str());
  if (!address) {
    *error = "not an IP address: " + options_.address;
    return false;
  }
  endpoint_.address = options_.address;
  endpoint_.wildcard = g_inet_address_get_is_any(address);
  endpoint_.loopback = VO_IsLoopbackAddress(options_.address);
  if (!endpoint_.loopback && !options_.allowNonLoopback) {
    g_object_unref(address);
    *error = "refusing to listen on " + options_.address +
             ", which is not a loopback address: whoever reaches it with the address to open "
             "controls the document";
    return false;
  }
  token_ = VO_NewDisplayToken();
  if (token_.empty()) {
    g_object_unref(address);
    *error = "no randomness from the kernel for the access token";
    return false;
  }

  server_ = soup_server_new("server-header", "", nullptr);
  // Handlers are found by the most specific path, early ones too: the
  // socket's path needs its own check.
  soup_server_add_early_handler(server_, nullptr, &CheckAccess, this, nullptr);
  soup_server_add_early_handler(server_, "/ws", &CheckAccess, this, nullptr);
  soup_server_add_handler(server_, nullptr, &Serve, this, nullptr);
  soup_server_add_websocket_handler(server_, "/ws", nullptr, nullptr, &Connected, this, nullptr);

  GSocketAddress* where = g_inet_socket_address_new(address, options_.port);
  g_object_unref(address);
  GError* err = nullptr;
  gboolean listening = soup_server_listen(server_, where, static_cast<SoupServerListenOptions>(0),
                                          &err);
  g_object_unref(where);
  if (!listening) {
    *error = std::string("cannot listen on ") + options_.address + ":" +
             std::to_string(options_.port) + ": " + (err ? err->message : "unknown error");
    if (err) g_error_free(err);
    return false;
  }
  GSList* listeners = soup_server_get_listeners(server_);
  if (listeners) {
    GSocketAddress* local = g_socket_get_local_address(G_SOCKET(listeners->data), nullptr);
    if (local) {
      endpoint_.port = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local));
      g_object_unref(local);
    }
  }
  g_slist_free(listeners);
  urlEndpoint_ = endpoint_;
  if (endpoint_.wildcard)
    urlEndpoint_.address = strchr(options_.address.c_str(), ':') ? "::1" : "127.0.0.1";

  flush_ = g_source_new(&kFlushFuncs, sizeof(FlushSource));
  reinterpret_cast<FlushSource*>(flush_)->bridge = this;
  g_source_set_priority(flush_, G_PRIORITY_DEFAULT);
  g_source_set_name(flush_, "display flush");
  g_source_attach(flush_, nullptr);
  return true;
}

bool voDisplayBridgeImpl::Allowed(SoupServerMessage* msg, const char* path) const {
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(msg);
  const char* host = soup_message_headers_get_one(headers, "Host");
  if (!host || !VO_DisplayHostAllowed(endpoint_, host)) return false;
  GUri* uri = soup_server_message_get_uri(msg);
  if (!VO_DisplayTokensEqual(VO_DisplayQueryToken(uri ? g_uri_get_query(uri) : nullptr), token_) &&
      !VO_DisplayTokensEqual(VO_DisplayStylePathToken(path), token_))
    return false;
  if (strcmp(path, "/ws") == 0) {
    const char* origin = soup_message_headers_get_one(headers, "Origin");
    if (!origin || !VO_DisplayOriginAllowed(host, origin)) return false;
  }
  return true;
}

void voDisplayBridgeImpl::CheckAccess(SoupServer*, SoupServerMessage* msg, const char* path,
                                      GHashTable*, gpointer self) {
  if (static_cast<voDisplayBridgeImpl*>(self)->Allowed(msg, path)) return;
  static const char kForbidden[] = "forbidden\n";
  soup_server_message_set_status(msg, SOUP_STATUS_FORBIDDEN, nullptr);
  soup_server_message_set_response(msg, "text/plain", SOUP_MEMORY_STATIC, kForbidden,
                                   sizeof kForbidden - 1);
}

void voDisplayBridgeImpl::Serve(SoupServer*, SoupServerMessage* msg, const char* path,
                                GHashTable*, gpointer self) {
  static_cast<voDisplayBridgeImpl*>(self)->Respond(msg, path);
}

void voDisplayBridgeImpl::Respond(SoupServerMessage* msg, const char* path) {
  if (soup_server_message_get_status(msg) != 0) return;  // refused already
  SoupMessageHeaders* out = soup_server_message_get_response_headers(msg);
  // The token is in every address of ours: no page may learn one from us.
  soup_message_headers_replace(out, "Referrer-Policy", "no-referrer");
  soup_message_headers_replace(out, "Cache-Control", "no-store");
  soup_message_headers_replace(out, "X-Content-Type-Options", "nosniff");
  const char* method = soup_server_message_get_method(msg);
  if (strcmp(method, "GET") != 0 && strcmp(method, "HEAD") != 0) {
    soup_server_message_set_status(msg, SOUP_STATUS_METHOD_NOT_ALLOWED, nullptr);
    return;
  }
  if (strcmp(path, "/") == 0) {
    const char* host =
        soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "Host");
    // Only our own script; stylesheets and images from here; the socket back
    // to here (named too, for browsers whose 'self' leaves out WebSockets).
    std::string policy =
        "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
        "font-src 'self'; connect-src 'self' ws://" +
        std::string(host) +
        "; frame-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'; "
        "object-src 'none'";
    soup_message_headers_replace(out, "Content-Security-Policy", policy.c_str());
    soup_message_headers_replace(out, "X-Frame-Options", "DENY");
    std::string page = VO_DisplayClientFile("display.html");
    // The token is lowercase hex (checked above), so it needs no escaping.
    size_t at;
    while ((at = page.find("@TOKEN@")) != std::string::npos) page.replace(at, 7, token_);
    soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
    soup_server_message_set_response(msg, "text/html; charset=utf-8", SOUP_MEMORY_COPY,
                                     page.data(), page.size());
    return;
  }
  if (strcmp(path, "/vo/display.js") == 0 || strcmp(path, "/vo/display.css") == 0) {
    std::string body = VO_DisplayClientFile(path + 4);
    bool script = g_str_has_suffix(path, ".js");
    soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
    soup_server_message_set_response(
        msg, script ? "text/javascript; charset=utf-8" : "text/css; charset=utf-8",
        SOUP_MEMORY_COPY, body.data(), body.size());
    return;
  }
  if (strncmp(path, "/style/", 7) == 0) {
    ServeStyle(msg, path);
    return;
  }
  if (strncmp(path, "/chrome/", 8) == 0) {
    ServePackageImage(msg, path + 8);
    return;
  }
  if (strcmp(path, "/ws") == 0) return;  // the WebSocket handshake answers
  soup_server_message_set_status(msg, SOUP_STATUS_NOT_FOUND, nullptr);
}

void voDisplayBridgeImpl::ServePackageImage(SoupServerMessage* msg, const char* rest) {
  // Bitmaps only: nothing that a browser would run or render as a page.
  const char* type = VO_DisplayImageType(rest);
  std::string file;
  gchar* data = nullptr;
  gsize size = 0;
  // The package registry refuses "..", other parts and unknown packages.
  if (!type || VO_FAILED(VO_ResolveChromeURL(("chrome://" + std::string(rest)).c_str(), &file)) ||
      !g_file_get_contents(file.c_str(), &data, &size, nullptr)) {
    soup_server_message_set_status(msg, SOUP_STATUS_NOT_FOUND, nullptr);
    return;
  }
  RespondWithFile(msg, type, data, size);
  g_free(data);
}

void voDisplayBridgeImpl::RespondWithFile(SoupServerMessage* msg, const char* type,
                                          const char* data, size_t size) {
  SoupMessageHeaders* out = soup_server_message_get_response_headers(msg);
  soup_message_headers_replace(out, "Content-Security-Policy", "default-src 'none'; sandbox");
  soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
  soup_server_message_set_response(msg, type, SOUP_MEMORY_COPY, data, size);
}

void voDisplayBridgeImpl::ServeStyle(SoupServerMessage* msg, const char* path) {
  // The token was checked before any handler ran.
  const char* rest = strchr(path + 7, '/');
  unsigned generation = 0, index = 0;
  int consumed = 0;
  if (!rest || sscanf(rest, "/%u/%u/%n", &generation, &index, &consumed) != 2 || consumed == 0 ||
      generation != mirror_.Generation() || index >= mirror_.StyleSheets().size()) {
    soup_server_message_set_status(msg, SOUP_STATUS_NOT_FOUND, nullptr);
    return;
  }
  const char* name = rest + consumed;
  if (strcmp(name, "sheet.css") == 0) {
    const std::string& css = mirror_.StyleSheets()[index];
    soup_server_message_set_status(msg, SOUP_STATUS_OK, nullptr);
    soup_server_message_set_response(msg, "text/css; charset=utf-8", SOUP_MEMORY_COPY,
                                     css.data(), css.size());
    return;
  }
  std::string data;
  const char* type = nullptr;
  if (!VO_ReadStyleFile(mirror_.StyleSheetDirectory(index), name, &data, &type)) {
    soup_server_message_set_status(msg, SOUP_STATUS_NOT_FOUND, nullptr);
    return;
  }
  RespondWithFile(msg, type, data.data(), data.size());
}

void voDisplayBridgeImpl::Connected(SoupServer*, SoupServerMessage*, const char*,
                                    SoupWebsocketConnection* connection, gpointer data) {
  auto* self = static_cast<voDisplayBridgeImpl*>(data);
  self->DropClient(true);
  self->client_ = static_cast<SoupWebsocketConnection*>(g_object_ref(connection));
  soup_websocket_connection_set_max_incoming_payload_size(connection, kMaxClientMessage);
  self->receivedId_ = g_signal_connect(connection, "message", G_CALLBACK(&Received), self);
  self->closedId_ = g_signal_connect(connection, "closed", G_CALLBACK(&Closed), self);
  self->SendText(self->mirror_.Snapshot(self->options_.title));
  if (self->clientHandler_) self->clientHandler_(true);
}

void voDisplayBridgeImpl::DropClient(bool tellHandler) {
  if (!client_) return;
  SoupWebsocketConnection* old = client_;
  client_ = nullptr;
  g_signal_handler_disconnect(old, receivedId_);
  g_signal_handler_disconnect(old, closedId_);
  if (soup_websocket_connection_get_state(old) == SOUP_WEBSOCKET_STATE_OPEN)
    soup_websocket_connection_close(old, kTakenOver, "another client took over");
  g_object_unref(old);
  mirror_.Stop();
  if (tellHandler && clientHandler_) clientHandler_(false);
}

void voDisplayBridgeImpl::Received(SoupWebsocketConnection* connection, gint type,
                                   GBytes* message, gpointer data) {
  auto* self = static_cast<voDisplayBridgeImpl*>(data);
  if (connection != self->client_ || type != SOUP_WEBSOCKET_DATA_TEXT) return;
  gsize size = 0;
  const char* bytes = static_cast<const char*>(g_bytes_get_data(message, &size));
  self->input_.Handle(std::string(bytes ? bytes : "", size));
}

void voDisplayBridgeImpl::Closed(SoupWebsocketConnection* connection, gpointer data) {
  auto* self = static_cast<voDisplayBridgeImpl*>(data);
  if (connection == self->client_) self->DropClient(true);
}

void voDisplayBridgeImpl::SendText(const std::string& text) {
  if (!client_ || text.empty() ||
      soup_websocket_connection_get_state(client_) != SOUP_WEBSOCKET_STATE_OPEN)
    return;
  soup_websocket_connection_send_text(client_, text.c_str());
}

void voDisplayBridgeImpl::Flush() {
  if (!client_) return;
  SendText(mirror_.TakeBatch());
}

}  // namespace

std::unique_ptr<voDisplayBridge> voDisplayBridge::Start(voIDocShell* shell,
                                                        const voDisplayBridgeOptions& options,
                                                        std::string* error) {
  std::string ignored;
  if (!error) error = &ignored;
  if (!shell) {
    *error = "no document shell to show";
    return nullptr;
  }
  auto bridge = std::make_unique<voDisplayBridgeImpl>(shell, options);
  if (!bridge->Start(error)) return nullptr;
  return bridge;
}
