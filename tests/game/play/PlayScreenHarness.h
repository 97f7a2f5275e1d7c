#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../main/GameAppTestSupport.h"
#include "engine/graphics/MemoryImage.h"
#include "game/app/UserProfile.h"
#include "game/board/Layout.h"
#include "game/play/BoardWidjet.h"

namespace Lumo::Testing {

// The play screen over the shipped game folder, loaded as the program loads it, with one
// player. The folder is the built one seen through links, so a test replaces single files
// with its own (fixture stages, layouts, UI files) without touching the shipped ones. The
// screen is stepped one update of the application at a time.
class PlayScreenTest : public GameAppTest {
 protected:
  static constexpr int kSimple = UserProfile::kSimpleMode;
  static constexpr int kAdventure = UserProfile::kAdventureMode;

  void SetUp() override;
  // A file of the game folder replaced by the test's text (CR LF for "\n").
  void Override(const std::string& name, const std::string& text);
  // An adventure list of one stage whose levels are the given "[LevelNN]" sections (the
  // stage's pictures are the first shipped stage's).
  void OverrideAdventureStage(const std::string& levels);
  // A layout file "Layouts/<name>" with tiles at (layer, row, column), all plain.
  void OverrideLayout(const std::string& name, const std::vector<std::array<int, 3>>& tiles);

  // Loads the game with one player in the mode, a fresh game of it, every help page of the
  // mode marked as seen unless asked otherwise; the main menu is shown.
  void StartGame(int mode, bool helpSeen = true);
  // The switch from the main menu (transition 7), stepped until the play screen is shown.
  void OpenPlayScreen();
  // From the shown screen to the playing state: the level name runs its course.
  void PlayToBoard();
  void Step(int updates = 1);
  // Steps until the condition holds; false when it did not within the limit.
  bool StepUntil(const std::function<bool()>& condition, int limit);
  // The pointer moves onto the tile's centre and the button is released there.
  void ClickTile(int item, int clickCode = 1);
  // Through the widget manager: the pointer moves there, then a press and a release.
  void ClickAt(int px, int py, int clickCode);
  // A left click on the widget's centre (a child of the screen, which covers the window).
  void ClickWidget(const Widget& widget);
  // Paints the window through the widget manager, as a frame shows it; the count of its
  // pixels that are not black.
  int PaintedPixels();

  BoardWidjet_t& Screen() const;
  Layout_t& Board() const;
  ModeProgress& Progress() const;

  // The last window painted.
  MemoryImage window_;
};

}  // namespace Lumo::Testing
