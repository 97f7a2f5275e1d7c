/*
 * Builds the play screen, takes it apart again, and holds the short lookups and forwards the class
 * leans on. Construction runs in a fixed order: the description is loaded, its controls are found
 * by name, the hint button is laid over the file's own, and then the panels and the layouts get
 * their pictures. The removal effects report back here while they run, and the end of their list
 * sets off the board check. Layouts, progress and strings are looked up through the host and the
 * services at each call, not cached.
 */
#include "game/play/BoardWidjet.h"

#include "engine/graphics/MemoryImage.h"
#include "engine/widgets/ButtonWidget.h"
#include "engine/widgets/Checkbox.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "fx/BoardAppearEffect2.h"
#include "fx/EffectHost.h"
#include "fx/Shadow.h"
#include "game/app/DialogId.h"
#include "game/app/LocaleStrings.h"
#include "game/app/UserProfiles.h"
#include "game/board/LayoutForGameType.h"
#include "game/board/LayoutTileView.h"
#include "game/board/LayoutView.h"
#include "game/play/ButtonHint.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UiHost.h"

namespace Lumo {

BoardWidjet_t::BoardWidjet_t(const ScreenServices& services, PlayHost& host, const ObjectRegistry& objects)
    : BaseDialogWidget(DialogId::kScreen, false),
      services_(services),
      host_(host),
      objects_(objects),
      progress_(services.profiles, services.highScores),
      effects_(*this, services.effects),
      topPanel_(services.effects),
      bottomPanel_(services.effects),
      fader_(services.effects),
      overlayAnimation_(services.effects),
      stuffValue_(services.effects),
      introFader_(services.effects) {
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  description_ = std::make_unique<UIDescription_t>("ui/board.txt", this, services_);
  // Needs description_ from the step above, and must precede MakeHintButton, which reads
  // hintControl_.
  FindControls();
  MakeHintButton();
  embeddedLayout_.InitResources();
  if (timeLabel_) timeNormalColour_ = timeLabel_->colour;

  EffectHost& effects = services_.effects;
  topPanel_.SetImage(effects.TableImage("IMAGE_MAIN_TOP"));
  bottomPanel_.SetImage(effects.TableImage("IMAGE_MAIN_BOTTOM"));
  for (AlphaStaticImage* panel : {&topPanel_, &bottomPanel_}) {
    panel->centred = false;
    panel->SetAlpha(255.0f);
  }
  // The memory mode keeps the view's own shade.
  for (int type : {kGameUsual, kGameSwapColl, kGameOneColl, kGameLogicalPair, kGameOneUnPairColl, kGame4Rivers}) {
    Layout_t* layout = host_.LayoutForGameType(type);
    // A missing layout, or one whose view is of another class, gives null here and is passed over.
    if (auto* view = layout ? dynamic_cast<LayoutView*>(layout->View()) : nullptr) {
      view->SetShadeImage(effects.TableImage("IMAGE_COLLGRAY"));
    }
  }
  const MemoryImage* bottom = bottomPanel_.Image();
  // Puts the picture's lower edge on the frame's: a frame 600 high and a picture 80 high give y =
  // 520. With no picture y is the frame's full height.
  bottomPanel_.y = static_cast<float>(effects.FrameSize().y - (bottom ? bottom->PixelHeight() : 0));
  effects_.RemovalEffects().SetListener(this);
}

BoardWidjet_t::~BoardWidjet_t() {
  // Members are destroyed before the base class, so without this the child list would still point
  // at the deleted button.
  if (hintButton_ && IsChild(hintButton_.get())) DetachChild(hintButton_.get());
  // The layouts outlive the screen: they must not report to it any more.
  for (int type = kGameUsual; type <= kGame4Rivers; ++type) {
    Layout_t* layout = host_.LayoutForGameType(type);
    // A layout that reports to some other listener by now keeps it.
    if (layout && layout->listener == this) layout->listener = nullptr;
  }
}

HyperlinkWidget* BoardWidjet_t::Label(const char* name) const {
  // Null both when the name is not found and when the control is of another type, so callers test
  // the result.
  return dynamic_cast<HyperlinkWidget*>(description_->FindControl(name));
}

void BoardWidjet_t::FindControls() {
  levelNameLabel_ = Label("LevelNameLbl");
  gameTypeLabel_ = Label("GameTypeLbl");
  timeLabel_ = Label("TimeLbl");
  matchesLabel_ = Label("MatchesLbl");
  tilesRemainingLabel_ = Label("TilesRemainingLbl");
  freeTiles_ = dynamic_cast<Checkbox*>(description_->FindControl("FreeTiles"));
  shuffle_ = description_->FindControl("Shuffle");
  hintControl_ = dynamic_cast<ButtonWidget*>(description_->FindControl("Hint"));
  undo_ = description_->FindControl("Undo");
  for (const char* name : {"GameTypeLbl", "LevelNameLbl", "TimeLbl", "MatchesLbl", "TimeLblCap", "ShowFree1Lbl",
                           "ShowFree2Lbl", "TilesRemainingLbl"}) {
    // Labels that are not found are left out, so hudLabels_ holds no null.
    if (HyperlinkWidget* label = Label(name)) hudLabels_.push_back(label);
  }
}

void BoardWidjet_t::MakeHintButton() {
  // The recharging button takes the place of the file's "Hint", which stays attached below
  // it and stays the description's to delete.
  hintButton_ = std::make_unique<ButtonHint>(hintControl_ ? hintControl_->id : kHintButtonId, this);
  // Without a "Hint" in the file the button keeps its own look and answers to kHintButtonId.
  if (hintControl_) hintButton_->CopyLookFrom(*hintControl_);
  hintButton_->rechargeLength = kHintRechargeUpdates;
  AttachChild(hintButton_.get());
}

Layout_t* BoardWidjet_t::CurrentLayout() { return host_.LayoutForGameType(gameType_); }

ModeProgress* BoardWidjet_t::Progress() const { return services_.profiles.CurrentProgress(); }

bool BoardWidjet_t::Adventure() const { return services_.mode.IsAdventureMode(); }

const BonusValues& BoardWidjet_t::Bonuses() const { return host_.Bonuses(); }

void BoardWidjet_t::SetCustomPointer() { host_.AssignCursorImage(0, "IMAGE_CUSTOM_POINTER"); }

void BoardWidjet_t::OnObjectAdded(DrawObject& /*object*/) { removalEffectsRunning_ = true; }

void BoardWidjet_t::OnListEmptied() {
  // Lowered before the check, so that the check runs with the effects already marked as over.
  removalEffectsRunning_ = false;
  CheckAfterMove();
}

// BoardEffects calls this after asking the layout to resolve its swap collections, so the check
// comes after that step.
void BoardWidjet_t::OnChangeEffectFinished() { CheckAfterMove(); }

void BoardWidjet_t::PlayCue(const char* cue) { services_.effects.PlayCue(cue, true); }

std::wstring BoardWidjet_t::Localised(const std::string& key) const { return services_.strings.Lookup(key); }

void BoardWidjet_t::Attach(std::unique_ptr<Dialog> dialog) {
  // Ownership passes on only when the host accepts the dialog; if it refuses, the pointer still
  // owns the dialog and deletes it on return.
  if (services_.ui.AttachDialog(dialog.get())) dialog.release();
}

void BoardWidjet_t::OnInvalidClick() { PlayCue("invalid"); }

}  // namespace Lumo
