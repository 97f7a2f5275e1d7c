#pragma once

#include <string>

#include "fx/EffectHost.h"
#include "game/app/DataFileHost.h"

class StageList;

namespace Lumo {

class Dialog;
class DialogListener;
class FontHost;
class UserNameDialog;

// The one way from the game's code up to the application: the effects' context (frame facts,
// image files, the resource table, cues) with the file reads and writes that respect demo
// playback, the text tables, dialogs, volumes, and what the screens and dialogs ask of the
// game's application: the screen switch, the message boxes, the user-name dialog and the
// game mode.
// The application makes its context and hands it down; this base answers as no application
// would: no file exists or reads, nothing is written, no screen switches, no message box
// shows and the developer keys are off.
class GameContext : public EffectHost, public DataFileHost {
 public:
  // Files through the archive layer and the demo: while a demo plays the answers come from
  // it, while one records they are stored in it.
  virtual bool CheckFileExists(const std::string& /*path*/) { return false; }

  virtual void OpenWebPage(const std::string& /*url*/, bool /*shutDownAfter*/) {}
  virtual void ShutDownApp() {}
  // Opens the dialog under its id (closing another of that id first): true when the
  // application took it over and owns it from then on; false leaves it with the caller.
  virtual bool AttachDialog(Dialog* /*dialog*/) { return false; }
  // The open dialog with that id, or null; closing removes it at once and deletes it later.
  virtual Dialog* FindDialog(int /*id*/) { return nullptr; }
  virtual void CloseDialog(int /*id*/) {}
  // The stored volumes, 0..1.
  virtual double MusicVolume() const { return 0.0; }
  virtual double EffectsVolume() const { return 0.0; }
  // The application's music player; the songs are numbered.
  virtual bool OpenSong(int /*song*/, const std::string& /*file*/) { return false; }
  virtual void CloseSong(int /*song*/) {}
  // Starts the song at volume 0 and raises it by the speed at every update.
  virtual void FadeSongIn(int /*song*/, int /*offset*/, double /*speedPerUpdate*/, bool /*noLoop*/) {}
  // Stops the sound a cue started, fading it out over that many milliseconds; with
  // deleteWhenFinished the sound library frees it once it is silent.
  virtual void StopSound(int /*soundId*/, int /*fadeMilliseconds*/, bool /*deleteWhenFinished*/) {}
  // Stores the volume and applies it at once to the music, or the effects, that play.
  virtual void ChangeMusicVolume(double /*volume*/) {}
  virtual void ChangeEffectsVolume(double /*volume*/) {}
  // A group volume of the sound library in percent (1 effects, 3 music).
  virtual void SetSoundGroupVolume(int /*group*/, int /*percent*/) {}
  // The main menu's music from its start, fading in and looping (through the song
  // operations above).
  void PlayMenuMusic();

  // The display: the hardware tester's verdicts, the window mode (windowed mode is
  // unavailable while the application forces full screen), the custom cursors.
  virtual bool HardwareRenderingSupported() const { return false; }
  virtual bool HardwareRenderingRecommended() const { return false; }
  virtual bool Windowed() const { return true; }
  virtual bool WindowedModeUnavailable() const { return false; }
  virtual bool CustomCursorsEnabled() const { return false; }
  virtual void SetCustomCursorsEnabled(bool /*enabled*/) {}
  virtual void ChangeScreenMode(bool /*windowed*/, bool /*hardware*/) {}

  // The application hands the widget tree fractions of an update itself.
  virtual bool FractionalUpdatesOn() const { return false; }
  // Ctrl+Alt+D has switched the developer keys on.
  virtual bool DeveloperKeysOn() const { return false; }
  // Loads the layer pictures of image fonts and shows their errors; null without one.
  virtual FontHost* ApplicationFontHost() { return nullptr; }

  // The numbered transition between two screens, behind the curtain (ScreenTransition).
  virtual void SwitchScreen(int /*transition*/) {}
  // The message box of that kind (MessageKind), run until answered: true for the answer 1.
  // Any other kind shows nothing and gives false.
  virtual bool ShowMessageDialog(int /*kind*/) { return false; }
  // Opens the user-name dialog, answering to the listener; the purpose is the opener's.
  virtual void OpenUserNameDialog(DialogListener* /*listener*/, int /*purpose*/) {}
  // The user-name dialog opened last, or null.
  virtual UserNameDialog* OpenedUserNameDialog() const { return nullptr; }
  // The logos have run: the start-up loading takes over.
  virtual void LoadAfterLogos() {}
  // The title screen's pictures are no longer needed.
  virtual void UnloadTitleScreenGroup() {}

  // The high-score screen's first parameter: 1 when the campaign's final score has just
  // entered the table (the play screen sets it before the game-over screen), which makes the
  // game-over screen lead to the table; 0 without that screen.
  virtual int HighScoresScreenFlag() const { return 0; }
  virtual void SetHighScoresScreenFlag(int /*flag*/) {}

  // 1 the adventure campaign, any other value simple mode.
  virtual int GameMode() const { return 0; }
  virtual void SetGameMode(int /*mode*/) {}
  bool IsAdventureMode() const { return GameMode() == 1; }
  // The stage list of the running game mode; null before the lists are read.
  virtual const StageList* CurrentStageList() const { return nullptr; }
  // The level-list type the running game mode's stage list counts its levels by.
  virtual void SetStageListType(int /*type*/) {}
  // Makes the tileset of that index current and loads the tilesets' pictures.
  virtual void SelectTileset(int /*index*/) {}
  // The index of the tileset the tiles are drawn with.
  virtual int CurrentTilesetIndex() const { return 0; }
  virtual void FadeOutMusic() {}

  // The play screen's state (PlayState), -1 without one.
  virtual int PlayScreenState() const { return -1; }
};

}  // namespace Lumo
