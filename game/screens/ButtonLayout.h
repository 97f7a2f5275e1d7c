#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/IntRect.h"

namespace Lumo {

class UIDescription_t;
class Widget;

// Spreads a column of widgets over a rectangle taken from a UI file: vertically with equal
// gaps, horizontally centred. Each widget keeps its size; the widgets are not owned.
class ButtonLayout_t {
 public:
  explicit ButtonLayout_t(const IntRect& layoutArea) : area(layoutArea) {}
  // The layout over the area whose corner and size are the description's points of those
  // names; none when either point is missing (or there is no description).
  static std::optional<ButtonLayout_t> FromPoints(const UIDescription_t* description, const char* cornerName,
                                                  const char* sizeName);

  // Null is skipped, so a screen may hand over what its UI file lacks.
  void Add(Widget* widget);
  // Vertically: the gap is (area height - the heights' sum) divided by the widget count
  // with the vertical edge start, else by the count + 1; the first widget stands at the top
  // edge (edge start) or one gap below it, and each is followed by its gap. Too many widgets
  // give a negative gap and overlap upward in order. Horizontally: every widget is centred
  // across the area, x = start + (area width - its width) / 2, where start is the area's x
  // with the horizontal edge start, else the area's x + (area width - the widths' sum) /
  // (count + 1). Divisions truncate toward zero. An empty list moves nothing.
  void Arrange(bool vertical, bool horizontal, bool verticalEdgeStart, bool horizontalEdgeStart) const;
  void Clear();

  IntRect area;
  std::vector<Widget*> widgets;
};

}  // namespace Lumo
