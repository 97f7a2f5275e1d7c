/*
 * Checks which calls a Graphics makes on its destination image, so clipping, origin, scale and the
 * choice of draw are tested as lines of text and not as pixels. The recording screen adds a line
 * to its list for a draw that reaches it, and the tests compare that list, order included, with
 * the expected one. The list grows through a test, so a loop that judges its cases apart has to
 * clear it between them. Other tests read the context's own clip, colour and origin, or call its
 * segment clipping directly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "RecordingImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsStateGuard.h"

namespace Lumo {
namespace {

using Testing::RecordingImage;
using Calls = std::vector<std::string>;

// The colour an image draw carries while tinting is off, whatever paint colour is set.
const std::string kWhite = "rgba(255,255,255,255)";
// The colour of a new context, expected wherever a test sets none.
const std::string kBlack = "rgba(0,0,0,255)";

class GraphicsTest : public ::testing::Test {
 protected:
  RecordingImage screen{200, 100};
  RecordingImage sprite{10, 6};
  // Must stay below screen: members are built in the order they are declared, and this one takes
  // the address of screen and reads its size for the first clip.
  Graphics graphics{&screen};
};

TEST_F(GraphicsTest, NewContextCoversTheImageAndNoImageMeansAnEmptyClip) {
  EXPECT_EQ(graphics.clip, IntRect(0, 0, 200, 100));
  EXPECT_EQ(graphics.colour, kOpaqueBlack);
  EXPECT_TRUE(graphics.colourTags);
  // A null image is replaced by the shared empty image, so the destination is never null here and
  // the clip comes out as 0 x 0.
  const Graphics nowhere(nullptr);
  EXPECT_EQ(nowhere.destination, &EmptyImage());
  EXPECT_EQ(nowhere.clip, IntRect(0, 0, 0, 0));
}

TEST_F(GraphicsTest, OriginTruncatesTowardZero) {
  graphics.originX = 10.7f;
  graphics.PaintBox(0, 0, 5, 5);
  // Truncation gives 0 here, where rounding down would give -1 and lose a column at the left edge.
  graphics.originX = -0.5f;
  graphics.PaintBox(0, 0, 5, 5);
  // The box spans columns -3 to 1, so 5 - 3 = 2 columns are left to fill.
  graphics.originX = -3.0f;
  graphics.SetBlendMode(1);
  graphics.PaintBox(0, 0, 5, 5);  // clipped at the left edge
  EXPECT_EQ(screen.calls, (Calls{"fill (10,0,5,5) " + kBlack + " 0", "fill (0,0,5,5) " + kBlack + " 0",
                                 "fill (0,0,2,5) " + kBlack + " 1"}));
}

TEST_F(GraphicsTest, ClearColourDrawsNoBoxesButStillErases) {
  graphics.SetPaintColor({255, 0, 0, 0});
  graphics.PaintBox(0, 0, 5, 5);
  graphics.PaintBoxOutline(0, 0, 5, 5);
  // Erasing ignores the clear paint colour but is still clipped: from (190, 90) the 200 x 100
  // image has room for 10 x 10 of the 20 x 20 asked for.
  graphics.EraseBox({190, 90, 20, 20});
  EXPECT_EQ(screen.calls, (Calls{"zero (190,90,10,10)"}));
}

TEST_F(GraphicsTest, OutlineInsideTheClipIsOneCallOtherwiseFourClippedEdges) {
  graphics.PaintBoxOutline(5, 5, 10, 10);
  // The clip ends at 12, so the top edge keeps 12 - 5 = 7 columns. The left edge starts one row
  // lower, at 6, which keeps the corner from being painted twice, and has 6 rows left. The right
  // and bottom edges lie past the clip and make no call.
  graphics.SetClip(0, 0, 12, 12);
  graphics.PaintBoxOutline(5, 5, 10, 10);
  EXPECT_EQ(screen.calls, (Calls{"outline (5,5,10,10) " + kBlack + " 0", "fill (5,5,7,1) " + kBlack + " 0",
                                 "fill (5,6,1,6) " + kBlack + " 0"}));
}

// A box of negative size covers no pixel, whether it would lie inside the clip or cross it;
// a size of 0 is still the one-pixel outline.
TEST_F(GraphicsTest, OutlinesOfNegativeSizeDrawNothing) {
  struct Case {
    int x, y, w, h;
  };
  const Case cases[] = {{12, 12, -21, -25}, {0, 0, -1, -1}, {5, 5, 10, -1}, {5, 5, -1, 10}, {-3, 90, -2, 40}};
  for (const Case& c : cases) {
    graphics.PaintBoxOutline(c.x, c.y, c.w, c.h);
    EXPECT_EQ(screen.calls, Calls{}) << c.x << "," << c.y << " " << c.w << " x " << c.h;
    // Cleared so that a call made by one case is not reported again for the next.
    screen.calls.clear();
  }
  graphics.PaintBoxOutline(3, 4, 0, 0);
  EXPECT_EQ(screen.calls, (Calls{"outline (3,4,0,0) " + kBlack + " 0"}));
}

// Coordinates near the int limits plus the origin lie beyond them as floats: they stop at the
// limits rather than converting out of range, so the draws land off the image, scaled or not.
TEST_F(GraphicsTest, PositionsBeyondTheIntRangeStopAtItsEnds) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    float origin;
    float scale;
    // kMax - 47 is 2147483600, and the float nearest to it is already 2147483648, one past the
    // largest int. Converting such a float to int is undefined in C++, so the value has to be
    // limited first. The last case passes the lower limit by scale alone, with no origin.
    int x;
  } const cases[] = {{100.0f, 1.0f, kMax - 47}, {-100.0f, 1.0f, kMin}, {100.0f, 2.0f, kMax - 47}, {0.0f, 2.0f, kMin}};
  for (const Case& c : cases) {
    graphics.originX = c.origin;
    graphics.originY = c.origin;
    graphics.scaleX = c.scale;
    graphics.scaleY = c.scale;
    graphics.PaintImagePart(sprite, c.x, c.x, {0, 0, 10, 6});
    graphics.PaintBox(c.x, c.x, 10, 10);
    graphics.PaintBoxOutline(c.x, c.x, 10, 10);
    EXPECT_EQ(screen.calls, Calls{}) << c.origin << " " << c.scale << " " << c.x;
    screen.calls.clear();
  }
}

TEST_F(GraphicsTest, ClipFollowsTheOriginAndStaysInsideTheImage) {
  graphics.ShiftOrigin(50, 10);
  // With the origin added the clip spans 150 to 250 across, and the image's right edge at 200 cuts
  // it to 50 columns.
  graphics.SetClip(100, 0, 100, 50);
  EXPECT_EQ(graphics.clip, IntRect(150, 10, 50, 50));
  graphics.NarrowClip(110, 5, 10, 10);
  EXPECT_EQ(graphics.clip, IntRect(160, 15, 10, 10));
  // Goes back to the whole image, although the origin is still (50, 10).
  graphics.ResetClip();
  EXPECT_EQ(graphics.clip, IntRect(0, 0, 200, 100));
}

TEST_F(GraphicsTest, SegmentsAreClippedToTheLastColumnAndRow) {
  graphics.clip = {0, 0, 10, 10};
  double x1 = -10, y1 = 5, x2 = 20, y2 = 5;
  // The arguments are both input and result: the cut ends are written back into them. A clip 10
  // wide ends at column 9, not 10.
  ASSERT_TRUE(graphics.ClipSegment(x1, y1, x2, y2));
  EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{0, 5, 9, 5}));
  double a = 5, b = -10, c = 5, d = -1;
  EXPECT_FALSE(graphics.ClipSegment(a, b, c, d));
  // The line is x + y = 15, so it meets column 9 at row 6 and row 9 at column 6.
  double p = 0, q = 15, r = 15, s = 0;  // cut at both ends, returned top first
  ASSERT_TRUE(graphics.ClipSegment(p, q, r, s));
  EXPECT_EQ((std::vector<double>{p, q, r, s}), (std::vector<double>{9, 6, 6, 9}));
  // Cut at the right edge, the line keeps (7, 16.25), inside the last row of 0 .. 16 but
  // below 16: of the part up to row 16 only that end is left.
  graphics.clip = {0, 0, 8, 17};
  // The line falls 2 rows over 8 columns, so at column 7, the last one, it is at 18 - 7 / 4 =
  // 16.25. It reaches row 16 only at x = 8, outside the clip, and both ends collapse onto one
  // point.
  double u1 = 0, v1 = 18, u2 = 8, v2 = 16;
  ASSERT_TRUE(graphics.ClipSegment(u1, v1, u2, v2));
  EXPECT_EQ((std::vector<double>{u1, v1, u2, v2}), (std::vector<double>{7, 16.25, 7, 16.25}));
}

TEST_F(GraphicsTest, LinesGetTheOriginAsDoubles) {
  graphics.originX = 0.5f;
  graphics.PaintLine(1, 2, 30, 40);
  graphics.PaintSmoothLine(1, 2, 30, 40);
  // Lies wholly above and left of the image, so no call is expected for it.
  graphics.PaintLine(-5, -5, -1, -1);
  EXPECT_EQ(screen.calls, (Calls{"line 1.5 2 30.5 40 " + kBlack + " 0", "smooth 1.5 2 30.5 40 " + kBlack + " 0"}));
}

TEST_F(GraphicsTest, ImageDrawsAreClippedAndUseWhiteUnlessTinting) {
  graphics.SetClip(5, 4, 100, 100);
  graphics.SetPaintColor({1, 2, 3, 4});
  // The clip takes 5 columns and 4 rows off the 10 x 6 sprite. Source and target move together,
  // which leaves 5 x 2 pixels read from (5, 4) and drawn at (5, 4).
  graphics.PaintImage(sprite, 0, 0);
  graphics.SetTintImages(true);
  graphics.SetBlendMode(1);
  graphics.PaintImagePart(sprite, 50, 50, {2, 1, 3, 2});
  EXPECT_EQ(screen.calls, (Calls{"blit 5 4 (5,4,5,2) " + kWhite + " 0", "blit 50 50 (2,1,3,2) rgba(1,2,3,4) 1"}));
  EXPECT_TRUE(sprite.WasDrawn());
}

// A source outside the image would read outside its pixels: past the right edge, before
// the left edge or of no size, nothing is drawn.
TEST_F(GraphicsTest, SourceRectanglesOutsideTheImageDrawNothing) {
  const IntRect sources[] = {{0, 0, 11, 6}, {0, 1, 10, 6}, {-1, 0, 5, 5}, {0, -2, 5, 5}, {0, 0, 0, 5}, {2, 2, 3, -1}};
  for (const IntRect& source : sources) {
    graphics.PaintImagePart(sprite, 0, 0, source);
    graphics.PaintImagePartFlipped(sprite, 0, 0, source, true);
    graphics.PaintImagePartScaled(sprite, {0, 0, 20, 20}, source);
    graphics.PaintImagePartSubpixel(sprite, 0.5f, 0.5f, source);
    graphics.PaintImageTurnedSubpixel(sprite, 0, 0, 1.0, 0, 0, &source);
    graphics.PaintImagePartMatrix(sprite, Matrix3x3(), source, 0, 0);
  }
  // The message is evaluated only when the check fails, and then the list has a first element to
  // show.
  EXPECT_TRUE(screen.calls.empty()) << screen.calls.front();
}

TEST_F(GraphicsTest, ScaledContextStretchesIntegerDraws) {
  graphics.scaleX = graphics.scaleY = 2.0f;
  graphics.SetQuickStretch(true);
  RecordingImage square(10, 10);
  graphics.PaintImage(square, 5, 5);
  // Positions scale about the centre: 100 + (10 - 100) * 0.5 = 55. The width of 2.5 is recorded as
  // 3, while the height still doubles to 10.
  graphics.scaleCentreX = 100.0f;
  graphics.scaleX = 0.5f;
  graphics.PaintImagePart(square, 10, 0, {0, 0, 5, 5});
  EXPECT_EQ(screen.calls, (Calls{"scaled (10,10,20,20) (0,0,10,10) (0,0,200,100) " + kWhite + " 0 1",
                                 "scaled (55,0,3,10) (0,0,5,5) (0,0,200,100) " + kWhite + " 0 1"}));
}

TEST_F(GraphicsTest, FlippedPartLosesTheRightOfTheSourceWhenClippedOnTheLeft) {
  graphics.SetClip(3, 0, 100, 100);
  // The three lost target columns show the right end of the mirrored source, so source columns 0
  // to 6 remain.
  graphics.PaintImagePartFlipped(sprite, 0, 0, {0, 0, 10, 6}, true);
  graphics.PaintImagePartFlipped(sprite, 20, 0, {1, 0, 4, 6}, false);
  EXPECT_EQ(screen.calls, (Calls{"flipped 3 0 (0,0,7,6) " + kWhite + " 0", "blit 20 0 (1,0,4,6) " + kWhite + " 0"}));
}

TEST_F(GraphicsTest, TransformsChooseTheCheapestDraw) {
  ImageTransform mirror;
  mirror.ScaleBy(-1, 1);
  // The position is the sprite's centre: half of 10 x 6 is taken off, giving (45, 37).
  graphics.PaintImageTransformed(sprite, mirror, 50, 40);  // centred on (50, 40)

  ImageTransform turned;
  turned.RotateBy(0.5f);
  turned.ShiftBy(3, 0);
  // The sub-pixel form lands half a pixel further on both axes: 50 + 3 - 5 = 48 becomes 48.5. The
  // shift comes after the turn, so it is not turned itself. The trailing 5 and 3 are the sprite's
  // half size.
  graphics.PaintImageTransformedSubpixel(sprite, turned, 50, 40);
  graphics.PaintImageTransformed(sprite, turned, 50, 40);

  ImageTransform stretched;
  stretched.ScaleBy(2, 3);
  graphics.PaintImageTransformed(sprite, stretched, 50, 40);

  ImageTransform mirroredStretch;  // drawn into the area it reaches, with a positive width
  mirroredStretch.ScaleBy(-1, 2);
  graphics.PaintImageTransformed(sprite, mirroredStretch, 50, 40);

  ImageTransform plain;
  // The quarter pixel survives only in the sub-pixel form, as 45 + 0.25 + 0.5 = 45.75; the other
  // truncates to a plain blit at 45.
  plain.ShiftBy(0.25f, 0);
  graphics.PaintImageTransformedSubpixel(sprite, plain, 50, 40);
  graphics.PaintImageTransformed(sprite, plain, 50, 40);

  ImageTransform complex;
  // Mirrored and also stretched in width, this falls through to the matrix draw, whereas the
  // factor -1 above could use the flipped stretch.
  complex.ScaleBy(-2, 1);
  graphics.PaintImageTransformed(sprite, complex, 50, 40);

  const std::string clip = " (0,0,200,100) ";
  EXPECT_EQ(
      screen.calls,
      (Calls{"flipped 45 37 (0,0,10,6) " + kWhite + " 0", "rotated 48.5 37.5 (0,0,10,6)" + clip + kWhite + " 0 0.5 5 3",
             "rotated 48 37 (0,0,10,6)" + clip + kWhite + " 0 0.5 5 3",
             "scaled (40,31,20,18) (0,0,10,6)" + clip + kWhite + " 0 0",
             "scaledflipped (45,34,10,12) (0,0,10,6)" + clip + kWhite + " 0 0",
             "subpixel 45.75 37.5 (0,0,10,6)" + clip + kWhite + " 0", "blit 45 37 (0,0,10,6) " + kWhite + " 0",
             "matrix 50 40 -2 0 0 0 1 0" + clip + kWhite + " 0 (0,0,10,6) 0"}));
}

TEST_F(GraphicsTest, TurnedAndMatrixDrawsGetTheOriginAndTheirFlags) {
  graphics.originX = 1.5f;
  graphics.SetBilinear(true);
  graphics.PaintImageTurned(sprite, 10, 20, std::numbers::pi, 5, 3);
  Matrix3x3 scale;
  scale.PreScale(2, 2);
  graphics.PaintImageMatrix(sprite, scale, 10, 20);
  // Here no half pixel is added: 0.25 + 1.5 = 1.75.
  graphics.PaintImageSubpixel(sprite, 0.25f, 0);
  EXPECT_EQ(screen.calls, (Calls{"rotated 11.5 20 (0,0,10,6) (0,0,200,100) " + kWhite + " 0 3.14159 5 3",
                                 "matrix 11.5 20 2 0 0 0 2 0 (0,0,200,100) " + kWhite + " 0 (0,0,10,6) 1",
                                 "subpixel 1.75 0 (0,0,10,6) (0,0,200,100) " + kWhite + " 0"}));
}

TEST_F(GraphicsTest, NinePatchTilesEdgesAndCentreInsideNarrowedClips) {
  RecordingImage patch(30, 30);
  // The patch splits into nine cells of 10 x 10. Between the corners lie 75 x 20 pixels, which
  // take 8 tiles across, the last one cut, and 2 down, so the centre needs 16.
  graphics.PaintNinePatch({0, 0, 95, 40}, patch);
  int corners = 0, top = 0, bottom = 0, left = 0, right = 0, centre = 0;
  for (const std::string& call : screen.calls) {
    int x, y, sx, sy, sw, sh;
    ASSERT_EQ(std::sscanf(call.c_str(), "blit %d %d (%d,%d,%d,%d)", &x, &y, &sx, &sy, &sw, &sh), 6) << call;
    EXPECT_LE(x + sw, 95) << call;
    EXPECT_LE(y + sh, 40) << call;
    // A source origin of 10 marks the middle column or row. This holds for cut tiles too, as they
    // lose pixels on the right and leave the origin alone.
    const bool edgeColumn = sx == 10, edgeRow = sy == 10;
    if (!edgeColumn && !edgeRow) ++corners;
    if (edgeColumn && sy == 0) ++top;
    if (edgeColumn && sy == 20) ++bottom;
    if (edgeRow && sx == 0) ++left;
    if (edgeRow && sx == 20) ++right;
    if (edgeColumn && edgeRow) ++centre;
  }
  EXPECT_EQ((std::vector<int>{corners, top, bottom, left, right, centre}), (std::vector<int>{4, 8, 8, 2, 2, 16}));
  // The last top tile starts at 80 and is cut at 85 by the narrowed clip.
  EXPECT_NE(std::find(screen.calls.begin(), screen.calls.end(), "blit 80 0 (10,0,5,10) " + kWhite + " 0"),
            screen.calls.end());
  EXPECT_EQ(graphics.clip, IntRect(0, 0, 200, 100));
}

TEST_F(GraphicsTest, SavedStatesComeBackInReverseOrder) {
  graphics.SetPaintColor({1, 1, 1, 255});
  graphics.SaveState();
  graphics.SetPaintColor({2, 2, 2, 255});
  graphics.SetClip(0, 0, 5, 5);
  graphics.SaveState();
  graphics.SetPaintColor({3, 3, 3, 255});
  graphics.ShiftOrigin(7, 7);
  // Brings back colour and origin together, and takes only the newest saved state.
  graphics.RestoreState();
  EXPECT_EQ(graphics.colour, RgbaColor(2, 2, 2, 255));
  EXPECT_EQ(graphics.originX, 0.0f);
  graphics.RestoreState();
  EXPECT_EQ(graphics.colour, RgbaColor(1, 1, 1, 255));
  EXPECT_EQ(graphics.clip, IntRect(0, 0, 200, 100));
  graphics.RestoreState();  // empty stack: nothing changes
  EXPECT_EQ(graphics.colour, RgbaColor(1, 1, 1, 255));

  const std::unique_ptr<Graphics> copy = graphics.Duplicate();
  copy->RestoreState();
  EXPECT_EQ(copy->colour, RgbaColor(1, 1, 1, 255));
}

TEST_F(GraphicsTest, GuardRestoresWhenDrawingIsLeftByAnException) {
  graphics.SaveState();
  try {
    // The guard lives inside the try block, so unwinding destroys it before the handler runs.
    // Nothing else here restores a state, so the black seen afterwards comes from its destructor.
    GraphicsStateGuard guard(graphics);
    graphics.SetPaintColor({9, 9, 9, 255});
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(graphics.colour, kOpaqueBlack);
}

}  // namespace
}  // namespace Lumo
