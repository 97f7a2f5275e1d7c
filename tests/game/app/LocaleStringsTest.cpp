/*
 * Checks how a text is found by its key: first in the loaded table, then among the engine's own
 * strings, and at last the key itself. The tests write small tables into the temporary game
 * folder, load them and look keys up.
 */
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
  // Differs from GameName only in case, so finding it shows that the table did not match it
  // loosely.
  app_->SetStringProperty("gamename", L"engine spelling");
  LocaleStrings& strings = *strings_;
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

// "b" comes first in the file but last by name, so its Title wins over the one from "A".
TEST_F(LocaleStringsTest, TheLastSectionInNameOrderWinsAndAnEmptyKeyNameIsAKey) {
  WriteText("termins.txt",
            "[b]\n"
            "Title=from b\n"
            "[A]\n"
            "Title=from A\n"
            "=the empty key\n");
  strings_->Load("termins.txt");
  EXPECT_EQ(strings_->Lookup("Title"), L"from b");
  EXPECT_EQ(strings_->Lookup(""), L"the empty key");
}

// A missing file counts as one without sections, and Load() still succeeds.
TEST_F(LocaleStringsTest, AFileWithoutSectionsMakesTheEngineReadItsDefaultTable) {
  WriteText("default.xml", "<Properties>\n<String id=\"Hello\">from default.xml</String>\n</Properties>\n");
  EXPECT_TRUE(strings_->Load("no-such-termins.txt"));
  EXPECT_EQ(strings_->Lookup("Hello"), L"from default.xml");
}

TEST_F(LocaleStringsTest, ValuesAreDecodedAsUtf8) {
  WriteText("termins.txt", "[Game]\nCaf\xC3\xA9=caf\xC3\xA9 \xE2\x98\x95\nBroken=x\xFFy\n");
  // Before the table is loaded the lookup gives back the key.
  EXPECT_EQ(strings_->Lookup("Broken"), L"Broken");
  strings_->Load("termins.txt");
  EXPECT_EQ(strings_->Lookup("Caf\xC3\xA9"), L"caf\u00E9 \u2615");
  // The byte FF cannot occur in UTF-8, so it alone becomes U+FFFD and its neighbours stay.
  EXPECT_EQ(strings_->Lookup("Broken"), L"x\uFFFDy");
}

}  // namespace
