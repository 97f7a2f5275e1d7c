#pragma once

namespace Lumo {

// The bits of a pass's flag word: what a widget does in that pass.
enum WidgetFlag : int {
  kFlagTick = 1,        // Tick and TickFraction run
  kFlagInvalidate = 2,  // the widget invalidates itself on every tick pass
  kFlagPaint = 4,       // Paint runs
  kFlagClip = 8,        // painting is clipped to the widget's rectangle
  kFlagPointer = 16,    // the pointer can hit the widget
  kFlagFocus = 32,      // the widget may keep the keyboard focus below a modal widget
};

// A change of a flag word: the bits to add, then the bits to remove.
struct FlagAdjust {
  int add = 0;
  int remove = 0;

  constexpr int Apply(int flags) const { return (flags | add) & ~remove; }
  constexpr bool operator==(const FlagAdjust&) const = default;
};

// What a pass hands down the tree: the word for the widgets from the base-modal widget
// forward, the word for those behind it, and which of the two is in force. The record is
// shared by the whole pass, so once the base-modal widget has been met "above" stays set.
struct WidgetPassFlags {
  int aboveFlags = 0;
  int belowFlags = 0;
  bool above = true;

  int Effective() const { return above ? aboveFlags : belowFlags; }
};

}  // namespace Lumo
