/*
 * Looks up the message's three labels once, at construction; the casts leave null for a control
 * that is absent or is no HyperlinkWidget.
 */
#include "game/screens/LayoutNameWidget.h"

#include "engine/widgets/HyperlinkWidget.h"

namespace Lumo {

LayoutNameWidget::LayoutNameWidget(const std::string& path, const ScreenServices& services)
    : FlyMessage(path, L"", services) {
  const UIDescription_t& description = *GetUIDescription();
  gameTypeLabel_ = dynamic_cast<HyperlinkWidget*>(description.FindControl("GameTypeLbl"));
  levelNameLabel_ = dynamic_cast<HyperlinkWidget*>(description.FindControl("LevelName"));
  stageLabel_ = dynamic_cast<HyperlinkWidget*>(description.FindControl("Stage"));
}

}  // namespace Lumo
