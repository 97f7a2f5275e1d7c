/*
 * Shows the adventure's map between levels and leads on to play or back to the main menu. Showing
 * the screen rebuilds the markers from the player's progress, notes the tileset and loads the
 * stage's picture; the markers come before the first sparkle, which needs the centre they set.
 * Tick then counts updates and adds a sparkle with its cue at each interval. Both ways out put the
 * noted tileset back before they switch screens.
 */
#include "game/screens/MapWidget.h"

#include <algorithm>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectChange3One.h"
#include "fx/EffectHost.h"
#include "game/app/DialogId.h"
#include "game/app/ResourceSlots.h"
#include "game/app/StageList.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UiHost.h"

namespace Lumo {
namespace {

constexpr float kMapOpaque = 255.0f;

}  // namespace

MapWidget_t::MapWidget_t(const ScreenServices& services)
    : BaseDialogWidget(DialogId::kScreen, false),
      services_(services),
      background_(services.effects),
      stagePicture_(services.effects),
      marker_(services.effects) {
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  description_ = std::make_unique<UIDescription_t>(kUIFile, this, services_);
  background_.SetImage(ResourceImageFromId(ResourceId::IMAGE_MAP_BACK));
  // Without a "Paper" point in the UI file the stage picture keeps its default position.
  if (const IntPoint* paper = description_->FindPoint("Paper")) {
    stagePicture_.x = static_cast<float>(paper->x);
    stagePicture_.y = static_cast<float>(paper->y);
  }
  playedImage_ = ResourceImageFromId(ResourceId::IMAGE_MAP_LEVEL_COMPLETE);
  openImage_ = ResourceImageFromId(ResourceId::IMAGE_MAP_LEVEL_UNCOMPLETE);
}

MapWidget_t::~MapWidget_t() = default;

const Stage* MapWidget_t::CurrentStage() const {
  const StageList* stages = services_.mode.CurrentStageList();
  if (!stages) return nullptr;
  const ModeProgress* progress = services_.profiles.CurrentProgress();
  return stages->StageAt(progress ? progress->stageIndex : 0);
}

void MapWidget_t::OnScreenShown() {
  services_.sound.PlayMenuMusic();
  BuildMarkers();
  rememberedTileset_ = services_.mode.CurrentTilesetIndex();
  LoadStagePicture();
  AddSparkle();
}

// The sparkle counter is not reset, so the next showing goes on within the same interval.
void MapWidget_t::OnScreenHidden() { sparkles_.Clear(); }

void MapWidget_t::BuildMarkers() {
  const Stage* stage = CurrentStage();
  if (!stage) {
    // A progress that points past the stage list has nothing to mark.
    markers_.clear();
    return;
  }
  const UserProfiles& profiles = services_.profiles;
  const ModeProgress* progress = profiles.CurrentProgress();
  const int position = progress ? progress->levelPosition : 0;
  // The current marker is the level played next, the level order's entry at the position; a
  // level is played once the order no longer holds it (without an order, once it lies
  // before the position).
  const int current = profiles.CurrentLevelIndex();
  // With five levels and an order of 3, 1, 4, levels 0 and 2 are played, since the order no longer
  // holds them. If 3 is the current level, 1 and 4 are not yet reached.
  const auto played = [&](int level) {
    if (!progress || progress->levelOrder.empty()) return level < position;
    return std::find(progress->levelOrder.begin(), progress->levelOrder.end(), level) == progress->levelOrder.end();
  };
  // The count and the lookup below must use the same level list, here type 0, because the level
  // found is used without a null test.
  markers_.assign(static_cast<std::size_t>(stage->LevelCount(0)), Marker{});
  for (int i = 0; i < static_cast<int>(markers_.size()); ++i) {
    Marker& marker = markers_[static_cast<std::size_t>(i)];
    const StageLevel* level = stage->LevelAt(i, 0);
    marker.x = level->mapX;
    marker.y = level->mapY;
    marker.state = i == current ? kCurrent : (played(i) ? kPlayed : kNotReached);
    if (marker.state == kCurrent) {
      const int markerWidth = openImage_ ? openImage_->PixelWidth() : 0;
      const int markerHeight = openImage_ ? openImage_->PixelHeight() : 0;
      // The open picture gives the size because the current marker is painted with it. A marker at
      // 100, 80 with a picture of 40 by 30 has its centre at 120, 95.
      currentCentre_ = {marker.x + markerWidth / 2, marker.y + markerHeight / 2};
    }
  }
}

void MapWidget_t::LoadStagePicture() {
  const Stage* stage = CurrentStage();
  if (stage && !stage->mapPicture.empty()) {
    stagePicture_.LoadImage(stage->mapPicture);
  } else {
    stagePicture_.FreeImage();
  }
}

void MapWidget_t::AddSparkle() {
  sparkles_.Add(
      std::make_unique<EffectChange3One>(services_.effects, currentCentre_.x, currentCentre_.y, 0, 0, nullptr, true));
}

void MapWidget_t::Tick() {
  BaseDialogWidget::Tick();
  ++sparkleCounter_;
  if (sparkleCounter_ % kSparkleInterval == 0) {
    services_.effects.PlayCue("map", true);
    // Added before the update below, so the new sparkle takes its first step in the same tick.
    AddSparkle();
  }
  sparkles_.Update();
  if (!services_.ui.FractionalUpdatesOn()) TickFraction(1.0f);
}

// A counter of 0 gives 199 plain updates, and the 200th sparkles. At 199 the result is 0, because
// the very next update brings the sparkle.
int MapWidget_t::PlainUpdates() const { return kSparkleInterval - 1 - sparkleCounter_ % kSparkleInterval; }

void MapWidget_t::TickFraction(float fraction) { sparkles_.Advance(fraction); }

void MapWidget_t::Paint(Graphics& graphics) {
  graphics.SetPaintColor(RgbaColor(0, 0, 0, 255));
  graphics.PaintBox(0, 0, width, height);
  background_.Draw(graphics, kMapOpaque);
  stagePicture_.Draw(graphics, kMapOpaque);
  PaintMarkers(graphics);
  sparkles_.Draw(graphics);
}

void MapWidget_t::PaintMarkers(Graphics& graphics) {
  for (const Marker& marker : markers_) {
    // One image object serves all the markers in turn, so picture and position are set anew before
    // each draw. The current level and those not reached share the open picture; the sparkle tells
    // them apart.
    marker_.SetImage(marker.state == kPlayed ? playedImage_ : openImage_);
    marker_.x = static_cast<float>(marker.x);
    marker_.y = static_cast<float>(marker.y);
    marker_.Draw(graphics, kMapOpaque);
  }
}

void MapWidget_t::OnButtonClicked(int buttonId) {
  const bool paging = buttonId == kPageBackButtonId || buttonId == kPageOnButtonId;
  services_.effects.PlayCue(paging ? "PrevNext" : "MouseDown", true);
  if (buttonId == kMainMenuButtonId) {
    // The tileset goes back before the switch, so the next screen starts with it already selected.
    RestoreTileset();
    services_.flow.SwitchScreen(Transition::kMapToMain);
  } else if (buttonId == kPlayOnButtonId) {
    RestoreTileset();
    services_.flow.SwitchScreen(Transition::kMapToPlay);
  }
}

// The tileset the player chose for this game stays, whatever a screen shown in between
// selected.
void MapWidget_t::RestoreTileset() {
  GameModeHost& game = services_.mode;
  if (game.CurrentTilesetIndex() != rememberedTileset_) game.SelectTileset(rememberedTileset_);
}

}  // namespace Lumo
