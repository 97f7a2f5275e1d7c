/*
 * Turns arbitrary bytes into a drawing scene and checks that repainting only the damage gives the
 * same picture as repainting everything. ReadScene decodes the bytes into pictures and a few
 * frames of drawing steps. Two World objects then play the same frames, one through LoopRepaint
 * and one by drawing every step on the whole frame, and their pixels are compared after each
 * frame. The worlds share nothing but the constant scene, and each keeps its frame and pictures
 * from one frame to the next, so the frames must be played in order. The first pixel that differs
 * is returned together with a text of the scene.
 */
#include "DamageFuzzHarness.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <vector>

#include "LoopRepaint.h"
#include "engine/graphics/DDImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageTransform.h"
#include "engine/graphics/Matrix3x3.h"
#include "engine/graphics/NativeDisplay.h"
#include "engine/graphics/PixelFormat.h"
#include "engine/graphics/TexturedVertex.h"

namespace Lumo::Testing {

namespace {

// The input read a byte at a time; past its end every byte is 0.
class InputBytes {
 public:
  // The bytes are not copied, so they must outlive the reader. An empty input is fine: with size 0
  // the pointer is never read.
  InputBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // low .. high, both included.
  int Range(int low, int high) {
    // high must not be below low: with high = low - 1 the span is 0 and the remainder below
    // divides by zero. Spans over 256 take two bytes, which covers spans up to 65536.
    const auto span = static_cast<unsigned>(high - low) + 1;
    const unsigned value = span <= 256 ? Byte() : static_cast<unsigned>(Byte()) << 8 | Byte();
    // For -8 .. 100 the span is 109; a byte of 200 gives 200 % 109 = 91, hence 83. A byte of 0
    // gives low, which is what each range yields once the input has run out.
    return low + static_cast<int>(value % span);
  }
  // True when the byte is a multiple of n, so past the end of the input it is true for any n.
  bool OneIn(int n) { return Range(0, n - 1) == 0; }
  // 0 up to 255/256, never 1; each value is exact in a float.
  float Fraction() { return static_cast<float>(Byte()) / 256.0f; }
  uint32_t Word() { return static_cast<uint32_t>(Range(0, 65535)) << 16 | static_cast<uint32_t>(Range(0, 65535)); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// A small generator for the pixels and arrays a seed stands for.
class Sequence {
 public:
  // Equal seeds give equal sequences, which is how both worlds get identical pictures, coverage
  // and triangles from one number. The unsigned arithmetic wraps by design.
  explicit Sequence(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after a few steps, so they are dropped. What is left
    // has 24 bits.
    return state_ >> 8;
  }

 private:
  uint32_t state_;
};

// Indexed by Scene::layout together with kLayoutNames. Both need the same order, and ReadScene's
// range must match their length.
const PixelFormat kLayouts[] = {PixelFormat::Argb8888(), PixelFormat::Rgb565(), PixelFormat::Rgb555(),
                                PixelFormat::FromMasks(16, 0x001F, 0x07E0, 0xF800)};
const char* const kLayoutNames[] = {"XRGB8888", "RGB565", "RGB555", "BGR565"};

// Read from a number 0 .. 2. Keyed pictures have alpha 0 or 255 only, translucent ones may have
// values between.
enum class Alpha { kOpaque, kKeyed, kTranslucent };
// What a picture holds before the first frame: its pixels, a surface built from them as well, or
// the surface alone.
enum class Holding { kPixels, kPixelsAndSurface, kSurfaceOnly };

// The size holds for the whole scene, since edits load new pixels of the same width and height.
// The alpha and the seed describe the first content only.
struct PictureSpec {
  int width;
  int height;
  Alpha alpha;
  Holding holding;
  uint32_t seed;
};

// A pure function of its arguments: both worlds call it separately and must get the same pixels.
std::vector<uint32_t> PicturePixels(int width, int height, Alpha alpha, uint32_t seed) {
  Sequence random(seed);
  // A few flat colours in blocks, as pictures mostly are, with some noise.
  const uint32_t base = random.Next() & 0xFFFFFF;
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t noise = random.Next();
      // A quarter of the pixels are noise. The others form blocks 3 wide and 2 high: at (4, 3) the
      // factor is 4 / 3 + 3 / 2 = 2, so base is xored with 0x3E1A0E.
      const uint32_t rgb = noise % 4 == 0 ? noise & 0xFFFFFF : base ^ static_cast<uint32_t>((x / 3 + y / 2) * 0x1F0D07);
      uint32_t a = 255;
      // Shifted by 4 so that the bits which chose noise or block above do not decide the
      // transparency too.
      if (alpha == Alpha::kKeyed && (noise >> 4) % 4 == 0) a = 0;
      // A third each: clear, opaque, or any alpha.
      if (alpha == Alpha::kTranslucent)
        a = (noise >> 4) % 3 == 0 ? 0 : (noise >> 4) % 3 == 1 ? 255 : (noise >> 12) % 256;
      // The block product can exceed 24 bits in large pictures (65 * 0x1F0D07 at the far corner of
      // 80 x 80), so the colour is masked to keep it out of the alpha. Clear pixels keep their
      // colour.
      pixels.push_back(a << 24 | (rgb & 0xFFFFFF));
    }
  }
  return pixels;
}

// kStepNames follows this order and Draw needs a case for each kind. kCount stays last, as it is
// the number of kinds. Adding a kind changes the remainder taken in ReadStep, so saved inputs then
// decode to different scenes.
enum class StepKind {
  kBox,
  kOutline,
  kErase,
  kLine,
  kSmoothLine,
  kCoverage,
  kImage,
  kFlipped,
  kScaled,
  kScaledFlipped,
  kContextScale,
  kSubpixel,
  kTurned,
  kTurnedWhole,
  kMatrix,
  kTransformed,
  kTransformedSubpixel,
  kTriangle,
  kNinePatch,
  kCount,
};

const char* const kStepNames[] = {
    "box",       "outline",      "erase",  "line",        "smooth-line",          "coverage",
    "image",     "flipped",      "scaled", "scaled-flip", "context-scale",        "subpixel",
    "turned",    "turned-whole", "matrix", "transformed", "transformed-subpixel", "triangle",
    "nine-patch"};

// One drawing request with every parameter it may read.
struct Step {
  StepKind kind;
  // Index into Scene::pictures; it is set for kinds that draw no picture too.
  int picture;
  // The size can be negative, and some kinds use it for something else, such as a line's end point
  // or a scale centre.
  int x, y, w, h;
  // Lies inside the picture and is never empty.
  IntRect part;
  // Added to x and y by the kinds with fractional positions. The turned kind also uses them as the
  // centre, as shares of the part's size.
  float fx, fy;
  float angle;
  float scaleX, scaleY;
  RgbaColor colour;
  int mode;
  bool tint, quick, bilinear, mirror;
  // Says whether clip is applied; otherwise clip is ignored.
  bool narrowed;
  IntRect clip;
  float originX, originY;
  // Feeds the coverage bytes and the triangle corners, and picks the parts of a transform.
  uint32_t seed;
};

// Between two frames a picture is drawn on, loaded anew or written straight into.
enum class EditKind { kTranslucentBox, kOpaqueBox, kLoad, kLoadWithoutRescan, kWriteWithoutRescan, kCount };
// Same order as EditKind, which indexes it.
const char* const kEditNames[] = {"translucent-box", "opaque-box", "load", "load-without-rescan",
                                  "write-without-rescan"};

// The box kinds use box and colour, the loads use alpha and seed, and the direct write uses box,
// alpha and seed.
struct PictureEdit {
  int picture;
  EditKind kind;
  IntRect box;
  RgbaColor colour;
  Alpha alpha;
  uint32_t seed;
};

// The edits are applied first, then all steps are drawn. The steps are the complete list for this
// frame, not the difference from the last one.
struct Frame {
  std::vector<PictureEdit> edits;
  std::vector<Step> steps;
};

struct Scene {
  int layout;
  // The frame: the display's surface, or pixels in memory (both taken for opaque, as the
  // display's frame is) while the pictures still live in the display's layout.
  bool memoryFrame;
  int width;
  int height;
  std::vector<PictureSpec> pictures;
  std::vector<Frame> frames;
};

RgbaColor ReadColour(InputBytes& in) {
  switch (in.Range(0, 5)) {
    case 0:
    case 1:
      return kOpaqueWhite;
    case 2:
      // A braced list is evaluated left to right, so the bytes land in red, green, blue order with
      // any compiler. Parentheses would not promise that.
      return {in.Byte(), in.Byte(), in.Byte(), 255};
    case 3:
      return {in.Byte(), in.Byte(), in.Byte(), in.OneIn(4) ? 0 : in.Byte()};
    case 4: {
      const int grey = in.Byte();
      return {grey, grey, grey, in.OneIn(2) ? 255 : in.Byte()};
    }
    default:
      return {255, 255, 255, in.Byte()};
  }
}

// The scene must already have its size and at least one picture: an empty list would make the
// picture range 0 .. -1. The fields are read in a fixed order even when the kind ignores them.
Step ReadStep(InputBytes& in, const Scene& scene) {
  Step step{};
  step.kind = static_cast<StepKind>(in.Range(0, static_cast<int>(StepKind::kCount) - 1));
  step.picture = in.Range(0, static_cast<int>(scene.pictures.size()) - 1);
  const PictureSpec& picture = scene.pictures[static_cast<size_t>(step.picture)];
  // Positions begin up to 8 pixels before the frame and end up to 4 past it, so that drawing is
  // cut at each edge.
  step.x = in.Range(-8, scene.width + 4);
  step.y = in.Range(-8, scene.height + 4);
  // Negative and zero sizes are wanted: lines then run backwards, and boxes have no proper area.
  step.w = in.Range(-6, scene.width);
  step.h = in.Range(-6, scene.height);
  step.part.x = in.OneIn(2) ? 0 : in.Range(0, picture.width - 1);
  step.part.y = in.OneIn(2) ? 0 : in.Range(0, picture.height - 1);
  // Counted from part.x so that the part cannot leave the picture: with a width of 10 and part.x 7
  // the result is 1 .. 3. Half the time the part reaches to the picture's edge.
  step.part.width = in.OneIn(2) ? picture.width - step.part.x : in.Range(1, picture.width - step.part.x);
  step.part.height = in.OneIn(2) ? picture.height - step.part.y : in.Range(1, picture.height - step.part.y);
  step.fx = in.Fraction();
  step.fy = in.Fraction();
  // Steps of pi/64 from -2 pi to just below 2 pi. Right angles are hit exactly in the step count:
  // 32 gives pi/2.
  step.angle = in.OneIn(4) ? 0.0f : static_cast<float>(in.Range(-128, 127) * std::numbers::pi / 64);
  // Mirrored at full size in one case of six, otherwise 1/16 up to 3.
  step.scaleX = in.OneIn(6) ? -1.0f : static_cast<float>(in.Range(1, 48)) / 16.0f;
  step.scaleY = static_cast<float>(in.Range(1, 48)) / 16.0f;
  step.colour = ReadColour(in);
  step.mode = in.OneIn(4) ? kBlendAdditive : kBlendNormal;
  step.tint = in.OneIn(3);
  step.quick = in.OneIn(2);
  step.bilinear = in.OneIn(2);
  step.mirror = in.OneIn(2);
  step.narrowed = in.OneIn(4);
  // The width or height may be 0, which leaves an empty clip.
  step.clip = {in.Range(-4, scene.width), in.Range(-4, scene.height), in.Range(0, scene.width),
               in.Range(0, scene.height)};
  const bool shifted = in.OneIn(4);
  step.originX = shifted ? in.Fraction() : 0.0f;
  step.originY = shifted ? in.Fraction() : 0.0f;
  step.seed = in.Word();
  return step;
}

// Like ReadStep, needs the scene's pictures to be read already.
PictureEdit ReadEdit(InputBytes& in, const Scene& scene) {
  PictureEdit edit{};
  edit.picture = in.Range(0, static_cast<int>(scene.pictures.size()) - 1);
  const PictureSpec& picture = scene.pictures[static_cast<size_t>(edit.picture)];
  edit.kind = static_cast<EditKind>(in.Range(0, static_cast<int>(EditKind::kCount) - 1));
  // May start 2 pixels outside the picture and reach past its far edges, so whoever uses the box
  // has to clip it.
  edit.box = {in.Range(-2, picture.width - 1), in.Range(-2, picture.height - 1), in.Range(1, picture.width),
              in.Range(1, picture.height)};
  // Alpha is 255 or 1 .. 254 and never 0, so the box has some opacity.
  edit.colour = {in.Byte(), in.Byte(), in.Byte(), in.OneIn(3) ? 255 : in.Range(1, 254)};
  edit.alpha = static_cast<Alpha>(in.Range(0, 2));
  edit.seed = in.Word();
  return edit;
}

// The next frame: the last one's drawing moved, recoloured, cut or added to.
void ChangeSteps(InputBytes& in, const Scene& scene, std::vector<Step>& steps) {
  const int changes = in.Range(0, 4);
  for (int i = 0; i < changes; ++i) {
    // Earlier changes may have removed every step. Picking from an empty list would give the range
    // 0 .. -1, so a step is added instead.
    if (steps.empty()) {
      steps.push_back(ReadStep(in, scene));
      continue;
    }
    const auto at = static_cast<size_t>(in.Range(0, static_cast<int>(steps.size()) - 1));
    // Erasing or inserting below invalidates this reference; those branches must not touch step
    // afterwards.
    Step& step = steps[at];
    switch (in.Range(0, 5)) {
      case 0:
        // Changes add up over the frames and are not limited again, so a step can drift out of the
        // ranges ReadStep keeps to.
        step.x += in.Range(-3, 3);
        step.y += in.Range(-3, 3);
        break;
      case 1:
        step.fx = in.Fraction();
        step.fy = in.Fraction();
        step.angle += static_cast<float>(in.Range(-8, 8)) * 0.05f;
        break;
      case 2:
        step.colour = ReadColour(in);
        break;
      case 3:
        step.w += in.Range(-3, 3);
        step.h += in.Range(-3, 3);
        // Can reach zero or turn negative: 1/16 less 4/16 is -3/16.
        step.scaleX += static_cast<float>(in.Range(-4, 4)) / 16.0f;
        break;
      case 4:
        steps.erase(steps.begin() + static_cast<ptrdiff_t>(at));
        break;
      default:
        steps.insert(steps.begin() + static_cast<ptrdiff_t>(at), ReadStep(in, scene));
        break;
    }
  }
}

// The size and the pictures come first because the ranges in ReadStep and ReadEdit are taken from
// them.
Scene ReadScene(InputBytes& in) {
  Scene scene;
  scene.layout = in.Range(0, 3);
  scene.memoryFrame = in.OneIn(2);
  scene.width = in.Range(4, 96);
  scene.height = in.Range(4, 96);
  const int pictures = in.Range(1, 4);
  for (int i = 0; i < pictures; ++i) {
    PictureSpec picture;
    const bool large = in.OneIn(4);
    // A quarter of the pictures are 16 .. 80 on a side, the rest 1 .. 20, so tiny ones down to a
    // single pixel are common.
    picture.width = large ? in.Range(16, 80) : in.Range(1, 20);
    picture.height = large ? in.Range(16, 80) : in.Range(1, 20);
    picture.alpha = static_cast<Alpha>(in.Range(0, 2));
    picture.holding = static_cast<Holding>(in.Range(0, 2));
    picture.seed = in.Word();
    scene.pictures.push_back(picture);
  }
  const int frames = in.Range(2, 4);
  std::vector<Step> steps;
  const int first = in.Range(1, 16);
  for (int i = 0; i < first; ++i) steps.push_back(ReadStep(in, scene));
  for (int f = 0; f < frames; ++f) {
    Frame frame;
    // The first frame draws the initial steps without edits; later frames start from the steps of
    // the one before.
    if (f > 0) {
      const int edits = in.OneIn(3) ? in.Range(1, 2) : 0;
      for (int i = 0; i < edits; ++i) frame.edits.push_back(ReadEdit(in, scene));
      ChangeSteps(in, scene, steps);
    }
    // A copy, because ChangeSteps goes on altering the same list for the next frame.
    frame.steps = steps;
    scene.frames.push_back(std::move(frame));
  }
  return scene;
}

// Text for a person who has to understand a mismatch. Steps are printed with their parameters
// whether or not their kind reads them; clip and origin appear when they have an effect.
std::string Describe(const Scene& scene) {
  std::ostringstream out;
  out << kLayoutNames[scene.layout] << (scene.memoryFrame ? " memory" : " surface") << " frame " << scene.width << " x "
      << scene.height << "\n";
  for (size_t i = 0; i < scene.pictures.size(); ++i) {
    const PictureSpec& p = scene.pictures[i];
    out << "picture " << i << ": " << p.width << " x " << p.height << " alpha " << static_cast<int>(p.alpha)
        << " holding " << static_cast<int>(p.holding) << " seed " << p.seed << "\n";
  }
  const auto colour = [](const RgbaColor& c) {
    std::ostringstream text;
    text << "(" << c.red << "," << c.green << "," << c.blue << "," << c.alpha << ")";
    return text.str();
  };
  for (size_t f = 0; f < scene.frames.size(); ++f) {
    // Counted from 1, as in the returned DamageMismatch.
    out << "frame " << f + 1 << ":\n";
    for (const PictureEdit& e : scene.frames[f].edits) {
      out << "  edit picture " << e.picture << " " << kEditNames[static_cast<int>(e.kind)] << " box (" << e.box.x << ","
          << e.box.y << "," << e.box.width << "," << e.box.height << ") colour " << colour(e.colour) << "\n";
    }
    for (const Step& s : scene.frames[f].steps) {
      out << "  " << kStepNames[static_cast<int>(s.kind)] << " picture " << s.picture << " at (" << s.x << "+" << s.fx
          << "," << s.y << "+" << s.fy << ") size (" << s.w << "," << s.h << ") part (" << s.part.x << "," << s.part.y
          << "," << s.part.width << "," << s.part.height << ") angle " << s.angle << " scale (" << s.scaleX << ","
          << s.scaleY << ") colour " << colour(s.colour) << " mode " << s.mode << (s.tint ? " tint" : "")
          << (s.quick ? " quick" : "") << (s.bilinear ? " bilinear" : "") << (s.mirror ? " mirror" : "");
      if (s.narrowed)
        out << " clip (" << s.clip.x << "," << s.clip.y << "," << s.clip.width << "," << s.clip.height << ")";
      if (s.originX != 0.0f || s.originY != 0.0f) out << " origin (" << s.originX << "," << s.originY << ")";
      out << " seed " << s.seed << "\n";
    }
  }
  return out.str();
}

// Coverage spans as a font draws them: rows inside the context's clip, a byte per pixel.
void DrawCoverage(Graphics& g, const Step& step) {
  Sequence random(step.seed);
  const int rows = std::clamp(std::abs(step.h), 1, 12);
  const int columns = std::clamp(std::abs(step.w), 1, 16);
  // The spans go straight to the destination image, so the context's origin has to be added here.
  // The cast cuts towards zero: -2.5 becomes -2.
  const int left = static_cast<int>(static_cast<float>(step.x) + g.originX);
  const int top = static_cast<int>(static_cast<float>(step.y) + g.originY);
  std::vector<uint8_t> coverage(static_cast<size_t>(rows * columns));
  // The whole grid is filled before any clipping, so a pixel's coverage does not depend on the
  // clip.
  for (uint8_t& value : coverage) value = static_cast<uint8_t>(random.Next());
  std::vector<RowSpan> spans;
  for (int row = 0; row < rows; ++row) {
    // One number is taken per row even if the row is then clipped away. Otherwise a smaller clip
    // would shift the sequence and the remaining rows would start elsewhere than in the whole
    // painting.
    const int from = std::max(left + static_cast<int>(random.Next() % 3), g.clip.x);
    const int to = std::min(left + columns, g.clip.x + g.clip.width);
    const int y = top + row;
    // Spans are kept only when they have at least one pixel and lie on a row of the clip.
    if (from < to && y >= g.clip.y && y < g.clip.y + g.clip.height) spans.push_back({y, from, to - from});
  }
  if (spans.empty()) return;
  g.destination->FillCoverageSpans(spans.data(), static_cast<int>(spans.size()), g.PaintColor(), g.BlendMode(),
                                   coverage.data(), left, top, columns);
}

// Calls the destination image directly, so clip, origin, tint, blend mode and filtering are passed
// by hand instead of coming from the context.
void DrawTriangle(Graphics& g, Image& picture, const Step& step) {
  Sequence random(step.seed);
  // The braces fix the order in which the numbers are drawn. A corner lies 0 .. 23 pixels from the
  // given point, has texture coordinates 0 .. 1, and its colour is either 0 or an opaque random
  // one.
  const auto corner = [&random](float x, float y) {
    return TexturedVertex{x + static_cast<float>(random.Next() % 24), y + static_cast<float>(random.Next() % 24),
                          static_cast<float>(random.Next() % 256) / 255.0f,
                          static_cast<float>(random.Next() % 256) / 255.0f,
                          random.Next() % 2 ? 0u : 0xFF000000u | random.Next()};
  };
  const float x = static_cast<float>(step.x) + step.fx;
  const float y = static_cast<float>(step.y) + step.fy;
  const TexturedVertex triangle[3] = {corner(x, y), corner(x, y), corner(x, y)};
  g.destination->BlitTriangles(&picture, triangle, 1, g.clip, step.tint ? step.colour : kOpaqueWhite, step.mode,
                               g.originX, g.originY, step.bilinear);
}

void Draw(Graphics& base, Image& picture, const Step& step) {
  // A copy, so that the origin, clip and modes set here end with this step and do not reach the
  // next one.
  Graphics g(base);
  g.originX += step.originX;
  g.originY += step.originY;
  if (step.narrowed) g.NarrowClip(step.clip.x, step.clip.y, step.clip.width, step.clip.height);
  g.SetPaintColor(step.colour);
  g.SetBlendMode(step.mode);
  g.SetTintImages(step.tint);
  g.SetQuickStretch(step.quick);
  g.SetBilinear(step.bilinear);
  const IntRect place(step.x, step.y, step.w, step.h);
  const float x = static_cast<float>(step.x) + step.fx;
  const float y = static_cast<float>(step.y) + step.fy;
  // The turning centre as a share of the part: a part 20 wide with fx 0.25 turns about 5.
  const float centreX = static_cast<float>(step.part.width) * step.fx;
  const float centreY = static_cast<float>(step.part.height) * step.fy;
  switch (step.kind) {
    case StepKind::kBox:
      g.PaintBox(step.x, step.y, step.w, step.h);
      return;
    case StepKind::kOutline:
      g.PaintBoxOutline(step.x, step.y, step.w, step.h);
      return;
    case StepKind::kErase:
      g.EraseBox(place);
      return;
    case StepKind::kLine:
      g.PaintLine(step.x, step.y, step.x + step.w, step.y + step.h);
      return;
    case StepKind::kSmoothLine:
      g.PaintSmoothLine(step.x, step.y, step.x + step.w, step.y + step.h);
      return;
    case StepKind::kCoverage:
      DrawCoverage(g, step);
      return;
    case StepKind::kImage:
      g.PaintImagePart(picture, step.x, step.y, step.part);
      return;
    case StepKind::kFlipped:
      g.PaintImagePartFlipped(picture, step.x, step.y, step.part, step.mirror);
      return;
    case StepKind::kScaled:
      g.PaintImagePartScaled(picture, place, step.part);
      return;
    case StepKind::kScaledFlipped:
      g.PaintImagePartScaledFlipped(picture, place, step.part, step.mirror);
      return;
    case StepKind::kContextScale:
      // The step's scale may be negative, which the other scaling kinds use as it is; here only
      // its size counts. The step's w and h serve as the scale centre.
      g.scaleX = std::fabs(step.scaleX);
      g.scaleY = step.scaleY;
      g.scaleCentreX = static_cast<float>(step.w);
      g.scaleCentreY = static_cast<float>(step.h);
      g.PaintImagePart(picture, step.x, step.y, step.part);
      return;
    case StepKind::kSubpixel:
      g.PaintImagePartSubpixel(picture, x, y, step.part);
      return;
    case StepKind::kTurned:
      g.PaintImageTurnedSubpixel(picture, x, y, step.angle, centreX, centreY, &step.part);
      return;
    case StepKind::kTurnedWhole:
      // The centre is a quarter of the step's size, not the picture's, so it can be negative or
      // outside the picture.
      g.PaintImageTurned(picture, step.x, step.y, step.angle, step.w / 4, step.h / 4);
      return;
    case StepKind::kMatrix: {
      Matrix3x3 matrix;
      matrix.PreScale(step.scaleX, step.scaleY);
      matrix.PreRotate(step.angle);
      matrix.PreTranslate(step.fx, step.fy);
      g.PaintImagePartMatrix(picture, matrix, step.part, x, y);
      return;
    }
    case StepKind::kTransformed:
    case StepKind::kTransformedSubpixel: {
      ImageTransform transform;
      // By the remainder of 3: 0 scales only, 1 turns only, 2 does both. One seed in five adds a
      // shift of under 4 pixels. Seed 10 turns (10 % 3 = 1) and shifts (10 % 5 = 0).
      if (step.seed % 3 != 1) transform.ScaleBy(step.scaleX, step.scaleY);
      if (step.seed % 3 != 0) transform.RotateBy(step.angle);
      if (step.seed % 5 == 0) transform.ShiftBy(step.fx * 4, step.fy * 4);
      g.PaintImagePartTransformedEx(picture, transform, step.part, x, y, step.kind == StepKind::kTransformedSubpixel);
      return;
    }
    case StepKind::kTriangle:
      DrawTriangle(g, picture, step);
      return;
    case StepKind::kNinePatch:
      g.PaintNinePatch(place, picture);
      return;
    // Not a real kind and never read from the input; listed so that the switch names every
    // enumerator.
    case StepKind::kCount:
      return;
  }
}

// One painting of the scene: a display, the frame as the display makes it, the pictures as
// the resource manager makes them, and what a frame loop keeps between frames.
class World {
 public:
  // Keeps a reference to the scene, which must outlive this object.
  explicit World(const Scene& scene) : scene_(scene) {
    // Must come before any surface or picture is made, since they take the display's layout.
    display_.SetFormat(kLayouts[scene.layout]);
    if (scene.memoryFrame) {
      frame_ = std::make_unique<MemoryImage>();
      frame_->MakeBlank(scene.width, scene.height);
    } else {
      auto surfaceFrame = std::make_unique<DDImage>(display_, nullptr);
      surfaceFrame->AdoptSurface(display_.CreateSurface(scene.width, scene.height));
      // Taken before the move below; frame_ owns the image and this pointer only gives access to
      // its surface.
      surfaceFrame_ = surfaceFrame.get();
      frame_ = std::move(surfaceFrame);
    }
    frame_->ForceAlphaMode(false, false);
    loop_ = std::make_unique<LoopRepaint>(*frame_);
    for (const PictureSpec& spec : scene.pictures) {
      auto picture = std::make_unique<DDImage>(display_, nullptr);
      picture->LoadPixels(PicturePixels(spec.width, spec.height, spec.alpha, spec.seed).data(), spec.width, spec.height,
                          true);
      if (spec.holding != Holding::kPixels) picture->BuildSurface();
      // A picture with partial alpha gets no surface. Its pixels are then its only content and
      // must not be dropped.
      if (spec.holding == Holding::kSurfaceOnly && picture->HasSurface()) picture->DropSoftwareCopies();
      pictures_.push_back(std::move(picture));
    }
  }

  void Edit(const PictureEdit& edit) {
    DDImage& picture = *pictures_[static_cast<size_t>(edit.picture)];
    const PictureSpec& spec = scene_.pictures[static_cast<size_t>(edit.picture)];
    switch (edit.kind) {
      case EditKind::kTranslucentBox:
      case EditKind::kOpaqueBox: {
        Graphics g(&picture);
        RgbaColor colour = edit.colour;
        // The generated alpha may be 1 .. 254, so the opaque kind overrides it.
        if (edit.kind == EditKind::kOpaqueBox) colour.alpha = 255;
        g.SetPaintColor(colour);
        g.PaintBoxRect(edit.box);
        return;
      }
      case EditKind::kLoad:
      case EditKind::kLoadWithoutRescan:
        // The new pixels may be of another alpha kind than those they replace. The last argument
        // is the only difference between the two loads.
        picture.LoadPixels(PicturePixels(spec.width, spec.height, edit.alpha, edit.seed).data(), spec.width,
                           spec.height, edit.kind == EditKind::kLoad);
        return;
      case EditKind::kWriteWithoutRescan: {
        uint32_t* pixels = picture.AccessPixels();
        if (!pixels) return;
        const std::vector<uint32_t> fresh = PicturePixels(spec.width, spec.height, edit.alpha, edit.seed);
        // The writes below are plain array accesses, so the box has to be cut to the picture
        // first: x = -2 with width 5 leaves columns 0 .. 2.
        const IntRect box = edit.box.Overlap({0, 0, spec.width, spec.height});
        for (int row = box.y; row < box.y + box.height; ++row) {
          for (int column = box.x; column < box.x + box.width; ++column) {
            const auto at = static_cast<size_t>(row * spec.width + column);
            pixels[at] = fresh[at];
          }
        }
        // Without this call a surface built earlier would still show the old pixels.
        picture.MarkPixelsChanged();
        return;
      }
      case EditKind::kCount:
        return;
    }
  }

  void DrawSteps(Graphics& g, const std::vector<Step>& steps) {
    for (const Step& step : steps) Draw(g, *pictures_[static_cast<size_t>(step.picture)], step);
  }

  // The reference painting: every step is drawn on the full frame, over what the last frame left
  // there.
  void PaintWhole(const Frame& frame) {
    for (const PictureEdit& edit : frame.edits) Edit(edit);
    // One lock spans all steps. A frame in memory has no surface to lock, and the unlock below
    // runs only if this lock succeeded.
    const bool locked = surfaceFrame_ && surfaceFrame_->LockPixels();
    Graphics g(frame_.get());
    DrawSteps(g, frame.steps);
    if (locked) surfaceFrame_->UnlockPixels();
  }

  void PaintByDamage(const Frame& frame) {
    for (const PictureEdit& edit : frame.edits) Edit(edit);
    // The callback draws the full list into whatever context it is given. It changes neither the
    // steps nor that context, so the result depends on the context's clip and not on earlier
    // calls.
    loop_->Paint([&](Graphics& g) { DrawSteps(g, frame.steps); });
  }

  // The frame's surface values or pixels, colour bits only, row by row.
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> pixels;
    if (!surfaceFrame_) {
      const uint32_t* argb = frame_->AccessPixels();
      // Alpha is masked off, as the frame is taken for opaque and only its colours count.
      for (size_t i = 0; argb && i < frame_->PixelCount(); ++i) pixels.push_back(argb[i] & 0xFFFFFF);
      return pixels;
    }
    if (!surfaceFrame_->LockPixels()) return pixels;
    const SurfaceDescription& d = surfaceFrame_->Description();
    // Bits outside the three masks are no part of the picture and may differ freely. In RGB555,
    // for instance, the top bit is dropped: 0xFFFF counts as 0x7FFF.
    const uint32_t colourBits = d.redMask | d.greenMask | d.blueMask;
    for (int y = 0; y < scene_.height; ++y) {
      // The pitch is in bytes and may be larger than the row's pixels, so the row is found in
      // bytes before the cast to 16 or 32 bits.
      const uint8_t* row = d.pixels + static_cast<ptrdiff_t>(y) * d.pitch;
      for (int x = 0; x < scene_.width; ++x) {
        const uint32_t value = d.bitsPerPixel == 16 ? reinterpret_cast<const uint16_t*>(row)[x]
                                                    : reinterpret_cast<const uint32_t*>(row)[x];
        pixels.push_back(value & colourBits);
      }
    }
    surfaceFrame_->UnlockPixels();
    return pixels;
  }

 private:
  const Scene& scene_;
  // Declared before the frame and the pictures so that it is destroyed after them; those images
  // are bound to this display.
  NativeDisplay display_;
  std::unique_ptr<MemoryImage> frame_;
  DDImage* surfaceFrame_ = nullptr;  // the frame, when it is on a surface
  std::vector<std::unique_ptr<DDImage>> pictures_;
  // Works on *frame_, so it is declared later and destroyed earlier.
  std::unique_ptr<LoopRepaint> loop_;
};

}  // namespace

// Returns the first differing pixel of the earliest differing frame, or nothing when the compared
// pixels agree in all frames. The same bytes lead to the same scene each time, so a mismatch can
// be replayed.
std::optional<DamageMismatch> PaintDamagedAndWhole(const uint8_t* data, size_t size) {
  InputBytes in(data, size);
  const Scene scene = ReadScene(in);
  World damaged(scene);
  World whole(scene);
  // Compared after every frame, because later painting could cover up a difference and the first
  // one is closest to its cause.
  for (size_t f = 0; f < scene.frames.size(); ++f) {
    damaged.PaintByDamage(scene.frames[f]);
    whole.PaintWhole(scene.frames[f]);
    const std::vector<uint32_t> a = damaged.Pixels();
    const std::vector<uint32_t> b = whole.Pixels();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      if (a[i] == b[i]) continue;
      // Back from the row-by-row index: with a width of 40, index 85 is x = 5, y = 2.
      const int x = static_cast<int>(i % static_cast<size_t>(scene.width));
      const int y = static_cast<int>(i / static_cast<size_t>(scene.width));
      // The value from the damage painting comes first, then the one from the whole painting. Both
      // are in the frame's own layout, or plain RGB for a frame in memory.
      return DamageMismatch{static_cast<int>(f) + 1, x, y, a[i], b[i], Describe(scene)};
    }
  }
  return std::nullopt;
}

}  // namespace Lumo::Testing
