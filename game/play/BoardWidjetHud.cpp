/*
 * Keeps the board's display up to date: clock, counters, captions, fades, tips, help pages and
 * music. Label texts go through small caches, so a text is formatted only when its number changes.
 * Two look-ahead methods replay the clock without touching it, to tell how many coming updates
 * bring nothing new. Removal reports from the layout first go to session_, whose score the effects
 * then show. Labels may be missing from the screen, which is why they are checked before use.
 */
#include "engine/base/FormatText.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "game/app/LocaleStrings.h"
#include "game/app/MusicList.h"
#include "game/app/StageLevel.h"
#include "game/app/TilesetEntry.h"
#include "game/board/LayoutForGameType.h"
#include "game/play/BoardWidjet.h"
#include "game/play/ButtonHint.h"
#include "game/play/PlayClock.h"
#include "game/play/PlayScoring.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"
#include "game/screens/TipWidget.h"

namespace Lumo {
namespace {

constexpr RgbaColor kWarningRed{255, 0, 0, 255};
// From the fifth level of the first stage on, the classic mode's tip points at the game type.
constexpr int kGameTypeTipFromPosition = 4;
// The music fades in by this much per update and plays once.
constexpr double kMusicFadeInSpeed = 0.002;

// The localisation key of a game type's name; null for a type outside the modes.
const char* GameTypeKey(int type) {
  static constexpr const char* kKeys[] = {"GameUsual",       "GameSwapColl",      "GameOneColl", "GameMemory",
                                          "GameLogicalPair", "GameOneUnPairColl", "Game4Rivers"};
  // Type 2 gives "GameOneColl", while -1 and 7 lie outside the seven keys and give null.
  return type >= 0 && type < static_cast<int>(std::size(kKeys)) ? kKeys[type] : nullptr;
}

// The division drops the half: x 10 and width 5 give 12.
int CentreX(const Widget& widget) { return widget.x + widget.width / 2; }
int CentreY(const Widget& widget) { return widget.y + widget.height / 2; }

}  // namespace

void BoardWidjet_t::UpdateTimeLabel(int t) {
  const PlayClock::TimeLabelLook look = PlayClock::LookOf(t, Adventure(), session_.LevelCleared(), session_.Counter());
  // The cue comes before the label check, so it sounds even on a screen without a time label.
  if (look.endingCueDue) PlayCue("timeending");
  if (!timeLabel_) return;
  timeLabel_->colour = look.red ? kWarningRed : timeNormalColour_;
  if (!clockText_.Shows(timeLabel_->label, look.seconds)) {
    timeLabel_->label = clockText_.Remember(look.seconds, look.Text());
  }
}

// Counts the coming updates that leave the time label as it is, up to kQuietLookAhead. It replays
// them on a local copy of the time with the counter moved ahead, and stops one short of the first
// update that changes text or colour or runs the clock out. With time 3, a step of -1 and no label
// change, the third update reaches 0, so the result is 2.
int BoardWidjet_t::ClockQuietUpdates() const {
  const bool running = session_.Time() > 0 && !session_.TimerFrozen();
  int time = session_.Time();
  for (int ahead = 1; ahead <= kQuietLookAhead; ++ahead) {
    // The update shows the time as it stands, then the clock moves.
    const PlayClock::TimeLabelLook look =
        PlayClock::LookOf(time, Adventure(), session_.LevelCleared(), session_.Counter() + ahead);
    // Only seconds the label does not show yet need their text made to be compared.
    const bool labelChanges =
        timeLabel_ && ((!clockText_.Shows(timeLabel_->label, look.seconds) && look.Text() != timeLabel_->label) ||
                       (look.red ? kWarningRed : timeNormalColour_) != timeLabel_->colour);
    // The time moves after the look is taken, in the order a real update uses; moving it first
    // would report a change one update early.
    if (running) time += session_.TimeStep();
    if (labelChanges || (running && time <= 0)) return ahead - 1;
  }
  return kQuietLookAhead;
}

// Same replay as ClockQuietUpdates, but label changes do not end it: only the ending cue or the
// clock running out does.
int BoardWidjet_t::ClockPlainUpdates() const {
  const bool running = session_.Time() > 0 && !session_.TimerFrozen();
  int time = session_.Time();
  for (int ahead = 1; ahead <= kQuietLookAhead; ++ahead) {
    const bool cue =
        PlayClock::LookOf(time, Adventure(), session_.LevelCleared(), session_.Counter() + ahead).endingCueDue;
    if (running) time += session_.TimeStep();
    if (cue || (running && time <= 0)) return ahead - 1;
  }
  return kQuietLookAhead;
}

void BoardWidjet_t::ShowCounters() {
  const Layout_t* layout = CurrentLayout();
  if (!layout) return;
  if (matchesLabel_) {
    ShowCounter(*matchesLabel_, matchesText_, "Matches", static_cast<int>(layout->AvailablePairs().size()));
  }
  if (tilesRemainingLabel_) {
    ShowCounter(*tilesRemainingLabel_, tilesRemainingText_, "TilesRemaining", layout->TilesToClear());
  }
}

void BoardWidjet_t::ShowCounter(HyperlinkWidget& label, LabelTextCache& text, const char* captionKey, int count) {
  // The label's present text is passed along with the count, because SetCounterCaptions writes to
  // the same labels without going through the cache.
  if (text.Shows(label.label, count)) return;
  label.label = text.Remember(count, FormatTextW(L"%s %d", Localised(captionKey).c_str(), count));
}

void BoardWidjet_t::SetCounterCaptions() {
  if (matchesLabel_) matchesLabel_->label = Localised("Matches");
  if (tilesRemainingLabel_) tilesRemainingLabel_->label = Localised("TilesRemaining");
}

void BoardWidjet_t::SetGameTypeLabel(HyperlinkWidget* label) {
  // Without a played level or with an unknown type the key is null, and the label keeps its old
  // text.
  const char* key = playedLevel_ ? GameTypeKey(playedLevel_->type) : nullptr;
  if (label && key) label->label = Localised(key);
}

void BoardWidjet_t::FadeHudIn(bool all, float updates, float startAlpha) {
  // From alpha 1 over 200 updates the step is 254 / 200 = 1.27. updates must not be 0.
  const float step = (255.0f - startAlpha) / updates;
  for (AlphaStaticImage* panel : {&topPanel_, &bottomPanel_}) {
    panel->alpha = startAlpha;
    panel->target = 255.0f;
    panel->step = step;
  }
  for (HyperlinkWidget* label : hudLabels_) {
    // Unless all is set, the level name and game type stay out; OnAppearFinished brings them in
    // once the tiles are there.
    if (!all && (label == levelNameLabel_ || label == gameTypeLabel_)) continue;
    label->StartFade(startAlpha, 255.0f, step);
  }
}

void BoardWidjet_t::FadeHudOut(float updates, float startAlpha) {
  // The step is negative and the fade ends at 1, not 0. From 255 over 200 updates it is -1.275.
  const float step = -startAlpha / updates;
  for (AlphaStaticImage* panel : {&topPanel_, &bottomPanel_}) {
    panel->alpha = startAlpha;
    panel->target = 1.0f;
    panel->step = step;
  }
  for (HyperlinkWidget* label : hudLabels_) label->StartFade(startAlpha, 1.0f, step);
}

void BoardWidjet_t::OnTileRemoved(TileCell* tile) {
  // A tile without an entry is reported with no group. The session must hear of the pair before
  // PairScore is read for the effects below.
  session_.Handle(PlayInput::PairRemoved{tile && tile->entry ? std::optional<int>(tile->entry->group) : std::nullopt});

  host_.CloseTipDialog(true);
  removalEffectsRunning_ = true;
  Layout_t* layout = CurrentLayout();
  TileCell* first = tile;
  TileCell* second = nullptr;
  // The pair is taken from the step's first two records. With a shorter step the effects get the
  // reported tile and a null second one.
  if (layout && layout->CurrentStep().size() >= 2) {
    first = layout->Tile(layout->CurrentStep()[0].item);
    second = layout->Tile(layout->CurrentStep()[1].item);
  }
  effects_.ShowPairEffects(session_.PairScore(), first, second);

  if (Adventure() && stageIndex_ == 0) {
    // Classic means any type outside the range from kGameSwapColl to kGame4Rivers.
    const bool classic = gameType_ < kGameSwapColl || gameType_ > kGame4Rivers;
    if (levelPosition_ >= kGameTypeTipFromPosition && classic && gameTypeLabel_) {
      ShowTip(kGameTypeTip, CentreX(*gameTypeLabel_), CentreY(*gameTypeLabel_), false, true);
    }
    ShowTip(kHintTip, CentreX(*hintButton_), CentreY(*hintButton_), false, true);
  }
}

void BoardWidjet_t::OnCollectionScored(const std::vector<TileCell*>& tiles, int /*unused*/) {
  const int count = static_cast<int>(tiles.size());
  session_.Handle(PlayInput::CollectionRemoved{count});
  effects_.ShowCollectionScored(tiles, nullptr, PlayScoring::CollectionTileAmount(Bonuses(), count));
}

void BoardWidjet_t::OnComboBonus(TileCell* /*tile*/) { session_.Handle(PlayInput::ComboBonus{}); }

void BoardWidjet_t::OnCheckboxToggled(int checkboxId, bool checked) {
  PlayCue("MouseDown");
  if (checkboxId != kFreeTilesCheckboxId) return;
  if (Layout_t* layout = CurrentLayout()) layout->shadeOn = checked;
  if (ModeProgress* progress = Progress()) progress->showFreeTiles = checked;
}

void BoardWidjet_t::ShowTip(int tipId, int pointX, int pointY, bool force, bool tail) {
  if (!Adventure()) return;
  const ModeProgress* progress = Progress();
  if (tipId < 0 || tipId >= ModeProgress::kTipCount) return;
  // force shows a tip that was seen before. The flag is only read here, not set, unlike in
  // ShowHelpOnce.
  if (!force && progress && progress->tipShown[static_cast<std::size_t>(tipId)]) return;
  auto tip = std::make_unique<TipWidget>(Localised(TipTextKey(tipId)), services_);
  tip->dialogListener = this;
  tip->tailShown = tail;
  tip->tipNumber = tipId;
  tip->PlaceNear(pointX, pointY);
  Attach(std::move(tip));
}

void BoardWidjet_t::ShowHelpOnce(int tipIndex) {
  ModeProgress* progress = Progress();
  // A game type beyond the tip bytes has no help page.
  if (!Adventure() || !progress || tipIndex < kFirstHelpTip || tipIndex >= ModeProgress::kTipCount) return;
  // A reference, so setting it below writes straight into the player's progress.
  bool& shown = progress->tipShown[static_cast<std::size_t>(tipIndex)];
  if (shown) return;
  shown = true;
  // Tip numbers are help pages shifted by kFirstHelpTip. OnAppearFinished passes gameType_ +
  // kFirstHelpTip, so game type 2 opens page 2.
  ShowHelpPage(tipIndex - kFirstHelpTip);
}

void BoardWidjet_t::ShowHelpPage(int page) {
  HelpWidget_t* help = HelpWidget_t::Open(services_, this);
  if (!help) return;
  session_.Handle(PlayInput::HelpPageOpened{});
  help->GoToPage(page);
  help->SetSinglePage(true);
  UpdateControls();
}

void BoardWidjet_t::PlayNextMusic() {
  const MusicList* list = host_.PlayMusicList();
  if (!list) return;
  const ModeProgress* progress = Progress();
  // Without progress the track is chosen as for position 0.
  const std::string track = music_.NextTrack(*list, progress ? progress->levelPosition : 0);
  if (track.empty()) return;
  services_.sound.CloseSong(0);
  // The old song is closed first, so when the new one does not open nothing plays in slot 0, and
  // music_ is told of the failure.
  if (!services_.sound.OpenSong(0, track)) {
    music_.MarkFailed();
    return;
  }
  music_.MarkOpened();
  services_.sound.FadeSongIn(0, 0, kMusicFadeInSpeed, true);
}

}  // namespace Lumo
