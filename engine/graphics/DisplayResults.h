#pragma once

#include <cstdint>

namespace Lumo::DisplayResults {

// The failures the display reports, in the result codes its error texts name. Each stands for
// what the platform could not do.
// Full screen was asked of a window that does not cover the screen.
constexpr int32_t kNoExclusiveMode = static_cast<int32_t>(0x887600E1u);
// Full screen was asked in a colour depth the display cannot show.
constexpr int32_t kInvalidMode = static_cast<int32_t>(0x88760078u);
// The presenter cannot show frames in the window.
constexpr int32_t kNoDisplaySupport = static_cast<int32_t>(0x887600DEu);
// A surface could not be made.
constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
// Showing a frame failed: the display must be opened again.
constexpr int32_t kSurfaceLost = static_cast<int32_t>(0x887601C2u);
// A copy between surfaces met a locked surface.
constexpr int32_t kSurfaceBusy = static_cast<int32_t>(0x887601AEu);
// A copy was asked for a rectangle outside the frame.
constexpr int32_t kInvalidRect = static_cast<int32_t>(0x88760096u);

}  // namespace Lumo::DisplayResults
