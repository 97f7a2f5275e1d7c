#include "engine/widgets/WidgetManager.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/play/BoardWidjet.h"
#include "game/play/PlayState.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

// The key left of 1 on a US keyboard switches the developer keys on and off.
constexpr int kDeveloperToggleKey = 192;
constexpr int kKeyS = 83;
constexpr int kKeyF5 = 116;
constexpr int kKeyF6 = 117;
constexpr int kClickLeft = 1;
constexpr int kClickRight = -1;

}  // namespace

void BoardWidjet_t::OnPointerMove(int px, int py) {
  pointerX_ = px;
  pointerY_ = py;
  if (MiniGameRunning()) miniGame_->OnPointerMove(px, py);
  if (!TakesBoardInput(session_.State()) || session_.PauseCount() > 0) return;
  if (Layout_t* layout = CurrentLayout()) layout->UpdateHover(px, py);
  Invalidate();
}

void BoardWidjet_t::OnClickUp(int px, int py, int clickCode) {
  if (MiniGameRunning()) miniGame_->OnClickUp(px, py, clickCode);
  if (!TakesBoardInput(session_.State())) return;
  if (clickCode == kClickLeft) {
    // A click the layout does not use may take a pickup.
    Layout_t* layout = CurrentLayout();
    // The layout clicks the tile it last saw under the pointer. A pointer that has not moved
    // since a new board was dealt or the tile under it left is not reported again, so the
    // layout looks at the click's own place first; a held board follows no pointer.
    if (layout && session_.PauseCount() == 0 && layout->TileAt(px, py) != layout->Pointed()) {
      layout->UpdateHover(px, py);
    }
    if (!layout || !layout->ProcessClick(px, py)) pickups_.Click(px, py);
  } else if (clickCode == kClickRight) {
    CancelTool();
  }
}

void BoardWidjet_t::OnButtonUnhover(int /*buttonId*/) { statusText_.clear(); }

void BoardWidjet_t::OnKeyReleased(int keyCode) {
  if (host_.DeveloperKeysFlag() && keyCode == kDeveloperToggleKey) {
    developerMode_ = !developerMode_;
  }
  if (developerMode_ && StepDeveloperKey(keyCode)) return;
  if (keyCode == Platform::kVkEscape) OnButtonClicked(kMenuButtonId);
  if (keyCode == Platform::kVkSpace) SetPaused(session_.PauseCount() == 0);
}

bool BoardWidjet_t::StepDeveloperKey(int keyCode) {
  UserProfiles& profiles = services_.profiles;
  ModeProgress* progress = profiles.CurrentProgress();
  const bool ctrl = Manager() && Manager()->keyTable[Platform::kVkControl];
  if (keyCode >= Platform::kVk0 + 1 && keyCode <= Platform::kVk0 + 9) {
    if (progress) PlayLevelFromKey(progress->stageIndex, keyCode - (Platform::kVk0 + 1));
  } else if (keyCode == Platform::kVk0) {
    if (progress) PlayLevelFromKey(progress->stageIndex, 9);
  } else if (keyCode >= Platform::kVkNumpad0 && keyCode <= Platform::kVkNumpad0 + 9) {
    // Ctrl reaches the ids 10 to 19.
    miniGameId_ = keyCode - Platform::kVkNumpad0 + (ctrl ? 10 : 0);
    OnPagesFinished();
  }
  switch (keyCode) {
    case kKeyS:
      screenParameters[kKeepStateParameter] = 1;
      services_.sound.FadeOutMusic();
      services_.flow.SwitchScreen(Transition::kPlayToGameOver);
      break;
    case kKeyF5:
      if (StartLevel(true)) {
        AnnounceLevelFromKey();
      } else {
        LeaveAfterBadLevel();
      }
      break;
    case kKeyF6:
      ShowOneParaLeftDialog();
      break;
    case Platform::kVkEnd:
      ShowLoseDialog();
      break;
    case Platform::kVkDelete:
      session_.Handle(PlayInput::BoardClearedByKey{});
      break;
    case Platform::kVkNext:
      session_.Handle(PlayInput::StageSkipped{});
      profiles.SkipToNextStage();
      break;
    case Platform::kVkUp:
      session_.Handle(PlayInput::TimeStepChanged{1});
      return true;
    case Platform::kVkDown:
      session_.Handle(PlayInput::TimeStepChanged{-1});
      return true;
    default:
      break;
  }
  if (ctrl && progress && keyCode >= Platform::kVk0 + 1 && keyCode <= Platform::kVk0 + 9) {
    PlayLevelFromKey(keyCode - (Platform::kVk0 + 1), 0);
  }
  return false;
}

void BoardWidjet_t::PlayLevelFromKey(int stageIndex, int levelPosition) {
  ModeProgress* progress = Progress();
  const int oldStage = progress->stageIndex;
  const int oldPosition = progress->levelPosition;
  progress->stageIndex = stageIndex;
  progress->levelPosition = levelPosition;
  // A level the stage list lacks, or whose layout does not load, is not played: the key
  // does nothing.
  if (!StartLevel(true)) {
    progress->stageIndex = oldStage;
    progress->levelPosition = oldPosition;
    return;
  }
  AnnounceLevelFromKey();
}

// A level starts behind its name, as any level does: the tiles come when the name has gone,
// and with them the display's level name and game type. A mini-game taken up again with the
// level comes first, and the level's name after it.
void BoardWidjet_t::AnnounceLevelFromKey() {
  if (!IsMiniGame(session_.State()) && session_.State() != PlayState::kLevelName) ShowLevelName();
}

}  // namespace Lumo
