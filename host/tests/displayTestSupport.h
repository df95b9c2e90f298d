// What the display bridge's tests share: a host document in a document
// shell, the main loop run until something happened, and the mirror's JSON
// made readable.
#ifndef HOST_TESTS_DISPLAYTESTSUPPORT_H
#define HOST_TESTS_DISPLAYTESTSUPPORT_H

#include <glib.h>
#include <glib/gstdio.h>
#include <json-glib/json-glib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/voIDOMDocument.h"
#include "host/voIDocShell.h"
#include "hostTest.h"

namespace displaytest {

// Runs the default main context until `done` or ten seconds.
inline bool RunUntil(const std::function<bool()>& done) {
  auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    g_main_context_iteration(nullptr, FALSE);
    if (!done()) g_usleep(200);
  }
  return true;
}

// One op of a batch, or a node of a snapshot, as short text:
//   element  <tag#id.class>[children]    text  "text"    comment  <!--text-->
//   ops      r ID | i PARENT BEFORE NODE | a ID name=value (or name gone)
//            | x ID "text" | t ID "added text" | s ID | c ID OFFSET | p X Y | v W H | f ID NODE
// Node ids are left out of nodes: the tests check ids through IdOf.
inline std::string Describe(JsonNode* node) {
  if (!node || JSON_NODE_HOLDS_NULL(node)) return "null";
  if (JSON_NODE_HOLDS_VALUE(node)) {
    if (json_node_get_value_type(node) == G_TYPE_STRING)
      return std::string("\"") + json_node_get_string(node) + "\"";
    return std::to_string(json_node_get_int(node));
  }
  if (JSON_NODE_HOLDS_OBJECT(node)) {
    JsonObject* o = json_node_get_object(node);
    if (json_object_has_member(o, "x"))
      return std::string("\"") + json_object_get_string_member(o, "x") + "\"";
    if (json_object_has_member(o, "m"))
      return std::string("<!--") + json_object_get_string_member(o, "m") + "-->";
    std::string s = std::string("<") + json_object_get_string_member(o, "n");
    JsonArray* a = json_object_get_array_member(o, "a");
    for (guint k = 0; k + 1 < json_array_get_length(a); k += 2) {
      std::string name = json_array_get_string_element(a, k);
      std::string value = json_array_get_string_element(a, k + 1);
      if (name == "id")
        s += "#" + value;
      else if (name == "class")
        s += "." + value;
      else
        s += " " + name + "=" + value;
    }
    s += ">";
    JsonArray* c = json_object_get_array_member(o, "c");
    if (json_array_get_length(c)) {
      s += "[";
      for (guint k = 0; k < json_array_get_length(c); ++k)
        s += (k ? "," : "") + Describe(json_array_get_element(c, k));
      s += "]";
    }
    if (json_object_has_member(o, "f")) s += "{" + Describe(json_object_get_member(o, "f")) + "}";
    return s;
  }
  JsonArray* a = json_node_get_array(node);
  std::string s;
  for (guint k = 0; k < json_array_get_length(a); ++k) {
    JsonNode* e = json_array_get_element(a, k);
    if (k == 0) {
      s = json_node_get_string(e);
      continue;
    }
    s += " " + Describe(e);
  }
  return s;
}

// A parsed message; null for text that is not JSON.
class Message {
 public:
  explicit Message(const std::string& text) : parser_(json_parser_new()) {
    if (json_parser_load_from_data(parser_, text.data(), static_cast<gssize>(text.size()), nullptr))
      root_ = json_parser_get_root(parser_);
  }
  ~Message() { g_object_unref(parser_); }
  Message(const Message&) = delete;
  Message& operator=(const Message&) = delete;

  bool Valid() const { return root_ && JSON_NODE_HOLDS_OBJECT(root_); }
  JsonObject* Object() const { return json_node_get_object(root_); }
  std::string Type() const { return Valid() ? json_object_get_string_member(Object(), "t") : ""; }
  // The snapshot's body, described.
  std::string Body() const { return Describe(json_object_get_member(Object(), "body")); }
  int64_t BodyId() const {
    return json_object_get_int_member(json_object_get_object_member(Object(), "body"), "i");
  }
  // The batch's ops, described.
  std::vector<std::string> Ops() const {
    std::vector<std::string> ops;
    JsonArray* a = json_object_get_array_member(Object(), "ops");
    for (guint k = 0; k < json_array_get_length(a); ++k) {
      JsonNode* op = json_array_get_element(a, k);
      JsonArray* parts = json_node_get_array(op);
      std::string kind = json_array_get_string_element(parts, 0);
      if (kind == "a") {
        JsonNode* value = json_array_get_element(parts, 3);
        ops.push_back("a " + std::to_string(json_array_get_int_element(parts, 1)) + " " +
                      json_array_get_string_element(parts, 2) +
                      (JSON_NODE_HOLDS_NULL(value) ? " gone"
                                                   : "=" + std::string(json_node_get_string(value))));
      } else {
        ops.push_back(Describe(op));
      }
    }
    return ops;
  }

 private:
  JsonParser* parser_;
  JsonNode* root_ = nullptr;
};

// A host test with a document shell showing `markup` (loaded from a file, as
// pages are).
class ShownDocumentTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    gchar* dir = g_dir_make_tmp("display-test-XXXXXX", nullptr);
    ASSERT_TRUE(dir);
    dir_ = dir;
    g_free(dir);
    ASSERT_EQ(VO_NewDocShell(shell_.OutParam()), VO_OK);
  }
  void TearDown() override {
    doc_ = nullptr;
    shell_ = nullptr;
    for (const auto& f : files_) g_remove(f.c_str());
    g_rmdir(dir_.c_str());
    HostTest::TearDown();
  }
  void Show(const std::string& markup, const char* name = "page.html") {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << markup;
    files_.push_back(path);
    voCOMPtr<voIURI> uri;
    ASSERT_EQ(VO_NewURI(("file://" + path).c_str(), uri.OutParam()), VO_OK);
    ASSERT_EQ(shell_->LoadURI(uri.get(), nullptr, 0), VO_OK);
    ASSERT_EQ(shell_->GetDocument(doc_.OutParam()), VO_OK);
  }
  void AddFile(const char* name, const std::string& content) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << content;
    files_.push_back(path);
  }
  voCOMPtr<voIDOMElement> ById(const char* id) {
    voCOMPtr<voIDOMElement> e;
    doc_->GetElementById(voString::FromUTF8(id), e.OutParam());
    return e;
  }
  voCOMPtr<voIDOMElement> NewElement(const char* tag, const char* id = nullptr) {
    voCOMPtr<voIDOMElement> e;
    doc_->CreateElement(voString::FromUTF8(tag), e.OutParam());
    if (id) e->SetAttribute(u"id", voString::FromUTF8(id));
    return e;
  }
  voCOMPtr<voIDOMText> NewText(const char* text) {
    voCOMPtr<voIDOMText> t;
    doc_->CreateTextNode(voString::FromUTF8(text), t.OutParam());
    return t;
  }

  std::string dir_;
  std::vector<std::string> files_;
  voCOMPtr<voIDocShell> shell_;
  voCOMPtr<voIDOMDocument> doc_;
};

}  // namespace displaytest

#endif
