#pragma once

class HighScoreTable;
class LocaleStrings;
class UserProfiles;

namespace Lumo {

class ControlStyleTable_t;
class DisplaySettingsHost;
class EffectHost;
class GameModeHost;
class ScreenFlow;
class SoundHost;
class UiHost;

// What every screen and dialog is handed at construction: the application's hosts, each a
// small interface of what the screens ask of it, and the program's data they show and
// change. The application owns all of them; they outlive every screen.
struct ScreenServices {
  // Frame facts, image files, the resource table and the sound cues.
  EffectHost& effects;
  UiHost& ui;
  ScreenFlow& flow;
  GameModeHost& mode;
  SoundHost& sound;
  DisplaySettingsHost& display;
  LocaleStrings& strings;
  UserProfiles& profiles;
  HighScoreTable& highScores;
  const ControlStyleTable_t& styles;
};

}  // namespace Lumo
