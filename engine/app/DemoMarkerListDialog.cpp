/*
 * Lists the markers ahead and reports which one was chosen. The lines are worked out once, in the
 * constructor, and put into the list widget in the same order, so a clicked line number also
 * indexes lines_. The dialog ends by setting finished; chosenUpdate is filled only by a double
 * click.
 */
#include "engine/app/DemoMarkerListDialog.h"

#include <cstdint>

#include "engine/base/FormatText.h"

namespace Lumo {

namespace {

constexpr int kListId = 100;
constexpr int kScrollbarId = 101;
constexpr int kScrollbarWidth = 16;
constexpr int kMarkerListFontPoints = 8;
constexpr int kListTop = 48;

}  // namespace

std::vector<DemoMarkerListDialog::Line> DemoMarkerListDialog::LinesAhead(const std::vector<DemoMarker>& markers,
                                                                         int recordedLength, int updateCount,
                                                                         int frameTimeMs) {
  std::vector<Line> lines;
  for (const DemoMarker& marker : markers) {
    // A marker at the current update itself is left out, as there is nothing to run forward to.
    if (marker.updateCount <= updateCount) continue;
    // With a recording of 20000 updates, a marker at 12000 and 10 ms per update, 80000 ms remain,
    // shown as 00:01:20. The widening keeps the product from overflowing an int.
    const std::int64_t toEnd = (static_cast<std::int64_t>(recordedLength) - marker.updateCount) * frameTimeMs;
    lines.push_back({FormatTextW(L"%hs (%02d:%02d:%02d)", marker.name.c_str(), static_cast<int>(toEnd / 3600000),
                                 static_cast<int>(toEnd / 60000 % 60), static_cast<int>(toEnd / 1000 % 60)),
                     marker.updateCount});
  }
  return lines;
}

DemoMarkerListDialog::DemoMarkerListDialog(const std::vector<DemoMarker>& markers, int recordedLength, int updateCount,
                                           int frameTimeMs)
    : Dialog(nullptr, nullptr, kListId, true, L"Marker List", L"", L"Close", kFooterButton),
      font_("Tahoma", kMarkerListFontPoints, false, false, false),
      list_(kListId, &font_, this),
      scrollbar_(kScrollbarId, &list_),
      lines_(LinesAhead(markers, recordedLength, updateCount, frameTimeMs)),
      updateCount_(updateCount) {
  // The answers are this dialog's own: the application's dialog listener does not hear them.
  dialogListener = nullptr;
  contentInsets = {16, 16, 16, 16};
  // The list is built before the scrollbar, so it can only be given its pointer here.
  list_.scrollbar = &scrollbar_;
  scrollbar_.SetHideWhenNoScroll(true);
  for (const Line& line : lines_) list_.InsertLine(line.text, false);
  AttachChild(&list_);
  AttachChild(&scrollbar_);
}

// Both children are members and are destroyed before the Dialog base, so they are detached while
// they still exist.
DemoMarkerListDialog::~DemoMarkerListDialog() {
  DetachChild(&scrollbar_);
  DetachChild(&list_);
}

void DemoMarkerListDialog::SetBounds(int newX, int newY, int newWidth, int newHeight) {
  Dialog::SetBounds(newX, newY, newWidth, newHeight);
  const int listHeight = newHeight - kListTop - contentInsets.bottom - buttonHeight - buttonGap;
  // The scrollbar's strip is kept free even when the bar hides: a width of 320 leaves the list
  // 272, with the bar at x 288.
  const int listWidth = newWidth - contentInsets.left - contentInsets.right - kScrollbarWidth;
  list_.SetBounds(contentInsets.left, kListTop, listWidth, listHeight);
  scrollbar_.SetBoundsWithButtons(contentInsets.left + listWidth, kListTop, kScrollbarWidth, listHeight);
}

void DemoMarkerListDialog::OnListLineClicked(int, int line, int clicks) {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return;
  list_.SelectLine(line);
  // The first click only selects. Just a count of exactly 2 chooses.
  if (clicks != 2 || lines_[line].updateCount <= updateCount_) return;
  chosenUpdate = lines_[line].updateCount;
  finished = true;
}

// Whatever button it was, the dialog ends with no update chosen.
void DemoMarkerListDialog::OnButtonClicked(int buttonId) {
  Dialog::OnButtonClicked(buttonId);
  finished = true;
}

}  // namespace Lumo
