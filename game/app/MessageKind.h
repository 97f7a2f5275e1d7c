#pragma once

namespace Lumo {

// The kinds of the modal message boxes (ScreenFlow::ShowMessageDialog), named after their
// message keys.
namespace MessageKind {
enum : int {
  kSureExit = 1,
  kEnterCorrectName = 2,
  kDeleteWarning = 3,
  kResetHighScores = 4,
  kHardwareNotSupported = 5,
  kHardwareNotRecommended = 6,
  kNoWindowedMode = 7,
  kNoMorePlayers = 8,
};
}  // namespace MessageKind

}  // namespace Lumo
