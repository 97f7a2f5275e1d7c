// The assembled game's start in a real window under a virtual X server, every presented frame
// read back: from the title card to the main menu no black stretch beyond the card's own pause,
// whether the card is left to run or skipped by a click, and no picture loaded on the main
// thread while the screen stands black. The stretches are counted in the game's updates and in
// the pictures the main thread decodes, never in the clock's time, which a loaded machine
// stretches as it likes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FrameLoopWatch.h"
#include "FreshXdgFolders.h"
#include "StallWatch.h"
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
// What the main thread may decode while the screen stands black: less than one picture of the
// screen's size. Loading the title's pictures, the fonts and the tile sets there before the
// title's first frame held a black screen still for 10 to 15 seconds; a step that counts its
// updates cannot show that, since the loop runs at most 20 to catch up after any stall.
constexpr int64_t kMostPixelsDecodedOnTheMainThread = 1024 * 768;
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

// A picture file decoded on the main thread, at that update.
struct Decode {
  std::string path;
  int64_t pixels;
  int update;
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
    // Every picture file the main thread decodes is noted, with the update it came in.
    const std::thread::id mainThread = std::this_thread::get_id();
    app_->imageFileDecoder = [this, mainThread, decode = app_->imageFileDecoder](
                                 const std::string& path, Lumo::LumoAppBase::DecodedImage& decoded) {
      const bool done = decode(path, decoded);
      if (std::this_thread::get_id() == mainThread) {
        decodes_.push_back({path, int64_t{decoded.width} * decoded.height, app_->Timing().updateCount});
      }
      return done;
    };
    app_->SetUpApplication();
    ASSERT_NE(app_->MainWindow(), nullptr);
    // The pictures the title needs are decoded while the card runs. Under the sanitizers on a
    // busy machine that takes longer than the card lasts; what is looked at here is the frame
    // loop's handover to the title, so the card starts once they are ready, however long the
    // threads that decode them take.
    Lumo::Testing::StallWatch prefetch("the title's pictures decoded", "the other threads' activity", [] {
      return Lumo::Testing::ThreadsActivity(Lumo::Testing::OtherThreadsOfTheProcess());
    });
    ASSERT_TRUE(Lumo::Testing::WaitWhileAdvancing(prefetch, [this] { return app_->StartResourcesPrefetched(); }))
        << prefetch.Stalled();
    app_->MainWindow()->Show(true);
    app_->inMainLoop = true;
  }

  void TearDown() override {
    if (!app_) return;
    app_->ShutDownApp();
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
  // present. It gives up only once the game stands still: no update and no frame for the
  // stall limit.
  template <typename Condition>
  bool RunUntilPresented(Condition done) {
    Lumo::Testing::StallWatch watch =
        Lumo::Testing::FrameLoopWatch(*app_, "the frame presented that the test waits for");
    bool updated = false;
    while (app_->PumpStep(updated)) {
      if (!watch.Advancing()) {
        ADD_FAILURE() << watch.Stalled();
        return false;
      }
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

  // The black stretches from the present at that index on, the longest in updates first.
  std::vector<BlackStretch> BlackStretchesFrom(size_t start) const {
    std::vector<BlackStretch> stretches;
    for (size_t i = start; i < presents_.size(); ++i) {
      if (presents_[i].showing != Showing::kBlack) continue;
      BlackStretch stretch{i, i};
      while (stretch.end < presents_.size() && presents_[stretch.end].showing == Showing::kBlack) ++stretch.end;
      stretches.push_back(stretch);
      i = stretch.end;
    }
    std::stable_sort(stretches.begin(), stretches.end(),
                     [this](const BlackStretch& a, const BlackStretch& b) { return Updates(a) > Updates(b); });
    return stretches;
  }

  // From the stretch's first black frame to the frame that ends it (the last one seen when
  // nothing ended it), in updates.
  int Updates(const BlackStretch& stretch) const {
    const size_t end = std::min(stretch.end, presents_.size() - 1);
    return presents_[end].update - presents_[stretch.first].update;
  }
  // The pixels the main thread decoded after the present at the first index, up to the one at
  // the second: while the screen showed the first frame, whatever came before the second.
  int64_t PixelsDecodedBetween(size_t first, size_t last) const {
    int64_t pixels = 0;
    for (const Decode& decode : decodes_) {
      if (decode.update >= presents_[first].update && decode.update <= presents_[last].update) pixels += decode.pixels;
    }
    return pixels;
  }
  int64_t PixelsDecodedIn(const BlackStretch& stretch) const {
    return PixelsDecodedBetween(stretch.first, std::min(stretch.end, presents_.size() - 1));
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
    for (const Decode& decode : decodes_) {
      story += "decoded on the main thread at update " + std::to_string(decode.update) + ": " + decode.path + ", " +
               std::to_string(decode.pixels) + " pixels\n";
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
  std::vector<Decode> decodes_;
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
  EXPECT_LT(PixelsDecodedBetween(title - 1, title), kMostPixelsDecodedOnTheMainThread)
      << "between the card's last frame and the title's first\n"
      << Story(card);
  for (const BlackStretch& stretch : BlackStretchesFrom(card)) {
    // The card's last dark frames and the handover to the title.
    EXPECT_LE(Updates(stretch), kSlackUpdates) << Story(card);
    EXPECT_LT(PixelsDecodedIn(stretch), kMostPixelsDecodedOnTheMainThread) << Story(card);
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
  // The pause is counted in updates; the loading must not hold the black screen still beyond
  // them.
  EXPECT_LE(presents_[pause.end].update - presents_[card].update, kPauseUpdates + kSlackUpdates) << Story(card);
  EXPECT_LT(PixelsDecodedIn(pause), kMostPixelsDecodedOnTheMainThread) << Story(card);
  for (size_t i = 1; i < stretches.size(); ++i) {
    EXPECT_LE(Updates(stretches[i]), kSlackUpdates) << Story(card);
    EXPECT_LT(PixelsDecodedIn(stretches[i]), kMostPixelsDecodedOnTheMainThread) << Story(card);
  }
}

}  // namespace
