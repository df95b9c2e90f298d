/*
 * Checks the static helpers of kexVornixUtils against a page shown by a running host, both for
 * their results and for the status they return when something is missing. The fixture writes a
 * small page into the package directory, loads it and keeps its document shell, from which the
 * tests reach windows, presentation objects, scripts and nodes. The time stamp and cookie tests
 * touch no host object and so do without the fixture. The time stamp test changes the process's
 * time zone and has to put it back, because later tests run in the same process.
 */
#include <stdlib.h>
#include <time.h>

#include <set>

#include "host/voDOMDocumentFactory.h"
#include "host/voDefaultScriptEngine.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocument.h"
#include "host/voIPresShell.h"
#include "host/voIScriptContext.h"
#include "vornix/kexVornixUtils.h"
#include "vornixTest.h"

namespace {

using namespace vornixtest;

class UtilsTest : public HostFixture {
 protected:
  // The base set-up goes first: it creates the package directory and registers the package that
  // the next two steps write to and load from.
  void SetUp() override {
    HostFixture::SetUp();
    // With iframe0 placed ahead of "side", a frame lookup that took the first frame regardless of
    // its name would be caught.
    WritePackageFile("vornix.html",
                     "<html><body><div id=\"session\" class=\"s\">x</div>"
                     "<iframe name=\"iframe0\" src=\"about:blank\"></iframe>"
                     "<iframe name=\"side\" src=\"about:blank\"></iframe></body></html>");
    shell_ = LoadPackagePage("vornix.html");
  }
  void TearDown() override {
    // Dropped before the base tear-down, which shuts the host down and then compares the count of
    // live objects with the one taken at the start.
    shell_ = nullptr;
    HostFixture::TearDown();
  }
  voCOMPtr<voIDOMDocument> Document() {
    voCOMPtr<voIDOMDocument> doc;
    shell_->GetDocument(doc.OutParam());
    return doc;
  }
  voCOMPtr<voIDocShell> shell_;
};

TEST_F(UtilsTest, WindowsDocumentShellsAndFramesLeadToEachOther) {
  voCOMPtr<voIDOMWindowInternal> window;
  ASSERT_EQ(kexVornixUtils::ConvertDocShellToDOMWindow(shell_.get(), window.OutParam()), VO_OK);
  ASSERT_TRUE(window);
  voCOMPtr<voIDocShell> back;
  ASSERT_EQ(kexVornixUtils::ConvertDOMWindowToDocShell(window.get(), back.OutParam()), VO_OK);
  EXPECT_EQ(back.get(), shell_.get());

  voCOMPtr<voIDOMWindowInternal> side;
  ASSERT_EQ(kexVornixUtils::GetInnerDOMWindow(window.get(), u"side", side.OutParam()), VO_OK);
  ASSERT_TRUE(side);
  voString name;
  side->GetName(name);
  EXPECT_EQ(name, u"side");
  voCOMPtr<voIDOMWindow> parent;
  side->GetParent(parent.OutParam());
  // The parent comes back as a different interface type than `window`, so the two are compared by
  // object identity and not as raw pointers.
  EXPECT_TRUE(VO_SameObject(parent.get(), window.get()));

  // Whatever is missing gives a failure and a null out.
  voCOMPtr<voIDOMWindowInternal> none;
  EXPECT_EQ(kexVornixUtils::GetInnerDOMWindow(window.get(), u"nosuch", none.OutParam()),
            VO_ERROR_FAILURE);
  EXPECT_FALSE(none);
  EXPECT_EQ(kexVornixUtils::GetInnerDOMWindow(nullptr, u"side", none.OutParam()), VO_ERROR_FAILURE);
  EXPECT_EQ(kexVornixUtils::GetInnerDOMWindow(window.get(), u"side", nullptr), VO_ERROR_FAILURE);
  EXPECT_EQ(kexVornixUtils::ConvertDocShellToDOMWindow(nullptr, none.OutParam()), VO_ERROR_FAILURE);
  EXPECT_EQ(kexVornixUtils::ConvertDocShellToDOMWindow(shell_.get(), nullptr), VO_ERROR_FAILURE);
  voCOMPtr<voIDocShell> noShell;
  EXPECT_EQ(kexVornixUtils::ConvertDOMWindowToDocShell(nullptr, noShell.OutParam()),
            VO_ERROR_FAILURE);
  EXPECT_FALSE(noShell);
}

TEST_F(UtilsTest, PresentationObjectsComeFromTheContextsShell) {
  voCOMPtr<voIPresContext> context;
  ASSERT_EQ(shell_->GetPresContext(context.OutParam()), VO_OK);
  voCOMPtr<voIScrollableView> view;
  ASSERT_EQ(kexVornixUtils::GetPresContextScrollableView(context.get(), view.OutParam()), VO_OK);
  voCOMPtr<voIDeviceContext> device;
  ASSERT_EQ(kexVornixUtils::GetPresContextDeviceContext(context.get(), device.OutParam()), VO_OK);
  // The same objects the presentation shell hands out itself.
  voCOMPtr<voIPresShell> presShell;
  // Follows the chain by hand, from context to shell to view manager to root view, to get the
  // object that the helper must return.
  context->GetShell(presShell.OutParam());
  voCOMPtr<voIViewManager> manager;
  presShell->GetViewManager(manager.OutParam());
  voCOMPtr<voIScrollableView> expectedView;
  manager->GetRootScrollableView(expectedView.OutParam());
  EXPECT_TRUE(VO_SameObject(view.get(), expectedView.get()));
  float width = 0, height = 0;
  EXPECT_EQ(device->GetScrollBarDimensions(&width, &height), VO_OK);

  // `view` still holds the object from the successful call above, so finding it empty afterwards
  // shows that a failed call clears the out value.
  EXPECT_TRUE(VO_FAILED(kexVornixUtils::GetPresContextScrollableView(nullptr, view.OutParam())));
  EXPECT_FALSE(view);
  EXPECT_TRUE(VO_FAILED(kexVornixUtils::GetPresContextDeviceContext(context.get(), nullptr)));
}

TEST_F(UtilsTest, ScriptsRunInTheDocumentWithItsPrincipal) {
  auto engine = VO_GetDefaultScriptEngine();
  engine->ClearCalls();
  // Puts brackets around its first argument, so "[/tmp]" proves both that the argument arrived and
  // that the result travelled back.
  engine->DefineFunction("MetaDefault",
                         [](const std::vector<voScriptValue>& args, voScriptValue* result) {
                           *result = voScriptValue::FromString(u"[" + args.at(0).ToString() + u"]");
                           return VO_OK;
                         });
  voCOMPtr<voIDOMDocument> doc = Document();
  voCOMPtr<voIScriptContext> context;
  ASSERT_EQ(kexVornixUtils::GetScriptContext(doc.get(), context.OutParam()), VO_OK);
  ASSERT_TRUE(context);

  voString result;
  EXPECT_EQ(kexVornixUtils::ExecuteScript(doc.get(), u"MetaDefault(\"/tmp\");", result), VO_OK);
  EXPECT_EQ(result, u"[/tmp]");
  ASSERT_EQ(engine->Calls().size(), 1u);
  EXPECT_EQ(engine->Calls()[0].documentURL, "chrome://vornix/content/vornix.html");
  EXPECT_EQ(kexVornixUtils::ExecuteScript(doc.get(), u"6*7", result), VO_OK);
  EXPECT_EQ(result, u"42");
  // The evaluation's own failure comes back.
  EXPECT_EQ(kexVornixUtils::ExecuteScript(doc.get(), u"NoSuchFunction()", result),
            VO_ERROR_FAILURE);
  // The engine comes from a global getter, so the function is taken out again and not left for
  // later tests.
  engine->RemoveFunction("MetaDefault");
  engine->ClearCalls();

  // A document that is not shown in a window has no script context.
  voCOMPtr<voIDOMHTMLDocument> loose;
  ASSERT_EQ(VO_NewHTMLDocument("about:blank", loose.OutParam()), VO_OK);
  EXPECT_EQ(kexVornixUtils::GetScriptContext(loose.get(), context.OutParam()), VO_ERROR_FAILURE);
  EXPECT_EQ(kexVornixUtils::ExecuteScript(loose.get(), u"1", result), VO_ERROR_FAILURE);
  EXPECT_TRUE(VO_FAILED(kexVornixUtils::ExecuteScript(nullptr, u"1", result)));
}

TEST_F(UtilsTest, NodeAttributesOfElementsOnly) {
  voCOMPtr<voIDOMDocument> doc = Document();
  voCOMPtr<voIDOMElement> session;
  ASSERT_EQ(doc->GetElementById(u"session", session.OutParam()), VO_OK);
  // A leftover value makes it visible that the helper overwrites the string even when it has
  // nothing to deliver.
  voString value = u"stale";
  EXPECT_EQ(kexVornixUtils::GetNodeAttribute(session.get(), "class", value), VO_OK);
  EXPECT_EQ(value, u"s");
  EXPECT_EQ(kexVornixUtils::GetNodeAttribute(session.get(), "CLASS", value), VO_OK);
  EXPECT_EQ(value, u"s") << "HTML attribute names ignore case";
  EXPECT_EQ(kexVornixUtils::GetNodeAttribute(session.get(), "missing", value), VO_OK);
  EXPECT_EQ(value, u"");

  voCOMPtr<voIDOMNode> text;
  ASSERT_EQ(session->GetFirstChild(text.OutParam()), VO_OK);
  value = u"stale";
  EXPECT_EQ(kexVornixUtils::GetNodeAttribute(text.get(), "class", value), VO_OK);
  EXPECT_EQ(value, u"") << "a text node has no attributes";
  EXPECT_EQ(kexVornixUtils::GetNodeAttribute(nullptr, "class", value), VO_ERROR_NULL_POINTER);
}

// Local time as the C library formats it, for comparison.
std::string LocalStamp(PRInt64 microseconds) {
  // Integer division drops the fraction: 5999999 microseconds give 5 seconds.
  time_t seconds = static_cast<time_t>(microseconds / 1000000);
  struct tm local;
  localtime_r(&seconds, &local);
  char text[32];
  strftime(text, sizeof text, "%H:%M:%S %d/%m/%Y", &local);
  return text;
}

TEST(TimeStamp, StampsLocalTimeAtMostOncePerInterval) {
  // A zone with a half-hour offset shows whether the local offset is used.
  const char* savedZone = getenv("TZ");
  // Copied because the later setenv may change the storage getenv points to. The pointer itself
  // then only tells an unset variable from an empty one.
  std::string saved = savedZone ? savedZone : "";
  // In this notation the sign is reversed: the zone lies five and a half hours ahead of UTC, so
  // 12:00 UTC reads 17:30.
  setenv("TZ", "XYZ-5:30", 1);
  // localtime_r need not look at TZ again by itself, so the change is made known here.
  tzset();

  // A last time of 0 with an interval of 0 makes a stamp due at once, and the call stores the
  // current time in `last`.
  PRInt64 last = 0;
  voCString stamp;
  ASSERT_EQ(kexVornixUtils::TimeStamp(0, last, stamp), VO_OK);
  EXPECT_GT(last, 0);
  EXPECT_EQ(stamp.size(), 19u);
  EXPECT_TRUE(HasShape(stamp, kStampShape)) << stamp;
  EXPECT_EQ(stamp, LocalStamp(last));

  // Within the minute: no stamp, and the last time stays.
  PRInt64 first = last;
  ASSERT_EQ(kexVornixUtils::TimeStamp(60, last, stamp), VO_OK);
  EXPECT_EQ(stamp, "");
  EXPECT_EQ(last, first);

  // A minute and more after the last stamp: a new one.
  last -= 61 * 1000000LL;
  ASSERT_EQ(kexVornixUtils::TimeStamp(60, last, stamp), VO_OK);
  EXPECT_EQ(stamp.size(), 19u);
  EXPECT_GE(last, first);

  if (savedZone)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(RandomCookie, ElevenLowerCaseHexDigitsThatDoNotRepeat) {
  std::set<voString> seen;
  std::set<char16_t> digits[11];
  // With 300 draws, a given position misses a given digit with chance (15/16)^300, about 4 in a
  // billion. Over 11 positions and 16 digits that stays below one in a million, so the final check
  // does not fail by bad luck.
  for (int i = 0; i < 300; ++i) {
    voString cookie = u"stale";
    ASSERT_EQ(kexVornixUtils::RandomCookie(cookie), VO_OK);
    ASSERT_EQ(cookie.size(), 11u) << cookie.ToUTF8();
    for (size_t k = 0; k < cookie.size(); ++k) {
      char16_t c = cookie[k];
      ASSERT_TRUE((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')) << cookie.ToUTF8();
      digits[k].insert(c);
    }
    // Eleven hex digits allow 16^11, about 17.6 trillion, values, so a repeat among 300 points to
    // a poor source and not to chance.
    EXPECT_TRUE(seen.insert(cookie).second) << "repeated cookie " << cookie.ToUTF8();
  }
  // Every position takes every digit: no part of the cookie is fixed or
  // drawn from a narrow range (as a clock's high digits would be).
  for (const auto& position : digits) EXPECT_EQ(position.size(), 16u);
}

}  // namespace
