#pragma once

#include <vector>

#include "fx/AlphaStaticImage.h"

namespace Lumo {

// One clickable picture on the board: points (type 0) or a piece of the stage's collected
// item (type 1).
struct PickupRecord {
  // The host tells the picture how the display draws.
  explicit PickupRecord(const EffectHost& host) : picture(host) {}

  static constexpr int kScorePickup = 0;
  static constexpr int kCollectible = 1;

  // The picture's top-left corner on screen.
  int x = 0;
  int y = 0;
  int type = kScorePickup;
  bool found = false;
  AlphaStaticImage picture;
};

// Told when the player takes a pickup.
class JewelInGameListener {
 public:
  virtual ~JewelInGameListener() = default;
  virtual void OnPickupFound(PickupRecord& record) = 0;
};

// The pickups lying on the board, for the whole run. It hit-tests the clicks the board did
// not take and fades out what was taken.
class PickupList {
 public:
  // A picture this faint or fainter cannot be taken: it is fading in or already gone.
  static constexpr int kTakeableAboveAlpha = 20;
  static constexpr float kTakenFadeStep = 2.55f;

  explicit PickupList(JewelInGameListener* taker = nullptr) : listener(taker) {}

  // The first pickup not yet found, visible enough and under the point (left and top edges
  // inside, right and bottom edges outside) is taken: the listener hears of it and its
  // picture fades out from full. False when no pickup is there.
  bool Click(int px, int py);

  JewelInGameListener* listener = nullptr;  // not owned
  std::vector<PickupRecord> pickups;
};

}  // namespace Lumo
