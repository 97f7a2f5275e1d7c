#include <gtest/gtest.h>

#include "GameDataTestSupport.h"
#include "game/app/LocaleStrings.h"

namespace {

class LocaleStringsTest : public GameDataTest {};

TEST_F(LocaleStringsTest, LookupFallsBackFromTheTableToTheEngineToTheKey) {
  WriteText("termins.txt",
            "[Game]\n"
            "GameName=Zentaria Mahjong\n"
            "Shared=from the game\n"
            "Blank=\n");
  app_->SetStringProperty("Shared", L"from the engine");
  app_->SetStringProperty("EngineOnly", L"engine text");
  app_->SetStringProperty("gamename", L"engine spelling");
  LocaleStrings& strings = LocaleStrings::Get();
  EXPECT_TRUE(strings.Load("termins.txt"));

  EXPECT_EQ(strings.Lookup("GameName"), L"Zentaria Mahjong");
  EXPECT_EQ(strings.Lookup("Shared"), L"from the game");
  EXPECT_EQ(strings.Lookup("Blank"), L"");  // an empty text in the table still wins
  EXPECT_EQ(strings.Lookup("EngineOnly"), L"engine text");
  EXPECT_EQ(strings.Lookup("gamename"), L"engine spelling");  // keys are case-sensitive
  EXPECT_EQ(strings.Lookup("GAMENAME"), L"GAMENAME");
  EXPECT_EQ(strings.Lookup("Missing\xE9"), L"Missing\u00E9");  // the key widened byte by byte
  EXPECT_EQ(strings.Lookup(""), L"");
}

TEST_F(LocaleStringsTest, TheLastSectionInNameOrderWinsAndAnEmptyKeyNameIsAKey) {
  WriteText("termins.txt",
            "[b]\n"
            "Title=from b\n"
            "[A]\n"
            "Title=from A\n"
            "=the empty key\n");
  LocaleStrings::Get().Load("termins.txt");
  EXPECT_EQ(LocaleStrings::Get().Lookup("Title"), L"from b");
  EXPECT_EQ(LocaleStrings::Get().Lookup(""), L"the empty key");
}

TEST_F(LocaleStringsTest, AFileWithoutSectionsMakesTheEngineReadItsDefaultTable) {
  WriteText("default.xml", "<Properties>\n<String id=\"Hello\">from default.xml</String>\n</Properties>\n");
  EXPECT_TRUE(LocaleStrings::Get().Load("no-such-termins.txt"));
  EXPECT_EQ(LocaleStrings::Get().Lookup("Hello"), L"from default.xml");
}

TEST_F(LocaleStringsTest, DestroyForgetsTheTable) {
  WriteText("termins.txt", "[Game]\nGameName=Zentaria Mahjong\n");
  LocaleStrings::Get().Load("termins.txt");
  LocaleStrings::Destroy();
  EXPECT_EQ(LocaleStrings::Get().Lookup("GameName"), L"GameName");
}

TEST(Utf8ToWideTest, DecodesUtf8AndReplacesWhatIsNotUtf8) {
  struct Case {
    const char* what;
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"ascii", "Tiles", L"Tiles"},
      {"two- and three-byte characters", "Zo\xC3\xAB \xE9\xBE\x8D", L"Zo\u00EB \u9F8D"},
      {"empty", "", L""},
      {"a lead byte without its continuation", "a\xC3(b", L"a\uFFFD(b"},
      {"a stray continuation byte", "a\x80z", L"a\uFFFDz"},
      {"an overlong slash", "\xC0\xAF!", L"\uFFFD!"},
      {"an encoded surrogate", "\xED\xA0\x80.", L"\uFFFD."},
      {"a sequence cut off at the end", "ok\xE2\x82", L"ok\uFFFD"},
      {"a byte that starts nothing", "\xFF", L"\uFFFD"},
      {"a character beyond 16 bits", "\xF0\x9F\x80\x84", L"\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.what;
}

TEST_F(LocaleStringsTest, ValuesAreDecodedAsUtf8) {
  WriteText("termins.txt", "[Game]\nCaf\xC3\xA9=caf\xC3\xA9 \xE2\x98\x95\nBroken=x\xFFy\n");
  EXPECT_EQ(LocaleStrings::Get().Lookup("Broken"), L"Broken");
  LocaleStrings::Get().Load("termins.txt");
  EXPECT_EQ(LocaleStrings::Get().Lookup("Caf\xC3\xA9"), L"caf\u00E9 \u2615");
  EXPECT_EQ(LocaleStrings::Get().Lookup("Broken"), L"x\uFFFDy");
}

}  // namespace
