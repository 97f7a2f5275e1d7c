// The resource manager: reading the manifest (attributes, defaults, the exact error texts),
// loading groups one record at a time, lookups, run-time images, fonts and release.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "TempFolder.h"
#include "engine/resources/ImageFontMaker.h"
#include "engine/resources/ResourceManager.h"
#include "engine/resources/SysFont.h"
#include "tests/support/FakeResourceHost.h"
#include "tests/support/PngFile.h"

namespace Lumo {
namespace {

// Drives a ResourceManager against a fake host: a test writes a manifest, and real PNG files where
// pixels matter, into a temporary folder, reads the manifest into records, then loads groups and
// looks at the records, the shared images or the host's notes on sounds. Reading only makes
// records; files are opened by a group load or by the first lookup of an image. Errors live in the
// manager as one text, so a test that needs a clean state builds a second manager or starts a new
// group load. Expected texts contain the full manifest path and a line number, so the layout of
// the written manifests is part of the checks.
class ResourceManagerTest : public ::testing::Test {
 protected:
  // Writes the manifest (the lines between the root element's tags) and reads it.
  bool ReadManifest(const std::string& body) {
    folder_.Write("resources.xml", "<ResourceManifest>\n" + body + "</ResourceManifest>\n");
    return manager_.ReadManifestFile(folder_ / "resources.xml");
  }

  void WritePicture(const std::string& name, int width, int height, uint32_t colour) {
    // An empty file is created through the folder first, also for names with a subfolder such as
    // images/a.png; WritePng then writes the picture to the same path.
    folder_.Write(name, "");
    // A failed ASSERT leaves only this helper, and the calling test runs on. The width is widened
    // before the multiplication so that the product is formed in size_t.
    ASSERT_TRUE(Testing::WritePng(folder_ / name,
                                  {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, colour)}));
  }

  // The cast is unchecked and relies on the image map holding nothing but ImageRes records. An
  // unknown id throws from at(), which fails the test.
  const ImageRes& Image(const std::string& id) { return static_cast<const ImageRes&>(*manager_.Images().at(id)); }

  std::string Manifest() const { return folder_ / "resources.xml"; }

  TempFolder folder_;
  Testing::FakeResourceHost host_;
  // Declared last and so destroyed first, while the host it points to and the folder still exist.
  ResourceManager manager_{&host_};
};

// Defaults outlive their group: "Game" sets none of its own, yet its sound, image and font all get
// the IMAGE_ prefix, and click.png is found under images. The second SetDefaults has a trailing
// slash on both values, and neither a doubled slash nor a slash in the id may come of it.
TEST_F(ResourceManagerTest, DefaultsPrefixAndIdsFollowTheManifest) {
  ASSERT_TRUE(ReadManifest(
      "<Resources id=\"Init\">\n"
      "  <SetDefaults path=\"images\" idprefix=\"IMAGE_\"/>\n"
      "  <Image path=\"ui/Button.png\"/>\n"
      "  <Image id=\"LOGO\" path=\"!program\"/>\n"
      "  <SetDefaults path=\"images/\" idprefix=\"IMAGE_/\"/>\n"
      "  <Image path=\"Back.jpg\" id=\"BACK\" nopal=\"\" a4r4g4b4=\"x\" minsubdivide=\"\" ddsurface=\"\" nobits2d=\"\""
      " alphaimage=\"back_a.png\" alphacolor=\"ff8000\" variant=\"night\" rows=\"2\" cols=\"3\" anim=\"PingPong\""
      " framedelay=\"5\"/>\n"
      "</Resources>\n"
      "<Resources id=\"Game\">\n"
      "  <Sound id=\"CLICK\" path=\"sounds/click.ogg\" volume=\"0.5\" pan=\"-300\"/>\n"
      "  <Image id=\"CLICK\" path=\"click.png\"/>\n"
      "  <Font id=\"BODY\" path=\"!sys:DejaVu Sans\" size=\"12\" bold=\"\"/>\n"
      "</Resources>\n"))
      << manager_.ErrorMessage();

  // Without an id attribute the id is the prefix plus the bare file name: ui/Button.png loses its
  // folder and its extension and becomes IMAGE_Button.
  const ImageRes& button = Image("IMAGE_Button");
  EXPECT_EQ(button.path, "images/ui/Button.png");
  EXPECT_EQ(button.group, "Init");
  EXPECT_TRUE(button.palettize);
  EXPECT_EQ(button.rows, 1);
  EXPECT_TRUE(Image("IMAGE_LOGO").fromProgram);
  // A path with the program marker is kept as written; the default folder is not put before it.
  EXPECT_EQ(Image("IMAGE_LOGO").path, "!program");

  const ImageRes& back = Image("IMAGE_BACK");
  EXPECT_EQ(back.path, "images/Back.jpg") << "the trailing separator is not doubled";
  EXPECT_FALSE(back.palettize);
  EXPECT_TRUE(back.preferA4R4G4B4 && back.minimalSubdivision && back.keepAsSurface);
  EXPECT_FALSE(back.preferA8R8G8B8);
  EXPECT_TRUE(back.discardPixels) << "nobits2d while the display is not in 3-D";
  EXPECT_EQ(back.alphaImagePath, "images/back_a.png");
  // The attribute is read as hexadecimal although it has no 0x in front.
  EXPECT_EQ(back.alphaColor, 0xFF8000u);
  EXPECT_EQ(back.variant, "night");
  EXPECT_EQ(back.rows, 2);
  EXPECT_EQ(back.columns, 3);
  EXPECT_EQ(back.animation.type, CellAnimation::kPingPong);
  // Two rows by three columns give three frames here, not six. The ping-pong runs 0, 1, 2 and back
  // through 1, without showing either end twice, so one cycle has four steps.
  EXPECT_EQ(back.animation.frameMap, (std::vector<int>{0, 1, 2, 1}));
  // Four steps of the frame delay 5 make 20.
  EXPECT_EQ(back.animation.total, 20);
  // The raw attributes stay with the record as wide strings, beside the parsed fields.
  EXPECT_EQ(back.attributes.at(L"variant"), L"night");

  const auto& click = static_cast<const SoundRes&>(*manager_.Sounds().at("IMAGE_CLICK"));
  EXPECT_EQ(click.volume, 0.5);
  EXPECT_EQ(click.pan, -300);
  EXPECT_EQ(Image("IMAGE_CLICK").path, "images/click.png") << "an image may share a sound's id";
  const auto& body = static_cast<const FontRes&>(*manager_.Fonts().at("IMAGE_BODY"));
  EXPECT_TRUE(body.sysFont);
  // The system marker is cut off and the rest is the face name, so the default folder must not be
  // joined to it.
  EXPECT_EQ(body.path, "DejaVu Sans");
  EXPECT_EQ(body.pointSize, 12);
  EXPECT_TRUE(body.bold);
  EXPECT_FALSE(body.italic);

  EXPECT_EQ(manager_.CountGroupResources("Init"), 2) << "the program's own record is not counted";
  // Counting compares the group name with its case, unlike BeginGroupLoad, which finds "Game"
  // under "game".
  EXPECT_EQ(manager_.CountGroupResources("init"), 0);
  // An empty name counts across both groups: three images in Init, then a sound, an image and a
  // font in Game. The program's record, left out of Init's own count, is included here.
  EXPECT_EQ(manager_.CountGroupResources(""), 6);
}

TEST_F(ResourceManagerTest, ABrokenManifestGivesTheExactText) {
  const std::string in = " in File '" + Manifest() + "'";
  const struct {
    const char* body;
    std::string expected;
  } cases[] = {
      {"<Resources>\n", "No id specified. on Line 2" + in},
      {"<Resources id=\"a\">\n<Image id=\"x\"/>\n", "No path specified. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"\"/>\n", "No path specified. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\"/>\n<Image path=\"b/a.jpg\"/>\n",
       "Resource already defined. on Line 4" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\" anim=\"sideways\"/>\n", "Invalid animation type. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\" rows=\"0\"/>\n",
       "Rows and columns must be at least 1. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\" cols=\"many\"/>\n",
       "Rows and columns must be at least 1. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\" rows=\"2000000000\" anim=\"pingpong\"/>\n",
       "Rows times columns must be at most 67108864. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\" rows=\"8193\" cols=\"8192\"/>\n",
       "Rows times columns must be at most 67108864. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\" anim=\"loop\" framedelay=\"1000001\"/>\n",
       "Frame delays must be at most 1000000. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\" anim=\"once\" perframedelay=\"1,2147483647\"/>\n",
       "Frame delays must be at most 1000000. on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\" anim=\"once\" begindelay=\"99999999\"/>\n",
       "Frame delays must be at most 1000000. on Line 3" + in},
      {"<Resources id=\"a\">\n<Font path=\"!sys:Serif\"/>\n", "SysFont needs point size on Line 3" + in},
      {"<Resources id=\"a\">\n<Font path=\"!sys:Serif\" size=\"0\"/>\n", "SysFont needs point size on Line 3" + in},
      {"<Resources id=\"a\">\n<Font path=\"!sys:Serif\" size=\"big\"/>\n", "SysFont needs point size on Line 3" + in},
      {"<Resources id=\"a\">\n<Image path=\"a.png\"><Image path=\"b.png\"/></Image>\n",
       "Unexpected element found. on Line 3" + in},
      {"<Resources id=\"a\">\n<Picture path=\"a.png\"/>\n", "Invalid Section 'Picture' on Line 3" + in},
      {"<Groups/>\n", "Invalid Section 'Groups' on Line 2" + in},
      {"hello\n<Resources id=\"a\">", "Element Not Expected 'hello' on Line 3" + in},
      {"<Resources id=\"a\">\n</Image>\n", "End 'Image' Doesn't Match Start 'Resources' on Line 3" + in},
  };
  for (const auto& row : cases) {
    // A host and manager for each row, so that no row can see the error of the row before.
    Testing::FakeResourceHost host;
    ResourceManager manager(&host);
    // The root element is left unclosed: the error in the row has to be reported before the end of
    // the file matters.
    folder_.Write("resources.xml", std::string("<ResourceManifest>\n") + row.body);
    EXPECT_FALSE(manager.ReadManifestFile(Manifest())) << row.body;
    EXPECT_TRUE(manager.HasFailed());
    EXPECT_EQ(manager.ErrorMessage(), row.expected) << row.body;
  }

  // This is the first use of the fixture's manager here, so no earlier error is in the way. The
  // path appears as it was passed, backslashes included, and without a line number.
  EXPECT_FALSE(manager_.ReadManifestFile("properties\\missing.xml"));
  EXPECT_EQ(manager_.ErrorMessage(), "Resource file not found: properties\\missing.xml");
}

// The manifests of two damaged files as found: a ping-pong of two billion rows is refused
// before its frame map is built; a hundred thousand frames of a delay of a hundred thousand
// are within the limits, and their total stops at the int limit.
TEST_F(ResourceManagerTest, AnimationsBeyondTheLimitsAreRefusedAndTotalsDoNotOverflow) {
  folder_.Write("resources.xml",
                "<ResourceManifest><Resources id=\"G\"><Image path=\"images/hint.png\" rows=\"2000000000\" "
                "anim=\"pingpong\"/></Resources></ResourceManifest>\n");
  EXPECT_FALSE(manager_.ReadManifestFile(Manifest()));
  EXPECT_EQ(manager_.ErrorMessage(),
            "Rows times columns must be at most 67108864. on Line 1 in File '" + Manifest() + "'");

  // The fixture's manager has already failed, so the accepted manifest goes to a new one.
  Testing::FakeResourceHost host;
  ResourceManager manager(&host);
  folder_.Write("resources.xml",
                "<ResourceManifest><Resources id=\"G\"><Image path=\"images/hint.png\" rows=\"100000\" anim=\"loop\" "
                "framedelay=\"100000\"/></Resources></ResourceManifest>\n");
  ASSERT_TRUE(manager.ReadManifestFile(Manifest())) << manager.ErrorMessage();
  ASSERT_EQ(manager.Images().size(), 1u);
  // The manifest gives no id, so the single record is taken from the front of the map.
  const CellAnimation& animation = static_cast<const ImageRes&>(*manager.Images().begin()->second).animation;
  EXPECT_EQ(animation.frameCount, 100000);
  // 100000 frames of 100000 each would be 10000000000, far above the int limit of 2147483647, so
  // the sum must be clamped and not wrap round.
  EXPECT_EQ(animation.total, std::numeric_limits<int>::max());
}

TEST_F(ResourceManagerTest, RecordsBeforeAnErrorStayAndTheFirstErrorIsKept) {
  folder_.Write("resources.xml",
                "<Manifest>\n<Resources id=\"a\">\n<Image path=\"kept.png\"/>\n<Image path=\"\"/>\n</Resources>\n"
                "</Manifest>\n");
  EXPECT_FALSE(manager_.ReadManifestFile(Manifest()));
  EXPECT_EQ(manager_.ErrorMessage(), "Expecting ResourceManifest tag on Line 1 in File '" + Manifest() + "'");
  EXPECT_EQ(manager_.Images().count("kept"), 1u) << "the groups are read all the same";
}

TEST_F(ResourceManagerTest, RandomBytesGiveAnErrorText) {
  // The fixed seed gives the same byte sequences on every run, so a failing round can be repeated.
  std::mt19937 random(4);
  const std::string alphabet = "<>/=\"' \n\tResourcesImagepathid!?-&;\x01\xFF";
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 300);
    for (int i = 0; i < length; ++i) {
      // Odd rounds take arbitrary bytes, zero included. Even rounds draw from characters common in
      // manifests, which get further into the parser before something is wrong.
      bytes += round % 2 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    }
    // Every third round starts inside an open group, so that the noise also reaches the code that
    // reads resource elements.
    if (round % 3 == 0) bytes = "<ResourceManifest><Resources id=\"g\">" + bytes;
    folder_.Write("noise.xml", bytes);
    ResourceManager manager(&host_);
    // Noise may happen to be accepted, and that is no failure; the rule is only that a refusal
    // comes with a text.
    if (!manager.ReadManifestFile(folder_ / "noise.xml")) {
      EXPECT_FALSE(manager.ErrorMessage().empty()) << bytes;
    }
  }
}

TEST_F(ResourceManagerTest, AGroupLoadsOneRecordPerCall) {
  WritePicture("images/a.png", 4, 2, 0xFF102030);
  // The half-transparent colour is what makes HasAlpha true for this image below.
  WritePicture("images/b.png", 3, 3, 0x80FFFFFF);
  ASSERT_TRUE(
      ReadManifest("<Resources id=\"Game\">\n"
                   "  <SetDefaults path=\"" +
                   folder_ / "images" +
                   "\"/>\n"
                   "  <Image id=\"A\" path=\"a.png\" rows=\"2\" cols=\"2\"/>\n"
                   "  <Image id=\"PROGRAM\" path=\"!program\"/>\n"
                   "  <Image id=\"B\" path=\"b.png\" anim=\"loop\" framedelay=\"3\"/>\n"
                   "  <Sound id=\"S\" path=\"s.ogg\" volume=\"0.25\"/>\n"
                   "</Resources>\n"))
      << manager_.ErrorMessage();

  // Must come before LoadNextPending, as it chooses the group whose records are pending. The name
  // is matched without regard to case.
  manager_.BeginGroupLoad("game");
  int loaded = 0;
  while (manager_.LoadNextPending()) ++loaded;
  // The group has four records, but the program's own is passed over without using up a call: A, B
  // and S remain.
  EXPECT_EQ(loaded, 3);
  // LoadNextPending returns false at the end of the group as well as on an error, so a caller has
  // to ask HasFailed to tell the two apart.
  EXPECT_FALSE(manager_.HasFailed());

  MemoryImage* a = manager_.RequireImage("A").AsMemoryImage();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->PixelWidth(), 4);
  EXPECT_EQ(a->Rows(), 2);
  EXPECT_EQ(a->Columns(), 2);
  EXPECT_TRUE(a->IsPalettized()) << "two colours or fewer: reduced to a palette";
  MemoryImage* b = manager_.ImageById("B");
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->Animation(), nullptr);
  EXPECT_EQ(b->Animation()->type, CellAnimation::kLoop);
  EXPECT_TRUE(b->HasAlpha());
  const int sound = manager_.RequireSound("S");
  EXPECT_EQ(host_.sounds.at(sound), folder_ / "images/s.ogg");
  EXPECT_EQ(host_.volumes.at(sound), 0.25);
  // The record has no pan attribute, so the host must not be told one; the volume was given and
  // was passed on.
  EXPECT_EQ(host_.pans.count(sound), 0u);

  // Loaded already: nothing happens again, and a second whole-group load succeeds.
  const int loads = host_.imageLoads;
  EXPECT_TRUE(manager_.LoadGroup("Game"));
  EXPECT_EQ(host_.imageLoads, loads);
  EXPECT_TRUE(manager_.IsGroupLoaded("Game"));
  // A group without records has nothing left to load and so counts as loaded, even if the manifest
  // never names it.
  EXPECT_TRUE(manager_.LoadGroup("Nowhere"));
  EXPECT_TRUE(manager_.IsGroupLoaded("Nowhere"));

  // Released only under the group's own spelling.
  manager_.UnloadGroup("game");
  EXPECT_NE(manager_.ImageById("A"), nullptr);
  manager_.UnloadGroup("Game");
  // Asks the record and not ImageById, because a lookup by id loads an image on demand and would
  // undo the unloading.
  EXPECT_FALSE(manager_.Images().at("A")->IsLoaded());
  // The slot goes back to the host exactly once, by the number it was played under.
  EXPECT_EQ(host_.freed, std::vector<int>{sound});
  EXPECT_FALSE(manager_.IsGroupLoaded("Game"));
}

TEST_F(ResourceManagerTest, AFailedImageStopsTheGroupAndRequireThrowsTheFirstError) {
  WritePicture("a.png", 1, 1, 0xFF000000);
  ASSERT_TRUE(
      ReadManifest("<Resources id=\"G\">\n"
                   "  <Image id=\"A\" path=\"" +
                   folder_ / "a.png" + "\"/>\n  <Image id=\"GONE\" path=\"" + folder_ / "gone.png" +
                   "\"/>\n  <Font id=\"F\" path=\"!sys:DejaVu Sans\" size=\"10\"/>\n</Resources>\n"));
  // The records are taken in turn: A loads, GONE has no file, and the font behind it is not
  // reached.
  manager_.BeginGroupLoad("G");
  EXPECT_TRUE(manager_.LoadNextPending());
  EXPECT_FALSE(manager_.LoadNextPending());
  EXPECT_TRUE(manager_.HasFailed());
  EXPECT_EQ(manager_.ErrorMessage(), "Failed to load image: " + folder_ / "gone.png");
  EXPECT_FALSE(manager_.LoadNextPending()) << "nothing more after a failure";

  try {
    // The exception carries the error the manager already holds, not one about the font. That
    // points to the cause instead of its consequence.
    manager_.RequireFont("F");
    FAIL() << "the font was never loaded";
  } catch (const ResourceManagerException& error) {
    EXPECT_EQ(std::string(error.what()), "Failed to load image: " + folder_ / "gone.png");
  }
  // A new attempt runs into the same absent file, so the font is still not loaded afterwards.
  EXPECT_FALSE(manager_.LoadGroup("G"));
  // "A" exists, but as an image; ids are looked up by kind.
  EXPECT_THROW(manager_.RequireSound("A"), ResourceManagerException);
  EXPECT_EQ(manager_.FindFont("F"), nullptr) << "the failure came first";
}

TEST_F(ResourceManagerTest, AlphaImagesAndGridsAreAppliedOnFirstLoadOnly) {
  WritePicture("sheet.png", 4, 6, 0xFF336699);
  // The alpha of each cell comes from its blue channel. The sheet is 4 by 6 with 2 columns and 3
  // rows, so one cell is 2 by 2, the size of this picture.
  ASSERT_TRUE(Testing::WritePng(folder_ / "cell.png", {2, 2, {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040}}));
  WritePicture("mask.png", 4, 6, 0xFF0000AA);
  WritePicture("small.png", 2, 2, 0xFF000000);
  const std::string dir = folder_.Path().string() + "/";
  ASSERT_TRUE(
      ReadManifest("<Resources id=\"G\">\n<SetDefaults path=\"" + dir +
                   "\"/>\n"
                   "<Image id=\"GRID\" path=\"sheet.png\" alphagrid=\"cell.png\" rows=\"3\" cols=\"2\" nopal=\"\"/>\n"
                   "<Image id=\"SAME\" path=\"sheet.png\" alphaimage=\"mask.png\" nopal=\"\"/>\n"
                   "<Image id=\"MASKED\" path=\"sheet.png\" variant=\"v\" alphaimage=\"mask.png\" nopal=\"\"/>\n"
                   "<Image id=\"BAD\" path=\"sheet.png\" variant=\"w\" alphaimage=\"small.png\"/>\n"
                   "</Resources>\n"))
      << manager_.ErrorMessage();
  manager_.BeginGroupLoad("G");
  // SAME counts as one of the three successful loads although it only receives the image that GRID
  // loaded.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(manager_.LoadNextPending()) << manager_.ErrorMessage();
  // BAD has a variant of its own, so it gets a new image and its alpha image is really applied; 2
  // by 2 does not fit 4 by 6.
  EXPECT_FALSE(manager_.LoadNextPending());
  EXPECT_EQ(manager_.ErrorMessage(), "AlphaImage size mismatch between " + dir + "sheet.png and " + dir + "small.png");

  MemoryImage* grid = manager_.ImageById("GRID");
  ASSERT_EQ(grid, manager_.ImageById("SAME")) << "one file and variant: one shared image";
  const uint32_t* pixels = grid->AccessPixels();
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The grid repeats every two pixels both ways. At x 1, y 1 this gives 0x10 times 4, or 0x40,
      // the last pixel of cell.png.
      const uint32_t alpha = 0x10u * (1 + (y % 2) * 2 + (x % 2));
      EXPECT_EQ(pixels[y * 4 + x], alpha << 24 | 0x336699) << x << "," << y << ": the shared image kept the grid";
    }
  }
  // The variant separates this image from the shared one, so the mask's blue value 0xAA becomes
  // its alpha.
  EXPECT_EQ(manager_.ImageById("MASKED")->AccessPixels()[0], 0xAA336699u);
}

TEST_F(ResourceManagerTest, RunTimeImagesLoadOnDemandAndKeepTheirFirstRecord) {
  WritePicture("sprite.png", 2, 2, 0xFF00FF00);
  const std::string path = folder_ / "sprite.png";
  // The path serves as the id as well, and the last argument lists flags separated by spaces.
  EXPECT_TRUE(manager_.AddImageResource(path, "", "nopal nobits3d"));
  // Adding the same path again reports success but changes nothing.
  EXPECT_TRUE(manager_.AddImageResource(path, "", "a8r8g8b8"));
  const ImageRes& record = Image(path);
  EXPECT_FALSE(record.palettize);
  EXPECT_TRUE(record.discardPixels);
  EXPECT_FALSE(record.preferA8R8G8B8) << "the first record and its flags stay";
  EXPECT_TRUE(record.group.empty());
  EXPECT_EQ(manager_.CountGroupResources(""), 1);

  // Adding makes only a record. The picture is read by the first ImageById, without any group
  // load.
  EXPECT_FALSE(record.IsLoaded());
  MemoryImage* image = manager_.ImageById(path);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->PixelWidth(), 2);
  EXPECT_TRUE(image->PurgeWanted()) << "nobits";
  EXPECT_EQ(manager_.ImageById("unknown"), nullptr);
}

// Answers with plain system fonts in place of image fonts, so the tests need no font description
// files, and notes the glyph width and the tags it was handed. The manager gets only a pointer to
// it, so a test must keep it alive while fonts load.
class FakeImageFontMaker : public ImageFontMaker {
 public:
  std::unique_ptr<Font> FromDescription(const std::string& path) override {
    // A null font is how a maker reports failure; the manager turns it into its "Failed to load
    // font" text.
    if (path.find("broken") != std::string::npos) return nullptr;
    return std::make_unique<SysFont>("DejaVu Sans", 9, false, false, false);
  }
  std::unique_ptr<Font> FromWidthFile(MemoryImage& glyphs, const std::string&) override {
    glyphWidth = glyphs.PixelWidth();
    return std::make_unique<SysFont>("DejaVu Sans", 9, false, false, false);
  }
  void ApplyTags(Font&, const std::vector<std::string>& words) override { tags = words; }

  int glyphWidth = 0;
  std::vector<std::string> tags;
};

// A reference finds only a font that is already loaded. EARLY fails because SYS belongs to the
// later group, while COPY stands behind SYS in the same group and succeeds.
TEST_F(ResourceManagerTest, FontsOfEveryKind) {
  WritePicture("glyphs.png", 30, 10, 0xFFFFFFFF);
  FakeImageFontMaker maker;
  ASSERT_TRUE(
      ReadManifest("<Resources id=\"Fonts\">\n"
                   "<Font id=\"EARLY\" path=\"!ref:SYS\"/>\n"
                   "</Resources>\n<Resources id=\"More\">\n"
                   "<Font id=\"SYS\" path=\"!sys:DejaVu Sans\" size=\"14\" italic=\"\"/>\n"
                   "<Font id=\"COPY\" path=\"!ref:SYS\"/>\n"
                   "<Font id=\"DESC\" path=\"fonts/desc.txt\" tags=\"Big, Shadow\r\n\tGlow \"/>\n"
                   "<Font id=\"WIDTHS\" path=\"fonts/widths.dat\" image=\"" +
                   folder_ / "glyphs.png" +
                   "\"/>\n"
                   "</Resources>\n<Resources id=\"Broken\">\n"
                   "<Font id=\"BROKEN\" path=\"fonts/broken.txt\"/>\n"
                   "</Resources>\n"))
      << manager_.ErrorMessage();

  EXPECT_FALSE(manager_.LoadGroup("Fonts"));
  EXPECT_EQ(manager_.ErrorMessage(), "Ref font not found: SYS");

  // LoadGroup starts afresh after a failure: the error about the reference gives way to the one
  // from this group. That is also why the same group can succeed below once a maker is installed.
  EXPECT_FALSE(manager_.LoadGroup("More")) << "no image-font maker installed";
  EXPECT_EQ(manager_.ErrorMessage(), "Failed to load font: fonts/desc.txt");

  manager_.SetImageFontMaker(&maker);
  ASSERT_TRUE(manager_.LoadGroup("More")) << manager_.ErrorMessage();
  // Only a font made by SysFont passes this cast; the null check catches any other kind.
  auto* system = dynamic_cast<SysFont*>(manager_.RequireFont("SYS"));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->FaceName(), "DejaVu Sans");
  EXPECT_TRUE(system->Italic());
  EXPECT_NE(manager_.FindFont("COPY"), manager_.FindFont("SYS")) << "a clone of its own";
  // Commas, spaces, tabs and line ends all separate tags, and runs of them or a trailing space add
  // no empty word.
  EXPECT_EQ(maker.tags, (std::vector<std::string>{"Big", "Shadow", "Glow"}));
  // The width of glyphs.png, which shows that the image was loaded before the maker was asked for
  // the font.
  EXPECT_EQ(maker.glyphWidth, 30);

  EXPECT_FALSE(manager_.LoadGroup("Broken"));
  EXPECT_EQ(manager_.ErrorMessage(), "Failed to load font: fonts/broken.txt");
  EXPECT_THROW(manager_.RequireFont("BROKEN"), ResourceManagerException);
}

TEST_F(ResourceManagerTest, ALongTagListArrivesWhole) {
  FakeImageFontMaker maker;
  manager_.SetImageFontMaker(&maker);
  std::string tags;
  for (int i = 0; i < 300; ++i) tags += "tag" + std::to_string(i) + ", ";
  // The list comes to 2290 characters; this guards the point of the test, a list longer than 1023,
  // should the loop be changed.
  ASSERT_GT(tags.size(), 1023u);
  ASSERT_TRUE(
      ReadManifest("<Resources id=\"G\">\n<Font id=\"F\" path=\"f.txt\" tags=\"" + tags + "\"/>\n</Resources>\n"));
  ASSERT_TRUE(manager_.LoadGroup("G")) << manager_.ErrorMessage();
  ASSERT_EQ(maker.tags.size(), 300u);
  // The last word has to be complete, and the separator after it must not count as a 301st tag.
  EXPECT_EQ(maker.tags.back(), "tag299");
}

TEST_F(ResourceManagerTest, SoundsNeedAFreeSlotAndAFile) {
  ASSERT_TRUE(ReadManifest(
      "<Resources id=\"G\">\n<Sound id=\"A\" path=\"a.wav\" pan=\"200\"/>\n<Sound id=\"B\" path=\"b.wav\"/>\n"
      "</Resources>\n<Resources id=\"H\">\n<Sound id=\"C\" path=\"missing.wav\"/>\n</Resources>\n"));
  // One slot for two sounds: A takes it and B finds none.
  host_.soundSlots = 1;
  EXPECT_FALSE(manager_.LoadGroup("G"));
  EXPECT_EQ(manager_.ErrorMessage(), "Out of free sound ids");
  // A sound loaded before the failure stays usable, so the error does not make RequireSound throw
  // for it.
  EXPECT_EQ(host_.pans.at(manager_.RequireSound("A")), 200);
  // With slots to spare, the next failure can come only from the file.
  host_.soundSlots = 4;
  EXPECT_FALSE(manager_.LoadGroup("H"));
  EXPECT_EQ(manager_.ErrorMessage(), "Failed to load sound: missing.wav");
}

}  // namespace
}  // namespace Lumo
