/*
 * Shows a dealt board with the effects that keys start over it, and stops after a set number of
 * updates when given a limit. Each tick moves the appearance, the effects, the layer and the XML
 * animation on by fixed steps, so a frame depends on the update count and not on elapsed time.
 * While an appearance object exists it draws in place of the layout; its callback sets a flag, and
 * the tick that finds the flag set gives the drawing back to the layout.
 */
#include "tools/fxview/BoardEffectsScreen.h"

#include "engine/graphics/Graphics.h"
#include "fx/BonusText.h"
#include "fx/EffectBlinkCell.h"
#include "fx/EffectBonusChange.h"
#include "fx/EffectChange3One.h"
#include "fx/EffectGo.h"
#include "fx/EffectHost.h"
#include "fx/HintEffect.h"
#include "fx/ScoreEffect2.h"
#include "fx/Truncate.h"

namespace Lumo {
namespace {

constexpr RgbaColor kBackground(0x23, 0x35, 0x2F);

}  // namespace

BoardEffectsScreen::BoardEffectsScreen(EffectHost& host, Layout_t& layout, LayoutView& layoutView,
                                       std::unique_ptr<ScrollAnimObject> layer, std::unique_ptr<XmlFrameAnim> fire,
                                       int screenWidth, int screenHeight, int updateLimit)
    : host_(host),
      layout_(layout),
      view_(layout, layoutView),
      layer_(std::move(layer)),
      fire_(std::move(fire)),
      updateLimit_(updateLimit) {
  SetBounds(0, 0, screenWidth, screenHeight);
  if (fire_) fire_->Start();
  StartAppearance();
}

void BoardEffectsScreen::StartAppearance() {
  // Replacing the object restarts an appearance that is still running. The flag must be cleared
  // with it, or the next tick would drop the new object after one update.
  appearance_ = std::make_unique<BoardAppearEffect2>(host_, view_, this);
  appeared_ = false;
}

// Sets a flag and leaves the object alone: the appearance is the caller, and destroying it here
// would pull it away under its own running method.
void BoardEffectsScreen::OnAllAppeared() { appeared_ = true; }

std::pair<int, int> BoardEffectsScreen::FreePair() const {
  const auto& pairs = layout_.AvailablePairs();
  return pairs.empty() ? std::pair{-1, -1} : pairs.front();
}

void BoardEffectsScreen::Tick() {
  Widget::Tick();
  // A limit of 0 means no limit. With a limit of 5 the fifth tick still updates and the sixth
  // returns here, so the picture stays as the fifth left it.
  if (updateLimit_ > 0 && updates_ >= updateLimit_) return;
  ++updates_;
  if (appearance_) appearance_->Update();
  if (appeared_) appearance_.reset();
  effects_.Update();
  effects_.Advance(1.0f);
  if (layer_) {
    layer_->Update();
    layer_->Advance(1.0f);
  }
  if (fire_) fire_->Advance(0.01f);
  Invalidate();
}

void BoardEffectsScreen::OnKeyPressed(int keyCode) {
  // The pair is looked up afresh for each key. With no free pair both are -1, which is no index
  // for the layout, so the cases that use a tile test it before they call centreOf.
  const auto [first, second] = FreePair();
  const auto centreOf = [this](int item) {
    const TileCell& tile = layout_.Item(item).First();
    return std::pair{TruncateToInt(tile.centreX), TruncateToInt(tile.centreY)};
  };
  switch (keyCode) {
    case 'A':
      StartAppearance();
      break;
    case 'H':
      if (first >= 0) {
        const auto [atX, atY] = centreOf(first);
        effects_.Add(std::make_unique<HintEffect>(host_, static_cast<float>(atX), static_cast<float>(atY - 40)));
      }
      break;
    case 'B':
      if (second >= 0) {
        const auto [atX, atY] = centreOf(second);
        effects_.Add(
            std::make_unique<EffectBlinkCell>(host_, atX, atY, host_.TableImage("IMAGE_BLINK_COLL"), 0, 20, true, 3));
      }
      break;
    case 'G':
      if (first >= 0) {
        const auto [atX, atY] = centreOf(first);
        effects_.Add(std::make_unique<EffectChange3One>(host_, atX, atY, 0, 0, nullptr, true));
      }
      break;
    case 'O':
      effects_.Add(std::make_unique<EffectGo>(host_, host_.TableImage("IMAGE_RING_YELLOW"), width / 2, height / 2, 100,
                                              nullptr, 50));
      break;
    case 'C':
      if (first >= 0 && second >= 0) {
        const auto [x1, y1] = centreOf(first);
        const auto [x2, y2] = centreOf(second);
        effects_.Add(
            std::make_unique<EffectBonusChange>(host_,
                                                std::vector<Vec2>{{static_cast<float>(x1), static_cast<float>(y1)},
                                                                  {static_cast<float>(x2), static_cast<float>(y2)}},
                                                nullptr));
      }
      break;
    case 'N':
      effects_.Add(
          std::make_unique<BonusText>(host_, 500, static_cast<float>(width / 2 - 80), static_cast<float>(height - 80)));
      effects_.Add(std::make_unique<ScoreEffect2>(host_, ScoreRecord{0, 120, width / 2 + 40, height - 80}));
      break;
    default:
      Widget::OnKeyPressed(keyCode);
      return;
  }
  Invalidate();
}

void BoardEffectsScreen::Paint(Graphics& graphics) {
  graphics.SetPaintColor(kBackground);
  graphics.PaintBox(0, 0, width, height);
  // Painted back to front: layer, animation, tiles, then the effects on top.
  if (layer_) layer_->Draw(graphics);
  if (fire_) fire_->Draw(graphics);
  if (appearance_) {
    appearance_->Draw(graphics);
  } else {
    layout_.Draw(graphics);
  }
  effects_.Draw(graphics);
}

}  // namespace Lumo
