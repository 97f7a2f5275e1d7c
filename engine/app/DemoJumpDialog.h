#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/resources/SysFont.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/EditListener.h"
#include "engine/widgets/EditWidget.h"

namespace Lumo {

// The "Jump To Time" dialog of a played demo: a time before the end of the demo, typed as
// hours, minutes and seconds between colons ("1:30", "90"). OK (or Enter) jumps there;
// Cancel leaves playback as it is.
class DemoJumpDialog : public Dialog, public EditListener {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 150;
  // The time field holds at most this many characters.
  static constexpr int kLongestTime = 500;

  // The update the typed time names: the time before the end, plus one second, in updates
  // before the recorded length. Pieces are read as the C library's atoi reads them.
  static std::int64_t TargetFor(const std::string& time, int recordedLength, int frameTimeMs);

  // The field starts with the time typed last.
  explicit DemoJumpDialog(const std::wstring& lastTime);
  ~DemoJumpDialog() override;

  void SetBounds(int newX, int newY, int newWidth, int newHeight) override;
  void OnButtonClicked(int buttonId) override;
  void OnEditTextEntered(int id, const std::wstring& text) override;
  EditWidget& TimeField() { return field_; }

  // Set once the dialog has ended; the time typed, when it was confirmed.
  bool finished = false;
  std::optional<std::string> confirmedTime;

 private:
  void Confirm();

  SysFont font_;
  EditWidget field_;
};

}  // namespace Lumo
