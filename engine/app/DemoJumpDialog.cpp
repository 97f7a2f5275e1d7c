/*
 * Asks for a time before the demo's end and turns it into an update count. OK and Enter both end
 * in Confirm, which stores the text and marks the dialog finished; Cancel only marks it finished,
 * so an empty confirmedTime means no jump.
 */
#include "engine/app/DemoJumpDialog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/base/TextConversion.h"

namespace Lumo {

namespace {

constexpr int kFieldId = 100;
constexpr int kFontPoints = 8;
constexpr int kFieldTop = 48;
constexpr int kFieldHeight = 24;

}  // namespace

// "1:30" sums to 1 * 60 + 30 = 90 seconds. With 10 ms per update that is (90 + 1) * 1000 / 10 =
// 9100 updates, so a recording of 20000 gives 10900. A time longer than the demo gives a negative
// result.
std::int64_t DemoJumpDialog::TargetFor(const std::string& time, int recordedLength, int frameTimeMs) {
  // Summed in 64 bits and held below the largest int: a long row of pieces cannot wrap.
  std::int64_t total = 0;
  std::size_t start = 0;
  while (start <= time.size()) {
    const std::size_t end = std::min(time.find(':', start), time.size());
    // An empty piece does not multiply the total, so "1::30" reads as "1:30", and an empty text
    // means one second before the end.
    if (end > start) {
      const std::string piece = time.substr(start, end - start);
      const long value = std::clamp<long>(std::strtol(piece.c_str(), nullptr, 10), INT_MIN, INT_MAX);
      total = std::clamp<std::int64_t>(total * 60 + value, INT_MIN, INT_MAX);
    }
    start = end + 1;
  }
  return recordedLength - (total + 1) * 1000 / std::max(frameTimeMs, 1);
}

DemoJumpDialog::DemoJumpDialog(const std::wstring& lastTime)
    : Dialog(nullptr, nullptr, kFieldId, true, L"Jump To Time", L"", L"", kOkCancelButtons),
      font_("Tahoma", kFontPoints, false, false, false),
      field_(kFieldId, this) {
  // The answers are this dialog's own: the application's dialog listener does not hear them.
  dialogListener = nullptr;
  contentInsets = {16, 16, 16, 16};
  firstButton->label = L"Ok";
  secondButton->label = L"Cancel";
  field_.UseFont(font_);
  field_.maxCharacters = kLongestTime;
  field_.ReplaceText(lastTime, true);
  AttachChild(&field_);
}

// The field is a member and is destroyed before the Dialog base, so it must leave the child list
// first.
DemoJumpDialog::~DemoJumpDialog() { DetachChild(&field_); }

void DemoJumpDialog::SetBounds(int newX, int newY, int newWidth, int newHeight) {
  Dialog::SetBounds(newX, newY, newWidth, newHeight);
  field_.SetBounds(contentInsets.left, kFieldTop, newWidth - contentInsets.left - contentInsets.right, kFieldHeight);
}

void DemoJumpDialog::OnButtonClicked(int buttonId) {
  Dialog::OnButtonClicked(buttonId);
  if (buttonId == kFirstButtonId) {
    Confirm();
  } else if (buttonId == kSecondButtonId) {
    finished = true;
  }
}

void DemoJumpDialog::OnEditTextEntered(int, const std::wstring&) { Confirm(); }

void DemoJumpDialog::Confirm() {
  confirmedTime = FromAppString(field_.text.substr(0, kLongestTime));
  finished = true;
}

}  // namespace Lumo
