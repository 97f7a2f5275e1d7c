/*
 * Turns a line type number into a new line object owned by the caller. An unknown type gives null,
 * so the result needs a check before use.
 */
#include "fx/EmitterLine.h"

#include "fx/OvalEmitterLine.h"
#include "fx/PolyEmitterLine.h"
#include "fx/RectEmitterLine.h"
#include "fx/SplineEmitterLine.h"

namespace Lumo {

std::unique_ptr<EmitterLine> MakeEmitterLine(int type) {
  switch (type) {
    case EmitterLine::kSpline:
      return std::make_unique<SplineEmitterLine>();
    case EmitterLine::kOval:
      return std::make_unique<OvalEmitterLine>();
    case EmitterLine::kRectangle:
      return std::make_unique<RectEmitterLine>();
    case EmitterLine::kPolyline:
      return std::make_unique<PolyEmitterLine>();
    default:
      return nullptr;
  }
}

}  // namespace Lumo
