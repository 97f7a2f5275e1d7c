#pragma once

#include <span>
#include <string>
#include <string_view>

// The fonts, images and sounds the game takes from the resource manifest, each named by a
// fixed id. An id's name is the manifest's id string; its kind says which of the manager's
// lookups binds it, so a manifest entry of another kind never fills its slot.
enum class ResourceKind { kFont, kImage, kSound };

// The manifest groups whose ids are bound after the group has loaded. The manifest's
// "Tessary" group is loaded as well but holds no ids.
enum class ResourceGroup { kInit, kTitleScreen, kGame };

// Every id in id order with its kind. One list makes both the enumerators and the name
// table, so an enumerator always names its own manifest entry.
#define ZENTARIA_RESOURCE_IDS(ENTRY)        \
  ENTRY(FONT_DEFAULT, kFont)                \
  ENTRY(FONT_TESSARY, kFont)                \
  ENTRY(FONT_DEFAULTBOLD, kFont)            \
  ENTRY(FONT_DEFAULT12, kFont)              \
  ENTRY(FONT_DEFAULTSMALL, kFont)           \
  ENTRY(FONT_DEFAULT7, kFont)               \
  ENTRY(FONT_DEFAULT16, kFont)              \
  ENTRY(FONT_DEFAULT_ADD, kFont)            \
  ENTRY(FONT_NUMBERS, kFont)                \
  ENTRY(IMAGE_CUSTOM_POINTER, kImage)       \
  ENTRY(IMAGE_CUSTOM_HAND, kImage)          \
  ENTRY(IMAGE_CUSTOM_DRAGGING, kImage)      \
  ENTRY(IMAGE_CUSTOM_TEXT, kImage)          \
  ENTRY(IMAGE_TITLE_BACK, kImage)           \
  ENTRY(IMAGE_TITLE_PROGRESS, kImage)       \
  ENTRY(SOUND_MUTATOR, kSound)              \
  ENTRY(SOUND_TIMER, kSound)                \
  ENTRY(IMAGE_CHECKBOX, kImage)             \
  ENTRY(IMAGE_DIALOG_BOX, kImage)           \
  ENTRY(IMAGE_DIALOG_SELECTUSER, kImage)    \
  ENTRY(IMAGE_DIALOG_BUTTON, kImage)        \
  ENTRY(IMAGE_BUTTON_BOARD_HINT, kImage)    \
  ENTRY(IMAGE_BUTTON_BOARD_MENU, kImage)    \
  ENTRY(IMAGE_BUTTON_BOARD_SHUFFLE, kImage) \
  ENTRY(IMAGE_BUTTON_BOARD_UNDO, kImage)    \
  ENTRY(IMAGE_SLIDER_TRACK, kImage)         \
  ENTRY(IMAGE_SLIDER_THUMB, kImage)         \
  ENTRY(IMAGE_DIALOG_USER, kImage)          \
  ENTRY(IMAGE_SPARKLE, kImage)              \
  ENTRY(IMAGE_MAIN_STAR_SPARKLE, kImage)    \
  ENTRY(IMAGE_GAME_BACK, kImage)            \
  ENTRY(IMAGE_BUTTON_PLAY, kImage)          \
  ENTRY(IMAGE_BUTTON_SIMPLE, kImage)        \
  ENTRY(IMAGE_BUTTON_HIGHSCORES, kImage)    \
  ENTRY(IMAGE_BUTTON_HELP, kImage)          \
  ENTRY(IMAGE_BUTTON_OPTIONS, kImage)       \
  ENTRY(IMAGE_BUTTON_EXIT, kImage)          \
  ENTRY(IMAGE_MAIN_CLOUDS1, kImage)         \
  ENTRY(IMAGE_MAIN_CLOUDS2, kImage)         \
  ENTRY(IMAGE_MAIN_TITLE, kImage)           \
  ENTRY(IMAGE_MAP_BACK, kImage)             \
  ENTRY(IMAGE_MAIN_TOP, kImage)             \
  ENTRY(IMAGE_MAIN_BOTTOM, kImage)          \
  ENTRY(IMAGE_NUMBERS, kImage)              \
  ENTRY(IMAGE_BUTTON_PAGESCROLL, kImage)    \
  ENTRY(IMAGE_OVER, kImage)                 \
  ENTRY(IMAGE_LEVELCOMPLETE, kImage)        \
  ENTRY(IMAGE_SIMPLE_BUT, kImage)           \
  ENTRY(IMAGE_PARTICLES, kImage)            \
  ENTRY(IMAGE_SNOW, kImage)                 \
  ENTRY(IMAGE_COLLGRAY, kImage)             \
  ENTRY(IMAGE_GOLDCHAIN, kImage)            \
  ENTRY(IMAGE_TIP, kImage)                  \
  ENTRY(IMAGE_DIALOG, kImage)               \
  ENTRY(IMAGE_TIP_ARROW, kImage)            \
  ENTRY(IMAGE_DIALOG_CIRCLE, kImage)        \
  ENTRY(IMAGE_DIALOG_RECT, kImage)          \
  ENTRY(IMAGE_TIME_IS_OVER, kImage)         \
  ENTRY(IMAGE_LEVEL_COMPLETE, kImage)       \
  ENTRY(IMAGE_TIME_BONUS, kImage)           \
  ENTRY(IMAGE_RING_BLUE, kImage)            \
  ENTRY(IMAGE_RING_GREEN, kImage)           \
  ENTRY(IMAGE_RING_PURPLE, kImage)          \
  ENTRY(IMAGE_RING_RED, kImage)             \
  ENTRY(IMAGE_RING_YELLOW, kImage)          \
  ENTRY(IMAGE_BLINK_COLL, kImage)           \
  ENTRY(IMAGE_LIGHTNING, kImage)            \
  ENTRY(IMAGE_EFFECTMODE, kImage)           \
  ENTRY(IMAGE_HELP_BACK, kImage)            \
  ENTRY(IMAGE_MAP_LEVEL_UNCOMPLETE, kImage) \
  ENTRY(IMAGE_MAP_LEVEL_COMPLETE, kImage)

// The manifest that binds the table's names to the game folder's files, as the game reads it.
inline constexpr const char* kResourceManifestFile = "properties\\resources.xml";

namespace ResourceId {
enum : int {
#define ZENTARIA_RESOURCE_ENUMERATOR(name, kind) name,
  ZENTARIA_RESOURCE_IDS(ZENTARIA_RESOURCE_ENUMERATOR)
#undef ZENTARIA_RESOURCE_ENUMERATOR
  // One past the last id: what ResourceIdFromName answers for a name outside the table.
  kCount
};
}  // namespace ResourceId

// The id's manifest name; empty for an id outside the table.
std::string ResourceNameFromId(int id);
// The id of the name, matched exactly (letter case included); ResourceId::kCount for any
// other name. The table is constant, so any thread may ask at any time.
int ResourceIdFromName(std::string_view name);
// False for an id outside the table.
bool IsResourceOfKind(int id, ResourceKind kind);
// The group's ids in the order they are bound.
std::span<const int> ResourceIdsInBindingOrder(ResourceGroup group);
