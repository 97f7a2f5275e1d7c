// The shipped UI files and the style table read by the game's own readers in the built game
// folder: no problem in any of them, the controls, ids and points the screens act on, styles
// that fit their controls and their pictures, and captions the string table has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "GameFolder.h"
#include "RectInside.h"
#include "engine/base/FormatText.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ImageLib.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/LocaleStrings.h"
#include "game/app/ResourceSlots.h"
#include "game/screens/ControlStyleTable.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/HelpPages.h"
#include "game/screens/KTRButtonWidget.h"
#include "game/screens/KTRCheckbox.h"
#include "game/screens/KTRDialogButton.h"
#include "game/screens/KTRSlider.h"
#include "game/screens/NumberLabelWidget.h"
#include "game/screens/RadioButton.h"
#include "lib/IniFile.h"

namespace {

namespace fs = std::filesystem;

using Lumo::Testing::GameFolder;

const ::testing::Environment* const kGameFolder =
    ::testing::AddGlobalTestEnvironment(new Lumo::Testing::GameFolderEnvironment);

// A UI file's sections in the game folder, by their names.
std::vector<std::string> UIFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator("ui")) {
    const std::string name = entry.path().filename().string();
    if (name != "interf.txt") files.push_back("ui/" + name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool HasMain(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    if (Lumo::LowerCaseCopy(section->first) == "main") return true;
  }
  return false;
}

// A UI file built on the owner it has in the game: a fly-in dialog when it has "Main", the
// tip window's plain dialog for "ui/tip.txt", a screen otherwise.
class BuiltFile {
 public:
  explicit BuiltFile(const std::string& path) {
    if (HasMain(path)) {
      dialog_ = std::make_unique<Lumo::FlyWidget_t>(path, 0, true, GameFolder::Get().Services());
      description_ = dialog_->GetUIDescription();
      return;
    }
    if (path == "ui/tip.txt") {
      owner_ = std::make_unique<Lumo::Dialog>(nullptr, nullptr, 1024, false, L"", L"", L"", Lumo::Dialog::kNoButtons);
    } else {
      owner_ = std::make_unique<Lumo::BaseDialogWidget>(1, false);
    }
    ownDescription_ = std::make_unique<Lumo::UIDescription_t>(path, owner_.get(), GameFolder::Get().Services());
    description_ = ownDescription_.get();
  }

  const Lumo::UIDescription_t& Description() const { return *description_; }
  const Lumo::FlyWidget_t* Dialog() const { return dialog_.get(); }

 private:
  std::unique_ptr<Lumo::FlyWidget_t> dialog_;
  std::unique_ptr<Lumo::Dialog> owner_;
  std::unique_ptr<Lumo::UIDescription_t> ownDescription_;
  const Lumo::UIDescription_t* description_ = nullptr;
};

TEST(UIDataTest, TheStyleTableAndEveryUIFileLoadWithoutAProblem) {
  ASSERT_TRUE(GameFolder::Get().Problems().empty()) << GameFolder::Get().Problems().front();
  EXPECT_TRUE(GameFolder::Get().Styles().Problems().empty()) << GameFolder::Get().Styles().Problems().front();
  const std::vector<std::string> files = UIFiles();
  EXPECT_GE(files.size(), 21u);
  for (const std::string& file : files) {
    const BuiltFile built(file);
    for (const std::string& problem : built.Description().Problems()) ADD_FAILURE() << problem;
  }
}

// What the screens look up in their files: the kind and id of each control, the points,
// and a fly-in dialog's "ID".
enum class Kind { kButton, kDialogButton, kLink, kNumberLabel, kCheckBox, kRadioButton, kSlider, kEdit, kPoint };

struct Expected {
  const char* name;
  Kind kind;
  int id;               // of a control; -1 for a label; unused for a point
  bool hidden = false;  // a control the file starts hidden, for its screen to show when it serves
};

struct FileCase {
  const char* path;
  int mainId;  // -1: a screen's file without "Main"
  std::vector<Expected> entries;
};

const std::vector<FileCase>& FileCases() {
  static const std::vector<FileCase> cases = {
      {"UI/logos.txt", -1, {}},
      {"ui/title.txt", -1, {{"Continue", Kind::kButton, 0, true}, {"Slider", Kind::kPoint, 0}}},
      {"ui/main.txt",
       -1,
       {{"ButtonsXY", Kind::kPoint, 0},
        {"ButtonsWH", Kind::kPoint, 0},
        {"NameLbl", Kind::kLink, -1},
        {"Game_Adventure", Kind::kButton, 11},
        {"Game_Simple", Kind::kButton, 1},
        {"Scores", Kind::kButton, 4},
        {"Help", Kind::kButton, 3},
        {"Options", Kind::kButton, 2},
        {"Exit", Kind::kButton, 5},
        {"ChangeUser", Kind::kButton, 33}}},
      {"ui/newuser.txt", 101, {{"Edit", Kind::kEdit, -1}, {"Ok", Kind::kDialogButton, 1}}},
      {"UI/SelectGame.txt",
       303,
       {{"ScoreLbl", Kind::kLink, -1},
        {"ScoreCaption", Kind::kLink, -1},
        {"LevelNameLbl", Kind::kLink, -1},
        {"StageLbl", Kind::kLink, -1},
        {"StageCaption", Kind::kLink, -1},
        {"Continue", Kind::kDialogButton, 1},
        {"NewGame", Kind::kDialogButton, 2}}},
      {"UI/messagebox.txt",
       13,
       {{"Caption", Kind::kLink, -1}, {"Message", Kind::kLink, -1}, {"Ok", Kind::kDialogButton, 1}}},
      {"UI/messageboxOKC.txt",
       13,
       {{"Caption", Kind::kLink, -1},
        {"Message", Kind::kLink, -1},
        {"Ok", Kind::kDialogButton, 1},
        {"Cancel", Kind::kDialogButton, 2}}},
      {"UI/SimpleUI.txt",
       -1,
       {{"Back", Kind::kButton, 1},
        {"Play", Kind::kButton, 2},
        {"TilesetPrev", Kind::kButton, 3},
        {"TilesetNext", Kind::kButton, 4},
        {"TilesetLbl", Kind::kLink, -1},
        {"TilesetSample", Kind::kPoint, 0},
        {"PrevPage", Kind::kButton, 5},
        {"NextPage", Kind::kButton, 6},
        {"CB1", Kind::kRadioButton, 1},
        {"CB2", Kind::kRadioButton, 2},
        {"CB3", Kind::kRadioButton, 3},
        {"CB4", Kind::kRadioButton, 4},
        {"CB5", Kind::kRadioButton, 5},
        {"CB6", Kind::kRadioButton, 6},
        {"LevelLbl", Kind::kLink, -1},
        {"LevelNameLbl", Kind::kLink, -1},
        {"ScoreLbl", Kind::kLink, -1},
        {"TimeLbl", Kind::kLink, -1}}},
      {"UI/comix.txt",
       -1,
       {{"Comix1", Kind::kPoint, 0},
        {"Comix2", Kind::kPoint, 0},
        {"Comix3", Kind::kPoint, 0},
        {"Comix4", Kind::kPoint, 0},
        {"Comix5", Kind::kPoint, 0},
        {"Screen", Kind::kPoint, 0},
        {"Skip", Kind::kButton, 1}}},
      {"ui/map.txt", -1, {{"Paper", Kind::kPoint, 0}, {"Back", Kind::kButton, 1}, {"Play", Kind::kButton, 2}}},
      {"ui/board.txt",
       -1,
       {{"LevelNameLbl", Kind::kLink, -1},
        {"GameTypeLbl", Kind::kLink, -1},
        {"TimeLbl", Kind::kLink, -1},
        {"TimeLblCap", Kind::kLink, -1},
        {"MatchesLbl", Kind::kLink, -1},
        {"TilesRemainingLbl", Kind::kLink, -1},
        {"ShowFree1Lbl", Kind::kLink, -1},
        {"FreeTiles", Kind::kCheckBox, 1},
        {"Shuffle", Kind::kButton, 1},
        {"Hint", Kind::kButton, 2},
        {"Undo", Kind::kButton, 3},
        {"SkipGame", Kind::kButton, 4, true},
        {"SkipDialog", Kind::kButton, 5, true},
        {"Menu", Kind::kButton, 777}}},
      {"UI/LevelName.txt",
       444,
       {{"GameTypeLbl", Kind::kLink, -1}, {"LevelName", Kind::kLink, -1}, {"Stage", Kind::kLink, -1}}},
      {"ui/tip.txt", -1, {{"TextColor", Kind::kPoint, 0}}},
      {"ui/LevelComplete.txt",
       15,
       {{"ButtonsXY", Kind::kPoint, 0},
        {"ButtonsWH", Kind::kPoint, 0},
        {"Buttons2XY", Kind::kPoint, 0},
        {"Buttons2WH", Kind::kPoint, 0},
        {"LevelLbl", Kind::kLink, -1},
        {"ScoreLbl", Kind::kLink, -1},
        {"TimeLbl", Kind::kLink, -1},
        {"TotalScoreLbl", Kind::kLink, -1},
        {"GameScoreLbl", Kind::kLink, -1},
        {"ScoreLblValue", Kind::kNumberLabel, -1},
        {"TimeLblValue", Kind::kNumberLabel, -1},
        {"TotalScoreLblValue", Kind::kNumberLabel, -1},
        {"GameScoreLblValue", Kind::kNumberLabel, -1},
        {"Ok", Kind::kDialogButton, 0}}},
      {"UI/GameMenuUI.txt",
       55,
       {{"ButtonsXY", Kind::kPoint, 0},
        {"ButtonsWH", Kind::kPoint, 0},
        {"Help", Kind::kDialogButton, 2},
        {"Options", Kind::kDialogButton, 1},
        {"Quit", Kind::kDialogButton, 3},
        {"Continue", Kind::kDialogButton, 4},
        {"Replay", Kind::kDialogButton, 5}}},
      {"UI/pauseDialog.txt", 103, {{"Resume", Kind::kDialogButton, 1}}},
      {"UI/QuitGame.txt",
       301,
       {{"Quit", Kind::kDialogButton, 1}, {"Menu", Kind::kDialogButton, 2}, {"Cancel", Kind::kDialogButton, 3}}},
      {"UI/QuitGameSimple.txt",
       301,
       {{"Quit", Kind::kDialogButton, 1}, {"Levels", Kind::kDialogButton, 4}, {"Cancel", Kind::kDialogButton, 3}}},
      {"UI/OneParaLeft.txt",
       102,
       {{"Message1", Kind::kLink, -1}, {"DontShow", Kind::kCheckBox, -1}, {"Ok", Kind::kDialogButton, 1}}},
      {"UI/LoseGameUI.txt",
       305,
       {{"Replay", Kind::kDialogButton, 1},
        {"ReplayNewBoard", Kind::kDialogButton, 2},
        {"Menu", Kind::kDialogButton, 3}}},
      {"UI/flywindowUI.txt", 555, {{"Label", Kind::kLink, -1}}},
      {"UI/Help.txt",
       -1,
       {{"Next", Kind::kDialogButton, 1},
        {"Close", Kind::kDialogButton, 2},
        {"Prev", Kind::kDialogButton, 3},
        {"DontShow", Kind::kCheckBox, 1, true},
        {"DontShowLbl", Kind::kLink, -1, true}}},
      {"ui/highscores.txt",
       -1,
       {{"Back", Kind::kDialogButton, 1},
        {"Reset", Kind::kDialogButton, 2},
        {"TableRowStart", Kind::kPoint, 0},
        {"ListColor", Kind::kPoint, 0},
        {"CaptionPos", Kind::kPoint, 0}}},
      {"ui/options.txt",
       20,
       {{"MusicVolume", Kind::kSlider, 1},
        {"EffectVolume", Kind::kSlider, 2},
        {"3DMode", Kind::kCheckBox, 1},
        {"FullScreen", Kind::kCheckBox, 2},
        {"CustomCursor", Kind::kCheckBox, 3},
        {"Ok", Kind::kDialogButton, 1}}},
      {"UI/ChangeUser.txt",
       12,
       {{"Delete", Kind::kDialogButton, 1},
        {"Select", Kind::kDialogButton, 2},
        {"Cancel", Kind::kDialogButton, 3},
        {"LBPos", Kind::kPoint, 0},
        {"LBSize", Kind::kPoint, 0}}},
  };
  return cases;
}

// The control's id when it is of the kind, else a text saying what it is.
std::string Check(const Lumo::Widget* control, Kind kind, int id) {
  if (!control) return "missing";
  int actual = 0;
  switch (kind) {
    case Kind::kButton:
      if (!dynamic_cast<const Lumo::KTRButtonWidget*>(control)) return "no button";
      actual = static_cast<const Lumo::ButtonWidget*>(control)->id;
      break;
    case Kind::kDialogButton:
      if (!dynamic_cast<const Lumo::KTRDialogButton*>(control)) return "no dialog button";
      actual = static_cast<const Lumo::ButtonWidget*>(control)->id;
      break;
    case Kind::kLink:
    case Kind::kNumberLabel: {
      const auto* link = dynamic_cast<const Lumo::HyperlinkWidget*>(control);
      const bool number = dynamic_cast<const Lumo::NumberLabelWidget*>(control) != nullptr;
      if (!link || number != (kind == Kind::kNumberLabel)) return kind == Kind::kLink ? "no link" : "no number label";
      actual = link->id;
      break;
    }
    case Kind::kCheckBox:
      if (!dynamic_cast<const Lumo::KTRCheckbox*>(control)) return "no checkbox";
      actual = static_cast<const Lumo::Checkbox*>(control)->id;
      break;
    case Kind::kRadioButton:
      if (!dynamic_cast<const Lumo::RadioButton*>(control)) return "no radio button";
      actual = static_cast<const Lumo::RadioButton*>(control)->id;
      break;
    case Kind::kSlider:
      if (!dynamic_cast<const Lumo::KTRSlider*>(control)) return "no slider";
      actual = static_cast<const Lumo::Slider*>(control)->id;
      break;
    case Kind::kEdit:
      if (!dynamic_cast<const Lumo::EditWidget*>(control)) return "no edit field";
      return "";
    case Kind::kPoint:
      break;
  }
  return actual == id ? "" : "id " + std::to_string(actual) + " instead of " + std::to_string(id);
}

TEST(UIDataTest, EveryMainRoadFileHoldsWhatItsScreenLooksUp) {
  for (const FileCase& file : FileCases()) {
    SCOPED_TRACE(file.path);
    ASSERT_TRUE(GameFolder::Get().App().Hosts().CheckFileExists(file.path))
        << "found as spelled, or without regard to case";
    const BuiltFile built(file.path);
    if (file.mainId >= 0) {
      ASSERT_NE(built.Dialog(), nullptr) << "a fly-in dialog's file has \"Main\"";
      EXPECT_EQ(built.Dialog()->id, file.mainId);
      EXPECT_TRUE(built.Dialog()->modal);
    } else {
      EXPECT_EQ(built.Dialog(), nullptr) << "a screen's file has no \"Main\"";
    }
    for (const Expected& entry : file.entries) {
      if (entry.kind == Kind::kPoint) {
        EXPECT_NE(built.Description().FindPoint(entry.name), nullptr) << entry.name;
      } else {
        const Lumo::Widget* control = built.Description().FindControl(entry.name);
        EXPECT_EQ(Check(control, entry.kind, entry.id), "") << entry.name;
        if (control) {
          EXPECT_EQ(control->visible, !entry.hidden) << entry.name << " shown at the start";
        }
      }
    }
  }
}

// The level-complete dialog paints its nine labels itself, with its fade, so the file keeps
// them out of the dialog's children; its "Ok" is a child that takes clicks.
TEST(UIDataTest, TheLevelCompleteDialogPaintsItsNineLabelsItself) {
  const BuiltFile built("ui/LevelComplete.txt");
  ASSERT_NE(built.Dialog(), nullptr);
  for (const char* name : {"ScoreLblValue", "TimeLblValue", "TotalScoreLblValue", "GameScoreLblValue", "ScoreLbl",
                           "TimeLbl", "TotalScoreLbl", "GameScoreLbl", "LevelLbl"}) {
    const Lumo::Widget* label = built.Description().FindControl(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->Parent(), nullptr) << name << " is a child of the dialog";
  }
  const Lumo::Widget* ok = built.Description().FindControl("Ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Parent(), static_cast<const Lumo::WidgetContainer*>(built.Dialog()));
}

// A dialog's id tells its listener which dialog answers and lets the application find and
// close it: no two dialogs that can be open at once share one. The play screen's dialogs,
// with the help page (333), the ids it gives its fly messages (10 for "NoMoreMoves", 16 for
// "TryMore") and the other ids its answer table acts on (11, 14, 111, 999), which a dialog
// of its own must not carry; and over the in-game menu, its options, help and quit dialogs.
TEST(UIDataTest, DialogsOpenTogetherHaveDifferentIds) {
  constexpr int kHelpPage = 333;
  const auto fileId = [](const char* path) {
    const BuiltFile built(path);
    return built.Dialog() ? built.Dialog()->id : -1;
  };
  const std::vector<std::vector<std::pair<std::string, int>>> groups = {
      {{"UI/LevelName.txt", fileId("UI/LevelName.txt")},
       {"ui/LevelComplete.txt", fileId("ui/LevelComplete.txt")},
       {"UI/LoseGameUI.txt", fileId("UI/LoseGameUI.txt")},
       {"UI/OneParaLeft.txt", fileId("UI/OneParaLeft.txt")},
       {"UI/pauseDialog.txt", fileId("UI/pauseDialog.txt")},
       {"UI/GameMenuUI.txt", fileId("UI/GameMenuUI.txt")},
       {"the help page", kHelpPage},
       {"the fly message \"NoMoreMoves\"", 10},
       {"the fly message \"TryMore\"", 16},
       {"the answer 11", 11},
       {"the answer 14", 14},
       {"the answer 111", 111},
       {"the answer 999", 999}},
      {{"UI/GameMenuUI.txt", fileId("UI/GameMenuUI.txt")},
       {"ui/options.txt", fileId("ui/options.txt")},
       {"the help page", kHelpPage},
       {"UI/QuitGame.txt", fileId("UI/QuitGame.txt")},
       {"UI/QuitGameSimple.txt", fileId("UI/QuitGameSimple.txt")}},
  };
  for (const auto& group : groups) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      EXPECT_GE(group[i].second, 0) << group[i].first;
      for (std::size_t j = i + 1; j < group.size(); ++j) {
        // The two quit files serve the two modes: never open together.
        if (group[i].first.starts_with("UI/QuitGame") && group[j].first.starts_with("UI/QuitGame")) continue;
        EXPECT_NE(group[i].second, group[j].second) << group[i].first << " and " << group[j].first;
      }
    }
  }
}

// The named rectangles of a style all lie inside the picture they cut.
TEST(UIDataTest, EveryStyleRectangleLiesInsideItsPicture) {
  IniFile_t file;
  file.Load("ui/interf.txt", true);
  int checked = 0;
  for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
    const Lumo::ControlStyle_t* style = GameFolder::Get().Styles().Find(section->first);
    ASSERT_NE(style, nullptr) << section->first;
    const auto* pair = dynamic_cast<const Lumo::ImagePairStyle_t*>(style);
    const std::string name = pair ? pair->firstImage : style->image;
    if (name.empty()) continue;
    Lumo::ControlImage picture;
    Lumo::LoadControlImage(picture, name, "", GameFolder::Get().Services());
    ASSERT_NE(picture.Get(), nullptr) << section->first << ": " << name;
    const Lumo::IntRect whole(0, 0, picture.Get()->PixelWidth(), picture.Get()->PixelHeight());
    for (const Lumo::IntRect* rect : {&style->normalRect, &style->overRect, &style->downRect, &style->disabledRect,
                                      &style->checkedRect, &style->uncheckedRect}) {
      if (rect->width == 0) continue;
      EXPECT_TRUE(DataTesting::LiesInside(*rect, whole))
          << section->first << ": " << rect->x << "," << rect->y << "," << rect->width << "," << rect->height
          << " outside " << name << " of " << whole.width << " x " << whole.height;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// A control's caption is a key of the string table; a fly-in dialog's own "Caption" in
// "Main" is shown as written and is no key.
TEST(UIDataTest, EveryControlCaptionIsAKeyOfTheStringTable) {
  IniFile_t strings;
  strings.Load("termins.txt", true);
  std::set<std::string> keys;
  for (auto section = strings.SectionsBegin(); section != strings.SectionsEnd(); ++section) {
    for (const auto& [key, entry] : section->second) keys.insert(key);
  }
  for (const std::string& path : UIFiles()) {
    IniFile_t file;
    file.Load(path, true);
    for (auto section = file.SectionsBegin(); section != file.SectionsEnd(); ++section) {
      if (Lumo::LowerCaseCopy(section->first) == "main") {
        EXPECT_FALSE(section->second.HasKey("Caption") || section->second.HasKey("Text") ||
                     section->second.HasKey("Type"))
            << path << ": \"Main\" carries no texts and no type";
        continue;
      }
      std::string key;
      section->second.GetString("Caption", "", key);
      if (key.empty()) continue;
      EXPECT_TRUE(keys.contains(key)) << path << " [" << section->first << "]: " << key;
    }
  }
}

// The texts the play screen looks up itself at a level's end: the one-pair-left notice, the
// two fly messages and the counters' captions after a cleared board.
TEST(UIDataTest, ThePlayScreensLevelEndTextsAreInTheStringTable) {
  for (const char* key : {"OneParaLeftShuffle", "NoMoreMoves", "TryMore", "Matches", "TilesRemaining"}) {
    const std::wstring text = GameFolder::Get().Strings().Lookup(key);
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_NE(Lumo::NarrowString(text), key) << key;
  }
}

// Whether two pixels 0xAARRGGBB differ by no more than a rounding step in any channel.
bool SameColour(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) return false;
  }
  return true;
}

// The main menu's captions are centred on the whole button, as the button draws them, so
// the face must leave that middle plain: every column a caption covers, with a few pixels to
// spare, shows only the button's ground, one colour along each row (the ground's gradient
// runs from top to bottom). Tried with the string table's captions and with longer ones a
// translation brings, Russian here, typed in by hand.
TEST(UIDataTest, MainMenuCaptionsFallOnPlainGroundClearOfTheEmblem) {
  constexpr int kSpare = 6;
  const std::vector<std::wstring> translated = {L"Приключение", L"Одиночные уровни", L"Таблица рекордов",
                                                L"Справка",     L"Настройки",        L"Выход"};
  const BuiltFile built("ui/main.txt");
  for (const char* name : {"Game_Adventure", "Game_Simple", "Scores", "Help", "Options", "Exit"}) {
    SCOPED_TRACE(name);
    const auto* button = dynamic_cast<const Lumo::ButtonWidget*>(built.Description().FindControl(name));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->font, nullptr);
    ASSERT_NE(button->normalImage, nullptr);
    const Lumo::IntRect& face = button->normalRect;
    ASSERT_EQ(face.width, button->width) << "the face is the button's size";
    ASSERT_EQ(face.height, button->height) << "the face is the button's size";
    const auto picture = Lumo::ImageLib::ReadPngFile(button->normalImage->Path());
    ASSERT_NE(picture, nullptr) << button->normalImage->Path();
    const Lumo::Font& font = *button->font;
    const int baseline = (button->height - font.Ascent() / 6 + font.Ascent() - 1) / 2;
    const int top = std::max(0, baseline - font.Ascent());
    const int bottom = std::min(button->height, baseline + font.Descent());
    std::vector<std::wstring> captions = translated;
    captions.push_back(button->label);
    for (const std::wstring& caption : captions) {
      const int width = font.MeasureText(caption);
      const int left = (button->width - width) / 2 - kSpare;
      const int right = left + width + 2 * kSpare;
      ASSERT_GE(left, 0) << Lumo::EncodeUtf8(caption) << " is wider than the button";
      for (int y = top; y < bottom; ++y) {
        const std::uint32_t ground = picture->At(face.x + button->width / 2, face.y + y);
        for (int x = left; x < right; ++x) {
          if (SameColour(picture->At(face.x + x, face.y + y), ground)) continue;
          ADD_FAILURE() << Lumo::EncodeUtf8(caption) << " (" << width << " px) covers the face's art at (" << x << ", "
                        << y << ")";
          x = right;
          y = bottom;
        }
      }
    }
  }
}

// The main menu shows the game's name: the title picture stands whole on the screen, over
// the animations, above the button column and clear of the player's name and the change
// button; the picture itself leaves its outer columns empty, so no letter is cut.
TEST(UIDataTest, MainMenuShowsTheWholeTitle) {
  const BuiltFile built("ui/main.txt");
  const Lumo::UIImageEntry_t* title = nullptr;
  for (const Lumo::UIImageEntry_t& entry : built.Description().Images()) {
    if (Lumo::LowerCaseCopy(entry.picture.Get()->Path()).ends_with("images/main/title.png")) title = &entry;
  }
  ASSERT_NE(title, nullptr) << "no image of images/main/title.png in ui/main.txt";
  const Lumo::Image& picture = *title->picture.Get();
  const Lumo::IntRect place(title->x, title->y, picture.PixelWidth(), picture.PixelHeight());
  EXPECT_EQ(title->level, 1) << "painted over the clouds";
  EXPECT_TRUE(DataTesting::LiesInside(place, DataTesting::kGameWindow));
  const Lumo::IntPoint* column = built.Description().FindPoint("ButtonsXY");
  ASSERT_NE(column, nullptr);
  EXPECT_LE(place.y + place.height, column->y) << "above the buttons";
  for (const char* name : {"NameLbl", "ChangeUser"}) {
    const Lumo::Widget* control = built.Description().FindControl(name);
    ASSERT_NE(control, nullptr) << name;
    const bool apart = control->x + control->width <= place.x || place.x + place.width <= control->x ||
                       control->y + control->height <= place.y || place.y + place.height <= control->y;
    EXPECT_TRUE(apart) << "the title covers " << name;
  }

  const auto pixels = Lumo::ImageLib::ReadPngFile("images/main/title.png");
  ASSERT_NE(pixels, nullptr);
  for (const int x : {0, 1, pixels->width - 2, pixels->width - 1}) {
    for (int y = 0; y < pixels->height; ++y) {
      if ((pixels->At(x, y) >> 24) == 0) continue;
      ADD_FAILURE() << "the title is cut at column " << x << ", row " << y;
      break;
    }
  }
}

}  // namespace

// The help: a page for each of the seven game types and one for the tool tiles, each with a
// title in a font of its own and paragraphs of the string table that fit their rectangles
// inside the backdrop, and pictures that load; the lower half of every page is used too, above
// the buttons.
TEST(UIDataTest, TheHelpTeachesEveryGameTypeAndTheToolTilesOnPagesThatFit) {
  constexpr int kGameTypes = 7;
  // The text area runs from y 70 down to the buttons of "UI/Help.txt" at y 528; a page's
  // texts and pictures reach below 420, three quarters of the way down.
  constexpr int kButtonsTop = 528;
  constexpr int kLowerHalf = 420;
  Lumo::HelpPages_t pages(GameFolder::Get().Services());
  pages.Load("data/help.txt");
  ASSERT_EQ(pages.PageCount(), kGameTypes + 1);
  const LocaleStrings& strings = GameFolder::Get().Strings();
  Lumo::Graphics measuring(nullptr);
  const Lumo::IntRect backdrop(0, 0, 800, 600);  // the dialog is the backdrop's size
  for (int index = 0; index < pages.PageCount(); ++index) {
    SCOPED_TRACE("page " + std::to_string(index));
    const Lumo::HelpPages_t::Page& page = *pages.PageAt(index);
    ASSERT_GE(page.texts.size(), 3u) << "a title and paragraphs";
    EXPECT_NE(page.texts.front().font, nullptr) << "the title's own font";
    // How far down the page's texts and pictures reach.
    int lowest = 0;
    for (const Lumo::HelpPages_t::TextItem& item : page.texts) {
      const std::wstring text = strings.Lookup(item.key);
      EXPECT_NE(Lumo::NarrowString(text), item.key) << "a key of the string table";
      EXPECT_TRUE(item.rect.x >= backdrop.x && item.rect.y >= backdrop.y &&
                  item.rect.x + item.rect.width <= backdrop.x + backdrop.width &&
                  item.rect.y + item.rect.height <= backdrop.y + backdrop.height)
          << item.key;
      measuring.UseFont(item.font ? item.font : ResourceFontFromId(ResourceId::FONT_DEFAULT));
      ASSERT_NE(measuring.FontInUse(), nullptr);
      // The player's name may take up to ten letters in place of "%s".
      const std::wstring shown = Lumo::FormatDataTextW(text, std::wstring(L"WWWWWWWWWW"));
      const int height = measuring.MeasureWrappedTextHeight(item.rect.width, shown, -1, nullptr);
      EXPECT_LE(height, item.rect.height) << item.key;
      lowest = std::max(lowest, item.rect.y + height);
    }
    EXPECT_GE(page.pictures.size(), 2u);
    for (const auto& picture : page.pictures) {
      ASSERT_NE(picture->Image(), nullptr);
      const int bottom = static_cast<int>(picture->y) + picture->Image()->PixelHeight();
      EXPECT_LE(bottom, kButtonsTop) << "a picture reaches the buttons";
      lowest = std::max(lowest, bottom);
    }
    EXPECT_GE(lowest, kLowerHalf) << "the page leaves its lower half empty";
  }
}

// The help's example rows show tiles as the board does. The board draws a row from right to
// left and each tile's glow or shade straight after the tile, so a neighbour and its overlays
// reach only a tile's thickness; a tile's face is covered only by its own overlays, drawn at
// its place, and by the tiles of a layer above (which stand higher), drawn after the layer
// below. A later picture anywhere else on a tile's face hides part of that tile.
TEST(UIDataTest, HelpPicturesLeaveEveryTileFaceWhole) {
  // Where a tile picture's face plate lies (the tiles' table in assets/README.md).
  const Lumo::IntRect facePlate(10, 0, 48, 62);
  Lumo::HelpPages_t pages(GameFolder::Get().Services());
  pages.Load("data/help.txt");
  ASSERT_GT(pages.PageCount(), 0);
  for (int index = 0; index < pages.PageCount(); ++index) {
    SCOPED_TRACE("page " + std::to_string(index));
    const auto& pictures = pages.PageAt(index)->pictures;
    for (std::size_t tile = 0; tile < pictures.size(); ++tile) {
      const Lumo::ImageObject& below = *pictures[tile];
      if (!below.Name().starts_with("images/tiles/")) continue;
      const Lumo::IntRect face(static_cast<int>(below.x) + facePlate.x, static_cast<int>(below.y) + facePlate.y,
                               facePlate.width, facePlate.height);
      for (std::size_t later = tile + 1; later < pictures.size(); ++later) {
        const Lumo::ImageObject& over = *pictures[later];
        ASSERT_NE(over.Image(), nullptr) << over.Name();
        const bool ownOverlay = over.x == below.x && over.y == below.y;
        const bool layerAbove = over.y < below.y;
        if (ownOverlay || layerAbove) continue;
        const bool part = over.sourceRect.width > 0;
        const Lumo::IntRect covers(static_cast<int>(over.x), static_cast<int>(over.y),
                                   part ? over.sourceRect.width : over.Image()->PixelWidth(),
                                   part ? over.sourceRect.height : over.Image()->PixelHeight());
        EXPECT_FALSE(covers.Intersects(face))
            << over.Name() << " at (" << over.x << ", " << over.y << ") is drawn over the face of " << below.Name()
            << " at (" << below.x << ", " << below.y << ")";
      }
    }
  }
}
