/*
 * Turns the header's id list into a constant table of names and kinds, indexed by id, and answers
 * lookups in both directions from it. Three hand-written lists divide the same ids into groups and
 * fix the order in which each group is bound. Compile-time checks compare the sizes, so an id
 * added to the header must also be placed in a group before the code builds. Nothing here changes
 * at run time.
 */
#include "game/app/ResourceIds.h"

#include <array>

namespace {

struct ResourceEntry {
  std::string_view name;
  ResourceKind kind;
};

// The macro turns each enumerator into its own text, so the second list entry becomes the name
// "FONT_TESSARY" with kind kFont at index 1, which is also its id.
constexpr ResourceEntry kTable[] = {
#define ZENTARIA_RESOURCE_ENTRY(name, kind) {#name, ResourceKind::kind},
    ZENTARIA_RESOURCE_IDS(ZENTARIA_RESOURCE_ENTRY)
#undef ZENTARIA_RESOURCE_ENTRY
};
// Lookups use the id itself as the index, so the table must have exactly one row for each
// enumerator.
static_assert(std::size(kTable) == ResourceId::kCount);

using namespace ResourceId;

// Binding order is separate from id order: FONT_TESSARY has id 1 but stands eighth here. When
// binding stops at a missing resource, this order decides which slots were already filled.
constexpr int kInitOrder[] = {FONT_DEFAULT,     FONT_DEFAULT12,        FONT_DEFAULT16,    FONT_DEFAULT7,
                              FONT_DEFAULTBOLD, FONT_DEFAULTSMALL,     FONT_DEFAULT_ADD,  FONT_TESSARY,
                              FONT_NUMBERS,     IMAGE_CUSTOM_DRAGGING, IMAGE_CUSTOM_HAND, IMAGE_CUSTOM_POINTER,
                              IMAGE_CUSTOM_TEXT};

constexpr int kTitleScreenOrder[] = {IMAGE_TITLE_BACK, IMAGE_TITLE_PROGRESS};

// The images in the byte order of their names, then the sounds.
constexpr int kGameOrder[] = {IMAGE_BLINK_COLL,
                              IMAGE_BUTTON_BOARD_HINT,
                              IMAGE_BUTTON_BOARD_MENU,
                              IMAGE_BUTTON_BOARD_SHUFFLE,
                              IMAGE_BUTTON_BOARD_UNDO,
                              IMAGE_BUTTON_EXIT,
                              IMAGE_BUTTON_HELP,
                              IMAGE_BUTTON_HIGHSCORES,
                              IMAGE_BUTTON_OPTIONS,
                              IMAGE_BUTTON_PAGESCROLL,
                              IMAGE_BUTTON_PLAY,
                              IMAGE_BUTTON_SIMPLE,
                              IMAGE_CHECKBOX,
                              IMAGE_COLLGRAY,
                              IMAGE_DIALOG,
                              IMAGE_DIALOG_BOX,
                              IMAGE_DIALOG_BUTTON,
                              IMAGE_DIALOG_CIRCLE,
                              IMAGE_DIALOG_RECT,
                              IMAGE_DIALOG_SELECTUSER,
                              IMAGE_DIALOG_USER,
                              IMAGE_EFFECTMODE,
                              IMAGE_GAME_BACK,
                              IMAGE_GOLDCHAIN,
                              IMAGE_HELP_BACK,
                              IMAGE_LEVELCOMPLETE,
                              IMAGE_LEVEL_COMPLETE,
                              IMAGE_LIGHTNING,
                              IMAGE_MAIN_BOTTOM,
                              IMAGE_MAIN_CLOUDS1,
                              IMAGE_MAIN_CLOUDS2,
                              IMAGE_MAIN_STAR_SPARKLE,
                              IMAGE_MAIN_TITLE,
                              IMAGE_MAIN_TOP,
                              IMAGE_MAP_BACK,
                              IMAGE_MAP_LEVEL_COMPLETE,
                              IMAGE_MAP_LEVEL_UNCOMPLETE,
                              IMAGE_NUMBERS,
                              IMAGE_OVER,
                              IMAGE_PARTICLES,
                              IMAGE_RING_BLUE,
                              IMAGE_RING_GREEN,
                              IMAGE_RING_PURPLE,
                              IMAGE_RING_RED,
                              IMAGE_RING_YELLOW,
                              IMAGE_SIMPLE_BUT,
                              IMAGE_SLIDER_THUMB,
                              IMAGE_SLIDER_TRACK,
                              IMAGE_SNOW,
                              IMAGE_SPARKLE,
                              IMAGE_TIME_BONUS,
                              IMAGE_TIME_IS_OVER,
                              IMAGE_TIP,
                              IMAGE_TIP_ARROW,
                              SOUND_MUTATOR,
                              SOUND_TIMER};

// Only the totals are compared (13 + 2 + 56 = 71), so an id moved to another group must also be
// taken out of its old list.
static_assert(std::size(kInitOrder) + std::size(kTitleScreenOrder) + std::size(kGameOrder) == kCount,
              "every id belongs to one group");

// Rejects kCount too, so the answer for an unknown name can be passed straight on and gives an
// empty name or false.
bool IsId(int id) { return id >= 0 && id < kCount; }

}  // namespace

std::string ResourceNameFromId(int id) { return IsId(id) ? std::string(kTable[id].name) : std::string(); }

int ResourceIdFromName(std::string_view name) {
  // A linear search in id order; an unknown name costs a pass over the whole table.
  for (int id = 0; id < kCount; ++id) {
    if (kTable[id].name == name) return id;
  }
  return kCount;
}

bool IsResourceOfKind(int id, ResourceKind kind) { return IsId(id) && kTable[id].kind == kind; }

// The spans view constant arrays that live as long as the program, so a caller may keep them.
std::span<const int> ResourceIdsInBindingOrder(ResourceGroup group) {
  switch (group) {
    case ResourceGroup::kInit:
      return kInitOrder;
    case ResourceGroup::kTitleScreen:
      return kTitleScreenOrder;
    case ResourceGroup::kGame:
      break;
  }
  return kGameOrder;
}
