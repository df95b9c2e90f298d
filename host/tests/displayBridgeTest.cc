// The display bridge on a loopback port, driven by raw HTTP and a real
// WebSocket client: who gets in, what the client is sent, and how its
// input reaches the document.
#include <arpa/inet.h>
#include <libsoup/soup.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "displayTestSupport.h"
#include "host/voChromeRegistry.h"
#include "host/voDisplayBridge.h"
#include "host/voIDOMEvent.h"
#include "host/voIDOMEventListener.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDOMWindow.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIPresContext.h"
#include "voDisplayAccess.h"
#include "voDisplayJson.h"
#include "voDisplayStyleFiles.h"

namespace {

using displaytest::Message;
using displaytest::RunUntil;

struct HttpReply {
  // Stays 0 when the connection or the send failed, or when no complete head arrived.
  int status = 0;
  std::string head;  // status line and headers
  std::string body;
  std::string Header(const std::string& name) const {
    // The search runs on lower-cased copies, while the value is cut from `head` itself and keeps
    // its case. Lower-casing changes no lengths, so a position found in one string is right for
    // the other.
    std::string lower = head;
    for (char& c : lower) c = static_cast<char>(tolower(c));
    // The leading line break stops a name from matching the end of a longer one, and keeps the
    // status line out of the search.
    std::string key = "\r\n" + name + ": ";
    for (char& c : key) c = static_cast<char>(tolower(c));
    size_t at = lower.find(key);
    if (at == std::string::npos) return std::string();
    size_t start = at + key.size();
    // The last header has no line break after it, because `head` ends before the blank line. find
    // then returns npos, and substr runs to the end of the text.
    return head.substr(start, head.find("\r\n", start) - start);
  }
};

// Sends `request` as it is (so that any Host header can be tried) and reads
// the reply until the server closes, running the main loop meanwhile.
HttpReply RawRequest(uint16_t port, const std::string& request) {
  HttpReply reply;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The kernel completes the handshake for a listening socket, so this blocking connect does not
  // need the bridge's main loop to run. A partial send is treated like a failure and leaves the
  // status at 0.
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      send(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) {
    close(fd);
    return reply;
  }
  std::string data;
  bool closed = false;
  RunUntil([&] {
    char buf[4096];
    // The bridge answers on this same thread, so a blocking recv would stop the loop that has to
    // produce the reply. A result of 0 means the server closed; -1, as when nothing has come yet,
    // leads to another round.
    ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) data.append(buf, static_cast<size_t>(n));
    if (n == 0) closed = true;
    return closed;
  });
  close(fd);
  // Cuts at the first blank line. The body is kept as it was received, so the marks of a chunked
  // reply would still be in it.
  size_t end = data.find("\r\n\r\n");
  if (end == std::string::npos) return reply;
  reply.head = data.substr(0, end);
  reply.body = data.substr(end + 4);
  // %*d skips the minor version, so replies of HTTP/1.0 and HTTP/1.1 both give their status.
  sscanf(reply.head.c_str(), "HTTP/1.%*d %d", &reply.status);
  return reply;
}

// A WebSocket client of libsoup's, on the same main loop as the bridge.
class SocketClient {
 public:
  SocketClient() : session_(soup_session_new()) {}
  ~SocketClient() {
    if (connection_) {
      // Must come before the close, which completes later on the main loop and would otherwise
      // call Closed with a pointer to an object that is gone.
      g_signal_handlers_disconnect_by_data(connection_, this);
      if (soup_websocket_connection_get_state(connection_) == SOUP_WEBSOCKET_STATE_OPEN)
        soup_websocket_connection_close(connection_, SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
      g_object_unref(connection_);
    }
    g_object_unref(session_);
  }
  // True once connected; false when refused. `origin` null sends none.
  bool Connect(const std::string& url, const char* origin) {
    SoupMessage* msg = soup_message_new("GET", url.c_str());
    bool done = false;
    soup_session_websocket_connect_async(session_, msg, origin, nullptr, G_PRIORITY_DEFAULT,
                                         nullptr, &Connected, this);
    // Set after the call has started, which is early enough, because the callback runs from the
    // main loop and not from inside the call.
    done_ = &done;
    bool finished = RunUntil([&] { return done; });
    // `done` is a local variable. Clearing the pointer keeps a connection that completes after the
    // wait was given up from writing into a frame that no longer exists.
    done_ = nullptr;
    g_object_unref(msg);
    return finished && connection_;
  }
  void Send(const std::string& text) { soup_websocket_connection_send_text(connection_, text.c_str()); }
  // Waits for the next message (the n-th overall).
  bool WaitForMessages(size_t n) { return RunUntil([&] { return messages.size() >= n; }); }
  bool WaitForClose() { return RunUntil([&] { return closed; }); }

  // In order of arrival and not trimmed, so an index stays valid and the snapshot is at 0.
  std::vector<std::string> messages;
  bool closed = false;
  int closeCode = 0;

 private:
  static void Connected(GObject* source, GAsyncResult* result, gpointer data) {
    auto* self = static_cast<SocketClient*>(data);
    GError* error = nullptr;
    // Null when the bridge refused. Otherwise this is a reference of our own, which the destructor
    // drops.
    self->connection_ =
        soup_session_websocket_connect_finish(SOUP_SESSION(source), result, &error);
    if (error) g_error_free(error);
    if (self->connection_) {
      // Connected inside the callback, before the main loop turns again, so the first message from
      // the bridge cannot slip past.
      g_signal_connect(self->connection_, "message", G_CALLBACK(&Received), self);
      g_signal_connect(self->connection_, "closed", G_CALLBACK(&Closed), self);
    }
    if (self->done_) *self->done_ = true;
  }
  static void Received(SoupWebsocketConnection*, gint, GBytes* message, gpointer data) {
    gsize size = 0;
    const char* bytes = static_cast<const char*>(g_bytes_get_data(message, &size));
    // Built from pointer and size, because the bytes are not promised to end in a NUL.
    static_cast<SocketClient*>(data)->messages.emplace_back(bytes, size);
  }
  static void Closed(SoupWebsocketConnection* connection, gpointer data) {
    auto* self = static_cast<SocketClient*>(data);
    self->closed = true;
    self->closeCode = soup_websocket_connection_get_close_code(connection);
  }

  SoupSession* session_;
  SoupWebsocketConnection* connection_ = nullptr;
  bool* done_ = nullptr;
};

// Records the events the document hears.
class EventLog final : public voSupportsImpl<EventLog, voIDOMEventListener> {
 public:
  std::vector<std::string> heard;
  // Writes one line for each event: its type, the id of its target, then key or mouse details, as
  // in "keydown @b key=13 char=0". A target that is not an element is written as "document", and
  // an element without an id, such as the body in these tests, leaves nothing after the @.
  voresult HandleEvent(voIDOMEvent* event) override {
    voString type;
    event->GetType(type);
    std::string line = type.ToUTF8();
    voCOMPtr<voIDOMEventTarget> target;
    event->GetTarget(target.OutParam());
    auto element = VO_Query<voIDOMElement>(target);
    voString id;
    if (element) element->GetAttribute(u"id", id);
    line += " @" + (element ? id.ToUTF8() : std::string("document"));
    if (auto key = VO_Query<voIDOMKeyEvent>(event)) {
      uint32_t keyCode = 0, charCode = 0;
      bool ctrl = false;
      key->GetKeyCode(&keyCode);
      key->GetCharCode(&charCode);
      key->GetCtrlKey(&ctrl);
      line += " key=" + std::to_string(keyCode) + " char=" + std::to_string(charCode) +
              (ctrl ? " ctrl" : "");
    } else if (auto mouse = VO_Query<voIDOMMouseEvent>(event)) {
      uint16_t button = 0;
      mouse->GetButton(&button);
      line += " button=" + std::to_string(button);
    }
    heard.push_back(line);
    return VO_OK;
  }
};

// The id the snapshot gave the element with the HTML id `htmlId`.
int64_t SnapshotId(JsonObject* node, const std::string& htmlId) {
  // A node without "n" has no attributes or children to look through, so the search of this branch
  // ends here.
  if (!json_object_has_member(node, "n")) return 0;
  JsonArray* a = json_object_get_array_member(node, "a");
  // "a" is a flat list of names and values in turn, hence the step of two and the bound on k + 1.
  for (guint k = 0; k + 1 < json_array_get_length(a); k += 2)
    if (std::string(json_array_get_string_element(a, k)) == "id" &&
        json_array_get_string_element(a, k + 1) == htmlId)
      return json_object_get_int_member(node, "i");
  JsonArray* c = json_object_get_array_member(node, "c");
  for (guint k = 0; k < json_array_get_length(c); ++k) {
    // Searches depth first and returns the first match. 0 means not found, so it cannot serve as a
    // node's id.
    int64_t id = SnapshotId(json_array_get_object_element(c, k), htmlId);
    if (id) return id;
  }
  return 0;
}

class DisplayBridgeTest : public displaytest::ShownDocumentTest {
 protected:
  void SetUp() override {
    ShownDocumentTest::SetUp();
    Show("<html><head><title>Doc</title></head>"
         "<body><p id=a>one</p><p id=b>two</p></body></html>");
    std::string error;
    // Default options leave the port to the bridge, so the tests read it, and the token, back from
    // the running bridge.
    bridge_ = voDisplayBridge::Start(shell_.get(), voDisplayBridgeOptions(), &error);
    ASSERT_TRUE(bridge_) << error;
    std::string url = bridge_->Url();
    // Skips the six characters of "token=" and takes everything after them, so the token has to be
    // the last thing in the address.
    token_ = url.substr(url.find("token=") + 6);
    hostPort_ = "127.0.0.1:" + std::to_string(bridge_->Port());
  }
  void TearDown() override {
    // The bridge was given a plain pointer to the shell, so it must go before the base class tears
    // down what it shows.
    bridge_.reset();
    ShownDocumentTest::TearDown();
  }
  HttpReply Get(const std::string& target, const std::string& host) {
    std::string request = "GET " + target + " HTTP/1.1\r\n";
    // An empty host leaves the header out altogether, which is not the same as sending an empty
    // one.
    if (!host.empty()) request += "Host: " + host + "\r\n";
    // The server has to close after its reply, because that is what ends the reading in
    // RawRequest.
    return RawRequest(bridge_->Port(), request + "Connection: close\r\n\r\n");
  }
  std::string SocketUrl(const std::string& token) {
    return "ws://" + hostPort_ + "/ws?token=" + token;
  }
  std::string Origin() { return "http://" + hostPort_; }
  // Waits for a batch holding `op` and returns every op sent until then.
  std::vector<std::string> OpsUntil(SocketClient& client, size_t from, const std::string& op) {
    // `from` is the index of the first message to look at. Whole batches are collected, so ops
    // that follow `op` in its batch are returned too. If no further message comes, the result
    // lacks `op`, and callers have to check for that.
    std::vector<std::string> ops;
    for (size_t k = from;; ++k) {
      if (!client.WaitForMessages(k + 1)) break;
      Message m(client.messages[k]);
      EXPECT_EQ(m.Type(), "batch");
      for (const auto& o : m.Ops()) ops.push_back(o);
      if (std::find(ops.begin(), ops.end(), op) != ops.end()) break;
    }
    return ops;
  }

  std::unique_ptr<voDisplayBridge> bridge_;
  std::string token_;
  std::string hostPort_;
};

TEST_F(DisplayBridgeTest, TheAddressHoldsAFreshTokenOfAtLeast128Bits) {
  EXPECT_EQ(bridge_->Url(), "http://" + hostPort_ + "/?token=" + token_);
  // 32 hex digits of 4 bits each make 128 bits. The next check confirms that the token holds
  // nothing but hex digits.
  EXPECT_GE(token_.size(), 32u);
  EXPECT_EQ(token_.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The first bridge is still running, so this one also has to get a port of its own.
  auto other = voDisplayBridge::Start(shell_.get(), voDisplayBridgeOptions(), nullptr);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->Url().find(token_), std::string::npos);
}

TEST_F(DisplayBridgeTest, OnlyTheTokenHolderNamingUsGetsIn) {
  std::string wrong = token_;
  // Changes one digit to another hex digit, so the length and alphabet stay right and only the
  // value is wrong.
  wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
  const std::string port = std::to_string(bridge_->Port());
  // Any port but the bridge's own will do. 65535 has no successor, so 1 is used in that case.
  const std::string other = std::to_string(bridge_->Port() == 65535 ? 1 : bridge_->Port() + 1);
  struct Case {
    std::string target, host;
    int status;
  } cases[] = {
      {"/?token=" + token_, hostPort_, 200},
      {"/?token=" + token_, "localhost:" + port, 200},
      {"/?x=1&token=" + token_ + "&y=2", hostPort_, 200},
      {"/vo/display.js?token=" + token_, hostPort_, 200},
      {"/", hostPort_, 403},
      {"/?token=", hostPort_, 403},
      {"/?token=" + wrong, hostPort_, 403},
      {"/?token=" + token_.substr(0, token_.size() - 1), hostPort_, 403},
      {"/?token=" + token_ + "0", hostPort_, 403},
      {"/?token=" + token_, "rebound.example:" + port, 403},
      {"/?token=" + token_, "127.0.0.1:" + other, 403},
      {"/?token=" + token_, "127.0.0.1", 403},
      {"/?token=" + token_, "", 400},  // HTTP/1.1 without a Host: refused by libsoup
      {"/vo/display.js", hostPort_, 403},
      {"/ws?token=" + wrong, hostPort_, 403},
      {"/nothing?token=" + token_, hostPort_, 404},
  };
  for (const auto& c : cases) {
    HttpReply reply = Get(c.target, c.host);
    EXPECT_EQ(reply.status, c.status) << c.target << " Host: " << c.host;
    if (c.status == 403) {
      EXPECT_EQ(reply.body.find("<"), std::string::npos) << "a refusal shows no page";
    }
  }
  // HTTP/1.0 does not require a Host, so libsoup lets this request through where it answers 400
  // for HTTP/1.1, and the bridge has to refuse it itself.
  HttpReply old = RawRequest(bridge_->Port(), "GET /?token=" + token_ + " HTTP/1.0\r\n\r\n");
  EXPECT_EQ(old.status, 403) << "HTTP/1.0 without a Host";
  // Token and host are right here, so the method is the one reason for the refusal.
  HttpReply post = RawRequest(bridge_->Port(), "POST /?token=" + token_ + " HTTP/1.1\r\nHost: " +
                                                   hostPort_ +
                                                   "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(post.status, 405);
}

TEST_F(DisplayBridgeTest, ThePageAllowsOnlyOurOwnScript) {
  HttpReply page = Get("/?token=" + token_, hostPort_);
  ASSERT_EQ(page.status, 200);
  std::string policy = page.Header("Content-Security-Policy");
  // With 'none' as the default, every kind of content the page uses has to be allowed by name.
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
  // The semicolon is part of the text searched for, so 'self' has to be the only source of
  // scripts.
  EXPECT_NE(policy.find("script-src 'self';"), std::string::npos) << policy;
  EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;
  EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;
  // The page's address holds the token, and a referrer header could carry that address to another
  // site.
  EXPECT_EQ(page.Header("Referrer-Policy"), "no-referrer");
  // The script's address carries the token as well, because /vo/display.js is refused without it.
  EXPECT_NE(page.body.find("<script src=\"/vo/display.js?token=" + token_ + "\""), std::string::npos);
  // Nothing inline: the page's one script is the file.
  EXPECT_EQ(page.body.find("<script>"), std::string::npos);
  HttpReply script = Get("/vo/display.js?token=" + token_, hostPort_);
  EXPECT_NE(script.Header("Content-Type").find("text/javascript"), std::string::npos);
  EXPECT_NE(Get("/vo/display.css?token=" + token_, hostPort_).Header("Content-Type").find("text/css"),
            std::string::npos);
  // Both would let text from the document turn into markup or code in the browser, so the script
  // is searched for them.
  EXPECT_EQ(script.body.find("innerHTML"), std::string::npos);
  EXPECT_EQ(script.body.find("eval("), std::string::npos);
}

TEST_F(DisplayBridgeTest, PackageImagesAndNothingElseOfThePackages) {
  AddFile("icon.gif", "GIF89a");
  AddFile("page.html", "<p>x</p>");
  ASSERT_EQ(VO_RegisterChromePackage("displaytest", dir_.c_str()), VO_OK);
  // page.html exists but is no image, so it gives 404. The path with %2e%2e gets past libsoup and
  // is turned down by the bridge, while the one with %2f is stopped by libsoup with 400.
  struct Case {
    std::string path;
    int status;
  } cases[] = {
      {"/chrome/displaytest/content/icon.gif", 200},
      {"/chrome/displaytest/content/page.html", 404},
      {"/chrome/displaytest/content/%2e%2e/%2e%2e/icon.gif", 404},
      {"/chrome/displaytest/content/..%2f..%2ficon.gif", 400},  // libsoup refuses it
      {"/chrome/displaytest/skin/icon.gif", 404},
      {"/chrome/unknown/content/icon.gif", 404},
  };
  for (const auto& c : cases) {
    HttpReply reply = Get(c.path + "?token=" + token_, hostPort_);
    EXPECT_EQ(reply.status, c.status) << c.path;
    if (c.status == 200) {
      EXPECT_EQ(reply.body, "GIF89a");
      EXPECT_EQ(reply.Header("Content-Type"), "image/gif");
      // The sandbox restricts what the file may do if a browser opens it as a document of its own.
      EXPECT_NE(reply.Header("Content-Security-Policy").find("sandbox"), std::string::npos);
    }
  }
  // The same file that was served above, this time without the token.
  EXPECT_EQ(Get("/chrome/displaytest/content/icon.gif", hostPort_).status, 403);
  VO_UnregisterChromePackage("displaytest");
}

TEST_F(DisplayBridgeTest, StylesheetsAndTheImagesAndFontsTheyNameBesideThem) {
  // A directory outside the stylesheet's, and links into it and within.
  gchar* outside = g_dir_make_tmp("display-outside-XXXXXX", nullptr);
  ASSERT_TRUE(outside);
  std::string secret = std::string(outside) + "/secret.png";
  std::ofstream(secret) << "SECRET";
  AddFile("style.css", "p { background: url(img.png) }");
  AddFile("img.png", "PNG");
  AddFile("font.woff2", "WOFF2");
  AddFile("a b.png", "SPACED");
  AddFile("page.html", "<p>x</p>");
  // Each pair is a target and the name of a link in dir_. The first two lead outside, the third
  // stays inside, and the last gives a page the name of an image. What counts is where a link ends
  // and what it ends at, not that it is a link.
  for (const auto& link : {std::make_pair(secret, "escape.png"), std::make_pair(std::string(outside), "outdir"),
                           std::make_pair(dir_ + "/img.png", "inside.png"),
                           std::make_pair(dir_ + "/page.html", "page.png")}) {
    std::string at = dir_ + "/" + link.second;
    ASSERT_EQ(symlink(link.first.c_str(), at.c_str()), 0) << at;
    files_.push_back(at);
  }
  Show("<html><head><link rel=stylesheet href=style.css></head><body><p>x</p></body></html>",
       "styled.html");
  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketUrl(token_), Origin().c_str()));
  ASSERT_TRUE(client.WaitForMessages(1));
  Message snapshot(client.messages[0]);
  // One stylesheet means that index 0 is valid and index 1, tried below, is already past the end.
  ASSERT_EQ(json_object_get_int_member(snapshot.Object(), "styles"), 1);
  std::string generation = std::to_string(json_object_get_int_member(snapshot.Object(), "generation"));
  // Token, generation and index are parts of the path and not a query. A relative url(img.png) in
  // the sheet then resolves to an address beside sheet.css that still carries the token.
  std::string base = "/style/" + token_ + "/" + generation + "/0/";

  // The stylesheet is served under the fixed name sheet.css, so its own name, style.css, gives
  // 404. A wrong token in the path gives 403, while a wrong generation or index with the right
  // token gives 404.
  struct Case {
    std::string target;
    int status;
    std::string body;  // when 200
    std::string type;
  } cases[] = {
      {base + "sheet.css", 200, "p { background: url(img.png) }", "text/css; charset=utf-8"},
      {base + "img.png", 200, "PNG", "image/png"},
      {base + "font.woff2", 200, "WOFF2", "font/woff2"},
      {base + "a%20b.png", 200, "SPACED", "image/png"},
      {base + "inside.png", 200, "PNG", "image/png"},  // a link that stays inside
      {base + "style.css", 404, "", ""},               // neither image nor font
      {base + "page.html", 404, "", ""},
      {base + "page.png", 404, "", ""},  // an image's name for a page
      {base + "escape.png", 404, "", ""},
      {base + "outdir/secret.png", 404, "", ""},
      {base + "%2e%2e/" + std::string(outside).substr(std::string(outside).rfind('/') + 1) +
           "/secret.png",
       404, "", ""},
      {base + "x%2F..%2Fimg.png", 400, "", ""},  // libsoup refuses these itself
      {base + "img.png%00.png", 400, "", ""},
      {base + "missing.png", 404, "", ""},
      {base + "/img.png", 404, "", ""},
      {"/style/" + token_ + "/" + generation + "/1/img.png", 404, "", ""},  // no such stylesheet
      {"/style/" + token_ + "/0/0/img.png", 404, "", ""},                   // an old generation
      {"/style/" + std::string(token_.size(), '0') + "/" + generation + "/0/img.png", 403, "", ""},
      {"/style/" + generation + "/0/img.png", 403, "", ""},
  };
  for (const auto& c : cases) {
    HttpReply reply = Get(c.target, hostPort_);
    EXPECT_EQ(reply.status, c.status) << c.target;
    if (c.status != 200) continue;
    EXPECT_EQ(reply.body, c.body) << c.target;
    EXPECT_EQ(reply.Header("Content-Type"), c.type) << c.target;
  }
  // The same refusals where no server stands before them.
  for (const char* refused : {"x%2F..%2Fimg.png", "img.png%00.png", "%2e%2e/img.png", "./img.png",
                              "%zz.png", "x//img.png", "x\\..\\img.png"}) {
    // Calls the reader directly with the folder that holds img.png. Even ./img.png is refused,
    // although it names that existing file, so a path has to be written without dot segments.
    std::string data;
    const char* type = nullptr;
    EXPECT_FALSE(VO_ReadStyleFile(dir_, refused, &data, &type)) << refused;
  }
  // The token holder must still name us.
  EXPECT_EQ(Get(base + "img.png", "evil.example:" + std::to_string(bridge_->Port())).status, 403);
  // The file goes first, because g_rmdir removes only an empty directory. The name is freed last,
  // as the call before still uses it.
  g_remove(secret.c_str());
  g_rmdir(outside);
  g_free(outside);
}

TEST_F(DisplayBridgeTest, TheSocketNeedsTheTokenAndOurOrigin) {
  // Browsers do not apply the same-origin rule to WebSocket connections, so the bridge must check
  // the origin itself. "null" is what a browser sends for a page without a usable origin; sending
  // no origin at all is refused too.
  struct Case {
    std::string token;
    std::string origin;  // "-" for none
    bool connects;
  } cases[] = {
      {token_, Origin(), true},
      {token_, "http://rebound.example:" + std::to_string(bridge_->Port()), false},
      {token_, "http://127.0.0.1:1", false},
      {token_, "null", false},
      {token_, "-", false},
      {"", Origin(), false},
      {token_.substr(1), Origin(), false},
  };
  for (const auto& c : cases) {
    SocketClient client;
    bool connected =
        client.Connect(SocketUrl(c.token), c.origin == "-" ? nullptr : c.origin.c_str());
    EXPECT_EQ(connected, c.connects) << "origin " << c.origin << " token " << c.token.size();
    if (connected) {
      ASSERT_TRUE(client.WaitForMessages(1));
      EXPECT_EQ(Message(client.messages[0]).Type(), "snapshot");
    }
  }
}

TEST_F(DisplayBridgeTest, SnapshotThenBatchesWithoutWhatCancelledOut) {
  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketUrl(token_), Origin().c_str()));
  ASSERT_TRUE(client.WaitForMessages(1));
  Message snapshot(client.messages[0]);
  // Body() writes the tree in short form: the tag with #id, text in quotes, and children in square
  // brackets.
  EXPECT_EQ(snapshot.Body(), "<body>[<p#a>[\"one\"],<p#b>[\"two\"]]");
  EXPECT_STREQ(json_object_get_string_member(snapshot.Object(), "title"), "Doc");
  // The snapshot numbers the nodes, and later ops name a node by that number and not by its HTML
  // id.
  int64_t a = SnapshotId(json_node_get_object(json_object_get_member(snapshot.Object(), "body")), "a");
  ASSERT_NE(a, 0);

  auto p = ById("a");
  auto temp = NewElement("b", "temp");
  // The main loop does not run between these changes, so the bridge can merge them before it sends
  // anything. temp is added and removed again, and the class is set twice, so neither temp nor the
  // class "first" may reach the client.
  p->AppendChild(temp.get(), nullptr);
  p->RemoveChild(temp.get(), nullptr);
  p->SetAttribute(u"class", u"first");
  p->SetAttribute(u"class", u"second");
  auto added = NewElement("em", "added");
  p->AppendChild(added.get(), nullptr);
  // An attribute op is written as "a", the node's number, then name=value.
  std::string expected = "a " + std::to_string(a) + " class=second";
  auto ops = OpsUntil(client, 1, expected);
  EXPECT_NE(std::find(ops.begin(), ops.end(), expected), ops.end());
  // OpsUntil stops at the batch with the class change, so the insertion has to arrive in that
  // batch or an earlier one.
  EXPECT_NE(std::find(ops.begin(), ops.end(), "i " + std::to_string(a) + " 0 <em#added>"), ops.end());
  for (const auto& op : ops) {
    EXPECT_EQ(op.find("temp"), std::string::npos) << op;
    EXPECT_EQ(op.find("first"), std::string::npos) << op;
  }
}

TEST_F(DisplayBridgeTest, InputIsDispatchedToTheDocumentAtTheRightNode) {
  voCOMPtr<EventLog> log(new EventLog);
  auto target = VO_Query<voIDOMEventTarget>(doc_);
  for (const char16_t* type : {u"keydown", u"keypress", u"keyup", u"click", u"resize", u"focus"})
    target->AddEventListener(type, log.get(), true);  // capture: hears non-bubbling ones too
  std::vector<std::string> pasted;
  // Pasted text goes to this handler and is not dispatched as one of the events the log listens
  // for, so it is collected separately.
  bridge_->SetPasteHandler([&](const std::string& text) { pasted.push_back(text); });

  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketUrl(token_), Origin().c_str()));
  ASSERT_TRUE(client.WaitForMessages(1));
  Message snapshot(client.messages[0]);
  JsonObject* body = json_node_get_object(json_object_get_member(snapshot.Object(), "body"));
  std::string b = std::to_string(SnapshotId(body, "b"));

  // Neither this nor the unknown type may log an event or end the connection; the messages after
  // them must still get through.
  client.Send("not json");
  client.Send("{\"t\":\"unknown\"}");
  // One message makes two events. The keydown carries the key code, 67, and the keypress carries
  // the character, 99. Without a target both go to the body.
  client.Send("{\"t\":\"key\",\"phase\":\"down\",\"keyCode\":67,\"charCode\":99,\"ctrl\":true}");
  // Enter has no character here, so its keypress carries the key code 13, with char=0.
  client.Send("{\"t\":\"key\",\"phase\":\"down\",\"keyCode\":13,\"charCode\":0,\"target\":" + b + "}");
  client.Send("{\"t\":\"key\",\"phase\":\"down\",\"keyCode\":16,\"charCode\":0}");
  client.Send("{\"t\":\"key\",\"phase\":\"up\",\"keyCode\":16}");
  // The message counts buttons from 0 and the host's event from 1, so 0 arrives as 1 and 2 as 3.
  client.Send("{\"t\":\"mouse\",\"type\":\"click\",\"button\":0,\"target\":" + b + "}");
  client.Send("{\"t\":\"mouse\",\"type\":\"click\",\"button\":2,\"target\":999999}");
  client.Send("{\"t\":\"paste\",\"text\":\"two\\nlines \\u00e9\"}");
  client.Send("{\"t\":\"focus\",\"focused\":true}");
  client.Send("{\"t\":\"resize\",\"width\":640,\"height\":480,\"cellWidth\":9,\"cellHeight\":18}");
  // Ten is the length of the list below. The resize was sent last, so by the time its event is
  // heard the paste before it has been handled too.
  ASSERT_TRUE(RunUntil([&] { return log->heard.size() >= 10; })) << log->heard.size();
  EXPECT_EQ(log->heard, (std::vector<std::string>{
                            "keydown @ key=67 char=0 ctrl",
                            "keypress @ key=0 char=99 ctrl",
                            "keydown @b key=13 char=0",
                            "keypress @b key=13 char=0",
                            "keydown @ key=16 char=0",  // a lone modifier: no keypress
                            "keyup @ key=16 char=0",
                            "click @b button=1",
                            "click @ button=3",  // unknown node: the body
                            "focus @document",
                            "resize @document",
                        }));
  EXPECT_EQ(pasted, std::vector<std::string>{"two\nlines \xc3\xa9"});
  voCOMPtr<voIPresContext> context;
  shell_->GetPresContext(context.OutParam());
  // The resize message gives pixels. 640 by 480 becomes 9600 by 7200 in host units, and a cell of
  // 9 by 18 becomes 135 by 270.
  voPresMetrics metrics;
  context->GetMetrics(metrics);
  // In host units, 15 to the pixel.
  EXPECT_EQ(metrics.visibleWidth, 640 * 15);
  EXPECT_EQ(metrics.visibleHeight, 480 * 15);
  EXPECT_EQ(metrics.fixedFontHeight, 18 * 15);
  EXPECT_EQ(metrics.fixedFontCharWidth, 9 * 15);
}

TEST_F(DisplayBridgeTest, ANewerClientTakesOver) {
  std::vector<bool> told;
  bridge_->SetClientHandler([&](bool connected) { told.push_back(connected); });
  EXPECT_FALSE(bridge_->HasClient());
  SocketClient first;
  // Held by pointer so that the test can close this client while `first` is still in scope.
  auto second = std::make_unique<SocketClient>();
  ASSERT_TRUE(first.Connect(SocketUrl(token_), Origin().c_str()));
  ASSERT_TRUE(first.WaitForMessages(1));
  ASSERT_TRUE(second->Connect(SocketUrl(token_), Origin().c_str()));
  ASSERT_TRUE(first.WaitForClose());
  // Codes from 4000 up are left to applications, so a client that was replaced can tell this from
  // an ordinary close.
  EXPECT_EQ(first.closeCode, 4000);
  ASSERT_TRUE(second->WaitForMessages(1));
  EXPECT_EQ(Message(second->messages[0]).Type(), "snapshot");
  EXPECT_TRUE(bridge_->HasClient());
  // Only the controlling client is heard.
  voCOMPtr<EventLog> log(new EventLog);
  VO_Query<voIDOMEventTarget>(doc_)->AddEventListener(u"keyup", log.get(), false);
  second->Send("{\"t\":\"key\",\"phase\":\"up\",\"keyCode\":65}");
  ASSERT_TRUE(RunUntil([&] { return !log->heard.empty(); }));
  // true for the first client, false when it is displaced, true for the second. The loss is
  // reported before the new arrival.
  EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
  second.reset();  // closes
  // The first client was closed at the takeover, so nobody is left, and the handler hears one more
  // false.
  ASSERT_TRUE(RunUntil([&] { return !bridge_->HasClient(); }));
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(DisplayBridgeTest, AReconnectGetsEverythingAsItIsNow) {
  auto first = std::make_unique<SocketClient>();
  ASSERT_TRUE(first->Connect(SocketUrl(token_), Origin().c_str()));
  ASSERT_TRUE(first->WaitForMessages(1));
  ById("a")->SetAttribute(u"class", u"while-shown");
  // Makes sure the class change was sent to the first client before it leaves.
  ASSERT_TRUE(first->WaitForMessages(2));
  first.reset();
  // The bridge has to notice the loss first; otherwise the next change would be made with a client
  // still attached.
  ASSERT_TRUE(RunUntil([&] { return !bridge_->HasClient(); }));
  // Changed while nobody watched.
  ById("b")->AppendChild(NewElement("i", "unseen").get(), nullptr);
  SocketClient second;
  ASSERT_TRUE(second.Connect(SocketUrl(token_), Origin().c_str()));
  ASSERT_TRUE(second.WaitForMessages(1));
  // The first message of the new connection holds both the change the old client saw and the one
  // made after it left.
  EXPECT_EQ(Message(second.messages[0]).Body(),
            "<body>[<p#a.while-shown>[\"one\"],<p#b>[\"two\",<i#unseen>]]");
}

TEST_F(DisplayBridgeTest, TheUsersScrollBecomesTheHostsWithoutBeingSentBack) {
  voCOMPtr<voIPresContext> context;
  shell_->GetPresContext(context.OutParam());
  voPresMetrics metrics;
  context->GetMetrics(metrics);
  // The view is 200 pixels high and the content 5000, so the furthest scroll position is 5000 -
  // 200 = 4800.
  metrics.visibleWidth = 300 * 15;
  metrics.visibleHeight = 200 * 15;
  metrics.contentHeightOverride = 5000 * 15;  // the host can scroll to 4800
  context->SetMetrics(metrics);
  voCOMPtr<EventLog> log(new EventLog);
  VO_Query<voIDOMEventTarget>(doc_)->AddEventListener(u"scroll", log.get(), true);
  auto window = VO_GetInterface<voIDOMWindow>(shell_.get());
  ASSERT_TRUE(window);
  auto scrollY = [&] {
    // Starts at -1, so a call that fails to set it cannot pass for the top of the page.
    int32_t y = -1;
    window->GetScrollY(&y);
    return y;
  };

  SocketClient client;
  ASSERT_TRUE(client.Connect(SocketUrl(token_), Origin().c_str()));
  ASSERT_TRUE(client.WaitForMessages(1));
  Message snapshot(client.messages[0]);
  std::string b = std::to_string(
      SnapshotId(json_node_get_object(json_object_get_member(snapshot.Object(), "body")), "b"));
  OpsUntil(client, 1, "v 300 200");  // the presentation as it stands
  // The comparisons below search from this index on, so the messages caused by the new metrics do
  // not count.
  size_t seen = client.messages.size();

  // Each case starts where the one before left off: 0, 700, 4800, 4800, 0, 0. The position changes
  // three times, which is why three scroll events are expected. With "end" set, the y of 10 is
  // ignored in favour of the host's own end.
  struct Case {
    const char* message;
    int32_t y;  // where the host is afterwards
  } cases[] = {
      {R"({"t":"scroll","x":0,"y":700})", 700},
      {R"({"t":"scroll","x":0,"y":99999})", 4800},            // the host's own end bounds it
      {R"({"t":"scroll","x":0,"y":10,"end":true})", 4800},    // the browser's end is the host's
      {R"({"t":"scroll","x":0,"y":-5})", 0},
      {R"({"t":"scroll","x":0,"y":"300"})", 0},               // not a number: the top
  };
  for (const auto& c : cases) {
    client.Send(c.message);
    ASSERT_TRUE(RunUntil([&] { return scrollY() == c.y; })) << c.message << " " << scrollY();
    // A change after the scroll marks the batch that follows it.
    ById("b")->SetAttribute(u"title", voString::FromUTF8(c.message));
    // Ops that begin with "p" carry a scroll position. The title change gives each round a batch
    // to wait for, and every op up to it is searched for a position sent back.
    for (const auto& op : OpsUntil(client, seen, "a " + b + " title=" + c.message))
      EXPECT_NE(op.substr(0, 2), "p ") << c.message << ": sent back as " << op;
    seen = client.messages.size();
  }
  // A scroll event for every move, none when the position stayed.
  EXPECT_EQ(log->heard, (std::vector<std::string>{"scroll @document", "scroll @document",
                                                  "scroll @document"}));

  // The host's own scrolling still goes to the browser.
  window->ScrollTo(0, 100);
  // The second number is the new position and the last is the furthest one the host allows, 4800.
  auto ops = OpsUntil(client, seen, "p 0 100 0 4800");
  EXPECT_NE(std::find(ops.begin(), ops.end(), "p 0 100 0 4800"), ops.end());
}

TEST_F(DisplayBridgeTest, StartRefusesWhatItMustNotListenOn) {
  struct Case {
    const char* address;
    bool allow;
    bool starts;
  } cases[] = {
      {"0.0.0.0", false, false}, {"192.0.2.1", false, false}, {"localhost", false, false},
      {"", false, false},        {"127.0.0.2", false, true},  {"0.0.0.0", true, true},
  };
  for (const auto& c : cases) {
    voDisplayBridgeOptions options;
    options.address = c.address;
    options.allowNonLoopback = c.allow;
    std::string error;
    auto bridge = voDisplayBridge::Start(shell_.get(), options, &error);
    EXPECT_EQ(bridge != nullptr, c.starts) << c.address << ": " << error;
    // The error text is filled in exactly when the start fails.
    EXPECT_EQ(error.empty(), c.starts) << c.address;
  }
  voDisplayBridgeOptions taken;
  // The fixture's bridge already holds this port. The start has to fail, and its message must name
  // the port.
  taken.port = bridge_->Port();
  std::string error;
  EXPECT_FALSE(voDisplayBridge::Start(shell_.get(), taken, &error));
  EXPECT_NE(error.find(std::to_string(bridge_->Port())), std::string::npos) << error;
}

// ---- the parts, without a server ----

TEST(DisplayAccess, HostHeadersThatNameUs) {
  voDisplayEndpoint loopback{"127.0.0.1", 8080, true, false};
  voDisplayEndpoint everywhere{"0.0.0.0", 8080, false, true};
  voDisplayEndpoint v6{"::1", 8080, true, false};
  struct Case {
    const voDisplayEndpoint& endpoint;
    const char* host;
    bool allowed;
  } cases[] = {
      {loopback, "127.0.0.1:8080", true},   {loopback, "LOCALHOST:8080", true},
      {loopback, "127.0.0.1:8081", false},  {loopback, "127.0.0.2:8080", false},
      {loopback, "127.0.0.1", false},       {loopback, "evil.example:8080", false},
      {loopback, "127.0.0.1:08080x", false}, {loopback, "127.0.0.1:", false},
      {everywhere, "192.0.2.7:8080", true}, {everywhere, "evil.example:8080", false},
      {everywhere, "localhost:8080", false}, {v6, "[::1]:8080", true},
      {v6, "::1:8080", false},              {v6, "[::1]8080", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VO_DisplayHostAllowed(c.endpoint, c.host), c.allowed) << c.host;
  EXPECT_EQ(v6.HostPort(), "[::1]:8080");
  EXPECT_TRUE(VO_DisplayOriginAllowed("127.0.0.1:8080", "http://127.0.0.1:8080"));
  EXPECT_FALSE(VO_DisplayOriginAllowed("127.0.0.1:8080", "https://127.0.0.1:8080"));
  EXPECT_FALSE(VO_DisplayOriginAllowed("127.0.0.1:8080", "http://127.0.0.1:8080/"));
  EXPECT_FALSE(VO_DisplayOriginAllowed("", "http://"));
}

TEST(DisplayAccess, TokensAndQueries) {
  EXPECT_EQ(VO_DisplayQueryToken("token=ab12"), "ab12");
  EXPECT_EQ(VO_DisplayQueryToken("a=1&token=ab12&b=2"), "ab12");
  // The parameter's name has to match in full, so the end of a longer name does not count. No
  // token and no query both give an empty string.
  EXPECT_EQ(VO_DisplayQueryToken("mytoken=ab12"), "");
  EXPECT_EQ(VO_DisplayQueryToken(nullptr), "");
  EXPECT_TRUE(VO_DisplayTokensEqual("ab12", "ab12"));
  EXPECT_FALSE(VO_DisplayTokensEqual("ab13", "ab12"));
  EXPECT_FALSE(VO_DisplayTokensEqual("ab1", "ab12"));
  // Two empty tokens count as different, so a request without a token cannot match a token that
  // was never set.
  EXPECT_FALSE(VO_DisplayTokensEqual("", ""));
  EXPECT_NE(VO_NewDisplayToken(), VO_NewDisplayToken());
  EXPECT_TRUE(VO_IsLoopbackAddress("127.1.2.3"));
  EXPECT_TRUE(VO_IsLoopbackAddress("::ffff:127.0.0.1"));
  EXPECT_FALSE(VO_IsLoopbackAddress("::ffff:10.0.0.1"));
  EXPECT_FALSE(VO_IsLoopbackAddress("0.0.0.0"));
}

TEST(DisplayJson, TextIsEscapedForJsonAndAgainstMarkup) {
  voJsonWriter w;
  // The quote, backslash, newline and control character need escaping in JSON. The "<" is escaped
  // so that the text cannot close a script element, and U+2028 because older JavaScript takes it
  // as the end of a line.
  voString text = u"a\"b\\c\n\x01</script>\u2028\U0001F600";
  // Added separately, because a string literal cannot spell half of a surrogate pair. It is
  // written out as U+FFFD.
  text += static_cast<char16_t>(0xD800);  // a lone surrogate
  // The writer puts in the commas itself; the caller has to pair each Begin with its End and give
  // a Key before each value in an object.
  w.BeginObject().Key("s").String(text).Key("n").Number(-5).Key("l").BeginArray().Bool(true).Null().EndArray().EndObject();
  EXPECT_EQ(w.Text(),
            "{\"s\":\"a\\\"b\\\\c\\n\\u0001\\u003c/script>\\u2028\xf0\x9f\x98\x80\xef\xbf\xbd\","
            "\"n\":-5,\"l\":[true,null]}");
  // Reads the output back with a real parser, so the test does not rest on the expected text
  // alone.
  Message parsed(w.Text());
  EXPECT_TRUE(parsed.Valid());
}

}  // namespace
