#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/app/DemoStream.h"
#include "engine/resources/SysFont.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/ListListener.h"
#include "engine/widgets/ListWidget.h"
#include "engine/widgets/ScrollbarWidget.h"

namespace Lumo {

// The "Marker List" of a played demo: the markers still ahead, each with the time from it to
// the end of the demo, in a list that scrolls. A double click on one jumps there; the button
// closes the list.
class DemoMarkerListDialog : public Dialog, public ListListener {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 360;

  struct Line {
    std::wstring text;  // "name (hh:mm:ss)"
    int updateCount;
  };
  // The markers after the current update, in list order.
  static std::vector<Line> LinesAhead(const std::vector<DemoMarker>& markers, int recordedLength, int updateCount,
                                      int frameTimeMs);

  DemoMarkerListDialog(const std::vector<DemoMarker>& markers, int recordedLength, int updateCount, int frameTimeMs);
  ~DemoMarkerListDialog() override;

  void SetBounds(int newX, int newY, int newWidth, int newHeight) override;
  void OnListLineClicked(int id, int line, int clicks) override;
  void OnButtonClicked(int buttonId) override;

  // Set once the dialog has ended; the update to run to, when one was chosen.
  bool finished = false;
  std::optional<int> chosenUpdate;

 private:
  SysFont font_;
  ListWidget list_;
  ScrollbarWidget scrollbar_;
  std::vector<Line> lines_;
  int updateCount_;
};

}  // namespace Lumo
