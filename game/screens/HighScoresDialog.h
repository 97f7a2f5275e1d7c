#pragma once

#include <array>
#include <memory>

#include "engine/graphics/IntPoint.h"
#include "engine/graphics/RgbaColor.h"
#include "fx/AnimObject2.h"
#include "fx/ImageObject.h"
#include "game/app/DialogId.h"
#include "game/screens/BaseDialogWidget.h"

namespace Lumo {

class SimpleParticleSystem;
class UIDescription_t;
struct ScreenServices;

// The high-score screen (id 111) of "ui/highscores.txt": the ten entries of the high-score
// table on a background under a caption picture, with a bar and sparkles on a freshly made
// entry. Button 1 goes back (to the main menu when the first screen parameter is 1, else
// to the screen it came from), button 2 asks whether to reset the table.
class HighScoresDialog : public BaseDialogWidget {
 public:
  static constexpr int kDialogId = DialogId::kHighScores;
  static constexpr int kBackButtonId = 1;
  static constexpr int kResetButtonId = 2;
  static constexpr int kRowCount = 10;
  static constexpr int kRowStep = 40;
  static constexpr int kNameWidth = 448;
  static constexpr int kScoreWidth = 284;

  // One table row: the name is written at the second point, the score at the third.
  using Row = std::array<IntPoint, 4>;

  // A rank of -1 highlights nothing.
  // The services outlive the screen.
  HighScoresDialog(int highlightedRank, const ScreenServices& services);
  ~HighScoresDialog() override;

  void OnScreenShown() override;
  void OnScreenHidden() override;
  void Tick() override;
  void TickFraction(float fraction) override;
  void Paint(Graphics& graphics) override;
  // Escape acts as button 1.
  void OnKeyReleased(int keyCode) override;
  void OnButtonHover(int buttonId) override;
  void OnButtonClicked(int buttonId) override;

  const Row& RowAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  int HighlightedRank() const { return highlightedRank_; }
  const SimpleParticleSystem* Burst() const { return burst_.get(); }
  const AnimObject2& Bar() const { return bar_; }
  UIDescription_t* Description() const { return description_.get(); }
  const RgbaColor& ListColour() const { return listColour_; }

 private:
  const ScreenServices& services_;
  std::unique_ptr<UIDescription_t> description_;
  std::array<Row, kRowCount> rows_{};
  RgbaColor listColour_;
  ImageObject background_;
  ImageObject caption_;
  int captionY_ = 0;
  int highlightedRank_ = -1;
  AnimObject2 bar_;
  std::unique_ptr<SimpleParticleSystem> burst_;
};

}  // namespace Lumo
