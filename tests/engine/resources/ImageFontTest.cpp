// Image fonts: choosing layers by point size, scale and tags, measuring, ordered drawing,
// scaled glyph images, and fonts whose data did not load.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/FontData.h"
#include "engine/resources/ImageFont.h"
#include "tests/support/FontTestHost.h"
#include "tests/support/TestImages.h"

namespace Lumo {
namespace {

// Glyph rectangles, measured widths and drawn pixels of ImageFont are checked here against values
// worked out by hand. Most tests append commands to kMain, have MakeFont write them to a temporary
// folder and load them, then call Draw, which returns the rectangles and width that the font
// reports. Expected colours come from TintedWhite, which sends one white pixel through the same
// Graphics calls, so the tests don't hard-code blending results. The sheet must be on disk before
// a description naming it is loaded. The legacy tests at the end build the font from an image
// strip and a width file instead, without a host.
constexpr uint32_t kClear = 0x00000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// A sheet of opaque white pixels; the rectangles choose the glyphs' shapes.
constexpr const char* kMain =
    "CreateLayer Main; LayerSetImage Main 'sheet.png'; LayerSetAscent Main 6;\r\n"
    "LayerSetCharWidths Main ('A', 'B') (4, 3);\r\n"
    "LayerSetImageMap Main ('A', 'B') ((0, 0, 4, 6), (4, 0, 3, 6));\r\n";

// SetUp writes sheet.png before a test body runs, because kMain names it relative to the
// description in the same folder. Fonts keep no claim on the fixture's members, so a font made
// here must not outlive host_, whose address it is given.
class ImageFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::PngPicture sheet{16, 8, std::vector<uint32_t>(16 * 8, kWhite)};
    ASSERT_TRUE(Testing::WritePng(folder_ / "sheet.png", sheet));
  }

  // Each call overwrites font.txt, so a test can build several fonts in a loop, one after the
  // other. Errors gather in host_, which means that an error from an earlier call would also fail
  // the check in a later one. The checks are EXPECT rather than ASSERT because a fatal assertion
  // returns without a value and can't stand in a function that returns a pointer.
  std::unique_ptr<ImageFont> MakeFont(const std::string& description) {
    folder_.Write("font.txt", description);
    auto font = std::make_unique<ImageFont>(&host_, folder_ / "font.txt");
    EXPECT_TRUE(font->Data().Initialised()) << description;
    EXPECT_TRUE(host_.errors.empty());
    return font;
  }

  static std::unique_ptr<MemoryImage> Canvas(int width, int height) {
    auto canvas = std::make_unique<MemoryImage>(nullptr);
    canvas->MakeBlank(width, height);
    return canvas;
  }

  TempFolder folder_;
  Testing::FontTestHost host_;
};

// What the drawing context makes of one opaque white pixel drawn tinted in that colour
// onto the destination pixel: the pixel a glyph of the white sheet gives.
uint32_t TintedWhite(uint32_t destination, const RgbaColor& tint, int mode = kBlendNormal) {
  const auto canvas = Testing::FilledImage(1, 1, destination);
  const auto white = Testing::FilledImage(1, 1, kWhite);
  Graphics graphics(canvas.get());
  // Tint, colour and blend mode have to be set before the paint call, since they are state of the
  // context and not arguments of the call.
  graphics.SetTintImages(true);
  graphics.SetPaintColor(tint);
  graphics.SetBlendMode(mode);
  graphics.PaintImagePart(*white, 0, 0, IntRect(0, 0, 1, 1));
  return Testing::PixelAt(*canvas, 0, 0);
}

// Looks at alpha alone, so an opaque black pixel counts as inked. It is meant for canvases that
// start out as kClear; on an opaque background it would be true everywhere.
bool Inked(uint32_t pixel) { return (pixel >> 24) != 0; }

// The width starts at -1, a value no test expects, so a draw call that leaves it unwritten can't
// pass for an empty text of width 0.
struct Drawn {
  std::vector<IntRect> rects;
  int width = -1;
};

// The y given is the baseline, not the top: a glyph's top is y less the ascent, plus any offsets.
// A new Graphics is made for each call, so no colour, blend mode or origin carries over. Tests
// that need such state set call the font directly.
Drawn Draw(ImageFont& font, MemoryImage& canvas, int x, int y, const std::wstring& text,
           const RgbaColor& colour = kOpaqueWhite) {
  Graphics graphics(&canvas);
  Drawn drawn;
  font.RenderGlyphsW(graphics, x, y, text, colour, graphics.clip, &drawn.rects, &drawn.width);
  return drawn;
}

TEST_F(ImageFontTest, SpacingAndKerningComeBetweenCharactersAndDrawingAdvancesAsMeasuring) {
  const auto font = MakeFont(std::string(kMain) + "LayerSetSpacing Main 1; LayerSetKerningPairs Main ('AB') (-1)");
  // A, then B kerned -1 after the spacing of 1, A after one spacing, B last without any.
  EXPECT_EQ(font->MeasureTextW(L"ABAB"), 4 + 3 + 5 + 3);
  // Spacing and kerning cancel for this pair: 3 + 1 - 1 = 3, the same as B alone.
  EXPECT_EQ(font->MeasureCharAfterW(L'B', L'A'), 3);
  EXPECT_EQ(font->MeasureCharW(L'B'), 3);
  EXPECT_EQ(font->MeasureText(L"ABAB"), 15) << "both sets measure alike";
  EXPECT_EQ(font->MeasureChar(L'B'), 3);
  const auto canvas = Canvas(40, 10);
  const Drawn drawn = Draw(*font, *canvas, 2, 7, L"ABAB");
  EXPECT_EQ(drawn.width, 15);
  // From pen 2: A at 2, B at 2 + 4 + 1 - 1 = 6, A at 6 + 3 + 1 = 10, B at 10 + 4 + 1 - 1 = 14. The
  // last glyph ends at 17, which is 15 past the start and so equals the measured width. The top is
  // 7 - 6 = 1.
  EXPECT_EQ(drawn.rects, (std::vector<IntRect>{{2, 1, 4, 6}, {6, 1, 3, 6}, {10, 1, 4, 6}, {14, 1, 3, 6}}));
  EXPECT_EQ(Testing::PixelAt(*canvas, 2, 1), TintedWhite(kClear, kOpaqueWhite));
  EXPECT_EQ(Testing::PixelAt(*canvas, 2, 0), kClear) << "the top of the glyph is the baseline less the ascent";
  EXPECT_EQ(Testing::PixelAt(*canvas, 9, 3), kClear) << "the gap the spacing leaves";
  EXPECT_EQ(font->Ascent(), 6);
  EXPECT_EQ(font->Height(), 6);
}

TEST_F(ImageFontTest, OffsetsMoveGlyphsFromThePenAndTheBaseline) {
  const auto font =
      MakeFont(std::string(kMain) + "LayerSetOffset Main (1, 2); LayerSetCharOffsets Main ('B') ((-1, -3))");
  const auto canvas = Canvas(20, 20);
  const Drawn drawn = Draw(*font, *canvas, 0, 10, L"AB");
  // A stands at x 0 + 1 and y 10 - 6 + 2 = 6. B adds its own offset to the layer's: x 4 + 1 - 1 =
  // 4 and y 10 - 6 + 2 - 3 = 3. The pen for B is still 4, A's width, so offsets shift the picture
  // without changing the advance.
  EXPECT_EQ(drawn.rects, (std::vector<IntRect>{{1, 6, 4, 6}, {4, 3, 3, 6}}));
}

TEST_F(ImageFontTest, LayersApplyByPointRangeAndTags) {
  // The layers get indexes in order of creation: 0 Main, 1 Big, 2 Bold, 3 Plain. Main applies from
  // 10 to 12 inclusive, Big from 12 upwards, as -1 leaves that end open. Bold and Plain are open
  // at both ends and differ only in their tags, so exactly one of them applies at a time.
  const auto font = MakeFont(std::string(kMain) +
                             "LayerPointRange Main 10 12;"
                             "CreateLayerFrom Big Main; LayerPointRange Big 12 -1;"
                             "CreateLayerFrom Bold Main; LayerPointRange Bold -1 -1; LayerRequireTags Bold ('bold');"
                             "CreateLayerFrom Plain Main; LayerPointRange Plain -1 -1; LayerExcludeTags Plain ('BOLD');"
                             "SetDefaultPointSize 11");
  // Turns the active layers into indexes of the font's data by comparing addresses, as copied
  // layers could look alike by content. It asks the font anew on each call, so it shows the state
  // after the latest change of size or tags.
  const auto names = [&font] {
    std::vector<int> indexes;
    for (const ActiveFontLayer& active : font->ActiveLayers()) {
      for (size_t i = 0; i < font->Data().Layers().size(); ++i) {
        if (&active.Base() == font->Data().Layers()[i].get()) indexes.push_back(static_cast<int>(i));
      }
    }
    return indexes;
  };
  EXPECT_EQ(font->PointSize(), 11) << "the default point size";
  EXPECT_EQ(names(), (std::vector<int>{0, 3}));
  font->UsePointSize(12);
  EXPECT_EQ(names(), (std::vector<int>{0, 1, 3})) << "both ranges hold 12";
  font->UsePointSize(300);
  EXPECT_EQ(names(), (std::vector<int>{1, 3})) << "above the maximum";
  // Tags match without regard to case and are kept in upper case. Adding 'bold' switches Bold on
  // and Plain off, so {1, 3} becomes {1, 2}; erasing it in another spelling switches them back.
  // Main stays out throughout, as 300 is above its maximum of 12.
  EXPECT_TRUE(font->InsertTag("bold"));
  EXPECT_FALSE(font->InsertTag("BOLD")) << "a tag is stored once";
  EXPECT_TRUE(font->ContainsTag("Bold"));
  EXPECT_EQ(font->Tags(), std::vector<std::wstring>{L"BOLD"});
  EXPECT_EQ(names(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(font->EraseTag("bOLD"));
  EXPECT_FALSE(font->EraseTag("bold"));
  EXPECT_EQ(names(), (std::vector<int>{1, 3}));
}

TEST_F(ImageFontTest, ScaleTwoDoublesAdvancesAndBuildsGlyphsTwiceAsLarge) {
  const auto font = MakeFont(std::string(kMain) + "LayerSetSpacing Main 1; LayerSetAscentPadding Main 1");
  font->UseScale(2.0);
  EXPECT_EQ(font->MeasureTextW(L"AB"), 8 + 2 + 6);
  ASSERT_EQ(font->ActiveLayers().size(), 1u);
  const ActiveFontLayer& active = font->ActiveLayers()[0];
  EXPECT_TRUE(active.OwnsImage());
  // Every glyph of the page stands in one row: the 65 glyphs before 'A' are empty.
  EXPECT_EQ(*active.GlyphRect(L'A'), IntRect(0, 0, 8, 12));
  EXPECT_EQ(*active.GlyphRect(L'B'), IntRect(8, 0, 6, 12));
  // The built image is just wide enough for both glyphs, 8 + 6 = 14. The spacing isn't part of it;
  // it only moves the pen.
  EXPECT_EQ(active.GlyphImage()->PixelWidth(), 14);
  EXPECT_EQ(active.GlyphImage()->PixelHeight(), 12);
  EXPECT_EQ(font->Ascent(), 12);
  EXPECT_EQ(font->Height(), 12);
  EXPECT_EQ(font->AscentPadding(), 2);
  const auto canvas = Canvas(30, 20);
  const Drawn drawn = Draw(*font, *canvas, 0, 14, L"AB");
  EXPECT_EQ(drawn.width, 16);
  // The top is 14 - 12 = 2, and B starts at 8 + 2 = 10. Row 13 is therefore the glyphs' last row,
  // column 7 is the last of A, and column 8 lies in the doubled gap.
  EXPECT_EQ(drawn.rects, (std::vector<IntRect>{{0, 2, 8, 12}, {10, 2, 6, 12}}));
  EXPECT_TRUE(Inked(Testing::PixelAt(*canvas, 7, 13)));
  EXPECT_EQ(Testing::PixelAt(*canvas, 8, 13), kClear);
}

TEST_F(ImageFontTest, ALayerDrawnForSixteenPointsIsUsedAtThreeQuartersForTwelve) {
  // A's width is set to 8 while its picture stays 4 wide, so advance and picture can be told apart
  // after scaling.
  const auto font = MakeFont(std::string(kMain) +
                             "LayerSetPointSize Main 16; LayerSetCharWidths Main ('A') (8); SetDefaultPointSize 16");
  EXPECT_EQ(font->MeasureCharW(L'A'), 8);
  font->UsePointSize(12);
  EXPECT_EQ(font->MeasureCharW(L'A'), 6);
  // At 12 / 16 = 0.75 the advance 8 becomes 6 and the 4 by 6 picture becomes 3 by 4: its height of
  // 4.5 comes out as 4, and so does the ascent.
  EXPECT_EQ(*font->ActiveLayers()[0].GlyphRect(L'A'), IntRect(0, 0, 3, 4));
  EXPECT_EQ(font->Ascent(), 4);
  font->UsePointSize(16);
  EXPECT_EQ(font->MeasureCharW(L'A'), 8);
  EXPECT_FALSE(font->ActiveLayers()[0].OwnsImage()) << "at its own size the layer's image is used";
}

TEST_F(ImageFontTest, GlyphsDrawByOrderWithOrdersBeyondTheBucketsKeptAtTheEnds) {
  // Both layers draw 'A' in the same place, so the colour left at one pixel tells which was drawn
  // last. Orders are limited to -128 to 127. In the third case -200 becomes -128, the orders tie
  // and Second, the later layer, ends on top; without the limit it would draw first and red would
  // win. The fourth case does the same at the upper end, with 300 becoming 127.
  struct Case {
    const char* name;
    int firstOrder;
    int secondOrder;
    bool firstOnTop;  // where both glyphs overlap
  } const cases[] = {
      {"lower orders draw first", 5, -5, true},
      {"equal orders draw layer by layer", 0, 0, false},
      {"-200 shares the first bucket with -128", -128, -200, false},
      {"orders above 127 share the last", 300, 127, false},
  };
  const uint32_t red = TintedWhite(kClear, RgbaColor(255, 0, 0));
  const uint32_t blue = TintedWhite(kClear, RgbaColor(0, 0, 255));
  for (const Case& c : cases) {
    // The multiplier of zero removes the white text colour, so what a layer adds is its whole
    // colour. The order of commands matters: Second is copied after Main gets its multiplier but
    // before Main gets its red, so Second turns out pure blue.
    const auto font = MakeFont(std::string(kMain) + "LayerSetColorMult Main (0, 0, 0, 1);" +
                               "CreateLayerFrom Second Main; LayerSetColorAdd Second (0, 0, 1, 0);" +
                               "LayerSetColorAdd Main (1, 0, 0, 0);" + "LayerSetCharOrders Main ('A') (" +
                               std::to_string(c.firstOrder) + "); LayerSetCharOrders Second ('A') (" +
                               std::to_string(c.secondOrder) + ")");
    const auto canvas = Canvas(8, 8);
    Draw(*font, *canvas, 0, 6, L"A");
    EXPECT_EQ(Testing::PixelAt(*canvas, 1, 1), c.firstOnTop ? red : blue) << c.name;
  }
}

TEST_F(ImageFontTest, LayerColoursScaleTheTextColourAndAddTheirOwn) {
  // 0.392157 of 255 is 100, which is added to the red of the text colour: 200 + 100 = 300, held at
  // 255. Green 50 and blue 0 stay as given.
  const auto font = MakeFont(std::string(kMain) + "LayerSetColorAdd Main (0.392157, 0, 0, 0)");
  const auto canvas = Canvas(8, 8);
  Graphics graphics(canvas.get());
  // An odd colour and a blend mode other than the normal one are set first, so that the checks
  // after drawing can tell a restored state from a default one.
  graphics.SetPaintColor(RgbaColor(1, 2, 3, 4));
  graphics.SetBlendMode(kBlendAdditive);
  font->RenderText(graphics, 0, 6, L"A", RgbaColor(200, 50, 0, 255), graphics.clip);
  EXPECT_EQ(Testing::PixelAt(*canvas, 0, 0), TintedWhite(kClear, RgbaColor(255, 50, 0), kBlendAdditive))
      << "200 + 100 stops at 255; the context's blend mode applies";
  EXPECT_EQ(graphics.PaintColor(), RgbaColor(1, 2, 3, 4)) << "the context's colour is restored";
  EXPECT_EQ(graphics.BlendMode(), kBlendAdditive);
  EXPECT_FALSE(graphics.TintImages());
}

TEST_F(ImageFontTest, ALayerDrawModeReplacesTheContextsForItsGlyphsOnly) {
  const auto font = MakeFont(std::string(kMain) + "LayerSetDrawMode Main 1");
  const auto canvas = Testing::FilledImage(8, 8, 0xFF102030);
  Graphics graphics(canvas.get());
  font->RenderTextW(graphics, 0, 6, L"A", RgbaColor(0x10, 0x10, 0x10), graphics.clip);
  EXPECT_EQ(Testing::PixelAt(*canvas, 0, 0), TintedWhite(0xFF102030, RgbaColor(0x10, 0x10, 0x10), kBlendAdditive))
      << "added, not drawn over";
  // Guards the check above it: if both modes gave the same pixel on this background, that check
  // would pass whichever one had been used.
  EXPECT_NE(TintedWhite(0xFF102030, RgbaColor(0x10, 0x10, 0x10), kBlendAdditive),
            TintedWhite(0xFF102030, RgbaColor(0x10, 0x10, 0x10), kBlendNormal));
  EXPECT_EQ(graphics.BlendMode(), kBlendNormal);
}

TEST_F(ImageFontTest, CharactersWithoutGlyphsNeitherMeasureNorMove) {
  const auto font = MakeFont(std::string(kMain) + "LayerSetSpacing Main 1");
  // Spacing is added on both sides of 'x', although it has no width: 4 + 1 + 0 + 1 + 3 = 9.
  EXPECT_EQ(font->MeasureTextW(L"AxB"), 4 + 1 + 3 + 1) << "'x' is on the glyph page: no width, but spacing";
  EXPECT_EQ(font->MeasureCharW(L'\u0416'), 0) << "no glyph page";
}

TEST_F(ImageFontTest, MeasuringAndDrawingAgreeAroundCharactersOfAMissingGlyphPage) {
  const auto font = MakeFont(std::string(kMain) + "LayerSetSpacing Main 1");
  const auto canvas = Canvas(40, 10);
  // The character without a glyph page is tried in the middle, at the start, at the end and
  // doubled, since spacing depends on the neighbours on each side. Measuring and drawing must
  // treat it alike, or text placed by its measured width would end up somewhere else.
  for (const wchar_t* text : {L"A\u0416B", L"\u0416A", L"A\u0416", L"AB\u0416\u0416BA"}) {
    const Drawn drawn = Draw(*font, *canvas, 0, 6, text);
    EXPECT_EQ(drawn.width, font->MeasureTextW(text)) << EncodeUtf8(text);
  }
  EXPECT_EQ(font->MeasureTextW(L"A\u0416B"), 7) << "no spacing next to the character without a glyph";
}

TEST_F(ImageFontTest, ALongTextIsDrawnWhole) {
  const auto font = MakeFont(kMain);
  // With no spacing, 5000 glyphs of width 4 fill columns 0 to 19999 without a gap. The last glyph
  // covers 19996 to 19999, and baseline 6 puts its top in row 0, so the final check reads its far
  // corner. Glyphs dropped from the end would leave that pixel clear.
  const std::wstring text(5000, L'A');
  const auto canvas = Canvas(20010, 8);
  const Drawn drawn = Draw(*font, *canvas, 0, 6, text);
  EXPECT_EQ(drawn.rects.size(), text.size());
  EXPECT_EQ(drawn.width, 20000);
  EXPECT_EQ(drawn.width, font->MeasureTextW(text));
  EXPECT_TRUE(Inked(Testing::PixelAt(*canvas, 19999, 0))) << "the last glyph is drawn";
}

TEST_F(ImageFontTest, ClonesShareTheDataAndKeepTheirOwnSizes) {
  const auto font = MakeFont(std::string(kMain) + "LayerSetPointSize Main 10; SetDefaultPointSize 10");
  const std::unique_ptr<Font> clone = font->Clone();
  auto& image = static_cast<ImageFont&>(*clone);
  image.UsePointSize(20);
  // Addresses are compared, not contents: both fonts must refer to one and the same data object.
  // Size is per font, so at 20 the clone measures 4 * 20 / 10 = 8 while the first font still gives
  // 4.
  EXPECT_EQ(&image.Data(), &font->Data());
  EXPECT_EQ(image.MeasureCharW(L'A'), 8);
  EXPECT_EQ(font->MeasureCharW(L'A'), 4);
  // The second clone is taken while image is at 20 and must stay there when image goes to 5, where
  // A measures 4 * 5 / 10 = 2.
  const std::unique_ptr<Font> second = image.Clone();
  image.UsePointSize(5);
  EXPECT_EQ(second->MeasureTextW(L"A"), 8) << "a clone copies the size and the built layers";
  EXPECT_EQ(image.MeasureCharW(L'A'), 2);
  const auto canvas = Canvas(20, 20);
  Graphics graphics(canvas.get());
  second->RenderTextW(graphics, 0, 12, L"A", kOpaqueWhite, graphics.clip);
  // At twice the size A covers 8 by 12 pixels from the canvas corner, so (7, 11) is its last
  // pixel. It would stay clear if the second clone drew at 10 or at 5.
  EXPECT_TRUE(Inked(Testing::PixelAt(*canvas, 7, 11)));
}

TEST_F(ImageFontTest, AFontOnlyGivingASizeMeasuresAndDrawsNothing) {
  // A description without layers still loads, so MakeFont's checks hold. The width must come back
  // as 0 and not as Drawn's -1, which shows that drawing writes it even with nothing to draw.
  const auto font = MakeFont("SetDefaultPointSize 14");
  EXPECT_EQ(font->PointSize(), 14);
  EXPECT_EQ(font->DefaultPointSize(), 14);
  EXPECT_TRUE(font->ActiveLayers().empty());
  EXPECT_EQ(font->MeasureTextW(L"AB"), 0);
  EXPECT_EQ(font->Height(), 0);
  const auto canvas = Canvas(8, 8);
  const Drawn drawn = Draw(*font, *canvas, 0, 6, L"AB");
  EXPECT_EQ(drawn.width, 0);
  EXPECT_TRUE(drawn.rects.empty());
}

TEST_F(ImageFontTest, AFontWhoseDescriptionFailedMeasuresAndDrawsNothing) {
  // The bad command follows a complete layer, so Main has been described by the time loading
  // fails, and the font must still measure 0. MakeFont can't be used here, as it expects the load
  // to succeed without errors.
  folder_.Write("font.txt", std::string(kMain) + "Oops");
  ImageFont font(&host_, folder_ / "font.txt");
  EXPECT_FALSE(font.Data().Initialised());
  EXPECT_EQ(host_.errors.size(), 1u);
  EXPECT_EQ(font.MeasureTextW(L"AB"), 0);
  const auto canvas = Canvas(8, 8);
  const Drawn drawn = Draw(font, *canvas, 0, 6, L"AB");
  EXPECT_EQ(drawn.width, 0);
  EXPECT_EQ(Testing::PixelsOf(*canvas), std::vector<uint32_t>(64, kClear));
}

TEST_F(ImageFontTest, MetricsComeFromTheActiveLayers) {
  // Wide is drawn for 5 points and used at 10, so its figures double: ascent 18, padding 2, offset
  // 8. Main names no point size and counts as it stands: ascent 6, padding 3, offset -2, glyphs 6
  // high. Wide has no glyphs and adds nothing to the height. Line spacing is then 6 + 8 = 14, and
  // the descent 6 - 18 = -12.
  const auto font = MakeFont(std::string(kMain) +
                             "LayerSetAscentPadding Main 3; LayerSetLineSpacingOffset Main -2;"
                             "CreateLayer Wide; LayerSetAscent Wide 9; LayerSetAscentPadding Wide 1;"
                             "LayerSetLineSpacingOffset Wide 4; LayerSetPointSize Wide 5; SetDefaultPointSize 10");
  EXPECT_EQ(font->Ascent(), 18) << "the larger ascent, at twice the size";
  EXPECT_EQ(font->Height(), 6);
  EXPECT_EQ(font->AscentPadding(), 2) << "the smaller padding";
  EXPECT_EQ(font->LineSpacingOffset(), 8) << "the larger offset";
  EXPECT_EQ(font->LineSpacing(), 14);
  EXPECT_EQ(font->Descent(), -12);
}

TEST_F(ImageFontTest, EightBitOperationsUseTheLowByteOfEachCharacter) {
  const auto font = MakeFont(std::string(kMain) + "SetCharMap ('a') ('A')");
  // The character map turns 'a' into 'A' before the lookup, which gives 4, the width of A.
  EXPECT_EQ(font->MeasureByteChar('a'), 4);
  EXPECT_EQ(font->MeasureByteCharAfter('B', 'a'), 3);
  const auto canvas = Canvas(20, 8);
  Graphics graphics(canvas.get());
  std::vector<IntRect> rects;
  int width = 0;
  // The low bytes of U+0141 and U+0142 are 0x41 and 0x42, so the text is drawn as "AB" and
  // measures 4 + 3 = 7.
  font->RenderGlyphs(graphics, 0, 6, L"\u0141\u0142", kOpaqueWhite, graphics.clip, &rects, &width);
  EXPECT_EQ(width, 7) << "U+0141 as 'A', U+0142 as 'B'";
  EXPECT_EQ(rects.size(), 2u);
}

TEST_F(ImageFontTest, DefinesOfTheDescriptionCanBeLookedUp) {
  const auto font = MakeFont("Define Colour (1, 0.5, 'x y'); Define Name \"text\"");
  // Names are found whatever their case. Single quotes inside a list are dropped, while a
  // double-quoted value keeps its quotes, and an unknown name gives an empty text instead of an
  // error.
  EXPECT_EQ(font->LookupDefine("colour"), L"(1, 0.5, x y)");
  EXPECT_EQ(font->LookupDefine("NAME"), L"\"text\"");
  EXPECT_EQ(font->LookupDefine("missing"), L"");
}

// A layer offset near the end of the int range, as a damaged description was found (its
// sheet named as it named it): the glyph lands far off the canvas, its position stops at
// 2^30, and nothing is drawn, even with the origin moved on by 100.
TEST_F(ImageFontTest, AGlyphNearTheEndOfTheIntRangeIsPlacedFarOffAndNotDrawn) {
  Testing::PngPicture sheet{8, 8, std::vector<uint32_t>(64, kWhite)};
  ASSERT_TRUE(Testing::WritePng(folder_ / "default7.png", sheet));
  // The offsets lie 47 short of the largest int, so adding the origin's 100 to one unchanged would
  // pass the limit. Held at 2^30, the position leaves ample room for that sum. The coordinate that
  // isn't offset keeps its usual value: x 0, or y 4, as no ascent is set.
  struct Case {
    const char* offset;
    IntRect rect;
  } const cases[] = {
      {"(2147483600, 0)", {1 << 30, 4, 5, 5}},
      {"(-2147483600, 0)", {-(1 << 30), 4, 5, 5}},
      {"(0, 2147483600)", {0, 1 << 30, 5, 5}},
  };
  for (const Case& c : cases) {
    const auto font = MakeFont(std::string("CreateLayer M;\nLayerSetImage M 'default7.png';\n"
                                           "LayerSetImageMap M ('e') ((0, 0, 5, 5));\nLayerSetOffset M ") +
                               c.offset + ";\n");
    const auto canvas = Canvas(16, 16);
    // Draw makes its own Graphics, so the calls are written out here in order to move the origin
    // first.
    Graphics graphics(canvas.get());
    graphics.originX = 100.0f;
    graphics.originY = 100.0f;
    Drawn drawn;
    font->RenderGlyphsW(graphics, 0, 4, L"e", kOpaqueWhite, graphics.clip, &drawn.rects, &drawn.width);
    EXPECT_EQ(drawn.rects, std::vector<IntRect>{c.rect}) << c.offset;
    EXPECT_EQ(Testing::PixelsOf(*canvas), std::vector<uint32_t>(16 * 16, kClear)) << c.offset;
  }
}

class LegacyImageFontTest : public ::testing::Test {
 protected:
  // These fonts take a plain pointer to the strip, so each test declares the strip before the font
  // and it is destroyed after it.
  TempFolder folder_;
};

TEST_F(LegacyImageFontTest, UpperCaseDrawsWithTheLowerCaseGlyphsItLacks) {
  // A strip of two glyphs: 'a' is a red bar, 'b' a green one.
  std::vector<uint32_t> pixels(6 * 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) pixels[y * 6 + x] = x < 3 ? 0xFFFF0000 : 0xFF00FF00;
  }
  const auto strip = Testing::ImageOf(6, 4, pixels);
  // The first number is the width of the space, 2; the pairs after the second number give each
  // letter its width, and the letters take their columns of the strip in that order. "AB a" thus
  // measures 3 + 3 + 2 + 3 = 11.
  folder_.Write("widths.txt", "2 4 a 3 b 3");
  ImageFont font(strip.get(), folder_ / "widths.txt");
  ASSERT_TRUE(font.Data().Initialised());
  EXPECT_EQ(font.MeasureTextW(L"AB a"), 3 + 3 + 2 + 3);
  const auto lower = Testing::FilledImage(12, 4, 0);
  const auto upper = Testing::FilledImage(12, 4, 0);
  Graphics lowerGraphics(lower.get());
  Graphics upperGraphics(upper.get());
  font.RenderTextW(lowerGraphics, 0, 4, L"ab", kOpaqueWhite, lowerGraphics.clip);
  font.RenderTextW(upperGraphics, 0, 4, L"AB", kOpaqueWhite, upperGraphics.clip);
  EXPECT_EQ(Testing::PixelsOf(*upper), Testing::PixelsOf(*lower));
  // Two blank canvases would also be equal, so this makes sure something was drawn: column 4 lies
  // in the second glyph, which covers 3 to 5.
  EXPECT_TRUE(Inked(Testing::PixelAt(*upper, 4, 2)));
}

TEST_F(LegacyImageFontTest, AStripNarrowerThanItsWidthsDrawsNothingOutsideIt) {
  const auto strip = Testing::FilledImage(5, 4, kWhite);
  folder_.Write("widths.txt", "2 4 a 3 b 4 c 4");
  ImageFont font(strip.get(), folder_ / "widths.txt");
  // The widths add up to 3 + 4 + 4 = 11, but the strip has only 5 columns. The text keeps its full
  // advance, 11 or 22, while ink stops at column 5 or 10. Row 7 is just above the baseline and
  // inside the glyphs at both scales.
  for (const double scale : {1.0, 2.0}) {
    font.UseScale(scale);
    const auto canvas = Testing::FilledImage(40, 10, 0);
    Graphics graphics(canvas.get());
    int width = 0;
    font.RenderGlyphsW(graphics, 0, 8, L"abc", kOpaqueWhite, graphics.clip, nullptr, &width);
    EXPECT_EQ(width, static_cast<int>(11 * scale)) << scale;
    // 'a' fills 0..2, 'b' only its first 2 columns (3..4); 'c' lies wholly outside the strip.
    for (int x = 0; x < 40; ++x) {
      const bool inked = x < static_cast<int>(5 * scale);
      EXPECT_EQ(Inked(Testing::PixelAt(*canvas, x, 7)), inked) << "scale " << scale << ", column " << x;
    }
  }
}

// A legacy width file whose space is 999,999,999 wide, as a damaged one was found (a NUL for
// its second number): past 2^30 glyphs are placed at 2^30; after three spaces the pen is
// beyond the int range, the glyph that follows is not drawn, and the width stops at the int
// limit.
TEST_F(LegacyImageFontTest, HugeWidthsPlaceLaterGlyphsFarOffWithoutOverflow) {
  const auto strip = Testing::FilledImage(12, 4, kWhite);
  struct Case {
    std::string widths;
    std::wstring text;
    IntRect last;
  } const cases[] = {
      {std::string("999999999\0"
                   "9",
                   11),
       std::wstring(3, L' ') + L'\0',
       {1 << 30, 0, 9, 4}},
      {"999999999 4 a 6", L"   a", {1 << 30, 0, 6, 4}},
  };
  for (const Case& c : cases) {
    folder_.Write("widths.txt", c.widths);
    ImageFont font(strip.get(), folder_ / "widths.txt");
    ASSERT_TRUE(font.Data().Initialised());
    const auto canvas = Testing::FilledImage(24, 8, kClear);
    Graphics graphics(canvas.get());
    std::vector<IntRect> rects;
    int width = 0;
    font.RenderGlyphsW(graphics, 0, 4, c.text, kOpaqueWhite, graphics.clip, &rects, &width);
    // The pen goes 0, 999999999, 1999999998, 2999999997. The third position is already past 2^30 =
    // 1073741824 and is held there, and the fourth is beyond 2147483647. Spaces report rectangles
    // too, with no size.
    EXPECT_EQ(rects, (std::vector<IntRect>{{0, 0, 0, 0}, {999999999, 0, 0, 0}, {1 << 30, 0, 0, 0}, c.last}));
    EXPECT_EQ(width, std::numeric_limits<int>::max());
    EXPECT_EQ(Testing::PixelsOf(*canvas), std::vector<uint32_t>(24 * 8, kClear));
  }
}

}  // namespace
}  // namespace Lumo
