/*
 * Places a group of widgets inside an area read from two named points, a corner and a size.
 * Widgets are collected with Add, and Arrange then moves them without resizing them.
 */
#include "game/screens/ButtonLayout.h"

#include "engine/widgets/Widget.h"
#include "game/screens/UIDescription.h"

namespace Lumo {

std::optional<ButtonLayout_t> ButtonLayout_t::FromPoints(const UIDescription_t* description, const char* cornerName,
                                                         const char* sizeName) {
  const IntPoint* corner = description ? description->FindPoint(cornerName) : nullptr;
  const IntPoint* size = description ? description->FindPoint(sizeName) : nullptr;
  // A null description ends here too, since both pointers are then null.
  if (!corner || !size) return std::nullopt;
  return ButtonLayout_t(IntRect(corner->x, corner->y, size->x, size->y));
}

void ButtonLayout_t::Add(Widget* widget) {
  if (widget) widgets.push_back(widget);
}

void ButtonLayout_t::Arrange(bool vertical, bool horizontal, bool verticalEdgeStart, bool horizontalEdgeStart) const {
  if (widgets.empty()) return;
  const int count = static_cast<int>(widgets.size());
  if (vertical) {
    int heights = 0;
    for (const Widget* widget : widgets) heights += widget->height;
    // With height 100 and three widgets of 20, an edge start gives gap 40 / 3 = 13 and offsets 0,
    // 33, 66; otherwise 40 / 4 = 10 gives 10, 40, 70.
    const int gap = (area.height - heights) / (verticalEdgeStart ? count : count + 1);
    int nextY = verticalEdgeStart ? area.y : area.y + gap;
    for (Widget* widget : widgets) {
      widget->MoveTo(widget->x, nextY);
      nextY += widget->height + gap;
    }
  }
  if (horizontal) {
    int widths = 0;
    for (const Widget* widget : widgets) widths += widget->width;
    const int start = horizontalEdgeStart ? area.x : area.x + (area.width - widths) / (count + 1);
    // Each widget is centred on its own width, so different widths share one centre line.
    for (Widget* widget : widgets) widget->MoveTo(start + (area.width - widget->width) / 2, widget->y);
  }
}

void ButtonLayout_t::Clear() { widgets.clear(); }

}  // namespace Lumo
