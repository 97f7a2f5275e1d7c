#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/app/DialogId.h"
#include "game/screens/BaseDialogWidget.h"

class TilesetList;
struct ModeProgress;

namespace Lumo {

class HyperlinkWidget;
class ImageRegistry;
class LevelPreviewPainter;
class MemoryImage;
class RadioButton;
class UIDescription_t;
class Widget;
struct ScreenServices;

// The simple mode's screen (id 444) of "UI/SimpleUI.txt": the unlocked levels of the simple
// stage list six to a page, each a radio button with a small picture of the level's tiles;
// the chosen level's best score, best time, name and number; the play button starts it. The
// tileset buttons choose the tiles the level will be played with, which take effect only
// when the screen is left; between them "TilesetLbl" names the chosen set and a sample of
// its tiles stands at the point "TilesetSample".
//
// The player's level records run in level order: record k is running level k. With no
// record for the chosen button, or one whose level the stage list lacks, nothing is chosen,
// no level is described and the play button does nothing.
class SimpleWidget_t : public BaseDialogWidget {
 public:
  static constexpr int kDialogId = DialogId::kLevelName;
  static constexpr int kBackButtonId = 1;
  static constexpr int kPlayButtonId = 2;
  static constexpr int kTilesetBackButtonId = 3;
  static constexpr int kTilesetForwardButtonId = 4;
  static constexpr int kPrevPageButtonId = 5;
  static constexpr int kNextPageButtonId = 6;
  static constexpr int kSlotCount = 6;
  static constexpr int kPreviewWidth = 207;
  static constexpr int kPreviewHeight = 125;
  static constexpr int kWorkWidth = 1024;
  static constexpr int kWorkHeight = 768;
  // Where a preview lies inside its level button.
  static constexpr int kPreviewX = 31;
  static constexpr int kPreviewY = 54;
  // The entries of the chosen tileset its sample shows, at that share of a tile's size and
  // that far apart, as a row of the board stands.
  static constexpr int kSampleEntries[] = {0, 9, 18};
  static constexpr int kSampleWidth = 32;
  static constexpr int kSampleHeight = 38;
  static constexpr int kSampleStep = 26;
  static constexpr const char* kUIFile = "UI/SimpleUI.txt";

  // The tileset list and the painter outlive nothing: the list is read, never changed (the
  // application selects tilesets); without a painter the previews stay empty. The previews
  // join the program's images (not owned; null: they stand alone). The services outlive the
  // screen.
  SimpleWidget_t(const TilesetList& tilesets, std::unique_ptr<LevelPreviewPainter> painter, ImageRegistry* images,
                 const ScreenServices& services);
  ~SimpleWidget_t() override;

  void OnScreenShown() override;
  void OnScreenHidden() override;
  void Paint(Graphics& graphics) override;
  void PaintOverlay(Graphics& graphics) override;
  // Escape acts as button 1.
  void OnKeyReleased(int keyCode) override;
  void OnButtonHover(int buttonId) override;
  void OnButtonClicked(int buttonId) override;
  // From the level buttons.
  void OnCheckboxToggled(int checkboxId, bool checked) override;

  // Fills the six slots with the levels of the page.
  void ShowPage(int page);
  void UpdatePageButtons();
  // "TimeLbl" becomes the time, in hundredths of a second, as minutes and seconds.
  void ShowBestTime(int hundredths);

  int Page() const { return page_; }
  int PageCount() const { return pageCount_; }
  int LastVisibleSlot() const { return lastVisibleSlot_; }
  int ChosenTileset() const { return chosenTileset_; }
  // The record index of the chosen level; -1 when none is chosen.
  int ChosenRecord() const { return chosenRecord_; }
  RadioButton* LevelButton(int slot) const { return levelButtons_[static_cast<std::size_t>(slot)]; }
  // Null while the screen is hidden.
  MemoryImage* Preview(int slot) const { return previews_[static_cast<std::size_t>(slot)].get(); }
  UIDescription_t* Description() const { return description_.get(); }

 private:
  // Draws the level's layout into the slot's preview.
  void PaintPreview(int slot, int level);
  // "TilesetLbl" names the chosen tileset.
  void ShowChosenTilesetName();
  // The chosen tileset's sample, drawn from right to left so that each tile's face covers
  // the edge of its right-hand neighbour, as on the board.
  void PaintTilesetSample(Graphics& graphics) const;
  // Every level button unchecked and no level described.
  void ChooseNothing();
  // The tileset chosen here becomes the list's when it differs; on leaving the screen.
  void ApplyChosenTileset();
  void StoreChosenTileset(int index);
  void StepPage(int step);
  static void SetLabel(HyperlinkWidget* label, const std::wstring& text);
  // The current player's block of the simple mode, or null; and the number of its records.
  ModeProgress* Progress() const;
  int RecordCount() const;

  const ScreenServices& services_;
  const TilesetList& tilesets_;
  std::unique_ptr<LevelPreviewPainter> painter_;
  std::unique_ptr<UIDescription_t> description_;
  int chosenTileset_ = 0;
  std::array<std::unique_ptr<MemoryImage>, kSlotCount> previews_;
  std::unique_ptr<MemoryImage> work_;
  ImageRegistry* images_;
  Widget* prevPage_ = nullptr;
  Widget* nextPage_ = nullptr;
  int page_ = 0;
  int pageCount_ = 0;
  int lastVisibleSlot_ = 0;
  int chosenRecord_ = -1;
  std::array<RadioButton*, kSlotCount> levelButtons_{};
  HyperlinkWidget* scoreLabel_ = nullptr;
  HyperlinkWidget* timeLabel_ = nullptr;
  HyperlinkWidget* levelNameLabel_ = nullptr;
  HyperlinkWidget* levelLabel_ = nullptr;
  HyperlinkWidget* tilesetLabel_ = nullptr;
};

}  // namespace Lumo
