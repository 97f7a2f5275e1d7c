#pragma once

#include <cstdint>
#include <vector>

namespace Lumo {

// A picture of the hardware tester: what it draws from, and what it reads back.
class D3DTestImage {
 public:
  virtual ~D3DTestImage() = default;

  // Sizes of 0 or less leave no pixels.
  void Resize(int width, int height);
  void Fill(uint32_t argb);
  // Odd columns opaque white, even columns opaque black.
  void FillColumns();
  // Over the top-left width x height pixels: how many differ from the colour in red, green and
  // blue by a sum of squares above 768; returns whether all of them equal the first exactly.
  bool CountMismatches(uint32_t colour, int& count, int width, int height) const;
  // Over width x height pixels from (x, y): how many are not white in odd columns and black in
  // even ones (columns counted from x), by the same measure.
  int CountClipErrors(int width, int height, int x, int y) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Pixels() { return pixels_.data(); }
  const uint32_t* Pixels() const { return pixels_.data(); }

 private:
  std::vector<uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace Lumo
