#pragma once

#include "game/main/LumoAppContext.h"
#include "game/play/PlayHost.h"
#include "game/screens/GameModeHost.h"
#include "game/screens/ScreenFlow.h"

namespace Lumo {

class GameApp;

// The hosts over the running game application: besides the engine's answers, the screen
// switch and the other services of the game's application, what the play screen asks of it,
// its sound cues and the game's resource table. The application owns it for its lifetime and
// hands it to what it makes.
class GameAppContext : public LumoAppContext, public ScreenFlow, public GameModeHost, public PlayHost {
 public:
  explicit GameAppContext(GameApp& app);

  int ResourceIdFromName(const std::string& name) const override;
  MemoryImage* ImageFromId(int id) const override;
  Font* FontFromId(int id) const override;
  int PlayCue(const std::string& cue, bool waveName) override;
  bool IsSoundPlaying(int id) const override;

  void SwitchScreen(int transition) override;
  bool ShowMessageDialog(int kind) override;
  void OpenUserNameDialog(DialogListener* listener, int purpose) override;
  UserNameDialog* OpenedUserNameDialog() const override;
  void CloseTipDialog(bool keepYoung) override;
  void UnloadTitleScreenGroup() override;
  void OpenWebPage(const std::string& url, bool shutDownAfter) override;
  void ShutDownApp() override;
  int HighScoresScreenFlag() const override;
  int GameMode() const override;
  void SetGameMode(int mode) override;
  const StageList* CurrentStageList() const override;
  void SetStageListType(int type) override;
  void SelectTileset(int index) override;
  int CurrentTilesetIndex() const override;
  void StopSound(int soundId, int fadeMilliseconds, bool deleteWhenFinished) override;
  void FadeOutEffectSounds() override;
  void FadeOutMusic() override;
  bool DeveloperKeysFlag() const override;
  Layout_t* LayoutForGameType(int type) override;
  const BonusValues& Bonuses() const override;
  const MusicList* PlayMusicList() const override;
  bool IsSongPlaying(int song) const override;
  void AssignCursorImage(int slot, const std::string& imageName) override;
  void ShowErrorMessage(const std::wstring& text) override;
  void SetHighScoreShowFlag(bool shown) override;
  int PlayScreenState() const override;
  // The high-score screen's first parameter (HighScoresScreenFlag).
  void SetHighScoresScreenFlag(int flag);

 private:
  GameApp& game_;
};

}  // namespace Lumo
