/*
 * Runs the main menu: it animates and paints the scene, turns buttons and keys into screen
 * switches, dialogs and web pages, and leads from a mode button into a game. StartGame either asks
 * for a name, offers the saved game or begins a new one, and the dialogs answer through
 * OnDialogButtonClicked. The scene is stepped in Tick and TickFraction and drawn back to front in
 * Paint. Players, mode and sound live in the shared services, while directToLevel_ carries the
 * choice made in ContinueGame to OnScreenHidden.
 */
#include "game/screens/MainScreen.h"

#include "engine/base/FileFacts.h"
#include "engine/base/FormatText.h"
#include "engine/base/NumberText.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/widgets/HyperlinkWidget.h"
#include "engine/widgets/WidgetManager.h"
#include "fx/EffectHost.h"
#include "fx/SpriteDesc.h"
#include "game/app/LocaleStrings.h"
#include "game/app/MessageKind.h"
#include "game/app/StageList.h"
#include "game/app/Transition.h"
#include "game/app/UserProfiles.h"
#include "game/screens/ButtonLayout.h"
#include "game/screens/FlyWidget.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/HelpWidget.h"
#include "game/screens/NewUserDialog.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenServices.h"
#include "game/screens/SoundHost.h"
#include "game/screens/UIDescription.h"
#include "game/screens/UiHost.h"
#include "game/screens/UserNameDialog.h"
#include "lib/IniFile.h"
#include "platform/Desktop.h"
#include "platform/KeyCodes.h"

namespace Lumo {
namespace {

constexpr float kFireSecondsPerUpdate = 0.01f;
// The flash takes ten updates to rise and ten to fade.
constexpr float kFlashStep = 25.5f;
constexpr int kFireSoundFadeMs = 100;

// Null when the description has no control of that name or the control is no hyperlink, so callers
// test the label before they use it.
HyperlinkWidget* FindMenuLabel(const UIDescription_t& description, const char* name) {
  return dynamic_cast<HyperlinkWidget*>(description.FindControl(name));
}

}  // namespace

bool PartnerLogosExist() { return PathExists("fsdata\\logo_a.png") && PathExists("fsdata\\logo_na.png"); }

std::string ReadLinkFile(const std::string& path) {
  IniFile_t file;
  file.Load(path, true);
  std::string url;
  if (file.SectionCount() != 0) file.GetString("InternetShortcut", "URL", "", url);
  return url;
}

MainScreen::MainScreen(const ScreenServices& services)
    : BaseDialogWidget(DialogId::kScreen, false),
      services_(services),
      clouds1_(services.effects),
      clouds2_(services.effects),
      fire_(services.effects),
      torch_(services.effects),
      waves1_(services.effects),
      waves2_(services.effects),
      lightning_(services.effects) {
  description_ =
      std::make_unique<UIDescription_t>(PartnerLogosExist() ? "ui/main2.txt" : "ui/main.txt", this, services_);
  flagAdjust.add |= kFlagTick | kFlagInvalidate;
  nameLabel_ = FindMenuLabel(*description_, "NameLbl");

  const IntPoint* corner = description_->FindPoint("ButtonsXY");
  const IntPoint* size = description_->FindPoint("ButtonsWH");
  ButtonLayout_t layout(
      IntRect(corner ? corner->x : 0, corner ? corner->y : 0, size ? size->x : 0, size ? size->y : 0));
  for (const char* name : {"Game_Adventure", "Game_Simple", "Scores", "Help", "Options", "Exit"}) {
    layout.Add(description_->FindControl(name));
  }
  layout.Arrange(true, true, true, true);

  LoadScrollLayer(clouds1_, "data/clouds1.anim", "IMAGE_MAIN_CLOUDS1");
  LoadScrollLayer(clouds2_, "data/clouds2.anim", "IMAGE_MAIN_CLOUDS2");
  fire_.LoadFromFile("data/fire.xml", "fire", true);
  fire_.Start();
  torch_.LoadImage("images/main/fakel");
  torch_.x = 2.0f;
  torch_.y = 577.0f;
  torch_.centred = false;
  LoadScrollLayer(waves1_, "data/waves.anim", nullptr);
  LoadScrollLayer(waves2_, "data/waves2.anim", nullptr);
  lightning_.LoadImage("images/main/lightning");
  lightning_.x = 0.0f;
  lightning_.y = 0.0f;
  lightning_.centred = false;
  lightning_.additive = true;
  // Alpha 0 keeps the lightning unseen until the first flash, 1000 updates in.
  lightning_.SetAlpha(0.0f);
}

MainScreen::~MainScreen() = default;

// The file is loaded first because the sprite must exist before its picture can be swapped. The
// clouds ask for a table image by name; the waves pass null and keep their own picture.
void MainScreen::LoadScrollLayer(ScrollAnimObject& layer, const char* path, const char* resourceImage) {
  layer.LoadFromFile(path);
  if (resourceImage && layer.Sprite()) {
    // The layer's own picture stays when the table's is not loaded.
    if (MemoryImage* image = services_.effects.TableImage(resourceImage)) layer.Sprite()->image = image;
  }
  layer.Reset();
}

void MainScreen::Tick() {
  BaseDialogWidget::Tick();
  clouds1_.Update();
  clouds2_.Update();
  fire_.Advance(kFireSecondsPerUpdate);
  StepLightning();
  waves1_.Update();
  waves2_.Update();
  // With fractional updates on, TickFraction is left to its other callers, since a whole step here
  // as well would move clouds and waves too far. With them off, a tick counts as one full step.
  if (!services_.ui.FractionalUpdatesOn()) TickFraction(1.0f);
}

// One cycle is 1030 updates: the flash climbs by 25.5 an update from 1000 on, stands at 255 until
// 1020, and falls for ten updates before the thunder at 1030. The counter is raised before the
// tests, since a count of 0 would match all three marks at once. The image is updated last, so a
// newly set step already counts in the same update.
void MainScreen::StepLightning() {
  ++lightningCounter_;
  if (lightningCounter_ % kFlashAt == 0) {
    lightning_.alpha = 0.0f;
    lightning_.target = 255.0f;
    lightning_.step = kFlashStep;
  }
  if (lightningCounter_ % kFadeAt == 0) {
    // Down over ten updates from where the flash stands, so it is dark when the thunder comes.
    const int from = static_cast<int>(lightning_.alpha);
    lightning_.alpha = static_cast<float>(from);
    lightning_.target = 0.0f;
    lightning_.step = -static_cast<float>(from) / 10.0f;
  }
  if (lightningCounter_ % kThunderAt == 0) {
    // The reset keeps the marks in step. A count that ran on would next match them at 2000, 2040
    // and 2060, and flash, fade and thunder would drift apart.
    lightningCounter_ = 0;
    services_.effects.PlayCue("lightning", true);
  }
  lightning_.Update();
}

void MainScreen::TickFraction(float fraction) {
  clouds1_.Advance(fraction);
  clouds2_.Advance(fraction);
  UserProfiles& profiles = services_.profiles;
  if (nameLabel_) {
    const UserProfile* player = profiles.CurrentUser();
    const std::wstring name = player ? player->name : std::wstring();
    if (nameLabel_->label != name) {
      nameLabel_->label = name;
      nameLabel_->Invalidate();
    }
  }
  // The flag is cleared before the dialog opens, or the question would come again on the next call
  // while there is still no player. It stays armed as long as players exist or the message box is
  // open.
  if (playerCheck_ && profiles.UserCount() == 0 && !services_.ui.FindDialog(kMessageBoxDialogId)) {
    playerCheck_ = false;
    services_.flow.OpenUserNameDialog(this, kFirstPlayerPurpose);
  }
  waves1_.Advance(fraction);
  waves2_.Advance(fraction);
}

// The order is the depth: the sea lies behind the pictures of layer 0, the lightning shines over
// those but under the clouds, and the pictures of layer 1, the fire and the torch come in front.
void MainScreen::Paint(Graphics& graphics) {
  graphics.SetPaintColor(RgbaColor(0, 0, 0, 255));
  graphics.PaintBox(0, 0, width, height);
  waves2_.Draw(graphics);
  waves1_.Draw(graphics);
  description_->PaintImages(graphics, 0);
  lightning_.Draw(graphics, 255.0f);
  clouds1_.Draw(graphics);
  clouds2_.Draw(graphics);
  description_->PaintImages(graphics, 1);
  fire_.Draw(graphics);
  torch_.Draw(graphics, 255.0f);
}

void MainScreen::OnKeyReleased(int keyCode) {
  if (keyCode == Platform::kVkEscape) {
    // The keys act as the buttons do, so Escape also asks before the program ends.
    OnButtonClicked(kExitButtonId);
  } else if (keyCode == Platform::kVkF1) {
    OnButtonClicked(kHelpButtonId);
  }
}

void MainScreen::OnScreenShown() {
  directToLevel_ = false;
  services_.sound.PlayMenuMusic();
  fireSound_ = services_.effects.PlayCue("fire", false);
}

void MainScreen::OnScreenHidden() {
  SoundHost& sound = services_.sound;
  // An id of 0 means there is no fire sound to stop; it is set back to 0 so that the same id is
  // not stopped twice.
  if (fireSound_ != 0) sound.StopSound(fireSound_, kFireSoundFadeMs, true);
  fireSound_ = 0;
  // Only a simple game that goes straight on into its level fades the menu music here.
  if (directToLevel_) sound.FadeOutMusic();
}

void MainScreen::OnButtonHover(int buttonId) {
  if (buttonId != -1) services_.effects.PlayCue("MouseEnter", false);
}

void MainScreen::OnButtonClicked(int buttonId) {
  ScreenFlow& flow = services_.flow;
  services_.effects.PlayCue("MouseDown", true);
  switch (buttonId) {
    case kSimpleButtonId:
      StartGame(UserProfile::kSimpleMode);
      break;
    case kAdventureButtonId:
      StartGame(UserProfile::kAdventureMode);
      break;
    case kOptionsButtonId:
      OpenOptions();
      break;
    case kHelpButtonId:
      OpenHelp();
      break;
    case kHighScoresButtonId:
      flow.SwitchScreen(Transition::kMainToHighScores);
      break;
    case kExitButtonId:
      if (flow.ShowMessageDialog(MessageKind::kSureExit)) flow.ShutDownApp();
      break;
    case kChangeUserButtonId:
      OpenChangeUser();
      break;
    case kSponsorButtonId:
      OpenSponsorPage();
      OpenBuyNowPage();
      break;
    case kBuyNowButtonId:
      OpenBuyNowPage();
      break;
    case kWebsiteButtonId:
      OpenWebsitePage();
      break;
    default:
      break;
  }
}

void MainScreen::OpenOptions() { OptionsDialog::Open(services_, this); }

void MainScreen::OpenHelp() { HelpWidget_t::Open(services_, this); }

void MainScreen::OpenChangeUser() { NewUserDialog::Open(services_, this); }

void MainScreen::OpenIfWebAddress(const std::string& url) {
  if (Platform::IsWebAddress(url)) services_.flow.OpenWebPage(url, false);
}

void MainScreen::OpenSponsorPage() { OpenIfWebAddress(NarrowString(services_.strings.Lookup("SponsorLink"))); }

// A link file without a section opens nothing.
void MainScreen::OpenBuyNowPage() {
  if (services_.ui.CheckFileExists(kBuyNowFile)) OpenIfWebAddress(ReadLinkFile(kBuyNowFile));
}

void MainScreen::OpenWebsitePage() {
  if (services_.ui.CheckFileExists(kWebsiteFile)) OpenIfWebAddress(ReadLinkFile(kWebsiteFile));
}

// The game and the profiles both learn the mode before the progress is read, because the choices
// below depend on the progress of that mode. Without any progress the tileset is 0.
void MainScreen::StartGame(int mode) {
  GameModeHost& game = services_.mode;
  UserProfiles& profiles = services_.profiles;
  game.SetGameMode(mode);
  profiles.SetCurrentMode(mode);
  const ModeProgress* progress = profiles.CurrentProgress();
  game.SelectTileset(progress ? progress->tilesetIndex : 0);
  if (profiles.UserCount() == 0) {
    // The game waits for a name. The mode set above is kept, and OnDialogButtonClicked reads it to
    // press the matching button again; without a name no game starts.
    services_.flow.OpenUserNameDialog(this, kPlayerForGamePurpose);
  } else if (progress && progress->gameInProgress) {
    OpenSelectGameDialog();
  } else {
    // With no game to go on with, this takes the path of button 1 in a new-game dialog, which
    // starts level list type 0 without a question.
    OnDialogButtonClicked(DialogId::kNewGame, 1);
  }
}

// The current progress must not be null here; StartGame tests it before the call.
void MainScreen::OpenSelectGameDialog() {
  const GameModeHost& game = services_.mode;
  const ModeProgress& progress = *services_.profiles.CurrentProgress();
  // The level that goes on: the entry of the level order at the saved position.
  const int levelIndex = services_.profiles.CurrentLevelIndex();
  auto dialog = std::make_unique<FlyWidget_t>(kSelectGameFile, DialogId::kSelectGame, true, services_);
  dialog->dialogListener = this;
  const UIDescription_t& description = *dialog->GetUIDescription();
  HyperlinkWidget* score = FindMenuLabel(description, "ScoreLbl");
  HyperlinkWidget* levelName = FindMenuLabel(description, "LevelNameLbl");
  HyperlinkWidget* stage = FindMenuLabel(description, "StageLbl");
  if (score) score->label = GroupThousands(progress.gameScore);
  if (levelName) {
    const StageList* stages = game.CurrentStageList();
    const Stage* current = stages ? stages->StageAt(progress.stageIndex) : nullptr;
    const StageLevel* level = current ? current->LevelAt(levelIndex, progress.levelListType) : nullptr;
    levelName->label = level ? services_.strings.Lookup(level->name) : std::wstring();
  }
  // Shown counting from 1: stage index 0 and level index 4 give "1-5".
  if (stage) stage->label = FormatTextW(L"%d-%d", progress.stageIndex + 1, levelIndex + 1);
  const bool adventure = game.IsAdventureMode();
  if (!adventure) {
    for (HyperlinkWidget* label : {score, levelName, stage, FindMenuLabel(description, "ScoreCaption"),
                                   FindMenuLabel(description, "StageCaption")}) {
      if (label) label->SetShown(false);
    }
  }
  // A new game of single levels locks them again and forgets their records: said in the
  // simple mode, where "New game" takes that away.
  if (HyperlinkWidget* note = FindMenuLabel(description, "NewGameNote")) note->SetShown(!adventure);
  // The dialog leaves the unique_ptr only when it was attached; otherwise it is destroyed at the
  // end of this method.
  if (services_.ui.AttachDialog(dialog.get())) dialog.release();
}

// Restarts whichever mode is current, so the mode must be set before the call, as StartGame does.
void MainScreen::StartNewGame(int levelListType) {
  UserProfiles& profiles = services_.profiles;
  profiles.RestartMode();
  profiles.SetLevelListType(levelListType);
  services_.mode.SetStageListType(0);
  if (services_.mode.IsAdventureMode()) {
    services_.flow.SwitchScreen(Transition::kMainToComic);
    return;
  }
  profiles.AddLevelRecord(0);
  profiles.AddLevelRecord(1);
  services_.flow.SwitchScreen(Transition::kMainToSimple);
}

// The adventure returns to its map whether or not a level is in progress. The simple mode goes
// straight into play when one is, and otherwise to its own screen.
void MainScreen::ContinueGame() {
  const ModeProgress* progress = services_.profiles.CurrentProgress();
  const bool adventure = services_.mode.IsAdventureMode();
  if (progress && progress->levelInProgress) {
    // Set before the switch, because OnScreenHidden reads it to decide about the music.
    directToLevel_ = !adventure;
    services_.flow.SwitchScreen(adventure ? Transition::kMainToMap : Transition::kMainToPlay);
  } else {
    services_.flow.SwitchScreen(adventure ? Transition::kMainToMap : Transition::kMainToSimple);
  }
}

// The dialog is closed last, whatever the answer was, because the name and the purpose are read
// from it while it is open.
void MainScreen::OnDialogButtonClicked(int dialogId, int buttonId) {
  if (Manager()) Manager()->MoveFocusTo(this);
  if (dialogId == kUserNameDialogId && buttonId == 1) {
    if (const UserNameDialog* dialog = services_.flow.OpenedUserNameDialog(); dialog && !dialog->Name().empty()) {
      const int purpose = dialog->purpose;
      auto player = std::make_unique<UserProfile>();
      player->name = dialog->Name();
      player->effectsVolume = static_cast<float>(services_.sound.EffectsVolume());
      player->musicVolume = static_cast<float>(services_.sound.MusicVolume());
      services_.profiles.AddUser(std::move(player));
      if (purpose == kPlayerForGamePurpose) {
        // StartGame runs again through the button, this time with a player, and may already switch
        // screens before the name dialog is closed below.
        OnButtonClicked(services_.mode.GameMode() == 0 ? kSimpleButtonId : kAdventureButtonId);
      }
    }
  } else if (dialogId == DialogId::kNewGame && (buttonId == 1 || buttonId == 2)) {
    // Buttons 1 and 2 stand for level list types 0 and 1.
    StartNewGame(buttonId - 1);
  } else if (dialogId == DialogId::kSelectGame && buttonId == 1) {
    ContinueGame();
  } else if (dialogId == DialogId::kSelectGame && buttonId == 2) {
    StartNewGame(0);
  }
  services_.ui.CloseDialog(dialogId);
}

}  // namespace Lumo
