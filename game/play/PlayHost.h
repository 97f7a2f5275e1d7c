#pragma once

#include <string>

#include "game/app/GameSettings.h"

class MusicList;

namespace Lumo {

class Layout_t;

// What the play screen asks of the game's application besides the screens' services: the
// program-wide layouts, the score bonuses, the play music, the cursor picture, the tip
// window, the sounds of effects, the error of a level that cannot be played and the
// campaign's entry into the high-score table. This base answers as no application would: no
// layout, the default bonuses, no music, and nothing shows or changes.
class PlayHost {
 public:
  virtual ~PlayHost() = default;

  // The program-wide layout of a game type (the classic one for a type outside the modes);
  // null before they are built.
  virtual Layout_t* LayoutForGameType(int /*type*/) { return nullptr; }
  virtual const BonusValues& Bonuses() const;
  virtual const MusicList* PlayMusicList() const { return nullptr; }
  // Whether the music player's song plays.
  virtual bool IsSongPlaying(int /*song*/) const { return false; }
  virtual void FadeOutEffectSounds() {}
  // The table image of that name becomes the picture of the cursor slot.
  virtual void AssignCursorImage(int /*slot*/, const std::string& /*imageName*/) {}
  virtual void ShowErrorMessage(const std::wstring& /*text*/) {}
  // The high-score screen's first screen parameter: set when the campaign's end made a new
  // entry, so that leaving it goes to the main menu.
  virtual void SetHighScoreShowFlag(bool /*shown*/) {}
  // Closes the tip window, marking its tip as shown; with keepYoung, a tip open for at most
  // 500 updates stays.
  virtual void CloseTipDialog(bool /*keepYoung*/) {}
  // "debug.txt" lies beside the program: the board's developer keys are on.
  virtual bool DeveloperKeysFlag() const { return false; }
};

}  // namespace Lumo
