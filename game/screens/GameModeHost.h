#pragma once

class StageList;

namespace Lumo {

// What the screens ask of the game's application about the game being played: its mode,
// the stage list of that mode and the tileset the tiles are drawn with. This base answers
// as no application would: simple mode, no stage list, the first tileset, and nothing
// changes.
class GameModeHost {
 public:
  virtual ~GameModeHost() = default;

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
};

}  // namespace Lumo
