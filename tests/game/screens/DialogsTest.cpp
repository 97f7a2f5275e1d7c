// The help, high-score, options and player-selection dialogs on small fixtures: paging and
// the help's close answers, the high-score rows, keys and reset, the options' sliders and
// boxes against the application's answers, and the player list's creation, deletion and
// selection with the store behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/audio/MusicInterface.h"
#include "engine/base/TextConversion.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/EditWidget.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/ScrollbarWidget.h"
#include "engine/widgets/Slider.h"
#include "game/app/HighScoreTable.h"
#include "game/app/LocaleStrings.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/HighScoresDialog.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"
#include "platform/KeyCodes.h"

namespace {

using Lumo::HelpPages_t;
using Lumo::HelpWidget_t;

// Stands where a dialog's owner would and keeps each answer as "dialogId buttonId" text, so one
// vector comparison checks both numbers and their order.
class AnswerRecorder : public Lumo::DialogListener {
 public:
  void OnDialogButtonClicked(int dialogId, int buttonId) override {
    answers.push_back(std::to_string(dialogId) + " " + std::to_string(buttonId));
  }
  std::vector<std::string> answers;
};

constexpr const char* kStrings =
    "[Interface]\nCreateNewUser=<New player>\nHelpNext=Onward\n"
    "[HighScores]\nUser0=Mei\nUser1=Hiro\nUser2=Aiko\nUser3=Chen\nUser4=Daiki\nUser5=Suyin\nUser6=Kenji\nUser7=Lan\n"
    "User8=Tomas\nUser9=Yuki\n";

class DialogsTest : public Lumo::Testing::ScreensTest {
 protected:
  // The base set-up runs first because game_ comes from it. The strings are loaded before a test
  // builds its dialog, so labels such as "Onward" are there when the widgets ask for them.
  // Fixtures derived from this one keep the same order.
  void SetUp() override {
    ScreensTest::SetUp();
    WriteText("termins.txt", kStrings);
    game_->strings.Load("termins.txt");
  }
};

// ---------------------------------------------------------------- help

class HelpTest : public DialogsTest {
 protected:
  // Next and DontShow both carry ID 1, one as a button and the other as a checkbox. A test that
  // passes 1 to OnButtonClicked means Next.
  void SetUp() override {
    DialogsTest::SetUp();
    WriteText("UI/Help.txt",
              "[Close]\nType=Button\nID=2\nPosition=400,600,100,30\n"
              "[DontShow]\nType=CheckBox\nID=1\nPosition=100,560,24,24\n"
              "[DontShowLbl]\nType=Link\nPosition=130,560,200,24\n"
              "[Next]\nType=Button\nID=1\nPosition=700,600,100,30\n"
              "[Prev]\nType=Button\nID=3\nPosition=100,600,100,30\n");
  }
  // Gives each page one text of seven pieces, the shortest line that is accepted. With a count of
  // 0 only the [Main] section is written. The file is replaced, so a widget sees the new count
  // only if it is built after this call.
  void WritePages(int count) {
    std::string text = "[Main]\nPagesCount=" + std::to_string(count) + "\n";
    for (int page = 0; page < count; ++page) {
      text += "[Page" + std::to_string(page) + "]\nText0=10,10,200,40,Page,FFFFFFFF,2\n";
    }
    WriteText("data/help.txt", text);
  }
  // Reads the visible flags of both buttons without a null check, so the layout in use must define
  // Prev and Next.
  static std::string Buttons(const HelpWidget_t& help) {
    return std::string(help.PrevButton()->visible ? "prev" : "-") + " " + (help.NextButton()->visible ? "next" : "-");
  }
};

TEST_F(HelpTest, NextAndPrevShowOnlyWhereThereIsAPageToGoTo) {
  WritePages(1);
  {
    // The first argument decides whether the "don't show" box and its label are offered. With
    // false both stay in the layout but are hidden.
    HelpWidget_t help(false, Services());
    EXPECT_EQ(Buttons(help), "- -") << "one page: neither from the start";
    EXPECT_FALSE(help.Description()->FindControl("DontShow")->visible);
    EXPECT_FALSE(help.Description()->FindControl("DontShowLbl")->visible);
  }
  WritePages(3);
  HelpWidget_t help(false, Services());
  EXPECT_EQ(static_cast<Lumo::ButtonWidget*>(help.NextButton())->label, L"Onward") << "the localised \"HelpNext\"";
  // Each step is a button to press and the page and buttons expected after it; button 0 means no
  // press and checks the opening state. The path runs 0, 1, 2, then Next again stays on 2, and two
  // Prev presses lead back over 1 to 0.
  const struct {
    int button;
    int page;
    const char* buttons;
  } steps[] = {{0, 0, "- next"}, {1, 1, "prev next"}, {1, 2, "prev -"},
               {1, 2, "prev -"}, {3, 1, "prev next"}, {3, 0, "- next"}};
  for (const auto& step : steps) {
    if (step.button) help.OnButtonClicked(step.button);
    EXPECT_EQ(help.Pages().CurrentPage(), step.page);
    EXPECT_EQ(Buttons(help), step.buttons) << "on page " << step.page;
  }
  EXPECT_EQ(game_->cues.back(), "MouseDown (base)");
}

TEST_F(HelpTest, CloseAnswers2WithResult1000AndNextWithoutAnyPageAnswers1) {
  WritePages(0);
  // With PagesCount=0 there is nothing to turn to, so Next goes to the listener as an answer,
  // under the widget's dialog id 333.
  HelpWidget_t help(false, Services());
  AnswerRecorder listener;
  help.dialogListener = &listener;
  help.OnButtonClicked(HelpWidget_t::kNextButtonId);
  EXPECT_EQ(listener.answers, std::vector<std::string>{"333 1"});
  help.OnButtonClicked(HelpWidget_t::kCloseButtonId);
  // The answer from Next is still in the vector, so only the last entry belongs to Close.
  EXPECT_EQ(listener.answers.back(), "333 2");
  EXPECT_EQ(help.result, 1000);
}

// A page shown alone is the help of one game type: Escape closes it, as "Close" does, and
// never turns to the next game type's page.
TEST_F(HelpTest, EscapeClosesAPageShownAloneAndAdvancesThroughAllPages) {
  WritePages(3);
  HelpWidget_t help(false, Services());
  AnswerRecorder listener;
  help.dialogListener = &listener;
  // Three pages are loaded and page 1 exists, yet both turning buttons go away. Being single
  // overrides what the page count would show.
  help.SetSinglePage(true);
  EXPECT_TRUE(help.CloseButton()->visible);
  EXPECT_EQ(Buttons(help), "- -");
  help.OnKeyReleased(Platform::kVkEscape);
  EXPECT_EQ(help.Pages().CurrentPage(), 0);
  EXPECT_EQ(Buttons(help), "- -");
  EXPECT_EQ(listener.answers, std::vector<std::string>{"333 2"});

  // Without SetSinglePage the same key acts as Next and moves from page 0 to page 1.
  HelpWidget_t all(false, Services());
  all.OnKeyReleased(Platform::kVkEscape);
  EXPECT_EQ(all.Pages().CurrentPage(), 1);
}

TEST_F(HelpTest, TheCheckboxSetsTheCurrentPlayersHelpMark) {
  WritePages(1);
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  // The tick is written to the current player's progress, so a player has to exist before the box
  // is used. Adding one is enough to make him current.
  game_->profiles.AddUser(std::move(player));
  HelpWidget_t help(true, Services());
  EXPECT_TRUE(help.Description()->FindControl("DontShow")->visible);
  static_cast<Lumo::Checkbox*>(help.Description()->FindControl("DontShow"))->SetTicked(true, true);
  EXPECT_TRUE(game_->profiles.CurrentProgress()->helpDontShow);
}

TEST_F(DialogsTest, HelpPagesSkipShortLinesAndBoundThePageCount) {
  const struct {
    const char* what;
    const char* file;
    int pages;
    std::size_t texts;
    // In the first case Text0 has six pieces and Image0 two, so both are dropped, while Text1 and
    // Image1 are kept: one text and one picture. In the second, Text1 is absent, so reading ends
    // there and Text2 is not reached. The bounded count still makes real pages, which are empty
    // because their sections do not exist.
    std::size_t pictures;
  } cases[] = {
      {"six pieces and two pieces are skipped, the line after them still read",
       "[Main]\nPagesCount=1\n[Page0]\nText0=1,2,3,4,Key,FFFFFFFF\nText1=1,2,3,4,Key,FFFFFFFF,0\n"
       "Image0=5,6\nImage1=5,6,missing.png\n",
       1, 1, 1},
      {"the keys stop at the first missing one",
       "[Main]\nPagesCount=1\n[Page0]\nText0=1,2,3,4,K,0,0\nText2=1,2,3,4,K,0,0\n", 1, 1, 0},
      {"a negative count is no page", "[Main]\nPagesCount=-1\n", 0, 0, 0},
      {"a huge count is bounded", "[Main]\nPagesCount=2147483647\n", HelpPages_t::kMostPages, 0, 0},
      {"no file", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    WriteText("help.txt", c.file);
    HelpPages_t pages(Services());
    pages.Load("help.txt");
    // A wrong count must end the test here, since the checks below ask for page 0.
    ASSERT_EQ(pages.PageCount(), c.pages) << c.what;
    // Without pages there is no page 0 to look into. What can be checked is that turning reports
    // false and leaves the current page at 0.
    if (c.pages == 0) {
      EXPECT_TRUE(pages.NextPage() == false && pages.CurrentPage() == 0) << c.what;
      continue;
    }
    EXPECT_EQ(pages.PageAt(0)->texts.size(), c.texts) << c.what;
    EXPECT_EQ(pages.PageAt(0)->pictures.size(), c.pictures) << c.what;
  }
}

TEST_F(DialogsTest, HelpPageOffsetsMoveEveryItemAndSevenPiecesMeanTheDefaultFont) {
  // The spaces around the pieces are deliberate: the numbers must still parse, and the key must
  // come out as "Key" without them.
  WriteText("help.txt",
            "[Main]\nPagesCount=1\n[Page0]\nDX=100\nDY=50\nText0= 1 , 2 , 30 , 40 , Key , 80FF0000 , 1 \n"
            "Image0=5,6,missing.png,1;2;3;4\n");
  HelpPages_t pages(Services());
  pages.Load("help.txt");
  ASSERT_EQ(pages.PageCount(), 1);
  const HelpPages_t::TextItem& text = pages.PageAt(0)->texts.at(0);
  // The offsets move the place and leave the size alone: 1 + 100 = 101 and 2 + 50 = 52, while 30
  // by 40 stays as written.
  EXPECT_EQ(text.rect, Lumo::IntRect(101, 52, 30, 40));
  EXPECT_EQ(text.key, "Key");
  // The eight hex digits put alpha first: 80 is the alpha, FF the red, and green and blue are 0.
  EXPECT_EQ(text.colour, Lumo::RgbaColor(255, 0, 0, 0x80));
  EXPECT_EQ(text.justification, 1);
  EXPECT_EQ(text.font, nullptr);
  // The picture's fourth piece is its source rectangle. It is split by semicolons because commas
  // already separate the pieces of the line.
  const Lumo::ImageObject& picture = *pages.PageAt(0)->pictures.at(0);
  EXPECT_EQ(picture.x, 105.0f);
  EXPECT_EQ(picture.y, 56.0f);
  EXPECT_EQ(picture.sourceRect, Lumo::IntRect(1, 2, 3, 4));
  EXPECT_FALSE(picture.centred);
}

// A page's offsets and its items' places and sizes stop a million pixels from the origin, so a
// place plus its page's offset fits an int. The first line is a damaged one as found.
TEST_F(DialogsTest, HelpPagePlacesAndOffsetsStopAtAMillionPixels) {
  // Offset and place are each held to a million before they are added, so a sum may reach two
  // million. DX=2147483647 becomes 1000000 and gives 1 + 1000000 = 1000001. In the second case
  // both parts of x stop at -1000000 and give -2000000. Sizes take the same limit without an
  // offset and keep their sign, hence the height of -1000000. The third case sits exactly on the
  // limits, where nothing is cut.
  const struct {
    const char* file;
    Lumo::IntRect text;
    float pictureX, pictureY;
  } cases[] = {
      {"[Main]\nPagesCount=1\n[Page0]\nDX=2147483647\nText0=1,10,300,40,HelpTitle0,FFE3C25A,1\n"
       "Image0=5,6,missing.png\n",
       {1000001, 10, 300, 40},
       1000005.0f,
       6.0f},
      {"[Main]\nPagesCount=1\n[Page0]\nDX=-2147483648\nDY=2147483647\n"
       "Text0=-2147483648,2147483647,2147483647,-2147483648,K,0,0\nImage0=-2147483648,2147483647,missing.png\n",
       {-2000000, 2000000, 1000000, -1000000},
       -2000000.0f,
       2000000.0f},
      {"[Main]\nPagesCount=1\n[Page0]\nDX=1000000\nDY=-1000000\nText0=1,-1,5,6,K,0,0\n"
       "Image0=-1000000,1000000,missing.png\n",
       {1000001, -1000001, 5, 6},
       0.0f,
       0.0f},
  };
  for (const auto& c : cases) {
    WriteText("help.txt", c.file);
    HelpPages_t pages(Services());
    pages.Load("help.txt");
    ASSERT_EQ(pages.PageCount(), 1) << c.file;
    EXPECT_EQ(pages.PageAt(0)->texts.at(0).rect, c.text) << c.file;
    const Lumo::ImageObject& picture = *pages.PageAt(0)->pictures.at(0);
    // Exact comparison works here because a float holds whole numbers of this size without
    // rounding.
    EXPECT_EQ(picture.x, c.pictureX) << c.file;
    EXPECT_EQ(picture.y, c.pictureY) << c.file;
  }
}

// ---------------------------------------------------------------- high scores

class HighScoresTest : public DialogsTest {
 protected:
  // The table is reset after the strings are loaded, so the name list is in place when the default
  // rows are made.
  void SetUp() override {
    DialogsTest::SetUp();
    WriteText("ui/highscores.txt",
              "[Back]\nType=Button\nID=1\nPosition=300,650,100,30\n"
              "[Reset]\nType=Button\nID=2\nPosition=500,650,100,30\n"
              "[TableRowStart]\nType=Point\nX=155\nY=100\n"
              "[ListColor]\nType=Point\nX=0x00FF00\n[CaptionPos]\nType=Point\nY=40\n");
    game_->highScores.ResetToDefaults();
  }
};

TEST_F(HighScoresTest, RowsStepDown40PixelsFromTableRowStartAndTheListColourIsThePackedX) {
  Lumo::HighScoresDialog scores(-1, Services());
  // The first index is the row and the second the column. Rows are 40 apart from Y=100: row 3 is
  // at 100 + 3 * 40 = 220 and row 9 at 100 + 9 * 40 = 460.
  EXPECT_EQ(scores.RowAt(0)[1], (Lumo::IntPoint{155, 100}));
  EXPECT_EQ(scores.RowAt(3)[2], (Lumo::IntPoint{610, 220}));
  EXPECT_EQ(scores.RowAt(9)[0], (Lumo::IntPoint{22, 460}));
  // X=0x00FF00 is read as packed red, green and blue, so only green is full. The value carries no
  // alpha, and the colour comes out opaque.
  EXPECT_EQ(scores.ListColour(), Lumo::RgbaColor(0, 255, 0, 255));
  // Rank -1 means no row is highlighted, and without a highlighted row there are no sparkles.
  EXPECT_EQ(scores.Burst(), nullptr);

  WriteText("ui/highscores.txt", "[Back]\nType=Button\nID=1\nPosition=300,650,100,30\n");
  Lumo::HighScoresDialog bare(4, Services());
  // Column 1 is at x 155 even without the point, so only the row's y falls back: 0 + 1 * 40 = 40.
  EXPECT_EQ(bare.RowAt(1)[1], (Lumo::IntPoint{155, 40})) << "without the point the rows start at 0";
}

TEST_F(HighScoresTest, EscapeGoesBackByTheFirstParameterAndTheCuesPlay) {
  Lumo::HighScoresDialog scores(-1, Services());
  // Escape takes the same way out as the Back button, cue included, which is why two "MouseDown"
  // entries are expected below.
  scores.OnKeyReleased(Platform::kVkEscape);
  // The parameter is read at the moment of leaving, so changing it on the same dialog turns the
  // second exit from kBack into kHighScoresToMain.
  scores.screenParameters[0] = 1;
  scores.OnButtonClicked(Lumo::HighScoresDialog::kBackButtonId);
  EXPECT_EQ(game_->transitions, (std::vector<int>{Lumo::Transition::kBack, Lumo::Transition::kHighScoresToMain}));
  // Hovering over -1 stands for no button and stays silent; only the hover over button 2 adds
  // "MouseEnter".
  scores.OnButtonHover(-1);
  scores.OnButtonHover(2);
  EXPECT_EQ(game_->cues, (std::vector<std::string>{"MouseDown (base)", "MouseDown (base)", "MouseEnter (base)"}));
}

TEST_F(HighScoresTest, ResetAskedAndConfirmedDropsHighlightAndSparklesAndRestoresTheDefaults) {
  HighScoreTable& table = game_->highScores;
  // Insert returns the rank taken. 9500 goes in above the default 9000 of rank 1, so Ann gets rank
  // 1, the same rank the dialog is then told to highlight.
  ASSERT_EQ(table.Insert(L"Ann", 9500, 1, 1), 1);
  Lumo::HighScoresDialog scores(1, Services());
  ASSERT_NE(scores.Burst(), nullptr);

  // The question's answer is still no at this point, so the message is shown and the table, the
  // highlight and the sparkles must all survive.
  scores.OnButtonClicked(Lumo::HighScoresDialog::kResetButtonId);
  EXPECT_EQ(game_->messageKinds, std::vector<int>{4});
  EXPECT_EQ(scores.HighlightedRank(), 1) << "refused: nothing changes";
  EXPECT_EQ(table.EntryAt(1)->name, L"Ann");

  game_->messageAnswer = true;
  scores.OnButtonClicked(Lumo::HighScoresDialog::kResetButtonId);
  EXPECT_EQ(scores.HighlightedRank(), -1);
  EXPECT_EQ(scores.Burst(), nullptr);
  EXPECT_EQ(table.EntryAt(1)->name, L"Hiro");
  EXPECT_EQ(table.EntryAt(1)->score, 9000);
  // The sparkles were dropped a moment ago, so a tick has to cope with having no burst to advance.
  scores.Tick();
}

TEST_F(HighScoresTest, ShowingTheScreenStartsTheMenuMusic) {
  Lumo::HighScoresDialog scores(-1, Services());
  scores.OnScreenShown();
  // Hiding the screen adds no request of its own: the three expected entries all come from showing
  // it, and the old song is closed before the new one is opened and faded in.
  scores.OnScreenHidden();
  EXPECT_EQ(game_->requests, (std::vector<std::string>{"close song 0", "open song 0 sounds/music/mainmenu.ogg",
                                                       "fade in song 0 from 0 by 0.002 looping"}));
}

// ---------------------------------------------------------------- options

class RecordingMusic : public Lumo::MusicInterface {
 public:
  void SetMasterLevel(double volume) override { levels.push_back(volume); }
  std::vector<double> levels;
};

class OptionsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    WriteText("ui/options.txt",
              "[Main]\nID=20\nModal=1\nSpeed=50\nPosition=300,300,400,300\n"
              "[3DMode]\nType=CheckBox\nID=1\nPosition=10,100,24,24\n"
              "[CustomCursor]\nType=CheckBox\nID=3\nPosition=10,180,24,24\n"
              "[EffectVolume]\nType=Slider\nID=2\nPosition=10,60,200,24\n"
              "[FullScreen]\nType=CheckBox\nID=2\nPosition=10,140,24,24\n"
              "[MusicVolume]\nType=Slider\nID=1\nPosition=10,20,200,24\n"
              "[Ok]\nType=Button\nID=1\nPosition=150,250,100,30\n");
    auto music = std::make_unique<RecordingMusic>();
    // The plain pointer is taken before ownership moves to the application. It stays valid only
    // while the application keeps this music object.
    music_ = music.get();
    app_->musicInterface = std::move(music);
    // Two different volumes, so a mix-up of the music and effects sliders would show.
    app_->ChangeMusicVolume(0.6);
    app_->ChangeEffectsVolume(0.7);
  }
  RecordingMusic* music_ = nullptr;
};

TEST_F(OptionsTest, SlidersActAtOnceOnTheApplicationTheSoundGroupsAndThePlayer) {
  const struct {
    const char* what;
    bool player;
  } cases[] = {{"no player: the application's volumes", false}, {"with a player: his volumes", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh store for each case, so that no player is left over when the application's own
    // volumes are to be used.
    game_->profiles = UserProfiles(*game_);
    UserProfile* player = nullptr;
    if (c.player) {
      auto profile = std::make_unique<UserProfile>();
      profile->name = L"Ann";
      profile->musicVolume = 0.2f;
      profile->effectsVolume = 0.9f;
      player = profile.get();
      game_->profiles.AddUser(std::move(profile));
    }
    game_->cues.clear();
    Lumo::OptionsDialog options("ui/options.txt", Services());
    // The player keeps his volumes as floats and the slider holds a double, so 0.2f does not
    // compare equal to 0.2 and a tolerance is needed.
    EXPECT_NEAR(options.MusicSlider()->value, c.player ? 0.2 : 0.6, 1e-6);
    EXPECT_NEAR(options.EffectsSlider()->value, c.player ? 0.9 : 0.7, 1e-6);
    // Group levels are whole percentages, group 1 for effects and group 3 for music. With a player
    // they still follow the application's 0.7 and 0.6, although the sliders show his 0.9 and 0.2.
    EXPECT_EQ(game_->groupVolumes, (std::map<int, int>{{1, 70}, {3, 60}}));

    options.OnSliderMoved(Lumo::OptionsDialog::kMusicSliderId, 0.25);
    EXPECT_EQ(app_->MusicVolume(), 0.25);
    EXPECT_EQ(music_->levels.back(), 0.25) << "the music playing takes the level at once";
    EXPECT_EQ(game_->groupVolumes[3], 25);
    EXPECT_TRUE(game_->cues.empty()) << "the music slider is silent";

    // No mouse is involved here, so the flag is set by hand. It alone tells a drag from a click: a
    // drag would play the cue at every step.
    options.EffectsSlider()->dragging = true;
    options.OnSliderMoved(Lumo::OptionsDialog::kEffectsSliderId, 0.5);
    EXPECT_TRUE(game_->cues.empty()) << "dragging the effects slider is silent";
    options.EffectsSlider()->dragging = false;
    options.OnSliderMoved(Lumo::OptionsDialog::kEffectsSliderId, 0.4);
    EXPECT_EQ(game_->cues, std::vector<std::string>{"MouseDown (base)"}) << "a click plays the new level";
    EXPECT_EQ(app_->EffectsVolume(), 0.4);
    EXPECT_EQ(game_->groupVolumes[1], 40);
    if (player) {
      EXPECT_FLOAT_EQ(player->musicVolume, 0.25f);
      EXPECT_FLOAT_EQ(player->effectsVolume, 0.4f);
    }
    // Puts back the starting volumes, because the next case expects 60 and 70 in the groups again.
    app_->ChangeMusicVolume(0.6);
    app_->ChangeEffectsVolume(0.7);
  }
}

TEST_F(OptionsTest, TheBoxesFollowTheHardwareTestersAnswersAndTheForcedFullScreen) {
  const struct {
    const char* what;
    bool supported, recommended;
    bool staysTicked;
    std::vector<int> messages;
  } cases[] = {{"unsupported: unticked again", false, false, false, {5}},
               {"supported, not recommended: ticked with a warning", true, false, true, {6}},
               {"recommended: ticked, nothing said", true, true, true, {}}};
  // The tester's two answers are set before the box is ticked. Lack of support undoes the tick
  // with message 5, lack of a recommendation keeps it with message 6, and a full yes says nothing.
  for (const auto& c : cases) {
    game_->messageKinds.clear();
    game_->hardwareSupported = c.supported;
    game_->hardwareRecommended = c.recommended;
    Lumo::OptionsDialog options("ui/options.txt", Services());
    EXPECT_FALSE(options.HardwareBox()->IsTicked()) << "software drawing";
    options.HardwareBox()->SetTicked(true, true);
    EXPECT_EQ(options.HardwareBox()->IsTicked(), c.staysTicked) << c.what;
    EXPECT_EQ(game_->messageKinds, c.messages) << c.what;
  }

  game_->messageKinds.clear();
  game_->forcedFullScreen = true;
  Lumo::OptionsDialog options("ui/options.txt", Services());
  options.FullScreenBox()->SetTicked(true, true);
  // Only the unticking is refused: the box ticks itself again and message 7 appears once, so the
  // tick before it raised no message.
  options.FullScreenBox()->SetTicked(false, true);
  EXPECT_TRUE(options.FullScreenBox()->IsTicked()) << "windowed mode unavailable";
  EXPECT_EQ(game_->messageKinds, std::vector<int>{7});
}

TEST_F(OptionsTest, ConfirmAppliesTheDisplayChoicesSavesAndFliesOutOtherButtonsDoNothing) {
  UserProfiles& profiles = game_->profiles;
  // The file does not exist yet. Loading it still tells the store where to save later, which the
  // last check of this test relies on.
  profiles.LoadUsers("users.dat");
  auto player = std::make_unique<UserProfile>();
  player->name = L"Ann";
  profiles.AddUser(std::move(player));
  Lumo::OptionsDialog options("ui/options.txt", Services());
  options.CursorBox()->SetTicked(true, true);
  EXPECT_TRUE(game_->customCursors) << "the cursors change at once";
  options.FullScreenBox()->SetTicked(true, true);
  // Button 2 is not the confirm button, so the dialog keeps flying in and no file is written,
  // although boxes were already ticked.
  options.OnButtonClicked(2);
  EXPECT_EQ(options.state, Lumo::kFlyingIn);
  EXPECT_FALSE(std::filesystem::exists("users.dat"));

  options.OnButtonClicked(Lumo::OptionsDialog::kConfirmButtonId);
  // The screen mode waits for the confirmation, unlike the cursors. This one request is the whole
  // list, so ticking the box asked for nothing. It says "2-D" because the hardware box was left
  // unticked.
  EXPECT_EQ(game_->requests, std::vector<std::string>{"screen mode full 2-D"});
  EXPECT_EQ(options.state, Lumo::kFlyingOut);
  EXPECT_EQ(options.answer, 1);
  EXPECT_TRUE(std::filesystem::exists("users.dat"));
}

// ---------------------------------------------------------------- players

class PlayersTest : public DialogsTest {
 protected:
  // Both layouts are needed, since the player dialog opens the name dialog. The latter's ID 101 is
  // the number Answer reports back.
  void SetUp() override {
    DialogsTest::SetUp();
    WriteText("UI/ChangeUser.txt",
              "[Main]\nID=12\nModal=1\nSpeed=50\nPosition=300,300,400,300\n"
              "[Cancel]\nType=Button\nID=3\nPosition=280,250,100,30\n"
              "[Delete]\nType=Button\nID=1\nPosition=20,250,100,30\n"
              "[LBPos]\nType=Point\nX=20\nY=40\n[LBSize]\nType=Point\nX=300\nY=112\n"
              "[Select]\nType=Button\nID=2\nPosition=150,250,100,30\n");
    WriteText("ui/newuser.txt",
              "[Main]\nID=101\nModal=1\nPosition=300,300,300,200\n"
              "[Edit]\nType=Edit\nPosition=10,10,200,30\n[Ok]\nType=Button\nID=1\nPosition=10,100,80,30\n");
    game_->profiles.LoadUsers("users.dat");
  }
  // Players of these names, each with its record written; the last one stays current.
  void MakePlayers(std::initializer_list<const wchar_t*> names) {
    UserProfiles& profiles = game_->profiles;
    for (const wchar_t* name : names) {
      auto player = std::make_unique<UserProfile>();
      player->name = name;
      // The count is read before the player is added, so the first one scores 100 * (0 + 1) = 100,
      // the second 200 and so on. Different scores show whose record was read.
      player->progress[0].gameScore = 100 * (profiles.UserCount() + 1);
      profiles.AddUser(std::move(player));
      // Saved inside the loop, while the player just added is the current one.
      profiles.Save();
    }
  }
  // The list's lines, the selected one in brackets.
  static std::string Lines(const Lumo::NewUserDialog& dialog) {
    std::string lines;
    for (int line = 0; line < dialog.List()->LineCount(); ++line) {
      const std::string text = Lumo::NarrowString(dialog.List()->LineText(line));
      // For two players with the second selected this gives "<New player> A [B]". If no line is
      // selected, no brackets appear.
      lines += (line ? " " : "") + (line == dialog.List()->selection ? "[" + text + "]" : text);
    }
    return lines;
  }
  std::string Current() const {
    const UserProfile* player = game_->profiles.CurrentUser();
    return player ? Lumo::NarrowString(player->name) : "none";
  }
  // Answers the open name dialog with the name.
  void Answer(Lumo::NewUserDialog& dialog, const std::wstring& name) {
    ASSERT_NE(game_->OpenedUserNameDialog(), nullptr);
    game_->OpenedUserNameDialog()->EditField()->ReplaceText(name, false);
    dialog.OnDialogButtonClicked(101, 1);
  }
};

TEST_F(PlayersTest, WithoutPlayersOnlyTheNewPlayerLineAndSelectAndDeleteAreOff) {
  Lumo::NewUserDialog dialog("UI/ChangeUser.txt", Services());
  EXPECT_EQ(dialog.id, 12) << "the main menu's player check waits while it is open";
  EXPECT_EQ(Lines(dialog), "<New player>");
  EXPECT_TRUE(dialog.SelectButton()->disabled);
  EXPECT_TRUE(dialog.DeleteButton()->disabled);
  EXPECT_FALSE(dialog.CancelButton()->disabled);
  EXPECT_FALSE(dialog.List()->outline);
  // The scrollbar begins at the list's right edge: 20 from LBPos plus 300 from LBSize is 320.
  EXPECT_EQ(dialog.List()->scrollbar->x, 320);
  EXPECT_EQ(dialog.List()->scrollbar->width, 25);
  dialog.OnButtonClicked(Lumo::NewUserDialog::kDeleteButtonId);
  EXPECT_TRUE(game_->messageKinds.empty()) << "nothing to delete, nothing asked";

  WriteText("UI/ChangeUser.txt", "[Main]\nID=12\nModal=1\n");
  Lumo::NewUserDialog bare("UI/ChangeUser.txt", Services());
  EXPECT_EQ(bare.List()->width, 0) << "without \"LBPos\" and \"LBSize\" an empty list";
  // A layout may leave buttons out, and the getter then gives null. Select must still close the
  // dialog without touching the missing buttons.
  EXPECT_EQ(bare.SelectButton(), nullptr);
  bare.OnButtonClicked(Lumo::NewUserDialog::kSelectButtonId);
  EXPECT_EQ(bare.state, Lumo::kFlyingOut);
}

TEST_F(PlayersTest, ANewPlayerIsCurrentAtOnceAndADuplicateInOtherCaseAsksAgain) {
  MakePlayers({L"Bob"});
  Lumo::NewUserDialog dialog("UI/ChangeUser.txt", Services());
  dialog.OnListLineClicked(0, 0, 1);
  Answer(dialog, L"Cy");
  EXPECT_EQ(Lines(dialog), "<New player> Bob [Cy]");
  EXPECT_EQ(Current(), "Cy") << "before Select";
  EXPECT_FALSE(dialog.SelectButton()->disabled);

  // Drops the requests made for Cy, so that the comparison below covers the second attempt alone.
  game_->requests.clear();
  dialog.OnListLineClicked(0, 0, 1);
  Answer(dialog, L"bob");
  EXPECT_EQ(game_->messageKinds, std::vector<int>{2});
  EXPECT_EQ(game_->requests, (std::vector<std::string>{"name dialog 0", "close 101", "name dialog 0"}))
      << "the answered dialog goes before the new one opens, and the new one stays";
  // Bob and Cy: the refused "bob" was not added.
  EXPECT_EQ(game_->profiles.UserCount(), 2);
}

TEST_F(PlayersTest, ASeventhPlayerIsRefused) {
  MakePlayers({L"A", L"B", L"C", L"D", L"E", L"F"});
  Lumo::NewUserDialog dialog("UI/ChangeUser.txt", Services());
  // Six players fill the store. The limit is checked before a name is asked for, so message 8
  // comes up and no name dialog opens.
  dialog.OnListLineClicked(0, 0, 1);
  EXPECT_EQ(game_->messageKinds, std::vector<int>{8});
  EXPECT_EQ(game_->OpenedUserNameDialog(), nullptr);
}

TEST_F(PlayersTest, DeletingKeepsTheCurrentPlayerOrHandsOverToTheSelectedOneWithHisRecord) {
  const struct {
    const char* what;
    int current;  // store index
    int deleted;  // list line
    const char* lines;
    const char* current_after;
  } cases[] = {
      {"a player before the current one", 1, 1, "<New player> [B] C", "B"},
      {"a player after the current one", 1, 3, "<New player> [A] B", "B"},
      {"the current player", 1, 2, "<New player> [A] C", "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game_->profiles = UserProfiles(*game_);
    // The old records must go before the store is loaded, or the players of the previous case
    // would come back. Nothing to remove is no error.
    std::filesystem::remove_all("users.dat");
    game_->profiles.LoadUsers("users.dat");
    MakePlayers({L"A", L"B", L"C"});
    // MakePlayers leaves C current, so the case's own player has to be set.
    game_->profiles.SetCurrentUser(c.current);
    // A's record on disc holds 100; in memory he is fresh, as a player never read.
    game_->profiles.UserAt(0)->progress[0].gameScore = 0;
    Lumo::NewUserDialog dialog("UI/ChangeUser.txt", Services());
    dialog.List()->SelectLine(c.deleted);
    game_->messageAnswer = true;
    dialog.OnButtonClicked(Lumo::NewUserDialog::kDeleteButtonId);
    EXPECT_EQ(Lines(dialog), c.lines);
    EXPECT_EQ(Current(), c.current_after);
    if (std::string(c.current_after) == "A") {
      EXPECT_EQ(game_->profiles.CurrentUser()->progress[0].gameScore, 100) << "his record was read";
    }
  }
}

TEST_F(PlayersTest, DeletingTheLastPlayerLeavesNoSelectionNoCurrentPlayerAndTheButtonsOff) {
  MakePlayers({L"A"});
  Lumo::NewUserDialog dialog("UI/ChangeUser.txt", Services());
  EXPECT_EQ(Lines(dialog), "<New player> [A]");
  game_->messageAnswer = true;
  dialog.OnButtonClicked(Lumo::NewUserDialog::kDeleteButtonId);
  EXPECT_EQ(Lines(dialog), "<New player>");
  EXPECT_EQ(Current(), "none");
  EXPECT_TRUE(dialog.SelectButton()->disabled);
  EXPECT_TRUE(dialog.DeleteButton()->disabled);
}

TEST_F(PlayersTest, SelectMakesTheLinesPlayerCurrentLineZeroChangesNothingBothFlyOut) {
  MakePlayers({L"A", L"B"});
  {
    Lumo::NewUserDialog dialog("UI/ChangeUser.txt", Services());
    // B was made last and is current, so A becoming current shows that the double click did it.
    dialog.OnListLineClicked(0, 1, 2);
    EXPECT_EQ(Current(), "A") << "a double click selects";
    EXPECT_EQ(dialog.state, Lumo::kFlyingOut);
  }
  Lumo::NewUserDialog dialog("UI/ChangeUser.txt", Services());
  // A double click arrives as a single click followed by a click count of 2, so both calls are
  // made, as the list would send them.
  dialog.OnListLineClicked(0, 0, 1);
  dialog.OnListLineClicked(0, 0, 2);
  EXPECT_EQ(game_->requests.front(), "name dialog 0") << "the first click asks for a name";
  EXPECT_EQ(Lines(dialog), "[<New player>] A B");
  EXPECT_EQ(dialog.state, Lumo::kFlyingIn) << "a double click on line 0 selects no player";
  dialog.OnButtonClicked(Lumo::NewUserDialog::kSelectButtonId);
  EXPECT_EQ(Current(), "A");
  EXPECT_EQ(dialog.state, Lumo::kFlyingOut);
}

}  // namespace
