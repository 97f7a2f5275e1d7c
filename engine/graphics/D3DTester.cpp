/*
 * Draws small blended pictures on a render device, reads them back and turns the result into two
 * texts, a failure reason and a warning. Run drives it: Setup either accepts stored results or
 * creates the target and textures, RunTests draws and compares, WriteResults stores the outcome
 * and ReleaseObjects lets the device go. Within a test the order is BeginTest, the draws,
 * CopyTarget, then EndTest, with testImage_ carrying the pixels to the comparison. Failing device
 * steps throw TestException, which Setup and the single tests catch and turn into the failure
 * reason.
 */
#include "engine/graphics/D3DTester.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/DemoSync.h"
#include "engine/base/TextConversion.h"
#include "engine/graphics/Test3DSettings.h"
#include "platform/PlainFile.h"

namespace Lumo {

using Platform::DeviceBlend;
using Platform::SettingType;

namespace {

constexpr uint32_t kTesterWhite = 0xFFFFFFFFu;
constexpr uint32_t kTesterBlack = 0xFF000000u;
constexpr int kLongestListLine = 4000;
constexpr size_t kLongestStoredText = 4096;

// A 16-byte identity of the device, from its name: two 64-bit FNV-1a hashes.
std::array<uint8_t, 16> IdentifierOf(const std::string& description) {
  std::array<uint8_t, 16> identifier{};
  // The second start value is the first with its 32-bit halves swapped, so one name yields two
  // different hashes.
  uint64_t halves[2] = {0xCBF29CE484222325ull, 0x84222325CBF29CE4ull};
  for (uint64_t& hash : halves) {
    for (unsigned char c : description) hash = (hash ^ c) * 0x100000001B3ull;
  }
  std::memcpy(identifier.data(), halves, sizeof(halves));
  return identifier;
}

// Moves a channel's bits so that the mask's top bit lands on bit `top`.
uint32_t ChannelTo(uint32_t pixel, uint32_t mask, int top) {
  // The search below needs a set bit; with an empty mask it would run past bit 0.
  if (mask == 0) return 0;
  int highest = 31;
  while (!(mask & (1u << highest))) --highest;
  const uint32_t bits = pixel & mask;
  // A 5-6-5 red mask of 0xF800 has its top bit at 15, so for top 23 the bits move left by 8 and
  // full red reads 0xF80000, not 0xFF0000. The tolerance of the comparison absorbs the gap.
  return highest > top ? bits >> (highest - top) : bits << (top - highest);
}

std::string TextOf(const std::vector<uint8_t>& data) {
  std::string text(data.begin(), data.end());
  // Drops the one terminating zero that WriteResults stores with each text.
  if (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

}  // namespace

// One blend test: what is drawn twice over the cleared target, and the colour it must make.
struct D3DTester::BlendTest {
  DeviceBlend blend;
  // The fills are the ARGB pixels of the pictures, while the colours go to the vertices of the
  // quads that show them.
  uint32_t firstFill;
  uint32_t firstColour;
  uint32_t secondFill;
  uint32_t secondColour;
  // Only red, green and blue are compared, so the top byte stays zero.
  uint32_t expected;
  // A failure ends the tests; a warning lets them go on.
  const char* failure;
  const char* warning;
};

D3DTester::D3DTester() = default;

D3DTester::~D3DTester() { ReleaseObjects(); }

// No memory is measured here. Both values are stored with the results, and a changed one makes
// ReadStoredResults reject the old results, so set them before Run.
void D3DTester::SetVideoMemory(int minimumMegabytes, int recommendedMegabytes) {
  minimumVideoMemory_ = minimumMegabytes;
  recommendedVideoMemory_ = recommendedMegabytes;
}

void D3DTester::Run(Platform::RenderDevice* device) {
  if (!demo_ || !demo_->DemoPlaying()) {
    resultsToWrite_ = false;
    if (Setup(device)) {
      RunTests();
    } else if (settings_ && !resultsToWrite_) {
      // Setup leaves resultsToWrite_ false when there is no device or when good stored results
      // stand. The stored text is read only to learn whether one exists; its content is dropped,
      // and the current outcome is then written.
      SettingType type{};
      std::vector<uint8_t> data;
      newResults_ = !settings_->Read("FailureReason", type, data);
      resultsToWrite_ = true;
    }
    if (resultsToWrite_) WriteResults();
    ReleaseObjects();
  }
  // Comes after both branches, so the same three values pass in the same order whether or not the
  // tests ran.
  if (demo_) {
    demo_->DemoSyncText(failureReason_);
    demo_->DemoSyncText(warning_);
    demo_->DemoSyncFlag(newResults_);
  }
}

bool D3DTester::Setup(Platform::RenderDevice* device) {
  ReleaseObjects();
  // Whatever comes out now is new, unless stored results stand in for it.
  newResults_ = true;
  try {
    if (!device) {
      failureReason_ = "No DirectDrawCreateEx";
      return false;
    }
    // Must be set before the first ThrowIfFailed, which asks the device for its error text.
    device_ = device;
    description_ = device->Name();
    identifier_ = IdentifierOf(description_);

    if (settings_) {
      if (ReadStoredResults()) return false;
      // Set before any object is created, so that a failure further down is stored too.
      resultsToWrite_ = true;
    }
    // ReadStoredResults may have left an old failure and warning here, which must not pass for the
    // outcome of the new test.
    failureReason_.clear();
    warning_.clear();

    // An unsupported card is still tested; it only earns a warning.
    if (!IsCardSupported(description_)) warning_ = "Unsupported video card: " + description_;

    target_ = device->CreateTarget(kTargetSize, kTargetSize);
    ThrowIfFailed(target_ != nullptr, "CreateSurface (Primary)");
    // CopyTarget writes a full target's worth of pixels into this image, so the two sizes must
    // agree.
    testImage_.Resize(kTargetSize, kTargetSize);

    const bool has32 = device->SupportsFormat(Platform::TexelFormat::kArgb8888);
    if (!has32) {
      warning_ = "A8R8G8B8 texture format not supported.";
      if (!device->SupportsFormat(Platform::TexelFormat::kArgb4444)) {
        failureReason_ = "A4R4G4B4 and A8R8G8B8 texture formats not supported.";
        return false;
      }
    }
    uses32BitTextures_ = has32;
    const Platform::TexelFormat format = has32 ? Platform::TexelFormat::kArgb8888 : Platform::TexelFormat::kArgb4444;
    texture1_ = device->CreateTexture(kTileSize, kTileSize, format);
    ThrowIfFailed(texture1_ != nullptr, "CreateSurface (TextureSurface1)");
    texture2_ = device->CreateTexture(kTileSize, kTileSize, format);
    ThrowIfFailed(texture2_ != nullptr, "CreateSurface (TextureSurfacd2)");
    return true;
  } catch (const TestException& exception) {
    failureReason_ = exception.message;
    return false;
  }
}

// The version, both thresholds and the device identity must all match before the texts are taken
// over. A missing value, a wrong type or a wrong size counts as no match.
bool D3DTester::ReadStoredResults() {
  newResults_ = true;
  if (!settings_) return false;
  SettingType type{};
  std::vector<uint8_t> data;
  const auto readDword = [&](const char* name, uint32_t& value) {
    if (!settings_->Read(name, type, data) || type != SettingType::kDword || data.size() != 4) return false;
    std::memcpy(&value, data.data(), 4);
    return true;
  };
  const auto readText = [&](const char* name, std::string& text) {
    if (!settings_->Read(name, type, data) || type != SettingType::kText || data.size() > kLongestStoredText) {
      return false;
    }
    text = TextOf(data);
    return true;
  };
  uint32_t version = 0, minimum = 0, recommended = 0;
  if (!readDword("Version", version) || version != kResultsVersion) return false;
  if (!readDword("MinVidMemory", minimum) || minimum != static_cast<uint32_t>(minimumVideoMemory_)) return false;
  if (!readDword("RecVidMemory", recommended) || recommended != static_cast<uint32_t>(recommendedVideoMemory_)) {
    return false;
  }
  if (!settings_->Read("DisplayGUID", type, data) || type != SettingType::kBinary ||
      data.size() != identifier_.size() || std::memcmp(data.data(), identifier_.data(), identifier_.size()) != 0) {
    return false;
  }
  // Read into locals, so that the members stay untouched unless both texts are valid.
  std::string failure, warning;
  if (!readText("FailureReason", failure) || !readText("Warning", warning)) return false;
  failureReason_ = failure;
  warning_ = warning;
  newResults_ = false;
  // A stored failure gives false, so Setup goes on and the device is tested again; only a stored
  // pass spares the test.
  return failureReason_.empty();
}

void D3DTester::WriteResults() {
  if (!settings_) return;
  const auto writeDword = [this](const char* name, uint32_t value) {
    settings_->Write(name, SettingType::kDword, &value, sizeof(value));
  };
  // Texts are kept with their terminating zero.
  const auto writeText = [this](const char* name, const std::string& text) {
    settings_->Write(name, SettingType::kText, text.c_str(), text.size() + 1);
  };
  writeDword("Version", kResultsVersion);
  writeDword("MinVidMemory", static_cast<uint32_t>(minimumVideoMemory_));
  writeDword("RecVidMemory", static_cast<uint32_t>(recommendedVideoMemory_));
  settings_->Write("DisplayGUID", SettingType::kBinary, identifier_.data(), identifier_.size());
  writeText("FailureReason", failureReason_);
  writeText("Warning", warning_);
}

// The device is not owned, so its pointer is only cleared, after the objects made from it are
// gone. Calling this twice does no harm.
void D3DTester::ReleaseObjects() {
  texture1_.reset();
  texture2_.reset();
  target_.reset();
  device_ = nullptr;
}

bool D3DTester::IsCardSupported(const std::string& description) {
  // The denying list comes first, so a device in both lists is refused. A list that cannot be
  // opened denies nothing.
  if (ListContains("vhwb.dat", description).value_or(false)) return false;
  // The condition asks whether the list could be opened, not what it said: an open list that lacks
  // the device gives false without trying the vendor names.
  if (const std::optional<bool> allowed = ListContains("vhw.dat", description)) return *allowed;
  // Without lists only the big vendors' names pass: the driver's age is unknown here.
  for (const char* vendor : {"nvidia", "radeon", "ati "}) {
    if (FindSubstringNoCase(description, vendor) >= 0) return true;
  }
  return false;
}

std::optional<bool> D3DTester::ListContains(const std::string& fileName, const std::string& description) {
  const std::string path = cardListFolder_.empty() ? fileName : cardListFolder_ + "/" + fileName;
  std::unique_ptr<Platform::PlainFile> file = Platform::PlainFile::Open(path, "rt");
  if (!file) return std::nullopt;
  std::vector<char> line(kLongestListLine + 1);
  while (file->ReadLine(line.data(), static_cast<int>(line.size()))) {
    const std::string name = TrimWhitespace(line.data());
    if (!name.empty() && FindSubstringNoCase(description, name) >= 0) return true;
  }
  return false;
}

bool D3DTester::RunTests() {
  // Half-transparent red (0x80) over blue gives red 128 and blue 127, within tolerance of
  // 0x7F007F. The sums work out as 0x40 + 0x40 = 0x80; in the third test 0x80 weighted by alpha
  // 0x80 is again about 0x40.
  static const BlendTest kTests[] = {
      {DeviceBlend::kNormal, 0xFF0000FFu, kTesterWhite, 0x80FF0000u, kTesterWhite, 0x7F007Fu,
       "Alpha blend Not Supported", "Alpha blend test not uniform."},
      // The engine adds with the source's alpha as weight; with opaque pictures that is a plain sum.
      {DeviceBlend::kAdditive, 0xFF404040u, kTesterWhite, 0xFF404040u, kTesterWhite, 0x808080u,
       "Additive blend not supported.", "Additive blend test not uniform."},
      {DeviceBlend::kAdditive, 0xFF404040u, kTesterWhite, 0x80808080u, kTesterWhite, 0x808080u,
       "AlphaAdd blend not supported.", "AlphaAdd blend test not uniform."},
      // The second picture is opaque: its alpha comes from the colour it is drawn with.
      {DeviceBlend::kNormal, 0xFF0000FFu, kTesterWhite, 0xFFFF0000u, 0x80FFFFFFu, 0x7F007Fu,
       "AlphaModulated blend not supported.", "AlphaModulated blend test not uniform."},
  };
  for (const BlendTest& test : kTests) {
    if (!RunBlendTest(test)) return false;
  }
  return TestClipping();
}

// Both pictures are drawn at the same place with the same blend, so the corner that is checked
// holds the first one blended with black and then the second blended over it.
bool D3DTester::RunBlendTest(const BlendTest& test) {
  try {
    BeginTest();
    D3DTestImage picture;
    picture.Resize(kTileSize, kTileSize);
    picture.Fill(test.firstFill);
    DrawTestImage(picture, 0, 0, test.firstColour, test.blend);
    picture.Fill(test.secondFill);
    DrawTestImage(picture, 0, 0, test.secondColour, test.blend);
    CopyTarget();
    EndTest();
    int mismatches = 0;
    const bool uniform = testImage_.CountMismatches(test.expected, mismatches, 10, 10);
    // A single pixel beyond the tolerance fails the test.
    if (mismatches > 0) {
      failureReason_ = test.failure;
      return false;
    }
    // Uniformity is exact, so pixels that vary slightly but stay within the tolerance end here.
    if (!uniform) warning_ = test.warning;
    return true;
  } catch (const TestException& exception) {
    // The throw skipped the EndTest above, so the target is given up here.
    EndTest();
    failureReason_ = exception.message;
    return false;
  }
}

bool D3DTester::TestClipping() {
  try {
    BeginTest();
    D3DTestImage picture;
    picture.Resize(kTileSize, kTileSize);
    picture.FillColumns();
    // Shifting by two cuts off two columns and two rows, leaving 62 x 62 pixels. The shift is
    // even, so target column 0 shows picture column 2, still black, and the stripes can be checked
    // from (0, 0).
    DrawTestImage(picture, -2, -2, kTesterWhite, DeviceBlend::kNormal);
    CopyTarget();
    EndTest();
    // Clip errors only warn; the test still counts as passed.
    if (testImage_.CountClipErrors(kTileSize - 2, kTileSize - 2, 0, 0) != 0) warning_ = "Clip problem detected.";
    return true;
  } catch (const TestException& exception) {
    EndTest();
    failureReason_ = exception.message;
    return false;
  }
}

void D3DTester::BeginTest() {
  ThrowIfFailed(device_->SetTarget(target_.get()), "");
  // The sums in the blend tests rely on this black: the first additive picture must land on zero.
  ThrowIfFailed(device_->Clear(kTesterBlack), "Clear");
}

// The result is ignored. This also runs inside the catch blocks, where a throw would leave Run
// before it releases the objects.
void D3DTester::EndTest() { device_->SetTarget(nullptr); }

// Cuts the picture into tiles of 64: one 100 pixels wide would give tiles at 0 and 64. Every tile
// goes through texture1_, so each is uploaded and drawn before the next.
void D3DTester::DrawTestImage(const D3DTestImage& image, int x, int y, uint32_t colour, DeviceBlend blend) {
  for (int tileY = 0; tileY < image.Height(); tileY += kTileSize) {
    for (int tileX = 0; tileX < image.Width(); tileX += kTileSize) {
      DrawTestQuad(image, x + tileX, y + tileY, tileX, tileY, kTileSize, kTileSize, colour, blend);
    }
  }
}

void D3DTester::DrawTestQuad(const D3DTestImage& image, int x, int y, int tileX, int tileY, int width, int height,
                             uint32_t colour, DeviceBlend blend) {
  UploadTile(image, tileX, tileY, width, height);
  // The quad's corners sit on pixel edges; the texture's texels map one to one onto pixels.
  const auto left = static_cast<float>(x), top = static_cast<float>(y);
  const auto right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
  const float u = static_cast<float>(width) / kTileSize, v = static_cast<float>(height) / kTileSize;
  const Platform::DeviceVertex quad[4] = {{left, top, colour, 0.0f, 0.0f},
                                          {left, bottom, colour, 0.0f, v},
                                          {right, top, colour, u, 0.0f},
                                          {right, bottom, colour, u, v}};
  // Two triangles that share the diagonal from corner 1 to corner 2 and turn the same way.
  const int strip[6] = {0, 1, 2, 2, 1, 3};
  ThrowIfFailed(device_->DrawTriangles(texture1_.get(), quad, 4, strip, 6, blend, false), "DrawPrimitive");
}

void D3DTester::UploadTile(const D3DTestImage& image, int tileX, int tileY, int width, int height) {
  const int bytes = uses32BitTextures_ ? 4 : 2;
  // Always a whole tile, zeroed, so texels beyond the picture's edge are transparent black.
  std::vector<uint8_t> texels(static_cast<size_t>(kTileSize) * kTileSize * bytes, 0);
  // For a picture 100 wide, the tile at 64 has only 36 columns to copy.
  const int columns = std::min(width, image.Width() - tileX);
  const int rows = std::min(height, image.Height() - tileY);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const uint32_t argb = image.Pixels()[static_cast<size_t>(tileY + row) * image.Width() + tileX + column];
      uint8_t* out = texels.data() + (static_cast<size_t>(row) * kTileSize + column) * bytes;
      if (uses32BitTextures_) {
        std::memcpy(out, &argb, 4);
      } else {
        // Keeps the top four bits of each channel: 0x80FF0000 becomes 0x8F00.
        const auto texel = static_cast<uint16_t>((argb >> 28) << 12 | ((argb >> 20) & 0xF) << 8 |
                                                 ((argb >> 12) & 0xF) << 4 | ((argb >> 4) & 0xF));
        std::memcpy(out, &texel, 2);
      }
    }
  }
  ThrowIfFailed(texture1_->Update(texels.data(), kTileSize * bytes), "Lock Texture");
}

void D3DTester::CopyTarget() {
  Platform::PixelReadout readout;
  // The pixels must be read before EndTest, while the target still holds this test's drawing.
  ThrowIfFailed(device_->SetTarget(target_.get()) && device_->ReadPixels({0, 0, kTargetSize, kTargetSize}, readout),
                "CopyPrimary Lock");
  if (readout.bitsPerPixel == 24) throw TestException("Can't test 24-bit mode.");
  if (readout.bitsPerPixel != 16 && readout.bitsPerPixel != 32) throw TestException("Invalid Color Depth");
  const int bytes = readout.bitsPerPixel / 8;
  for (int y = 0; y < kTargetSize; ++y) {
    for (int x = 0; x < kTargetSize; ++x) {
      // Zeroed first because a 16-bit pixel fills only two of the four bytes.
      uint32_t pixel = 0;
      // Rows are stepped by the pitch, which may be larger than the visible pixels need.
      std::memcpy(&pixel, readout.bytes.data() + static_cast<size_t>(y) * readout.pitch + x * bytes, bytes);
      // Brings any channel layout to ARGB with full alpha. White from a 5-6-5 target reads
      // 0xF8FCF8, a squared difference of 49 + 9 + 49 = 107, well below 768.
      testImage_.Pixels()[y * kTargetSize + x] = 0xFF000000u | ChannelTo(pixel, readout.redMask, 23) |
                                                 ChannelTo(pixel, readout.greenMask, 15) |
                                                 ChannelTo(pixel, readout.blueMask, 7);
    }
  }
}

// Needs device_ to be set, and a caller that catches: BeginTest, CopyTarget and the drawing
// methods let the exception pass through.
void D3DTester::ThrowIfFailed(bool succeeded, const std::string& step) {
  if (!succeeded) throw TestException("DXError - " + step + ": " + device_->LastError());
}

}  // namespace Lumo
