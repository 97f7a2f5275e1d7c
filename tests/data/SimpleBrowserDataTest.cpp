// The simple-mode browser's data in the built game folder: the formats of its texts take
// exactly the arguments the screen passes, each level button holds its preview with its
// faces cut from a picture of the button's size, and the texts fit their labels.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "GameFolder.h"
#include "RectInside.h"
#include "engine/base/FormatText.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/EffectHost.h"
#include "game/app/LocaleStrings.h"
#include "game/app/StageList.h"
#include "game/app/Tileset.h"
#include "game/app/TilesetList.h"
#include "game/screens/BaseDialogWidget.h"
#include "game/screens/RadioButton.h"
#include "game/screens/SimpleWidget.h"
#include "game/screens/UIDescription.h"

namespace {

using Lumo::FormatArgKind;
using Lumo::Testing::GameFolder;

const ::testing::Environment* const kGameFolder =
    ::testing::AddGlobalTestEnvironment(new Lumo::Testing::GameFolderEnvironment);

// A screen of the window's size, listening to every kind of control, that owns what the browser's UI file makes.
class BrowserUi {
 public:
  BrowserUi() : owner_(444, false), ui_("UI/SimpleUI.txt", &owner_, GameFolder::Get().Services()) {
    owner_.SetBounds(0, 0, 1024, 768);
  }
  const Lumo::UIDescription_t& Description() const { return ui_; }

 private:
  Lumo::BaseDialogWidget owner_;
  Lumo::UIDescription_t ui_;
};

TEST(SimpleBrowserDataTest, TheBrowsersFormatsTakeExactlyTheArgumentsItPasses) {
  ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
  struct Case {
    const char* key;
    std::vector<FormatArgKind> passed;
  };
  std::vector<Case> cases = {
      {"BestScore", {FormatArgKind::WideText}},
      {"LevelIndex", {FormatArgKind::Int, FormatArgKind::Int}},
      {"BestTime", {FormatArgKind::Int, FormatArgKind::Int}},
      {"NotPlayed", {}},
  };
  for (const Case& c : cases) {
    const std::wstring text = GameFolder::Get().Strings().Lookup(c.key);
    EXPECT_FALSE(text.empty()) << c.key << " is in the string table";
    EXPECT_TRUE(Lumo::FormatAcceptsArguments(text, std::span(c.passed))) << c.key;
    if (!c.passed.empty()) {
      // Every argument is used: one fewer leaves a conversion without its argument.
      EXPECT_FALSE(Lumo::FormatAcceptsArguments(text, std::span(c.passed).first(c.passed.size() - 1))) << c.key;
    } else {
      EXPECT_EQ(text.find(L'%'), std::wstring::npos) << c.key << " is shown as it stands";
    }
  }
}

TEST(SimpleBrowserDataTest, EachLevelButtonHoldsItsPreviewAndWearsFacesOfItsOwnSize) {
  BrowserUi ui;
  for (int slot = 1; slot <= 6; ++slot) {
    SCOPED_TRACE("CB" + std::to_string(slot));
    const auto* button =
        dynamic_cast<const Lumo::RadioButton*>(ui.Description().FindControl("CB" + std::to_string(slot)));
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->width, 31 + 207) << "the preview lies inside the button";
    EXPECT_GE(button->height, 54 + 125) << "the preview lies inside the button";
    EXPECT_TRUE(DataTesting::LiesInside(Lumo::IntRect(button->x, button->y, button->width, button->height),
                                        DataTesting::kGameWindow));
    ASSERT_NE(button->mainImage, nullptr) << "a face picture";
    for (const Lumo::IntRect* face :
         {&button->uncheckedRect, &button->checkedRect, &button->overRect, &button->downRect, &button->disabledRect}) {
      EXPECT_EQ(face->width, button->width);
      EXPECT_EQ(face->height, button->height);
    }
  }
}

// The longest texts the labels show: a score of a billion, an hour's time, a level number of
// two-digit stage and level, every tileset's name and every simple level's name.
TEST(SimpleBrowserDataTest, TheChosenLevelsTextsFitTheirLabels) {
  BrowserUi ui;
  const LocaleStrings& strings = GameFolder::Get().Strings();
  struct Case {
    const char* label;
    std::wstring text;
  };
  std::vector<Case> cases = {
      {"ScoreLbl", Lumo::FormatDataTextW(strings.Lookup("BestScore"), std::wstring(L"1,000,000,000"))},
      {"ScoreLbl", strings.Lookup("NotPlayed")},
      {"TimeLbl", Lumo::FormatDataTextW(strings.Lookup("BestTime"), 60, 59)},
      {"LevelLbl", Lumo::FormatDataTextW(strings.Lookup("LevelIndex"), 12, 12)},
  };
  // Only the tilesets' names are read.
  const Lumo::EffectHost noApplication;
  TilesetList tilesets(noApplication);
  tilesets.Load("tilesets/tilesets.set");
  ASSERT_GE(tilesets.Count(), 2);
  for (int t = 0; t < tilesets.Count(); ++t) {
    cases.push_back({"TilesetLbl", strings.Lookup(tilesets.TilesetAt(t)->NameKey())});
  }
  const StageList stages("stages/stagessimple.txt");
  ASSERT_GT(stages.TotalLevels(), 0);
  for (int level = 0; level < stages.TotalLevels(); ++level) {
    cases.push_back({"LevelNameLbl", strings.Lookup(stages.LevelAtGlobalIndex(level)->name)});
  }
  for (const Case& c : cases) {
    const auto* label = dynamic_cast<const Lumo::HyperlinkWidget*>(ui.Description().FindControl(c.label));
    ASSERT_NE(label, nullptr) << c.label;
    ASSERT_NE(label->font, nullptr) << c.label;
    EXPECT_FALSE(c.text.empty()) << c.label;
    EXPECT_LE(label->font->MeasureText(c.text), label->width) << c.label << ": " << Lumo::NarrowString(c.text);
  }
}

// The chosen tileset's sample and name stand side by side in the slot between the tileset
// buttons, where nothing else lies.
TEST(SimpleBrowserDataTest, TheTilesetsSampleAndNameStandBetweenTheTilesetButtons) {
  BrowserUi ui;
  const Lumo::UIDescription_t& description = ui.Description();
  const Lumo::Widget* previous = description.FindControl("TilesetPrev");
  const Lumo::Widget* next = description.FindControl("TilesetNext");
  const Lumo::Widget* name = description.FindControl("TilesetLbl");
  const Lumo::IntPoint* sample = description.FindPoint("TilesetSample");
  ASSERT_TRUE(previous && next && name && sample);
  using Browser = Lumo::SimpleWidget_t;
  const int sampleRight = sample->x + static_cast<int>(std::size(Browser::kSampleEntries) - 1) * Browser::kSampleStep +
                          Browser::kSampleWidth;
  EXPECT_GE(sample->x, previous->x + previous->width);
  EXPECT_LE(sampleRight, name->x);
  EXPECT_LE(name->x + name->width, next->x);
  for (const Lumo::Widget* button : {previous, next}) {
    EXPECT_GE(sample->y, button->y - 4);
    EXPECT_LE(sample->y + Browser::kSampleHeight, button->y + button->height + 4);
    EXPECT_GE(name->y, button->y);
    EXPECT_LE(name->y + name->height, button->y + button->height);
  }
}

}  // namespace
