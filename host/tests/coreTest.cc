/*
 * Checks identifiers, interface lookup with reference counting, weak references and string
 * conversion. Crow implements two separate interface chains plus weak support and is queried
 * through different pointers, while gDestroyed and the live object count show when it dies. The
 * string tests convert text both ways between UTF-8 and UTF-16, feed in broken input, and return
 * host-allocated copies with PR_Free.
 */
#include <gtest/gtest.h>

#include "host/prmem.h"
#include "host/voCOMPtr.h"
#include "host/voString.h"
#include "host/voSupportsImpl.h"

namespace {

class voIAnimal : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{11111111-2222-3333-4444-555555555501}")
  virtual int Legs() = 0;
};

class voIBird : public voIAnimal {
 public:
  VO_DECLARE_INTERFACE(voIAnimal, "{11111111-2222-3333-4444-555555555502}")
  virtual bool Flies() = 0;
};

class voINamed : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{11111111-2222-3333-4444-555555555503}")
  virtual const char* Name() = 0;
};

class voIUnrelated : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{11111111-2222-3333-4444-555555555504}")
};

// Shared by all the tests in the program, and other tests destroy crows too, so a test must set it
// to 0 before relying on it.
int gDestroyed = 0;

// Lists voIBird but not voIAnimal; a query for voIAnimal must still succeed, since voIBird names
// it as its parent. With several interfaces the object has more than one voISupports base, which
// is why identity needs testing.
class Crow final : public voSupportsImpl<Crow, voIBird, voINamed, voISupportsWeakReference> {
 public:
  ~Crow() override { ++gDestroyed; }
  int Legs() override { return 2; }
  bool Flies() override { return true; }
  const char* Name() override { return "crow"; }
};

TEST(CoreID, ParsesAndPrintsIdentifiers) {
  voID id;
  // Braces are optional and the case of the digits does not matter. Printing gives lower case with
  // braces.
  ASSERT_TRUE(id.Parse("{0EB82B00-43A2-11D3-8E76-006008948AF5}"));
  EXPECT_EQ(id.ToString(), "{0eb82b00-43a2-11d3-8e76-006008948af5}");
  voID bare;
  ASSERT_TRUE(bare.Parse("0eb82b00-43a2-11d3-8e76-006008948af5"));
  EXPECT_EQ(id, bare);
  // In order: empty, no closing brace, one digit short, text after the end, a digit that is not
  // hex, and a wrong separator.
  const char* bad[] = {"",
                       "{0eb82b00-43a2-11d3-8e76-006008948af5",
                       "{0eb82b00-43a2-11d3-8e76-006008948af}",
                       "{0eb82b00-43a2-11d3-8e76-006008948af5}x",
                       "{0eb82b0g-43a2-11d3-8e76-006008948af5}",
                       "{0eb82b00+43a2-11d3-8e76-006008948af5}"};
  for (const char* text : bad) {
    // Starts from a good value, so the comparison shows that a failed Parse leaves the identifier
    // as it was.
    voID untouched = id;
    EXPECT_FALSE(untouched.Parse(text)) << text;
    EXPECT_EQ(untouched, id) << text;
  }
  EXPECT_FALSE(id.Parse(nullptr));
}

TEST(CoreSupports, QueryInterfaceWalksEveryInterfaceAndCounts) {
  gDestroyed = 0;
  long before = voObjectBase::LiveObjects();
  {
    voCOMPtr<Crow> crow(new Crow());
    auto animal = VO_Query<voIAnimal>(crow.get());
    auto bird = VO_Query<voIBird>(crow.get());
    auto named = VO_Query<voINamed>(crow.get());
    ASSERT_TRUE(animal && bird && named);
    EXPECT_EQ(animal->Legs(), 2);
    EXPECT_STREQ(named->Name(), "crow");
    // Every path to voISupports gives the same identity.
    auto s1 = VO_Query<voISupports>(named.get());
    auto s2 = VO_Query<voISupports>(bird.get());
    EXPECT_EQ(s1.get(), s2.get());
    EXPECT_TRUE(VO_SameObject(named.get(), animal.get()));

    voresult rv;
    EXPECT_FALSE(VO_Query<voIUnrelated>(crow.get(), &rv));
    EXPECT_EQ(rv, VO_ERROR_NO_INTERFACE);
    // Starts as a non-null value to show that a failed query resets the pointer to null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(crow->QueryInterface(voIUnrelated::GetIID(), &out), VO_ERROR_NO_INTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(crow->QueryInterface(voIBird::GetIID(), nullptr), VO_ERROR_NULL_POINTER);
    // Six pointers but one object: a query adds a reference and makes nothing new.
    EXPECT_EQ(voObjectBase::LiveObjects(), before + 1);
    // crow, animal, bird, named, s1 and s2 hold six references.
    EXPECT_EQ(crow->AddRef(), 7u);
    // Both calls return the new count. This Release pairs with the AddRef above; without it the
    // crow would outlive the block and gDestroyed would stay 0.
    EXPECT_EQ(crow->Release(), 6u);
  }
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_EQ(voObjectBase::LiveObjects(), before);
}

TEST(CoreSupports, WeakReferencesResolveUntilTheObjectDies) {
  voCOMPtr<Crow> crow(new Crow());
  // A crow has several voISupports bases, so the cast picks one. Whichever is picked, the weak
  // reference must lead to the same object.
  auto weak = VO_GetWeakReference(static_cast<voIBird*>(crow.get()));
  ASSERT_TRUE(weak);
  auto again = VO_GetWeakReference(static_cast<voINamed*>(crow.get()));
  auto named = VO_QueryReferent<voINamed>(weak);
  ASSERT_TRUE(named);
  EXPECT_STREQ(named->Name(), "crow");
  // `named` is a strong reference as well, so both pointers must go before the crow dies.
  named = nullptr;
  crow = nullptr;  // the last strong reference
  voresult rv;
  EXPECT_FALSE(VO_QueryReferent<voIBird>(weak, &rv));
  EXPECT_EQ(rv, VO_ERROR_NULL_POINTER);
  EXPECT_FALSE(VO_QueryReferent<voIBird>(again));
}

TEST(CoreSupports, ObjectsWithoutWeakSupportGiveNoWeakReference) {
  // voISupportsWeakReference is left out of the list, and that is why the request below comes back
  // null.
  class Plain final : public voSupportsImpl<Plain, voINamed> {
   public:
    const char* Name() override { return "plain"; }
  };
  voCOMPtr<Plain> p(new Plain());
  EXPECT_FALSE(VO_GetWeakReference(p.get()));
}

TEST(CoreString, ConvertsBetweenUTF8AndUCS2) {
  // Each pair is checked in both directions. U+1F600 takes four bytes in UTF-8 and the two units
  // D83D DE00 in UTF-16.
  struct Case {
    const char* utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"plain ascii", u"plain ascii"},
      {"\xc3\xa9t\xc3\xa9", u"\u00e9t\u00e9"},
      {"\xe2\x82\xac", u"\u20ac"},
      {"\xf0\x9f\x98\x80", u"\U0001F600"},  // a surrogate pair
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VO_ConvertUTF8toUTF16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(VO_ConvertUTF16toUTF8(c.utf16), c.utf8) << c.utf8;
  }
  // Broken input becomes U+FFFD, never out-of-range reads.
  EXPECT_EQ(VO_ConvertUTF8toUTF16("a\xc3"), u"a\uFFFD");
  // Every rejected byte gives a U+FFFD of its own: two for the two bytes here, three for the three
  // below.
  EXPECT_EQ(VO_ConvertUTF8toUTF16("\xc0\xaf"), u"\uFFFD\uFFFD");            // overlong
  EXPECT_EQ(VO_ConvertUTF8toUTF16("\xed\xa0\x80"), u"\uFFFD\uFFFD\uFFFD");  // surrogate
  // Half of a surrogate pair stands for no character, so it too becomes U+FFFD, which is EF BF BD
  // in UTF-8.
  EXPECT_EQ(VO_ConvertUTF16toUTF8(std::u16string(1, 0xD800)), "\xef\xbf\xbd");
}

TEST(CoreString, HostAllocatedCopiesAndHelpers) {
  voString s = voString::FromASCII("Cookie");
  PRUnichar* copy = VO_CopyToHostUCS2(s);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(VO_StrLen(copy), 6u);
  EXPECT_EQ(voString::FromRaw(copy), s);
  // Copies from the host's allocator must go back through PR_Free.
  PR_Free(copy);
  char* c = VO_CopyToHostUTF8(u"\u00e9");
  EXPECT_STREQ(c, "\xc3\xa9");
  PR_Free(c);
  EXPECT_TRUE(voString::FromRaw(nullptr).IsEmpty());
  EXPECT_EQ(VO_StrLen(nullptr), 0u);
  EXPECT_TRUE(s.EqualsASCII("Cookie"));
  EXPECT_FALSE(s.EqualsASCII("cookie"));
  // Case is ignored on both sides: Cookie matches COOKIE.
  EXPECT_TRUE(s.LowerCaseEqualsASCII("COOKIE"));
  voString n = u"n=";
  n.AppendInt(-42);
  EXPECT_EQ(n, u"n=-42");
}

}  // namespace
