/*
 * Derives what tests can expect of the resource tables from one array and a few literal lists. A
 * name's position in the array is its id, so inserting or moving a name shifts the ids after it
 * and also the range that the game group copies. The three groups share out the 71 names without
 * overlap: 13 for init, 2 for the title screen and 56 for the game.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/ResourceIds.h"

// The game's resource ids written out by hand, apart from the code's table: every name in
// id order, each group's binding order, and the kind each name's prefix announces.
inline constexpr std::array<std::string_view, 71> kExpectedResourceNames = {
    "FONT_DEFAULT",
    "FONT_TESSARY",
    "FONT_DEFAULTBOLD",
    "FONT_DEFAULT12",
    "FONT_DEFAULTSMALL",
    "FONT_DEFAULT7",
    "FONT_DEFAULT16",
    "FONT_DEFAULT_ADD",
    "FONT_NUMBERS",
    "IMAGE_CUSTOM_POINTER",
    "IMAGE_CUSTOM_HAND",
    "IMAGE_CUSTOM_DRAGGING",
    "IMAGE_CUSTOM_TEXT",
    "IMAGE_TITLE_BACK",
    "IMAGE_TITLE_PROGRESS",
    "SOUND_MUTATOR",
    "SOUND_TIMER",
    "IMAGE_CHECKBOX",
    "IMAGE_DIALOG_BOX",
    "IMAGE_DIALOG_SELECTUSER",
    "IMAGE_DIALOG_BUTTON",
    "IMAGE_BUTTON_BOARD_HINT",
    "IMAGE_BUTTON_BOARD_MENU",
    "IMAGE_BUTTON_BOARD_SHUFFLE",
    "IMAGE_BUTTON_BOARD_UNDO",
    "IMAGE_SLIDER_TRACK",
    "IMAGE_SLIDER_THUMB",
    "IMAGE_DIALOG_USER",
    "IMAGE_SPARKLE",
    "IMAGE_MAIN_STAR_SPARKLE",
    "IMAGE_GAME_BACK",
    "IMAGE_BUTTON_PLAY",
    "IMAGE_BUTTON_SIMPLE",
    "IMAGE_BUTTON_HIGHSCORES",
    "IMAGE_BUTTON_HELP",
    "IMAGE_BUTTON_OPTIONS",
    "IMAGE_BUTTON_EXIT",
    "IMAGE_MAIN_CLOUDS1",
    "IMAGE_MAIN_CLOUDS2",
    "IMAGE_MAIN_TITLE",
    "IMAGE_MAP_BACK",
    "IMAGE_MAIN_TOP",
    "IMAGE_MAIN_BOTTOM",
    "IMAGE_NUMBERS",
    "IMAGE_BUTTON_PAGESCROLL",
    "IMAGE_OVER",
    "IMAGE_LEVELCOMPLETE",
    "IMAGE_SIMPLE_BUT",
    "IMAGE_PARTICLES",
    "IMAGE_SNOW",
    "IMAGE_COLLGRAY",
    "IMAGE_GOLDCHAIN",
    "IMAGE_TIP",
    "IMAGE_DIALOG",
    "IMAGE_TIP_ARROW",
    "IMAGE_DIALOG_CIRCLE",
    "IMAGE_DIALOG_RECT",
    "IMAGE_TIME_IS_OVER",
    "IMAGE_LEVEL_COMPLETE",
    "IMAGE_TIME_BONUS",
    "IMAGE_RING_BLUE",
    "IMAGE_RING_GREEN",
    "IMAGE_RING_PURPLE",
    "IMAGE_RING_RED",
    "IMAGE_RING_YELLOW",
    "IMAGE_BLINK_COLL",
    "IMAGE_LIGHTNING",
    "IMAGE_EFFECTMODE",
    "IMAGE_HELP_BACK",
    "IMAGE_MAP_LEVEL_UNCOMPLETE",
    "IMAGE_MAP_LEVEL_COMPLETE",
};

// The prefix alone decides, and anything that is neither FONT_ nor SOUND_ counts as an image, even
// a name without a known prefix.
inline ResourceKind ExpectedResourceKind(std::string_view name) {
  if (name.starts_with("FONT_")) return ResourceKind::kFont;
  return name.starts_with("SOUND_") ? ResourceKind::kSound : ResourceKind::kImage;
}

inline std::vector<std::string> ExpectedBindingOrder(ResourceGroup group) {
  switch (group) {
    case ResourceGroup::kInit:
      // Listed in full because a plain sort would not give this order: FONT_NUMBERS stands after
      // FONT_TESSARY.
      return {"FONT_DEFAULT",      "FONT_DEFAULT12",       "FONT_DEFAULT16",   "FONT_DEFAULT7", "FONT_DEFAULTBOLD",
              "FONT_DEFAULTSMALL", "FONT_DEFAULT_ADD",     "FONT_TESSARY",     "FONT_NUMBERS",  "IMAGE_CUSTOM_DRAGGING",
              "IMAGE_CUSTOM_HAND", "IMAGE_CUSTOM_POINTER", "IMAGE_CUSTOM_TEXT"};
    case ResourceGroup::kTitleScreen:
      return {"IMAGE_TITLE_BACK", "IMAGE_TITLE_PROGRESS"};
    case ResourceGroup::kGame:
      break;
  }
  // The images of ids 17 to 70 in the byte order of their names, then the two sounds.
  std::vector<std::string> order(kExpectedResourceNames.begin() + 17, kExpectedResourceNames.end());
  // The underscore (0x5F) sorts after digits and capital letters, so IMAGE_LEVELCOMPLETE comes
  // before IMAGE_LEVEL_COMPLETE.
  std::sort(order.begin(), order.end());
  // The sounds have ids 15 and 16, just below the copied range, and so have to be added here: 54
  // images and 2 sounds make the 56 names.
  order.insert(order.end(), {"SOUND_MUTATOR", "SOUND_TIMER"});
  return order;
}

// A group added to the enum has to be added here too, or loops over this array pass it by.
inline constexpr ResourceGroup kEveryResourceGroup[] = {ResourceGroup::kInit, ResourceGroup::kTitleScreen,
                                                        ResourceGroup::kGame};
