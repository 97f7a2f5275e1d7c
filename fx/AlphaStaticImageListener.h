#pragma once

namespace Lumo {

// Told once when an AlphaStaticImage's start delay has run out.
class AlphaStaticImageListener {
 public:
  virtual ~AlphaStaticImageListener() = default;
  virtual void OnDelayOver() {}
};

}  // namespace Lumo
