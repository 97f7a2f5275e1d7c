/*
 * Passes the calls of the host interfaces on to the running GameApp, the resource table's lookups,
 * the static Sound functions or the LumoAppContext base. What little is decided here is
 * translating results and guarding arguments, so effects and ordering rules are those of the
 * method called. The only state of its own is the reference to the application, which must outlive
 * this object.
 */
#include "game/main/GameAppContext.h"

#include "engine/audio/SoundLibrary.h"
#include "game/app/ResourceIds.h"
#include "game/app/ResourceSlots.h"
#include "game/main/GameApp.h"
#include "game/screens/BaseDialogWidget.h"
#include "platform/Desktop.h"

namespace Lumo {

GameAppContext::GameAppContext(GameApp& app) : LumoAppContext(app), game_(app) {}

int GameAppContext::ResourceIdFromName(const std::string& name) const {
  const int id = ::ResourceIdFromName(name);
  // The table's lookup answers kCount for an unknown name; it becomes kNotInTable here so that
  // kCount is not taken for an id.
  return id == ResourceId::kCount ? kNotInTable : id;
}

MemoryImage* GameAppContext::ImageFromId(int id) const { return ResourceImageFromId(id); }

Font* GameAppContext::FontFromId(int id) const { return ResourceFontFromId(id); }

int GameAppContext::PlayCue(const std::string& cue, bool waveName) { return game_.PlayCue(cue, waveName); }

bool GameAppContext::IsSoundPlaying(int id) const { return Sound::IsSoundPlaying(id); }

// Joins the rest of the loading first, so the call can block.
void GameAppContext::SwitchScreen(int transition) { game_.SwitchScreen(transition); }

// Returns once the dialog is answered or closed. Kinds count from 1 to 8; with 0 or 9 no dialog
// opens and the result is false.
bool GameAppContext::ShowMessageDialog(int kind) { return game_.ShowMessageDialog(kind); }

void GameAppContext::OpenUserNameDialog(DialogListener* listener, int purpose) {
  // While the rest of the loading runs the request is only noted, a later one replacing it, so the
  // listener must live until the dialog opens.
  game_.OpenUserNameDialog(listener, purpose);
}

UserNameDialog* GameAppContext::OpenedUserNameDialog() const { return game_.OpenedUserNameDialog(); }

void GameAppContext::CloseTipDialog(bool keepYoung) { game_.CloseTipDialog(keepYoung); }

void GameAppContext::UnloadTitleScreenGroup() { game_.UnloadTitleScreenGroup(); }

void GameAppContext::OpenWebPage(const std::string& url, bool shutDownAfter) {
  // The qualified name reaches the base's version; unqualified, the call would recurse into this
  // override without end.
  LumoAppContext::OpenWebPage(url, shutDownAfter);
}

void GameAppContext::ShutDownApp() { LumoAppContext::ShutDownApp(); }

int GameAppContext::GameMode() const { return game_.GameMode(); }

void GameAppContext::SetGameMode(int mode) { game_.SetGameMode(mode); }

int GameAppContext::HighScoresScreenFlag() const {
  const BaseDialogWidget* scores = game_.Screen(kHighScoresScreen);
  // The screen is built late in the loading; until then the flag reads 0.
  return scores ? scores->screenParameters[0] : 0;
}

void GameAppContext::SetHighScoresScreenFlag(int flag) {
  // Without the screen the value is dropped, not kept for later. SwitchScreen writes the same
  // parameter when a transition names this screen for it.
  if (BaseDialogWidget* scores = game_.Screen(kHighScoresScreen)) scores->screenParameters[0] = flag;
}

const StageList* GameAppContext::CurrentStageList() const { return game_.CurrentStageList(); }

void GameAppContext::SetStageListType(int type) { game_.SetStageListType(type); }

void GameAppContext::SelectTileset(int index) { game_.SelectTileset(index); }

int GameAppContext::CurrentTilesetIndex() const { return game_.Tilesets().CurrentIndex(); }

void GameAppContext::StopSound(int soundId, int fadeMilliseconds, bool deleteWhenFinished) {
  // The cast would turn a fade of -1 into the largest unsigned value, so a negative fade does
  // nothing.
  if (Sound::IsStarted() && fadeMilliseconds >= 0) {
    Sound::StopSound(soundId, static_cast<unsigned>(fadeMilliseconds), deleteWhenFinished);
  }
}

void GameAppContext::FadeOutEffectSounds() { game_.FadeOutEffectSounds(); }

void GameAppContext::FadeOutMusic() { game_.FadeOutMusic(); }

bool GameAppContext::DeveloperKeysFlag() const { return game_.DeveloperKeysFlag(); }

Layout_t* GameAppContext::LayoutForGameType(int type) { return game_.LayoutForGameType(type); }

const BonusValues& GameAppContext::Bonuses() const { return game_.Bonuses(); }

const MusicList* GameAppContext::PlayMusicList() const { return &game_.Music(); }

bool GameAppContext::IsSongPlaying(int song) const { return game_.IsSongPlaying(song); }

void GameAppContext::AssignCursorImage(int slot, const std::string& imageName) {
  game_.AssignCursorImage(slot, TableImage(imageName));
}

void GameAppContext::ShowErrorMessage(const std::wstring& text) {
  game_.ShowMessageBox(text, L"", Platform::kMbOk | Platform::kMbIconError);
}

void GameAppContext::SetHighScoreShowFlag(bool shown) {
  // Shares its parameter with SetHighScoresScreenFlag, so the later call wins; true reads back as
  // 1.
  if (BaseDialogWidget* highScores = game_.Screen(kHighScoresScreen)) highScores->screenParameters[0] = shown ? 1 : 0;
}

int GameAppContext::PlayScreenState() const { return game_.PlayScreenState(); }

}  // namespace Lumo
