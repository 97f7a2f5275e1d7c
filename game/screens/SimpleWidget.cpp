/*
 * Runs a paged level browser in which showing the screen allocates the images, counts the pages
 * and fills the first one. Filling a page also selects its first button, and a selection fills the
 * labels and stores the level's stage and position in the player's progress. The play button
 * therefore only resets the scores and switches screens. A tileset choice is held here and in the
 * progress until the back or play button hands it to the game mode. Record and level numbers are
 * derived from page_, so it must be set before a page is filled.
 */
#include "game/screens/SimpleWidget.h"

#include <cstdint>

#include "engine/base/FormatText.h"
#include "engine/base/NumberText.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/EffectHost.h"
#include "game/app/LocaleStrings.h"
#include "game/app/StageList.h"
#include "game/app/Tileset.h"
#include "game/app/TilesetList.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/LevelPreviewPainter.h"
#include "game/screens/RadioButton.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UiHost.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

constexpr int kOverlayPriority = 0;
constexpr int kUpdatesPerMinute = 6000;
constexpr int kUpdatesPerSecond = 100;

// Null when the control is missing or is not a hyperlink; the users of these pointers check for
// that.
HyperlinkWidget* FindLabel(const UIDescription_t& description, const char* name) {
  return dynamic_cast<HyperlinkWidget*>(description.FindControl(name));
}

std::unique_ptr<MemoryImage> MakeImage(ImageRegistry* images, int imageWidth, int imageHeight) {
  auto image = std::make_unique<MemoryImage>(images);
  image->MakeBlank(imageWidth, imageHeight);
  return image;
}

}  // namespace

SimpleWidget_t::SimpleWidget_t(const TilesetList& tilesets, std::unique_ptr<LevelPreviewPainter> painter,
                               ImageRegistry* images, const ScreenServices& services)
    : BaseDialogWidget(kDialogId, false),
      services_(services),
      tilesets_(tilesets),
      painter_(std::move(painter)),
      images_(images) {
  modal = true;
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  description_ = std::make_unique<UIDescription_t>(kUIFile, this, services_);
  scoreLabel_ = FindLabel(*description_, "ScoreLbl");
  timeLabel_ = FindLabel(*description_, "TimeLbl");
  levelNameLabel_ = FindLabel(*description_, "LevelNameLbl");
  levelLabel_ = FindLabel(*description_, "LevelLbl");
  tilesetLabel_ = FindLabel(*description_, "TilesetLbl");
  prevPage_ = description_->FindControl("PrevPage");
  nextPage_ = description_->FindControl("NextPage");
  // Slots count from 0 but the controls are named from 1, so slot 0 is "CB1" and slot 5 is "CB6".
  for (int slot = 0; slot < kSlotCount; ++slot) {
    levelButtons_[static_cast<std::size_t>(slot)] =
        dynamic_cast<RadioButton*>(description_->FindControl(FormatText("CB%d", slot + 1)));
  }
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
SimpleWidget_t::~SimpleWidget_t() = default;

ModeProgress* SimpleWidget_t::Progress() const { return services_.profiles.CurrentProgress(); }

int SimpleWidget_t::RecordCount() const {
  const ModeProgress* progress = Progress();
  return progress ? static_cast<int>(progress->levelRecords.size()) : 0;
}

void SimpleWidget_t::OnScreenShown() {
  services_.sound.PlayMenuMusic();
  chosenTileset_ = tilesets_.CurrentIndex();
  ShowChosenTilesetName();
  // The images must exist before ShowPage, since PaintPreview returns without drawing when they
  // are null.
  for (auto& preview : previews_) preview = MakeImage(images_, kPreviewWidth, kPreviewHeight);
  work_ = MakeImage(images_, kWorkWidth, kWorkHeight);
  // Rounds up so that a partly filled page counts: 13 records give 18 / 6 = 3 pages, and no
  // records give 5 / 6 = 0.
  pageCount_ = (RecordCount() + kSlotCount - 1) / kSlotCount;
  page_ = 0;
  ShowPage(page_);
  UpdatePageButtons();
}

// Frees the pictures while the screen is away; PaintOverlay and PaintPreview both skip null
// images.
void SimpleWidget_t::OnScreenHidden() {
  work_.reset();
  for (auto& preview : previews_) preview.reset();
}

void SimpleWidget_t::Paint(Graphics& graphics) {
  graphics.SetPaintColor(RgbaColor(0, 0, 0, 255));
  graphics.PaintBox(0, 0, width, height);
  description_->PaintImages(graphics, 0);
  QueueOverlay(kOverlayPriority);
}

void SimpleWidget_t::PaintOverlay(Graphics& graphics) {
  for (int slot = 0; slot <= lastVisibleSlot_; ++slot) {
    const RadioButton* button = LevelButton(slot);
    MemoryImage* preview = Preview(slot);
    // A level without a record has its preview painted by ShowPage, but it is not drawn while its
    // button is disabled.
    if (!button || button->disabled || !preview) continue;
    graphics.PaintImage(*preview, button->x + kPreviewX, button->y + kPreviewY);
  }
  PaintTilesetSample(graphics);
}

void SimpleWidget_t::PaintTilesetSample(Graphics& graphics) const {
  const IntPoint* place = description_->FindPoint("TilesetSample");
  const Tileset* tileset = tilesets_.TilesetAt(chosenTileset_);
  if (!place || !tileset) return;
  Graphics sample(graphics);
  sample.SetBilinear(true);
  // The index is signed so that the loop can end below 0. Tiles stand 26 apart and are 32 wide, so
  // each covers 6 pixels of the one to its right.
  for (int i = static_cast<int>(std::size(kSampleEntries)) - 1; i >= 0; --i) {
    const TilesetEntry* entry = tileset->EntryAt(kSampleEntries[i]);
    if (!entry || !entry->spriteImage) continue;
    sample.PaintImageScaled(*entry->spriteImage, place->x + i * kSampleStep, place->y, kSampleWidth, kSampleHeight);
  }
}

void SimpleWidget_t::OnKeyReleased(int keyCode) {
  if (keyCode == Platform::kVkEscape) OnButtonClicked(kBackButtonId);
}

void SimpleWidget_t::OnButtonHover(int buttonId) {
  if (buttonId != -1) services_.effects.PlayCue("MouseEnter", true);
}

void SimpleWidget_t::OnButtonClicked(int buttonId) {
  ScreenFlow& flow = services_.flow;
  const bool tilesetStep = buttonId == kTilesetBackButtonId || buttonId == kTilesetForwardButtonId;
  services_.effects.PlayCue(tilesetStep ? "PrevNext" : "MouseDown", true);
  const int tilesetCount = tilesets_.Count();
  switch (buttonId) {
    case kBackButtonId:
      ApplyChosenTileset();
      flow.SwitchScreen(Transition::kSimpleToMain);
      break;
    case kPlayButtonId:
      // Nothing is chosen at -1, so the screen stays, although the click cue has already sounded.
      if (chosenRecord_ < 0) break;
      ApplyChosenTileset();
      if (ModeProgress* progress = Progress()) {
        // The run starts from zero points; its stage and position were stored when the level was
        // selected.
        progress->gameScore = 0;
        progress->levelScore = 0;
      }
      flow.SwitchScreen(Transition::kSimpleToPlay);
      break;
    case kTilesetBackButtonId:
      // Without tilesets there is nothing to step through.
      if (tilesetCount > 0) StoreChosenTileset(chosenTileset_ <= 0 ? tilesetCount - 1 : chosenTileset_ - 1);
      break;
    case kTilesetForwardButtonId:
      // In 64 bits: the index a player's file gave may be the largest int.
      if (tilesetCount > 0) StoreChosenTileset(static_cast<int>((int64_t{chosenTileset_} + 1) % tilesetCount));
      break;
    case kPrevPageButtonId:
      StepPage(-1);
      break;
    case kNextPageButtonId:
      StepPage(1);
      break;
    default:
      break;
  }
}

void SimpleWidget_t::ApplyChosenTileset() {
  if (tilesets_.CurrentIndex() != chosenTileset_) services_.mode.SelectTileset(chosenTileset_);
}

// The player's progress gets the index at once, while the tileset list keeps its current set until
// ApplyChosenTileset.
void SimpleWidget_t::StoreChosenTileset(int index) {
  chosenTileset_ = index;
  if (ModeProgress* progress = Progress()) progress->tilesetIndex = index;
  ShowChosenTilesetName();
  Invalidate();
}

// An index without a tileset, or a tileset without a name key, empties the label.
void SimpleWidget_t::ShowChosenTilesetName() {
  const Tileset* tileset = tilesets_.TilesetAt(chosenTileset_);
  SetLabel(tilesetLabel_, tileset && !tileset->NameKey().empty() ? services_.strings.Lookup(tileset->NameKey()) : L"");
}

// Either way round the pages wrap; with no page at all the browser stays on page 0.
void SimpleWidget_t::StepPage(int step) {
  if (pageCount_ <= 0) {
    page_ = 0;
  } else {
    // The page count is added first because a negative remainder stays negative in C++: from page
    // 0 of 3, a step of -1 gives (0 - 1 + 3) % 3 = 2.
    page_ = (page_ + step + pageCount_) % pageCount_;
  }
  ShowPage(page_);
  UpdatePageButtons();
}

void SimpleWidget_t::ShowPage(int page) {
  // Must precede the call below, which works out the record from page_.
  page_ = page;
  // Selects the page's first button, so the labels and the stored level follow every page change.
  OnCheckboxToggled(1, true);
  lastVisibleSlot_ = 0;
  const StageList* stages = services_.mode.CurrentStageList();
  const int totalLevels = stages ? stages->TotalLevels() : 0;
  UserProfiles& profiles = services_.profiles;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    RadioButton* button = LevelButton(slot);
    const int level = page * kSlotCount + slot;
    // Slots past the end of the stage list are hidden: with 14 levels, page 2 shows levels 12 and
    // 13 and hides the other four.
    if (level >= totalLevels) {
      if (button) button->SetShown(false);
      continue;
    }
    if (button) {
      button->SetShown(true);
      // Pages are counted from records, so the last one may hold levels not yet reached; these are
      // shown but inactive.
      button->SetInactive(profiles.FindLevelRecord(level) == nullptr);
    }
    lastVisibleSlot_ = slot;
    PaintPreview(slot, level);
  }
}

// Draws the layout at full size into the shared work image, then scales that down to the preview.
void SimpleWidget_t::PaintPreview(int slot, int level) {
  MemoryImage* preview = Preview(slot);
  if (!preview || !work_) return;
  const StageList* stages = services_.mode.CurrentStageList();
  const StageLevel* stageLevel = stages ? stages->LevelAtGlobalIndex(level) : nullptr;
  // The work image still holds the previous slot's layout. It is cleared even without a painter or
  // level, so that the preview then comes out empty.
  work_->ZeroPixels();
  if (painter_ && stageLevel) {
    Graphics workGraphics(work_.get());
    painter_->PaintLayout(stageLevel->layout, workGraphics);
  }
  preview->ZeroPixels();
  Graphics previewGraphics(preview);
  previewGraphics.PaintImageScaled(*work_, 0, 0, kPreviewWidth, kPreviewHeight);
}

// With one page or none both buttons are inactive; for no pages the second test is 0 >= -1.
void SimpleWidget_t::UpdatePageButtons() {
  if (prevPage_) prevPage_->SetInactive(page_ == 0);
  if (nextPage_) nextPage_->SetInactive(page_ >= pageCount_ - 1);
}

void SimpleWidget_t::OnCheckboxToggled(int checkboxId, bool checked) {
  if (!checked) return;
  const ModeProgress* progress = Progress();
  const StageList* stages = services_.mode.CurrentStageList();
  // Button ids start at 1: id 3 on page 1 gives 6 + 3 - 1 = record 8.
  const int record = page_ * kSlotCount + checkboxId - 1;
  const LevelRecord* levelRecord = progress && record >= 0 && record < RecordCount()
                                       ? &progress->levelRecords[static_cast<std::size_t>(record)]
                                       : nullptr;
  // The level comes from the record's own number, and stays null if the record or the stage list
  // is missing.
  const StageLevel* level = levelRecord && stages ? stages->LevelAtGlobalIndex(levelRecord->level) : nullptr;
  if (!level) {
    ChooseNothing();
    return;
  }
  chosenRecord_ = record;
  // ShowPage calls this without a click, so the buttons are brought into line here.
  for (RadioButton* button : levelButtons_) {
    if (button) button->SetChecked(button->id == checkboxId, false);
  }
  const LocaleStrings& strings = services_.strings;
  // A best score of 0 counts as not played, and the time is hidden with it.
  if (levelRecord->bestScore != 0) {
    SetLabel(scoreLabel_, FormatDataTextW(strings.Lookup("BestScore"), GroupThousands(levelRecord->bestScore)));
    ShowBestTime(levelRecord->bestTime);
    if (timeLabel_) timeLabel_->SetShown(true);
  } else {
    SetLabel(scoreLabel_, strings.Lookup("NotPlayed"));
    if (timeLabel_) timeLabel_->SetShown(false);
  }
  SetLabel(levelNameLabel_, strings.Lookup(level->name));
  // The stage list cannot be null here, since the level was found through it. Both numbers count
  // from 0 and are shown from 1.
  const auto [stage, position] = stages->SplitGlobalIndex(levelRecord->level);
  SetLabel(levelLabel_, FormatDataTextW(strings.Lookup("LevelIndex"), stage + 1, position + 1));
  if (ModeProgress* current = Progress()) {
    current->stageIndex = stage;
    current->levelPosition = position;
  }
}

// Leaves the stage and position in the player's progress as they were; the -1 keeps the play
// button from using them.
void SimpleWidget_t::ChooseNothing() {
  chosenRecord_ = -1;
  for (RadioButton* button : levelButtons_) {
    if (button) button->SetChecked(false, false);
  }
  for (HyperlinkWidget* label : {scoreLabel_, timeLabel_, levelNameLabel_, levelLabel_}) SetLabel(label, L"");
  if (timeLabel_) timeLabel_->SetShown(false);
}

// Whole seconds only: 7545 gives 1 minute and 1545 / 100 = 15 seconds, and the last 45 hundredths
// are dropped.
void SimpleWidget_t::ShowBestTime(int hundredths) {
  const int minutes = hundredths / kUpdatesPerMinute;
  const int seconds = hundredths % kUpdatesPerMinute / kUpdatesPerSecond;
  SetLabel(timeLabel_, FormatDataTextW(services_.strings.Lookup("BestTime"), minutes, seconds));
}

void SimpleWidget_t::SetLabel(HyperlinkWidget* label, const std::wstring& text) {
  if (!label) return;
  label->label = text;
  label->Invalidate();
}

}  // namespace Lumo
