#pragma once

#include <string>

#include "game/screens/FlyMessage.h"
#include "game/screens/NumberLabelListener.h"

namespace Lumo {

class HyperlinkWidget;

// The announcement of a level at its start ("UI/LevelName.txt", id 444): the game type, the
// level's name and its stage and level numbers, in labels the play screen fills; it flies
// away by itself after its display time.
class LayoutNameWidget : public FlyMessage, public NumberLabelListener {
 public:
  LayoutNameWidget(const std::string& path, const ScreenServices& services);

  // Null when the file lacks them.
  HyperlinkWidget* GameTypeLabel() const { return gameTypeLabel_; }
  HyperlinkWidget* LevelNameLabel() const { return levelNameLabel_; }
  HyperlinkWidget* StageLabel() const { return stageLabel_; }

 private:
  HyperlinkWidget* gameTypeLabel_ = nullptr;
  HyperlinkWidget* levelNameLabel_ = nullptr;
  HyperlinkWidget* stageLabel_ = nullptr;
};

}  // namespace Lumo
