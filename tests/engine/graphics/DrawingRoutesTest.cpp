// Which road each drawing operation of a surface image takes, by destination and by whether
// the display renders in 3-D: the renderer (its operation's name), the surface, the memory
// pixels, or nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RecordingRenderer.h"
#include "SurfaceLayouts.h"
#include "engine/graphics/Graphics.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

// The order is shared by the rows of `roads` in the route table, by the `kinds` names in the first
// test and by the loop that casts an index back to a Destination. A new kind must go before
// kDestinationCount and needs an entry in each of them.
enum Destination { kFrame3D, kOpaque2D, kOpaque3D, kTransparent2D, kAlpha2D, kDestinationCount };

struct Route {
  const char* operation;
  // The source is always handed over, though fills, lines and the polygon ignore it. For the
  // others it is a fresh 4 x 4 opaque picture, which is why their source rectangles are {0, 0, 4,
  // 4}.
  std::function<void(DDImage&, MemoryImage& source)> draw;
  const char* roads[kDestinationCount];  // frame on 3-D, opaque, opaque on 3-D, transparent, alpha
};

const RowSpan kSpans[] = {{1, 2, 3}, {2, 1, 4}};
// Only the first 24 bytes are written out: eight of 255, eight of 128, eight of 64. The language
// fills the other 40 with zero.
const uint8_t kCoverage[64] = {255, 255, 255, 255, 255, 255, 255, 255, 128, 128, 128, 128,
                               128, 128, 128, 128, 64,  64,  64,  64,  64,  64,  64,  64};
const TexturedVertex kTriangle[3] = {{0, 0, 0, 0, 0}, {6, 0, 1, 0, 0}, {0, 6, 0, 1, 0}};
const IntPoint kPolygon[3] = {{0, 0}, {4, 0}, {0, 4}};
const IntRect kWhole{0, 0, 8, 8};
// Opaque but not white, so the table's blits are tinted ones. The tests further down use
// kOpaqueWhite where the untinted case matters.
const RgbaColor kTint{200, 100, 50, 255};

const Route kRoutes[] = {
    {"FillArea",
     [](DDImage& d, MemoryImage&) {
       d.FillArea({1, 1, 3, 3}, kTint, kBlendNormal);
     },
     {"FillRect", "surface", "pixels", "pixels", "pixels"}},
    {"StrokeSegment",
     [](DDImage& d, MemoryImage&) { d.StrokeSegment(0, 0, 5, 3, kTint, kBlendNormal); },
     {"DrawLine", "surface", "pixels", "pixels", "pixels"}},
    {"StrokeSmoothSegment",
     [](DDImage& d, MemoryImage&) { d.StrokeSmoothSegment(0, 0, 5, 3, kTint, kBlendNormal); },
     {"DrawLine", "surface", "pixels", "pixels", "pixels"}},
    {"FillCoverageSpans",
     [](DDImage& d, MemoryImage&) { d.FillCoverageSpans(kSpans, 2, kTint, kBlendNormal, kCoverage, 0, 0, 8); },
     {"Blt", "surface", "surface", "surface", "nothing"}},
    {"BlitImage",
     [](DDImage& d, MemoryImage& s) {
       d.BlitImage(s, 1, 1, {0, 0, 4, 4}, kTint, kBlendNormal);
     },
     {"Blt", "surface", "pixels", "pixels", "pixels"}},
    {"BlitImageSubpixel",
     [](DDImage& d, MemoryImage& s) {
       d.BlitImageSubpixel(s, 1.5f, 1.0f, {0, 0, 4, 4}, kWhole, kTint, kBlendNormal);
     },
     {"Blt bilinear", "surface", "pixels", "pixels", "pixels"}},
    {"BlitImageRotated",
     [](DDImage& d, MemoryImage& s) {
       d.BlitImageRotated(s, 2.0f, 2.0f, {0, 0, 4, 4}, kWhole, kTint, kBlendNormal, 0.5, 2.0f, 2.0f);
     },
     {"BltRotated", "surface", "pixels", "pixels", "pixels"}},
    {"BlitImageScaled smooth",
     [](DDImage& d, MemoryImage& s) {
       d.BlitImageScaled(s, {0, 0, 8, 8}, {0, 0, 4, 4}, kWhole, kTint, kBlendNormal, false);
     },
     {"StretchBlt", "surface", "pixels", "pixels", "pixels"}},
    {"BlitImageScaled quick",
     [](DDImage& d, MemoryImage& s) {
       // Differs from the smooth row only in the last flag, yet that moves three software
       // destinations: opaque on 3-D and transparent go from pixels to surface, and alpha from
       // pixels to nothing.
       d.BlitImageScaled(s, {0, 0, 8, 8}, {0, 0, 4, 4}, kWhole, kTint, kBlendNormal, true);
     },
     {"StretchBlt", "surface", "surface", "surface", "nothing"}},
    {"BlitImageMatrix",
     [](DDImage& d, MemoryImage& s) {
       d.BlitImageMatrix(s, 4.0f, 4.0f, Matrix3x3(), kWhole, kTint, kBlendNormal, {0, 0, 4, 4}, false);
     },
     {"BltTransformed", "surface", "surface", "surface", "nothing"}},
    {"BlitTriangles",
     [](DDImage& d, MemoryImage& s) { d.BlitTriangles(&s, kTriangle, 1, kWhole, kTint, kBlendNormal, 0, 0, false); },
     {"DrawTrianglesTex", "surface", "surface", "surface", "nothing"}},
    {"BlitImageFlipped",
     [](DDImage& d, MemoryImage& s) {
       d.BlitImageFlipped(s, 1, 1, {0, 0, 4, 4}, kTint, kBlendNormal);
     },
     {"BltMirror", "surface", "surface", "surface", "nothing"}},
    {"BlitImageScaledFlipped",
     [](DDImage& d, MemoryImage& s) {
       d.BlitImageScaledFlipped(s, {0, 0, 8, 8}, {0, 0, 4, 4}, kWhole, kTint, kBlendNormal, false);
     },
     {"StretchBlt mirror", "surface", "surface", "surface", "nothing"}},
    {"TryFillPolygon3D",
     [](DDImage& d, MemoryImage&) {
       // The result is checked here because the road alone cannot tell a refusal from a fill that
       // drew nothing. This expectation runs once for each destination.
       EXPECT_EQ(d.TryFillPolygon3D(kPolygon, 3, kWhole, kTint, 0, 0, 0), d.IsDrawSurface3D());
     },
     {"FillPoly", "nothing", "nothing", "nothing", "nothing"}},
};

class DrawingRoutesTest : public Testing::SurfaceTest {
 protected:
  // A destination of the given kind on its own display, with its surface built where it can
  // have one, so that a software road shows by releasing it.
  std::unique_ptr<DDImage> Make(Destination kind) {
    auto image = std::make_unique<DDImage>(
        kind == kOpaque2D || kind == kTransparent2D || kind == kAlpha2D ? display : deep, nullptr);
    // The frame wraps the surface that SetUp installed on the 3-D display, so SetUp must have run.
    // It returns before any pixels are loaded.
    if (kind == kFrame3D) {
      image->AdoptSurface(deep.DrawSurface());
      image->ForceAlphaMode(false, false);
      return image;
    }
    // 64 pixels make the 8 x 8 image, every one with alpha 255. Changing just the first is enough
    // to make a different kind: alpha 0 for transparent, 0x80 for alpha.
    std::vector<uint32_t> pixels(64, 0xFF204060);
    if (kind == kTransparent2D) pixels[0] = 0x00000000;
    if (kind == kAlpha2D) pixels[0] = 0x80FFFFFF;
    image->LoadPixels(pixels.data(), 8, 8, true);
    image->BuildSurface();
    return image;
  }

  // Infers the road from what the drawing left behind, in order of precedence: a recorded renderer
  // call, then a surface without pixels, then a moved change count with the surface gone. Anything
  // else counts as nothing. Calls left from an earlier drawing would win over all the rest, so the
  // list must be cleared between drawings.
  std::string RoadTaken(DDImage& image, int changeCountBefore) {
    if (!renderer.calls.empty()) return renderer.calls.front();
    if (image.HasSurface() && !image.HasPixels()) return "surface";
    if (image.ChangeCount() != changeCountBefore && !image.HasSurface()) return "pixels";
    return "nothing";
  }

  void SetUp() override {
    deep.SetFormat(GetParam().format);
    deep.Set3D(true);
    deep.SetRenderer(&renderer);
    deep.SetDrawSurface(deep.CreateSurface(8, 8));
  }

  NativeDisplay deep;  // renders in 3-D; the fixture's display does not
  Testing::RecordingRenderer renderer;
};

// Runs the full cross of 14 operations and 5 destinations, 70 drawings for each surface layout.
// Expectations do not stop the loop, so one run reports every wrong road.
TEST_P(DrawingRoutesTest, EachOperationTakesItsRoadByDestinationAndDisplay) {
  const char* kinds[] = {"frame on 3-D", "opaque", "opaque on 3-D", "transparent", "alpha"};
  for (const Route& route : kRoutes) {
    for (int kind = 0; kind < kDestinationCount; ++kind) {
      renderer.calls.clear();
      // Built anew for each operation, since a drawing may release the surface or the pixels that
      // the next verdict depends on.
      auto image = Make(static_cast<Destination>(kind));
      auto source = Testing::FilledImage(4, 4, 0xFFC08040);
      // Read after Make, so that loading the pixels and building the surface do not count as
      // drawing.
      const int before = image->ChangeCount();
      route.draw(*image, *source);
      EXPECT_EQ(RoadTaken(*image, before), route.roads[kind]) << route.operation << " on " << kinds[kind];
      // RoadTaken looks only at the first call; this catches an operation that reaches the
      // renderer twice.
      EXPECT_LE(renderer.calls.size(), 1u) << route.operation << " on " << kinds[kind];
    }
  }
}

TEST_P(DrawingRoutesTest, CursorAreasKeepTheSurfaceRoadForBlitsIn3D) {
  auto area = Make(kOpaque3D);
  // Without this flag the table expects BlitImage on the same kind of destination to take the
  // pixels.
  area->SetCursorArea(true);
  auto source = Testing::FilledImage(4, 4, 0xFFC08040);
  area->BlitImage(*source, 0, 0, {0, 0, 4, 4}, kOpaqueWhite, kBlendNormal);
  // The zero stands in for a real count because only the pixels verdict reads it, and the surface
  // verdict is decided earlier.
  EXPECT_EQ(RoadTaken(*area, 0), "surface");
}

// The renderer's target is no surface in memory: even an untinted opaque surface sprite goes
// to the renderer.
TEST_P(DrawingRoutesTest, TheFrameIn3DSendsEverySpriteToTheRenderer) {
  auto frame = Make(kFrame3D);
  auto sprite = std::make_unique<DDImage>(deep, nullptr);
  const std::vector<uint32_t> pixels(16, 0xFFFFFFFF);
  sprite->LoadPixels(pixels.data(), 4, 4, true);
  // Asserted, because without a surface the sprite would not test the case at all.
  ASSERT_TRUE(sprite->BuildSurface());
  frame->BlitImage(*sprite, 0, 0, {0, 0, 4, 4}, kOpaqueWhite, kBlendNormal);
  frame->BlitImage(*sprite, 0, 0, {0, 0, 4, 4}, {255, 255, 255, 200}, kBlendNormal);
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"Blt", "Blt"}));

  renderer.calls.clear();
  // The sprite starts at 20, past the clip's edge at 8, so no call may be recorded.
  frame->BlitImageSubpixel(*sprite, 20.0f, 20.0f, {0, 0, 4, 4}, kWhole, kOpaqueWhite, kBlendNormal);
  EXPECT_TRUE(renderer.calls.empty()) << "wholly outside the clip";
  // From 6 the sprite reaches to 10 and the clip ends at 8, leaving a 2 x 2 corner. The recorded
  // name is "BltF", unlike the "Blt bilinear" of the table's row, which lies wholly inside from
  // 1.5 to 5.5.
  frame->BlitImageSubpixel(*sprite, 6.0f, 6.0f, {0, 0, 4, 4}, kWhole, kOpaqueWhite, kBlendNormal);
  EXPECT_EQ(renderer.calls, std::vector<std::string>{"BltF"}) << "partly inside the clip";
}

TEST_P(DrawingRoutesTest, AContextOnThe3DFrameDrawsSubPixelTransformsThroughTheMatrix) {
  auto frame = Make(kFrame3D);
  auto opaque = Make(kOpaque3D);
  auto source = Testing::FilledImage(4, 4, 0xFFC08040);
  ImageTransform moved;
  // A shift by one whole pixel, without rotation or scale, still has to arrive as a matrix
  // drawing.
  moved.ShiftBy(1.0f, 0.0f);
  Graphics onFrame(frame.get());
  EXPECT_TRUE(onFrame.on3DSurface);
  onFrame.PaintImageTransformedSubpixel(*source, moved, 4.0f, 4.0f);
  EXPECT_EQ(renderer.calls, std::vector<std::string>{"BltTransformed"});
  // Being on a 3-D display is not enough: this image has a surface of its own, not the one the
  // display draws to.
  EXPECT_FALSE(Graphics(opaque.get()).on3DSurface);
}

// The frame of a 3-D display cannot be locked: software that reaches it finds no pixels and
// draws nothing.
TEST_P(DrawingRoutesTest, SoftwareFindsNoPixelsOnThe3DFrameAndDrawsNothing) {
  auto frame = Make(kFrame3D);
  EXPECT_EQ(frame->AccessPixels(), nullptr);
  EXPECT_FALSE(frame->LockPixels());
  frame->ZeroArea({0, 0, 4, 4});
  // The qualified name calls the base class's software version directly, past the renderer road
  // that DDImage takes on this destination.
  frame->MemoryImage::FillArea({0, 0, 4, 4}, kTint, kBlendNormal);
  frame->MemoryImage::StrokeSmoothSegment(0, 0, 5, 3, kTint, kBlendNormal);
  frame->MemoryImage::BlitImageRotated(*Testing::FilledImage(4, 4, 0xFFFFFFFF), 1, 1, {0, 0, 4, 4}, kWhole, kTint,
                                       kBlendNormal, 0.5, 2, 2);
  frame->ZeroPixels();
  EXPECT_FALSE(frame->ReduceToPalette());

  // The frame as a source: nothing is read from it.
  auto target = Testing::FilledImage(8, 8, 0xFF102030);
  target->BlitImage(*frame, 0, 0, {0, 0, 8, 8}, kOpaqueWhite, kBlendNormal);
  target->BlitImageScaled(*frame, {0, 0, 8, 8}, {0, 0, 8, 8}, kWhole, kOpaqueWhite, kBlendNormal, true);
  target->BlitImageMatrix(*frame, 4, 4, Matrix3x3(), kWhole, kOpaqueWhite, kBlendNormal, {0, 0, 8, 8}, false);
  EXPECT_EQ(Testing::PixelsOf(*target), std::vector<uint32_t>(64, 0xFF102030));
  // The list is not cleared in this test, so this covers the drawing onto the frame as well as the
  // reading from it.
  EXPECT_TRUE(renderer.calls.empty());
}

// Repeats each test for every surface layout; SetUp gives the layout's format to the 3-D display.
INSTANTIATE_TEST_SUITE_P(Layouts, DrawingRoutesTest, ::testing::ValuesIn(Testing::kSurfaceLayouts),
                         Testing::LayoutName);

}  // namespace
}  // namespace Lumo
