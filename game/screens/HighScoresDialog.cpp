/*
 * Lays out the rows and the highlight once in the constructor, then reads the scores from the
 * shared table at each paint, so a reset needs no new layout. The UI file gives the first row's
 * height, the text colour and the caption's height; the columns are fixed here. OnScreenShown
 * loads the two pictures and OnScreenHidden frees them. A valid rank turns on both the bar and the
 * burst, and a reset turns both off, so Tick, TickFraction and Paint test for them.
 */
#include "game/screens/HighScoresDialog.h"

#include "engine/base/NumberText.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "fx/EffectHost.h"
#include "fx/SimpleParticleSystem.h"
#include "game/app/HighScoreTable.h"
#include "game/app/MessageKind.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/app/Transition.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UiHost.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

constexpr float kParticleUpdatesPerSecond = 50.0f;
constexpr float kBarX = 530.0f;
constexpr int kBarRaise = 7;
// A name starts at 155 and wraps within kNameWidth, so it ends by 155 + 448 = 603, short of the
// score column at 610.
constexpr std::array<int, 4> kRowColumns = {22, 155, 610, 563};

// A name the description lacks gives a default point, so callers need no null check.
IntPoint PointOr(const UIDescription_t& description, const char* name) {
  const IntPoint* point = description.FindPoint(name);
  return point ? *point : IntPoint{};
}

}  // namespace

// A rank outside 0..9 is stored as -1 (10 becomes -1, for example), which keeps the later RowAt
// call inside the array.
HighScoresDialog::HighScoresDialog(int highlightedRank, const ScreenServices& services)
    : BaseDialogWidget(kDialogId, true),
      services_(services),
      background_(services.effects),
      caption_(services.effects),
      highlightedRank_(highlightedRank >= 0 && highlightedRank < kRowCount ? highlightedRank : -1),
      bar_(services.effects) {
  flagAdjust.add |= kFlagInvalidate;
  description_ = std::make_unique<UIDescription_t>("ui/highscores.txt", this, services_);
  bar_.LoadFromFile("data/userbar.anim");

  const int firstRowY = PointOr(*description_, "TableRowStart").y;
  for (int row = 0; row < kRowCount; ++row) {
    for (std::size_t column = 0; column < kRowColumns.size(); ++column) {
      rows_[static_cast<std::size_t>(row)][column] = IntPoint{kRowColumns[column], firstRowY + kRowStep * row};
    }
  }
  // The description hands the colour over as a point: x holds the packed value and y is ignored.
  listColour_ = RgbaColor(static_cast<std::uint32_t>(PointOr(*description_, "ListColor").x));
  captionY_ = PointOr(*description_, "CaptionPos").y;

  if (highlightedRank_ >= 0) {
    // With the first row at y 100, rank 2 lies at 100 + 40 * 2 = 180 and its bar at 173.
    const float barY = static_cast<float>(RowAt(highlightedRank_)[1].y - kBarRaise);
    bar_.SetPosition(kBarX, barY);
    bar_.Reset();
    burst_ = std::make_unique<SimpleParticleSystem>(services_.effects, "particles/highscores.ini",
                                                    kParticleUpdatesPerSecond);
    burst_->FireAt(kBarX, barY);
    burst_->image = ResourceImageFromId(ResourceId::IMAGE_PARTICLES);
  }
}

// Defined here because the header only forward-declares the types its unique_ptrs must delete.
HighScoresDialog::~HighScoresDialog() = default;

void HighScoresDialog::OnScreenShown() {
  background_.LoadImage("images/highscore");
  caption_.LoadImage("images/loc/highscores");
  caption_.centred = true;
  services_.sound.PlayMenuMusic();
}

void HighScoresDialog::OnScreenHidden() {
  background_.FreeImage();
  caption_.FreeImage();
}

void HighScoresDialog::Tick() {
  BaseDialogWidget::Tick();
  if (burst_) burst_->Update();
  // Without fractional updates from the host, each tick advances the burst by one whole step
  // itself.
  if (!services_.ui.FractionalUpdatesOn()) TickFraction(1.0f);
}

void HighScoresDialog::TickFraction(float fraction) {
  if (burst_) burst_->Advance(fraction);
}

void HighScoresDialog::Paint(Graphics& graphics) {
  background_.Draw(graphics, 255.0f);
  caption_.x = static_cast<float>(width / 2);
  caption_.y = static_cast<float>(captionY_);
  caption_.Draw(graphics, 255.0f);
  if (highlightedRank_ >= 0) bar_.Draw(graphics);

  graphics.UseFont(ResourceFontFromId(ResourceId::FONT_DEFAULT));
  graphics.SetPaintColor(listColour_);
  const HighScoreTable& table = services_.highScores;
  for (int row = 0; row < kRowCount; ++row) {
    const HighScoreEntry* entry = table.EntryAt(row);
    // A rank without an entry leaves its row blank.
    if (!entry) continue;
    const Row& points = RowAt(row);
    graphics.PaintWrappedTextAtBaseline(entry->name, points[1].x, points[1].y, kNameWidth, -1, 0, nullptr);
    graphics.PaintWrappedTextAtBaseline(GroupThousands(entry->score), points[2].x, points[2].y, kScoreWidth, -1, 0,
                                        nullptr);
  }
  // Drawn last, so the sparkles lie over the bar and the text.
  if (burst_) burst_->Draw(graphics);
}

void HighScoresDialog::OnKeyReleased(int keyCode) {
  if (keyCode == Platform::kVkEscape) OnButtonClicked(kBackButtonId);
}

void HighScoresDialog::OnButtonHover(int buttonId) {
  if (buttonId != -1) services_.effects.PlayCue("MouseEnter", true);
}

void HighScoresDialog::OnButtonClicked(int buttonId) {
  ScreenFlow& flow = services_.flow;
  services_.effects.PlayCue("MouseDown", true);
  if (buttonId == kBackButtonId) {
    flow.SwitchScreen(screenParameters[0] == 1 ? Transition::kHighScoresToMain : Transition::kBack);
  } else if (buttonId == kResetButtonId && flow.ShowMessageDialog(MessageKind::kResetHighScores)) {
    burst_.reset();
    highlightedRank_ = -1;
    services_.highScores.ResetToDefaults();
    Invalidate();
  }
}

}  // namespace Lumo
