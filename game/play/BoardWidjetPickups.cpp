/*
 * Handles what the player picks up on the board and the extra tiles that join it during play. A
 * collectible raises the saved count at once, but the progress display follows only when the
 * sparks reach it: OnPickupFound launches them and OnItemArrived sets the new target.
 * StartLevelPickups must run first, because it fills pickupObjects_ and stuffDivisor_, on which
 * the later steps depend. The added layout lives in embeddedLayout_ until OnAddLayoutDone merges
 * it into the board.
 */
#include <algorithm>
#include <memory>

#include "fx/EffectHost.h"
#include "fx/EffectRemover.h"
#include "fx/ParticleSystem.h"
#include "fx/Truncate.h"
#include "game/app/ObjectRegistry.h"
#include "game/app/Stage.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/play/BoardWidjet.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"

namespace Lumo {
namespace {

// The collected progress moves by this share of its new target per update, at least of 0.1.
constexpr float kStuffStepShare = 0.05f;
constexpr float kStuffSmallestTarget = 0.1f;
// At this step a full value of 1.0 takes about 100 updates to empty.
constexpr float kStuffEmptyingStep = 0.01f;
// A full alpha range of 255 at 2.55 a step takes 100 steps.
constexpr float kEmbeddedFadeStep = 2.55f;
constexpr const char* kWingsParticles = "particles/girlwings.ini";

// A collectible's sparks, carrying the progress the collected count has reached.
class PickupSparks : public EffectRemover {
 public:
  PickupSparks(EffectHost& host, int x, int y, IntPoint target, EffectRemoverListener* listener, float carried)
      : EffectRemover(host, x, y, {target}, listener), progress(carried) {}
  // Fixed at the moment of the pickup, because collectedCount may already have been lowered when
  // the sparks land.
  const float progress;
};

}  // namespace

void BoardWidjet_t::StartLevelPickups() {
  pickupObjects_.clear();
  if (stage_) {
    for (const auto& [key, name] : stage_->itemNames) {
      if (RegistryObject* object = objects_.FindByName(name)) pickupObjects_.push_back(object);
    }
  }
  stuffDivisor_ = 0;
  const auto firstActive =
      std::find_if(pickupObjects_.begin(), pickupObjects_.end(), [](const RegistryObject* o) { return o->active; });
  // The first item still active sets the scale: with a value of 10 and 4 collected, the progress
  // is 0.4. If none is active the divisor stays 0, which the code here and in OnPickupFound takes
  // as nothing to collect.
  if (firstActive != pickupObjects_.end()) stuffDivisor_ = (*firstActive)->value;
  const ModeProgress* progress = Progress();
  // Without an item to collect there is no progress to show.
  const float collected = progress && stuffDivisor_ != 0
                              ? static_cast<float>(progress->collectedCount) / static_cast<float>(stuffDivisor_)
                              : 0.0f;
  stuffValue_.SetTarget(collected, true);
}

void BoardWidjet_t::OnPickupFound(PickupRecord& record) {
  // Simple mode has no items to collect: every pickup gives points.
  const int type = Adventure() ? record.type : PickupRecord::kScorePickup;
  const int score = stage_ ? stage_->pickupScore : 0;
  session_.Handle(PlayInput::PickupTaken{type == PickupRecord::kScorePickup, score});
  UserProfiles& profiles = services_.profiles;
  ModeProgress* progress = profiles.CurrentProgress();
  if (type == PickupRecord::kCollectible) {
    if (progress) {
      ++progress->collectedCount;
      ++progress->secondPickupCount;
      // With no item to collect the count still rises, but it is progress towards nothing.
      if (stuffDivisor_ != 0) {
        // Worked out before the loop below can take the item's value off the count. With a value
        // of 10, the tenth pickup carries 1.0, although the count is back at 0 when the sparks
        // arrive.
        const float carried = static_cast<float>(progress->collectedCount) / static_cast<float>(stuffDivisor_);
        const IntPoint target{TruncateToInt(stuffValue_.image.x), TruncateToInt(stuffValue_.image.y)};
        effects_.PickupEffects().Add(
            std::make_unique<PickupSparks>(services_.effects, record.x, record.y, target, this, carried));
      }
      for (RegistryObject* object : pickupObjects_) {
        // The count rises by one for each pickup, so an exact match catches the moment an item's
        // value is reached.
        if (!object->active || object->value != progress->collectedCount) continue;
        progress->foundObjects.push_back(objects_.IndexOf(object));
        object->active = false;
        // Value and count are equal here, so this leaves 0 and collecting starts over for the next
        // item.
        progress->collectedCount -= object->value;
        progress->secondPickupCount = 0;
        profiles.Save();
        break;
      }
    }
    PlayCue("jewelfound");
  } else if (type == PickupRecord::kScorePickup) {
    if (progress) progress->thirdPickupCount = 0;
    effects_.ShowScore(score, static_cast<float>(record.x), static_cast<float>(record.y), false);
    PlayCue("jewelfoundscore");
  }
}

void BoardWidjet_t::OnItemArrived(EffectRemover* remover, int /*index*/) {
  // Other removers may report to the same listener; only those that carry progress concern the
  // display.
  const auto* sparks = dynamic_cast<const PickupSparks*>(remover);
  if (!sparks) return;
  // A larger target moves faster: progress 0.3 gives a step of 0.015, while 0.05 is raised to 0.1
  // and gives 0.005, so small amounts do not crawl.
  stuffValue_.step = std::max(sparks->progress, kStuffSmallestTarget) * kStuffStepShare;
  stuffValue_.SetTarget(sparks->progress, false);
}

void BoardWidjet_t::OnCountdownOver(StuffValue& value) {
  if (value.value == value.target) {
    value.step = kStuffEmptyingStep;
    value.SetTarget(0.0f, false);
    // Set before the switch is asked for, so that it is in place while the screens change.
    screenParameters[kKeepStateParameter] = 1;
    services_.sound.FadeOutMusic();
    PlayCue("clothesready");
    services_.flow.SwitchScreen(Transition::kPlayToLastScreen);
    // The switch has no screen to show for it: this screen stays, and must start its next
    // showing afresh.
    if (visible) screenParameters[kKeepStateParameter] = 0;
  }
  if (value.value > 0.0f) {
    auto wings = std::make_unique<ParticleSystem>(services_.effects);
    wings->LoadFromFile(kWingsParticles);
    wings->SetPosition(value.image.x, value.image.y);
    effects_.ScoreEffects().Add(std::move(wings));
  }
}

void BoardWidjet_t::OnAddLayoutStart() {
  session_.Handle(PlayInput::AddLayoutStarted{});
  embeddedLayout_.ClearTiles();
  embeddedLayout_.DealTiles(true);
  embeddedLayout_.StartFade(Layout_t::kFadingIn);
  embeddedLayout_.fadeStep = kEmbeddedFadeStep;
}

void BoardWidjet_t::OnAddLayoutDone() {
  PlayCue("AddLayout");
  if (Layout_t* layout = CurrentLayout()) {
    // The merge reads the embedded tiles, so they may be cleared only afterwards. The history goes
    // too, as its moves were made on a board without the added tiles.
    layout->MergeLayout(embeddedLayout_);
    layout->ClearHistory();
  }
  services_.profiles.Save();
  embeddedLayout_.ClearTiles();
  session_.Handle(PlayInput::AddLayoutLanded{});
}

void BoardWidjet_t::OnRazletScored(int type, int px, int py) {
  session_.Handle(PlayInput::RazletScored{type});
  // Read after the session has handled the input, so the number shown takes in any change the
  // input made to the score.
  effects_.ShowScore(session_.PairScore(), static_cast<float>(px), static_cast<float>(py), false);
}

}  // namespace Lumo
