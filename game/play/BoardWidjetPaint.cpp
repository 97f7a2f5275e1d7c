/*
 * Draws the play screen and moves its animations on by fractions of an update. Paint draws the
 * board, the mini-game, the effects and the panels in that order, so later ones cover earlier
 * ones. Shadows, the overlay animation and the status text are only queued there, and PaintOverlay
 * draws them. The session's state decides whether the board or the mini-game is visible.
 */
#include "engine/graphics/Graphics.h"
#include "fx/BoardAppearEffect2.h"
#include "fx/EffectHost.h"
#include "fx/Shadow.h"
#include "game/play/BoardWidjet.h"
#include "game/play/PlayState.h"
#include "game/screens/ScreenServices.h"

namespace Lumo {
namespace {

constexpr int kShadowOverlayPriority = 0;
constexpr int kTextOverlayPriority = 2;
constexpr RgbaColor kStatusColour{255, 255, 255, 255};

}  // namespace

void BoardWidjet_t::TickFraction(float fraction) {
  if (session_.PauseCount() > 0) return;
  if (session_.State() == PlayState::kPlaying) effects_.AdvanceToolCursor(fraction);
  if (MiniGameRunning()) miniGame_->Advance(fraction);
  effects_.Advance(fraction);
}

void BoardWidjet_t::Paint(Graphics& graphics) {
  fader_.Draw(graphics);
  if (embeddedLayout_.ItemCount() > 0) embeddedLayout_.Draw(graphics);
  Layout_t* layout = CurrentLayout();
  const PlayState state = session_.State();
  // While the tiles appear, the effect draws them itself; drawing the layout as well would show
  // tiles that have not arrived yet.
  if (state == PlayState::kTilesAppear) {
    if (appear_) {
      appear_->Draw(graphics);
    } else if (layout) {
      layout->Draw(graphics);
    }
  } else if (state == PlayState::kPlaying && layout) {
    layout->Draw(graphics);
  }
  DrawMiniGame(graphics);
  effects_.Draw(graphics);
  if (shadow_ || backShadow_) QueueOverlay(kShadowOverlayPriority);
  if (overlayAnimation_.IsPlaying() || !statusText_.empty()) QueueOverlay(kTextOverlayPriority);
  // The panels come last, over the effects, unless an unfinished mini-game claims the whole
  // screen.
  if (!MiniGameCoversScreen()) DrawPanels(graphics);
}

void BoardWidjet_t::DrawPanels(Graphics& graphics) {
  topPanel_.Draw(graphics, 255.0f);
  bottomPanel_.Draw(graphics, 255.0f);
}

void BoardWidjet_t::PaintOverlay(Graphics& graphics) {
  if (shadow_) shadow_->Draw(graphics);
  if (backShadow_) backShadow_->Draw(graphics);
  // A pause hides the overlay animation but leaves the shadows and the status text visible.
  if (session_.PauseCount() == 0) overlayAnimation_.Draw(graphics);
  if (!statusText_.empty()) {
    graphics.SetPaintColor(kStatusColour);
    graphics.UseFont(services_.effects.TableFont("FONT_DEFAULT"));
    graphics.PaintText(statusText_, statusX_, statusY_);
  }
}

void BoardWidjet_t::DrawLayerEffects(int layer, Graphics& graphics) { effects_.DrawLayerEffects(layer, graphics); }

}  // namespace Lumo
