// The assembled game's start in a real window under a virtual X server, every presented frame
// read back: from the title card to the main menu no black stretch beyond the card's own pause,
// whether the card is left to run or skipped by a click.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "FreshXdgFolders.h"
#include "TempFolder.h"
#include "engine/graphics/DDInterface.h"
#include "engine/widgets/WidgetManager.h"
#include "game/main/GameApp.h"
#include "game/screens/LogosScreen.h"
#include "game/screens/TitleScreen.h"
#include "platform/NativeSurface.h"
#include "platform/Window.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// The updates the card stays black after a click before the loading takes over.
constexpr int kPauseUpdates = 50;
// How many more updates a black stretch may span: one for the click, one for the handover and
// those the loop runs at once to catch up after a slow step before it presents again (its
// time bank holds 200 ms, 20 updates of 10 ms).
constexpr int kSlackUpdates = 25;
// The longest the screen may stand still on a black frame. Generous for a build under the
// sanitizers on a busy machine, where a step that builds the title screen takes a few hundred
// milliseconds; loading the title's pictures, the fonts and the tile sets on the main thread
// before the title's first frame held it there for 10 to 15 seconds.
constexpr double kSlackMilliseconds = 1000.0;
// A frame is black when nearly all its pixels are: a card faded below a sixteenth of its
// brightness reads as black.
constexpr uint32_t kDarkChannel = 16;

enum class Showing { kBlack, kCard, kTitle, kMenu, kOther };

const char* NameOf(Showing showing) {
  switch (showing) {
    case Showing::kBlack:
      return "black";
    case Showing::kCard:
      return "card";
    case Showing::kTitle:
      return "title";
    case Showing::kMenu:
      return "menu";
    case Showing::kOther:
      break;
  }
  return "other";
}

struct Present {
  Clock::time_point time;
  int update;
  Showing showing;
};

// A black stretch: from its first black frame to the next frame that is not black.
struct BlackStretch {
  size_t first = 0;  // index of its first black present
  size_t end = 0;    // index of the present that ends it
};

class GameStartFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    UseFreshXdgFolders(home_.Path());
    app_ = std::make_unique<Lumo::GameApp>(ZENTARIA_GAMEDATA, "en");
    app_->SetUpApplication();
    ASSERT_NE(app_->MainWindow(), nullptr);
    // The pictures the title needs are decoded while the card runs. Under the sanitizers on a
    // busy machine that takes longer than the card lasts; what is measured here is the frame
    // loop's handover to the title, so the card starts once they are ready.
    const auto end = Clock::now() + std::chrono::seconds(120);
    while (!app_->StartResourcesPrefetched() && Clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(app_->StartResourcesPrefetched());
    app_->MainWindow()->Show(true);
    app_->inMainLoop = true;
  }

  void TearDown() override {
    if (!app_) return;
    app_->ShutDownApp();
    bool updated = false;
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (Clock::now() < end && app_->PumpStep(updated)) {
    }
    app_.reset();
  }

  // The frame just presented: black (a few stray pixels such as a pointer aside), or what
  // the screens attached say it shows.
  Showing ReadPresentedFrame() {
    auto* primary = const_cast<Platform::NativeSurface*>(app_->DisplayInterface()->Primary());
    const uint8_t* pixels = primary->Lock();
    int lit = 0;
    for (int y = 0; y < 768; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * primary->Pitch());
      for (int x = 0; x < 1024; ++x) {
        const uint32_t pixel = row[x];
        lit += ((pixel >> 16) & 0xFF) > kDarkChannel || ((pixel >> 8) & 0xFF) > kDarkChannel ||
               (pixel & 0xFF) > kDarkChannel;
      }
    }
    primary->Unlock();
    if (lit < 1024 * 768 / 100) return Showing::kBlack;
    const Lumo::WidgetManager& manager = *app_->widgetManager;
    // The loading thread builds the screens; they are the main thread's once it has ended.
    Lumo::BaseDialogWidget* menu = app_->loadingFinished ? app_->Screen(Lumo::kMainScreen) : nullptr;
    if (menu && manager.IsChild(menu) && menu->visible) return Showing::kMenu;
    if (app_->Title() && manager.IsChild(app_->Title())) return Showing::kTitle;
    if (app_->Logos() && manager.IsChild(app_->Logos())) return Showing::kCard;
    return Showing::kOther;
  }

  // Runs the frame loop, reading back every presented frame, until the condition holds after a
  // present; at most for that long.
  template <typename Condition>
  bool RunUntilPresented(Condition done, int seconds = 120) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    bool updated = false;
    while (Clock::now() < end && app_->PumpStep(updated)) {
      if (app_->Timing().drawCount == drawCount_) continue;
      drawCount_ = app_->Timing().drawCount;
      presents_.push_back({Clock::now(), app_->Timing().updateCount, ReadPresentedFrame()});
      if (done(presents_.back())) return true;
    }
    return false;
  }

  void Click() {
    const Uint32 window = SDL_GetWindowID(static_cast<SDL_Window*>(app_->MainWindow()->NativeHandle()));
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.windowID = window;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = 512;
      event.button.y = 384;
      SDL_PushEvent(&event);
    }
  }

  // The black stretches from the present at that index on, the longest first.
  std::vector<BlackStretch> BlackStretchesFrom(size_t start) const {
    std::vector<BlackStretch> stretches;
    for (size_t i = start; i < presents_.size(); ++i) {
      if (presents_[i].showing != Showing::kBlack) continue;
      BlackStretch stretch{i, i};
      while (stretch.end < presents_.size() && presents_[stretch.end].showing == Showing::kBlack) ++stretch.end;
      stretches.push_back(stretch);
      i = stretch.end;
    }
    std::sort(stretches.begin(), stretches.end(),
              [this](const BlackStretch& a, const BlackStretch& b) { return Length(a) > Length(b); });
    return stretches;
  }

  // From the stretch's first black frame to the frame that ends it (the last one seen when
  // nothing ended it).
  double Length(const BlackStretch& stretch) const {
    const size_t end = std::min(stretch.end, presents_.size() - 1);
    return std::chrono::duration<double, std::milli>(presents_[end].time - presents_[stretch.first].time).count();
  }
  int Updates(const BlackStretch& stretch) const {
    const size_t end = std::min(stretch.end, presents_.size() - 1);
    return presents_[end].update - presents_[stretch.first].update;
  }
  // The longest the screen stood still in it: the longest time between two of its presents.
  double LongestStill(const BlackStretch& stretch) const {
    const size_t end = std::min(stretch.end, presents_.size() - 1);
    double longest = 0.0;
    for (size_t i = stretch.first; i < end; ++i) {
      longest = std::max(longest,
                         std::chrono::duration<double, std::milli>(presents_[i + 1].time - presents_[i].time).count());
    }
    return longest;
  }

  // What the frames showed, one run of equal frames a line, for the failure message.
  std::string Story(size_t start) const {
    std::string story;
    for (size_t i = start; i < presents_.size(); ++i) {
      size_t last = i;
      while (last + 1 < presents_.size() && presents_[last + 1].showing == presents_[i].showing) ++last;
      char line[160];
      const double still =
          i == 0 ? 0.0 : std::chrono::duration<double, std::milli>(presents_[i].time - presents_[i - 1].time).count();
      std::snprintf(line, sizeof line, "after %.0f ms: %s x%zu, updates %d..%d, %.0f ms\n", still,
                    NameOf(presents_[i].showing), last - i + 1, presents_[i].update, presents_[last].update,
                    std::chrono::duration<double, std::milli>(presents_[last].time - presents_[i].time).count());
      story += line;
      i = last;
    }
    return story;
  }

  // Runs on to the main menu's first frame; every frame from the title on shows the title or
  // the menu.
  void RunToTheMenu(size_t from) {
    ASSERT_TRUE(RunUntilPresented([](const Present& present) { return present.showing == Showing::kMenu; }))
        << Story(from);
    const auto title = std::find_if(presents_.begin() + from, presents_.end(),
                                    [](const Present& present) { return present.showing == Showing::kTitle; });
    ASSERT_NE(title, presents_.end()) << "the title screen is shown while the game loads\n" << Story(from);
    for (auto present = title; present != presents_.end(); ++present) {
      EXPECT_TRUE(present->showing == Showing::kTitle || present->showing == Showing::kMenu) << Story(from);
    }
  }

  TempFolder home_;
  std::unique_ptr<Lumo::GameApp> app_;
  std::vector<Present> presents_;
  int drawCount_ = 0;
};

TEST_F(GameStartFrames, TheCardLeftToRunGivesWayToTheTitleWithoutABlackStretch) {
  ASSERT_TRUE(RunUntilPresented([](const Present& present) { return present.showing == Showing::kCard; }));
  const size_t card = presents_.size() - 1;
  RunToTheMenu(card);
  if (HasFatalFailure()) return;

  // The card's last frame, as dark as its fade has made it, stands until the title's first.
  const size_t title =
      static_cast<size_t>(std::find_if(presents_.begin() + card, presents_.end(),
                                       [](const Present& present) { return present.showing == Showing::kTitle; }) -
                          presents_.begin());
  const double handover =
      std::chrono::duration<double, std::milli>(presents_[title].time - presents_[title - 1].time).count();
  const std::vector<BlackStretch> stretches = BlackStretchesFrom(card);
  std::printf("from the card's last frame to the title's first: %.0f ms; longest black stretch: %.0f ms\n", handover,
              stretches.empty() ? 0.0 : Length(stretches.front()));
  EXPECT_LE(handover, kSlackMilliseconds) << Story(card);
  for (const BlackStretch& stretch : stretches) {
    // The card's last dark frames and the handover to the title.
    EXPECT_LE(Updates(stretch), kSlackUpdates) << Story(card);
    EXPECT_LE(Length(stretch), kSlackMilliseconds) << Story(card);
  }
}

TEST_F(GameStartFrames, AfterAClickOnlyTheCardsPauseIsBlack) {
  ASSERT_TRUE(RunUntilPresented([](const Present& present) { return present.showing == Showing::kCard; }));
  const size_t card = presents_.size() - 1;
  Click();
  ASSERT_TRUE(RunUntilPresented([](const Present& present) { return present.showing == Showing::kBlack; }))
      << Story(card);
  const size_t black = presents_.size() - 1;
  RunToTheMenu(card);
  if (HasFatalFailure()) return;

  const std::vector<BlackStretch> stretches = BlackStretchesFrom(black);
  ASSERT_FALSE(stretches.empty());
  const BlackStretch& pause = stretches.front();
  ASSERT_EQ(pause.first, black) << "the click's pause is the longest black stretch\n" << Story(card);
  std::printf("black after the click: %.0f ms, %d updates, still for %.0f ms at most\n", Length(pause), Updates(pause),
              LongestStill(pause));
  // The pause is counted in updates; the loading must not hold the black screen still beyond
  // them.
  EXPECT_LE(presents_[pause.end].update - presents_[card].update, kPauseUpdates + kSlackUpdates) << Story(card);
  EXPECT_LE(LongestStill(pause), kSlackMilliseconds) << Story(card);
  for (size_t i = 1; i < stretches.size(); ++i) {
    EXPECT_LE(Updates(stretches[i]), kSlackUpdates) << Story(card);
    EXPECT_LE(Length(stretches[i]), kSlackMilliseconds) << Story(card);
  }
}

}  // namespace
