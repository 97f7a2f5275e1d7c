/*
 * Checks what the developer tools write or draw: screenshot names and files, the HTML dump with
 * its image copies and thumbnails, the video statistics, the overlay boxes and the memory counted
 * for an image. The text and naming tests feed small inputs straight to the code and compare the
 * result with a page or string written by hand. The tests of DeveloperOutputTest need a display,
 * so their fixture sets up a whole application and reads the drawn frame back pixel by pixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "engine/app/DeveloperOverlay.h"
#include "engine/app/ProgramDump.h"
#include "engine/app/ScreenshotFileName.h"
#include "engine/app/VideoStats.h"
#include "engine/graphics/DDInterface.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/resources/ImageLib.h"
#include "engine/resources/SysFont.h"
#include "engine/widgets/WidgetManager.h"
#include "platform/KeyCodes.h"

namespace {

using namespace Lumo;
namespace fs = std::filesystem;

// F3 shows and hides the developer overlay.
constexpr int kOverlayKey = Platform::kVkF1 + 2;

TEST(ScreenshotFileNameTest, TheNextNumberFollowsTheHighestImageFile) {
  TempFolder folder;
  const std::string path = folder.Path().string() + "/";
  // An empty folder starts the numbering at 1. The name is appended directly to the path, which
  // therefore ends in a slash.
  EXPECT_EQ(NextScreenshotFileName(path), path + "image1.png");
  for (const char* name : {"image1.png", "image7.png", "shot.png", "image9.jpg", "Image12.png", "image3.png"}) {
    folder.Write(name, "");
  }
  EXPECT_EQ(NextScreenshotFileName(path), path + "image8.png");
}

// A page written out by hand: the header with the time, a total of 0, the table start, the
// totals row of zeros and the closing tags.
TEST(ProgramDumpTest, ThePageOfNoImages) {
  // The time brings its own line break, which the page keeps inside the bold tag.
  const std::string expected =
      "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>Thu Jan  1 00:00:00 1970\n</B></FONT><BR>\n"
      "Total Image Allocation: 0 bytes<BR><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4><TR>\n"
      "<TD>Totals</TD>\n"
      "<TD>0</TD>\n<TD>0</TD>\n<TD>0</TD>\n<TD>0</TD>\n<TD>0</TD>\n"
      "<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n<TD>&nbsp;</TD>\n"
      "<TD>0</TD>\n<TD>0</TD>\n<TD>0</TD>\n"
      "<TD>&nbsp;</TD>\n"
      "</TR>\n"
      "</TABLE></CENTER></BODY></HTML>\n";
  ProgramDump dump;
  EXPECT_EQ(dump.PageText("Thu Jan  1 00:00:00 1970\n"), expected);

  TempFolder folder;
  const std::string dumpFolder = folder / "_dump";
  // A file left from an earlier dump; the listing below shows that Write removes it.
  folder.Write("_dump/stale.png", "old");
  dump.Write(dumpFolder, "Thu Jan  1 00:00:00 1970\n");
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dumpFolder)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"imagelist.html"});
  EXPECT_EQ(folder.Read("_dump/imagelist.html"), expected);
}

TEST(ProgramDumpTest, ImagesComeLargestFirstEqualOnesInTheirOrderAndEmptyOnesNotAtAll) {
  MemoryImage first(nullptr);
  MemoryImage larger(nullptr);
  MemoryImage second(nullptr);
  MemoryImage empty(nullptr);
  // At 4 bytes a pixel the two 10 x 10 images take 400 bytes each and the 20 x 10 one 800, 1,600
  // together. The two equal sizes test that the sort keeps the order of adding.
  first.MakeBlank(10, 10);
  first.SetPath("first");
  larger.MakeBlank(20, 10);
  larger.SetPath("larger");
  second.MakeBlank(10, 10);
  second.SetPath("second");
  ProgramDump dump;
  for (MemoryImage* image : {&first, &larger, &second, &empty}) {
    image->AccessPixels();
    dump.AddImage(*image);
  }
  const std::string page = dump.PageText("now\n");
  const std::size_t largerAt = page.find("<TD>larger</TD>");
  const std::size_t firstAt = page.find("<TD>first</TD>");
  const std::size_t secondAt = page.find("<TD>second</TD>");
  // Checking the last position is enough: npos is the largest value, so a missing larger or first
  // image would fail one of the comparisons that follow.
  ASSERT_NE(secondAt, std::string::npos);
  EXPECT_LT(largerAt, firstAt);
  EXPECT_LT(firstAt, secondAt);
  EXPECT_NE(page.find("Total Image Allocation: 1,600 bytes<BR>"), std::string::npos);
  EXPECT_NE(page.find("<TD ALIGN=RIGHT>20 x 10<BR>800 bytes</TD>\n<TD>mBits<BR>800</TD>\n<TD>&nbsp;</TD>\n"),
            std::string::npos);
  // Files are numbered from 0 in the sorted order and not in the order of adding: larger is 0000,
  // first 0001 and second 0002.
  EXPECT_NE(page.find("<TD><A HREF=img0002.png><IMG SRC=thumb0002.jpg WIDTH=64 HEIGHT=64></A></TD>"),
            std::string::npos);
  EXPECT_EQ(page.find("img0003"), std::string::npos);  // the empty image

  TempFolder folder;
  dump.Write(folder / "_dump", "now\n");
  const auto copy = ImageLib::ReadPngFile(folder / "_dump/img0000.png");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width, 20);
  const auto thumbnail = ImageLib::ReadJpegFile(folder / "_dump/thumb0002.jpg");
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_EQ(thumbnail->width, 64);
  EXPECT_FALSE(fs::exists(folder / "_dump/img0003.png"));
}

TEST(ProgramDumpTest, AOneByOneImageGivesAThumbnailOfItsPixel) {
  const std::uint32_t pixel = 0xFF336699;
  const ImageLib::Image thumbnail = ProgramDump::Thumbnail(&pixel, 1, 1);
  // The thumbnail is 64 x 64 whatever the source's size, so a single pixel is repeated 4,096
  // times.
  ASSERT_EQ(thumbnail.pixels.size(), 64u * 64u);
  for (std::uint32_t sampled : thumbnail.pixels) ASSERT_EQ(sampled, pixel);
  const std::uint32_t wide[3] = {1, 2, 3};
  const ImageLib::Image stretched = ProgramDump::Thumbnail(wide, 3, 1);
  // Column x samples (int((x + 0.5) x 3)) / 64: 61 / 64 = 0 at x = 20, 64 / 64 = 1 at x = 21.
  EXPECT_EQ(stretched.pixels[20], 1u);
  EXPECT_EQ(stretched.pixels[21], 2u);
  // Here 127 / 64 = 1 at x = 42 and 130 / 64 = 2 at x = 43. The last column gives 190 / 64 = 2, so
  // sampling stays inside the three source pixels.
  EXPECT_EQ(stretched.pixels[42], 2u);
  EXPECT_EQ(stretched.pixels[43], 3u);
}

// Whether 3D is supported and whether it is on are told separately, and formats without textures
// still get their line. The image and sound counts differ so that a swap would show.
TEST(VideoStatsTest, TheTextWithoutTextures) {
  VideoStats stats;
  stats.imageCount = 3;
  stats.soundCount = 2;
  stats.verdict = VideoStats::Verdict::kSupported;
  EXPECT_EQ(stats.Text(),
            "3D-Mode is Off (3D is Supported on this system)\r\n\r\n"
            "Num Images: 3\r\n"
            "Num Sounds: 2\r\n"
            "Video Memory: 0/0 KB\r\n"
            "Texture Memory: 0 KB\r\n"
            "A8R8G8B8: 0 - 0 KB\r\n"
            "A4R4G4B4: 0 - 0 KB\r\n"
            "R5G6B5: 0 - 0 KB\r\n"
            "Palette8: 0 - 0 KB\r\n");
}

// A set-up application on the headless display.
class DeveloperOutputTest : public AppTest {
 protected:
  // The environment variable and both names are set before SetUpApplication; the names become part
  // of the folder the screenshots go to. A failed assertion here keeps the test body from running
  // without a display.
  void SetUp() override {
    AppTest::SetUp();
    ::setenv("XDG_RUNTIME_DIR", home_.Path().c_str(), 1);
    app_ = std::make_unique<TestApp>();
    app_->companyName = "Zentaria";
    app_->productName = "Output";
    app_->SetUpApplication();
    ASSERT_NE(app_->DisplayInterface(), nullptr);
  }
  // Undoes SetUp in reverse: the application goes while its environment still stands.
  void TearDown() override {
    app_.reset();
    ::unsetenv("XDG_RUNTIME_DIR");
    AppTest::TearDown();
  }
  // The pixels come row by row from the top, so (x, y) is at y * width + x.
  std::vector<std::uint32_t> Frame() {
    std::vector<std::uint32_t> pixels;
    app_->DisplayInterface()->ReadFrame(pixels);
    return pixels;
  }

  // A pointer, because an application held as a plain member would be built before SetUp has set
  // the environment.
  std::unique_ptr<TestApp> app_;
};

TEST_F(DeveloperOutputTest, ScreenshotsAreNumberedPicturesOfTheFrameUnderTheDataFolder) {
  const std::string folder = DataFolder() + "/Zentaria/Output/_screenshots";
  app_->TakeScreenshot();
  app_->TakeScreenshot();
  // The second picture has this name only if the first was already on disk when its number was
  // chosen.
  const auto second = ImageLib::ReadPngFile(folder + "/image2.png");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width, app_->ScreenModeState().width);
  EXPECT_EQ(second->height, app_->ScreenModeState().height);
  // The top byte is alpha: the saved picture is opaque.
  EXPECT_EQ(second->pixels[0] >> 24, 0xFFu);
  EXPECT_TRUE(fs::exists(folder + "/image1.png"));
}

TEST_F(DeveloperOutputTest, TheOverlaysAreDrawnInTheBottomRightCorner) {
  // A Shift left in the table would make the key show the pointer position instead of the frame
  // rate.
  app_->widgetManager->keyTable.fill(false);
  app_->HandleDebugKey(kOverlayKey);
  app_->Demo().playing = true;
  app_->Demo().stream.recordedLength = 366100;  // at 10 ms an update: 1 hour, 1 minute, 1 second
  // A white frame: the boxes show against it.
  Graphics background(app_->widgetManager->screenImage);
  background.SetPaintColor(RgbaColor(255, 255, 255));
  background.PaintBox(0, 0, app_->ScreenModeState().width, app_->ScreenModeState().height);
  app_->Timing().forceDraw = true;
  ASSERT_TRUE(app_->DrawIfNeeded());
  const std::vector<std::uint32_t> frame = Frame();
  const int width = app_->ScreenModeState().width;
  const auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; };
  // Counts pixels whose red, green and blue are all at least 128, over the 50 columns of a box.
  // The rows given must lie within the box, since the white background would count too.
  const auto bright = [&](int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = width - 60; x < width - 10; ++x) count += (at(x, y) & 0x808080) == 0x808080;
    }
    return count;
  };
  // The overlay's black box ends 10 pixels from the right and bottom edges; the text in it is white.
  EXPECT_EQ(at(width - 11, app_->ScreenModeState().height - 11), 0u);
  EXPECT_NE(at(width - 10, app_->ScreenModeState().height - 10), 0u);
  const int boxHeight = SysFont("Tahoma", DeveloperOverlay::kFontPoints, false, false, false).Height() + 4;
  // The box's top left pixel, 50 columns in from its right edge; the next check, one pixel further
  // left, finds the background.
  EXPECT_EQ(at(width - 60, app_->ScreenModeState().height - 10 - boxHeight), 0u);
  EXPECT_NE(at(width - 61, app_->ScreenModeState().height - 10 - boxHeight), 0u);
  EXPECT_GT(bright(app_->ScreenModeState().height - 10 - boxHeight, app_->ScreenModeState().height - 10), 5);
  // The demo's time left in a second box 5 pixels above.
  const int demoBottom = app_->ScreenModeState().height - 10 - boxHeight - 5;
  // demoBottom is the first row below the demo's box, so this row belongs to the gap and the one
  // above it to the box.
  EXPECT_NE(at(width - 11, demoBottom), 0u);  // the gap
  EXPECT_EQ(at(width - 11, demoBottom - 1), 0u);
  EXPECT_GT(bright(demoBottom - boxHeight, demoBottom), 5);
  // Playback was switched on by its flag alone, with no records behind it, so it is switched off
  // before the application is torn down.
  app_->Demo().playing = false;
}

TEST_F(DeveloperOutputTest, APalettizedImageWithANativeCopyCountsTheTableAndNotThePixels) {
  MemoryImage image(nullptr);
  image.MakeBlank(8, 8);
  image.AccessPixels();
  ASSERT_TRUE(image.ReduceToPalette());
  ASSERT_NE(image.BuildNativePixels(*app_->DisplayInterface()), nullptr);
  const ImageMemoryUse use = ImageMemoryUse::Of(image);
  // One byte for each of the 64 pixels, plus a table of 256 colours at 4 bytes each.
  EXPECT_EQ(use.palettized, 64 + 1024);
  // The table again, 256 x 4; the image's 64 pixels at 4 bytes would have given 256.
  EXPECT_EQ(use.nativeAlpha, 1024);
  EXPECT_EQ(use.Total(), use.bits + 64 + 1024 + 1024);
}

TEST(DeveloperOverlayTest, TheDemoTimeIsHoursMinutesAndSeconds) {
  EXPECT_EQ(DeveloperOverlay::FormatDemoTime(3661000), L"01:01:01");
  // Part seconds are dropped: 59,999 ms stays at 59 seconds and does not round up to a minute.
  EXPECT_EQ(DeveloperOverlay::FormatDemoTime(59999), L"00:00:59");
}

}  // namespace
