#pragma once

namespace Lumo {

// Where the frame loop's pump stands within one pass.
enum class PumpState {
  kPumpMessages,  // take the window's messages and hand one queued input on
  kUpdatePhase,   // the input queue is empty: one logic update when time is due
  kCatchUpPhase,  // an update ran: the fractions of a paced step follow
  kStepDone,      // the next step starts over with the messages
};

// The developer's single-stepping of the frame loop.
enum class StepMode {
  kNormal,
  kOneStepRequested,
  kSteppingHalted,
};

// What the developer overlay shows.
enum class OverlayKind {
  kFrameRate,
  kPointerPosition,
};

}  // namespace Lumo
