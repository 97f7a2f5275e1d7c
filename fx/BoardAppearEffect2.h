#pragma once

#include <memory>
#include <vector>

#include "fx/AlphaStaticImage.h"
#include "fx/AlphaStaticImageListener.h"

namespace Lumo {

class BoardAppearEffect2Listener;
class BoardTileView;
class EffectHost;
class Graphics;

// A level's tiles coming up: every present, visible tile with a picture fades in by itself
// after a random delay of up to two seconds, in the order the board draws them, so fading
// tiles overlap as the board does. The cue "collappear" sounds as tiles start to appear,
// never twice at once.
class BoardAppearEffect2 : public AlphaStaticImageListener {
 public:
  // The board and the listener are not owned; the board is read only here. The host
  // plays the cue and draws.
  BoardAppearEffect2(EffectHost& host, const BoardTileView& board, BoardAppearEffect2Listener* listener);

  void Update();
  void Draw(Graphics& graphics);
  void OnDelayOver() override;

  const std::vector<std::unique_ptr<AlphaStaticImage>>& Faders() const { return faders_; }

 private:
  EffectHost& host_;
  BoardAppearEffect2Listener* listener_;
  std::vector<std::unique_ptr<AlphaStaticImage>> faders_;
  int sound_ = 0;  // the last "collappear"
};

}  // namespace Lumo
