/*
 * Checks message lookup against a real gettext catalogue built at run time. The suite set-up
 * writes and compiles the catalogue, selects a locale that permits translation and registers the
 * directory; the tests then look texts up by explicit or current domain. Locale, LANGUAGE and
 * current domain are process-wide, so the order of the set-up steps matters and a test that
 * changes the domain puts it back.
 */
#include "orva/base/i18n.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <string>

namespace {

const char kDomain[] = "orva-i18n-test";

// The entry with the empty msgid is the catalogue's header, which tells gettext the charset of the
// bytes.
const char kCatalogue[] =
    "msgid \"\"\n"
    "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n"
    "msgid \"Open file\"\n"
    "msgstr \"Ouvrir le fichier\"\n"
    "\n"
    "msgid \"Close\"\n"
    "msgstr \"Fermer \xc3\xa0 clef\"\n";

// Compiles a small catalogue with msgfmt into a fresh directory and makes it
// the one gettext uses for kDomain. A "C" locale never translates, so the
// messages category is switched to C.UTF-8 with LANGUAGE naming the catalogue.
class I18nTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    GError* error = nullptr;
    root_ = g_dir_make_tmp("orva-i18n-XXXXXX", &error);
    ASSERT_NE(nullptr, root_) << error->message;
    std::string messages = std::string(root_) + "/xx/LC_MESSAGES";
    ASSERT_EQ(0, g_mkdir_with_parents(messages.c_str(), 0700));
    po_ = std::string(root_) + "/catalogue.po";
    mo_ = messages + "/" + kDomain + ".mo";
    ASSERT_TRUE(g_file_set_contents(po_.c_str(), kCatalogue, -1, nullptr));

    const char* argv[] = {ORVA_MSGFMT, "-o", mo_.c_str(), po_.c_str(), nullptr};
    gint status = -1;
    ASSERT_TRUE(g_spawn_sync(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr,
                             nullptr, nullptr, nullptr, &status, &error))
        << error->message;
    // A successful spawn says only that msgfmt ran; its exit status tells whether it compiled the
    // catalogue.
    ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr));

    setenv("LANGUAGE", "xx", 1);
    // Systems spell this locale's name differently, so a second spelling is tried before the
    // set-up fails.
    for (int category : {LC_CTYPE, LC_MESSAGES}) {
      if (!setlocale(category, "C.UTF-8")) {
        ASSERT_NE(nullptr, setlocale(category, "C.utf8"));
      }
    }
    Orva::i18n::set_domain_directory(kDomain, root_);
  }

  static void TearDownTestSuite() {
    // Files go first, then directories from the innermost out, because g_rmdir removes only empty
    // ones.
    g_remove(mo_.c_str());
    g_remove(po_.c_str());
    std::string xx = std::string(root_) + "/xx";
    g_rmdir((xx + "/LC_MESSAGES").c_str());
    g_rmdir(xx.c_str());
    g_rmdir(root_);
    g_free(root_);
    setlocale(LC_MESSAGES, "C");
    setlocale(LC_CTYPE, "C");
  }

  static gchar* root_;
  static std::string po_, mo_;
};

gchar* I18nTest::root_ = nullptr;
std::string I18nTest::po_, I18nTest::mo_;

TEST_F(I18nTest, ExplicitDomainFindsTheCatalogue) {
  EXPECT_STREQ("Ouvrir le fichier", Orva::_("Open file", kDomain));
  EXPECT_STREQ("Fermer \xc3\xa0 clef", Orva::_(std::string("Close"), std::string(kDomain)));

  const char* unknown = "Not in the catalogue";
  // EXPECT_EQ on two char pointers compares addresses, not text.
  EXPECT_EQ(unknown, Orva::_(unknown, kDomain));  // the very same text comes back
  const char* elsewhere = "Open file";
  EXPECT_EQ(elsewhere, Orva::_(elsewhere, "orva-no-such-domain"));
}

TEST_F(I18nTest, CurrentDomainIsTheOneSetLast) {
  const char* text = "Open file";
  EXPECT_EQ(text, Orva::_(text));  // the default domain has no catalogue here
  Orva::i18n::set_translation_domain(std::string(kDomain));
  EXPECT_STREQ("Ouvrir le fichier", Orva::_(text));
  EXPECT_STREQ("Ouvrir le fichier", Orva::_(std::string(text)));
  // "messages" is gettext's default domain, so later tests start as this one did.
  Orva::i18n::set_translation_domain("messages");
  EXPECT_EQ(text, Orva::_(text));
}

TEST_F(I18nTest, NullMessageGivesNull) {
  EXPECT_EQ(nullptr, Orva::_(static_cast<const char*>(nullptr)));
  EXPECT_EQ(nullptr, Orva::_(nullptr, kDomain));
}

}  // namespace
