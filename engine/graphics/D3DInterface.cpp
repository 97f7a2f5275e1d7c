// The renderer's life cycle, its scenes, showing the frame, and the images' textures.
#include "engine/graphics/D3DInterface.h"

#include <algorithm>

#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/Test3DSettings.h"

namespace Lumo {
namespace {

// The device textures take sides up to this, whatever the device allows.
constexpr int kLargestTextureSide = 1024;
constexpr uint32_t kBlackArgb = 0xFF000000u;

Platform::TexelFormat TexelFormatOf(int textureClass) {
  switch (textureClass) {
    case kTextureClassArgb4444:
      return Platform::TexelFormat::kArgb4444;
    case kTextureClassRgb565:
      return Platform::TexelFormat::kRgb565;
    default:
      return Platform::TexelFormat::kArgb8888;
  }
}

TextureLimits LimitsOf(const Platform::RenderDevice& device) {
  TextureLimits limits;
  // A device that reports no texture width leaves the limits at their defaults.
  if (device.MaxTextureWidth() <= 0) return limits;
  limits.minWidth = 1;
  limits.minHeight = 1;
  limits.maxWidth = std::min(device.MaxTextureWidth(), kLargestTextureSide);
  limits.maxHeight = std::min(device.MaxTextureHeight(), kLargestTextureSide);
  // Devices here take textures of any proportions.
  limits.maxAspect = 65536;
  return limits;
}

}  // namespace

// The constructing thread is remembered as the display's thread; DropImageTextures compares
// against it to decide whether textures may be freed at once.
D3DInterface::D3DInterface(std::recursive_mutex& displayLock)
    : displayLock_(displayLock), ownerThread_(std::this_thread::get_id()) {}

D3DInterface::~D3DInterface() { ReleaseAll(); }

// May be called again for another device or size, as it first releases everything held. The device
// is kept by pointer and not owned, so it must live until ReleaseAll. After a failure device_ is
// null, and scenes, drawing and showing then return false or null.
bool D3DInterface::InitFromDevice(Platform::RenderDevice& device, int width, int height) {
  ReleaseAll();
  errorText_.clear();
  errorStoredThisFrame_ = false;
  width_ = width;
  height_ = height;
  device_ = &device;
  target_ = device.CreateTarget(width, height);
  // CheckResult returns true for a failure. It reads the message from device_, so device_ is set
  // before this call and cleared only after it.
  if (CheckResult(target_ != nullptr, "Query DrawSurface")) {
    device_ = nullptr;
    return false;
  }
  limits_ = LimitsOf(device);
  linearFilter_ = false;
  textureFormats_ = 0;
  for (int textureClass : {kTextureClassArgb8888, kTextureClassArgb4444, kTextureClassRgb565}) {
    if (device.SupportsFormat(TexelFormatOf(textureClass))) textureFormats_ |= textureClass;
  }
  // BeginScene does not clear the target, so it is made black here once; the last step makes the
  // output the target again.
  const bool cleared = device.SetTarget(target_.get()) && device.Clear(kBlackArgb) && device.SetTarget(nullptr);
  if (CheckResult(cleared, "Clear")) {
    target_.reset();
    device_ = nullptr;
    return false;
  }
  return true;
}

void D3DInterface::ReleaseAll() {
  const std::lock_guard guard(displayLock_);
  if (inScene_) EndScene();
  // The images hold bare pointers to data that the map owns, so they are told to forget it before
  // the map is emptied. This calls into each image in the map, so an image has to leave through
  // DropImageTextures before it is destroyed.
  for (auto& [image, data] : texturedImages_) image->SetTextureData(nullptr);
  texturedImages_.clear();
  droppedTextures_.clear();
  target_.reset();
  device_ = nullptr;
}

// Opened on demand by TexturesForDraw, so calls within an open scene must cost nothing and keep
// the blend and filter as they are. A new scene starts with normal blending and no filter. If the
// target cannot be set, inScene_ stays false and the next call tries again.
bool D3DInterface::BeginScene() {
  if (!device_) return false;
  if (inScene_) return true;
  FreeDroppedTextures();
  if (!device_->SetTarget(target_.get())) {
    sceneFailed_ = true;
    return false;
  }
  sceneFailed_ = false;
  inScene_ = true;
  blend_ = Platform::DeviceBlend::kNormal;
  linearFilter_ = false;
  return true;
}

// Makes no device call. Resetting the flag lets CheckResult store one error again in the next
// scene.
void D3DInterface::EndScene() {
  inScene_ = false;
  errorText_.clear();
  errorStoredThisFrame_ = false;
}

// Copies the finished target into the viewport's place on the output and draws the cursor over it.
// Present is called even when a step failed, and the result tells only whether the copy worked,
// not whether the cursor was drawn.
bool D3DInterface::ShowFrame(const IntRect& viewport, Image* cursor, int cursorLeft, int cursorTop) {
  if (!device_) return false;
  if (inScene_) EndScene();
  FreeDroppedTextures();
  const Platform::WindowRect view{viewport.x, viewport.y, viewport.width, viewport.height};
  const Platform::WindowRect output = device_->Output();
  // Black bars only where the frame leaves room for them.
  const bool bars = view.x != 0 || view.y != 0 || view.width != output.width || view.height != output.height;
  // The steps stop at the first failure. A viewport that fills the output needs no clearing, as
  // the copy overwrites every pixel.
  const bool shown =
      device_->SetTarget(nullptr) && (!bars || device_->Clear(kBlackArgb)) && device_->CopyTexture(*target_, view);
  // The cast gives null for a null cursor as well as for another kind of image, and both are
  // skipped.
  auto* cursorImage = dynamic_cast<MemoryImage*>(cursor);
  if (shown && cursorImage && EnsureTextures(*cursorImage)) {
    // The cursor keeps its size in frame pixels: it grows with the frame.
    const float scaleX = static_cast<float>(viewport.width) / static_cast<float>(width_);
    const float scaleY = static_cast<float>(viewport.height) / static_cast<float>(height_);
    Matrix3x3 matrix;
    matrix.PreScale(scaleX, scaleY);
    // The offset is already in output pixels. With a frame 1024 wide shown 2048 wide from x = 128,
    // the scale is 2 and a cursor at 100 lands at 128 + 200 = 328.
    matrix.PreTranslate(static_cast<float>(viewport.x) + static_cast<float>(cursorLeft) * scaleX,
                        static_cast<float>(viewport.y) + static_cast<float>(cursorTop) * scaleY);
    // No scene is open here, so blend and filter still hold what the last draw left and have to be
    // set.
    SetBlendMode(0);
    SetLinearFilter(false);
    DrawTransformed(*cursorImage->TextureData(), nullptr, 0xFFFFFFFFu,
                    {0, 0, cursorImage->PixelWidth(), cursorImage->PixelHeight()}, matrix, 0.0f, 0.0f, false);
  }
  device_->Present();
  return shown;
}

bool D3DInterface::ReadFrame(std::vector<uint32_t>& pixels) {
  if (!device_) return false;
  Platform::PixelReadout readout;
  const bool read = device_->SetTarget(target_.get()) && device_->ReadPixels({0, 0, width_, height_}, readout);
  // Within a scene the target stays set, so that later draws still go to it; outside one the
  // output becomes the target again.
  if (!inScene_) device_->SetTarget(nullptr);
  if (!read || readout.bitsPerPixel != 32) return false;
  pixels.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    // A row may take more than width * 4 bytes, so each one is found by the pitch.
    const uint8_t* row = readout.bytes.data() + static_cast<size_t>(y) * readout.pitch;
    for (int x = 0; x < width_; ++x) {
      uint32_t pixel = 0;
      // Copied bytewise, as the readout is a plain byte buffer that need not be aligned for 32-bit
      // reads.
      std::copy_n(row + x * 4, 4, reinterpret_cast<uint8_t*>(&pixel));
      pixels[static_cast<size_t>(y) * width_ + x] = pixel;
    }
  }
  return true;
}

// Returns true when the step failed, so callers read it as "if this went wrong". settings_ may be
// null; then the error is kept only in errorText_.
bool D3DInterface::CheckResult(bool succeeded, const std::string& step) {
  if (succeeded) return false;
  errorText_ = step + ": " + (device_ ? device_->LastError() : std::string("no device"));
  // A call failing in every draw would otherwise rewrite the settings file hundreds of times a frame.
  if (settings_ && !errorStoredThisFrame_) {
    settings_->Write("RuntimeError", Platform::SettingType::kText, errorText_.data(), errorText_.size());
    errorStoredThisFrame_ = true;
  }
  return true;
}

void D3DInterface::SetBlendMode(int mode) {
  blend_ = mode == 0 ? Platform::DeviceBlend::kNormal : Platform::DeviceBlend::kAdditive;
}

void D3DInterface::SetImageBlendMode(int mode, const ImageTextureData& data, const RgbaColor& colour) {
  // Set afresh for each picture, which also undoes a kReplace left by the one before.
  SetBlendMode(mode);
  // An opaque picture drawn over in an opaque colour covers whatever was there.
  if (blend_ == Platform::DeviceBlend::kNormal && data.opaque && colour.alpha == 255) {
    blend_ = Platform::DeviceBlend::kReplace;
  }
}

void D3DInterface::SetLinearFilter(bool on) { linearFilter_ = on; }

// Null means that nothing can be drawn: no scene could be opened, the image is not a MemoryImage,
// or its textures could not be made. The returned data still belongs to texturedImages_ and is
// valid until the image's textures are dropped.
ImageTextureData* D3DInterface::TexturesForDraw(Image& image) {
  if (!BeginScene()) return nullptr;
  auto* memoryImage = dynamic_cast<MemoryImage*>(&image);
  if (!memoryImage || !EnsureTextures(*memoryImage)) return nullptr;
  return memoryImage->TextureData();
}

bool D3DInterface::EnsureTextures(MemoryImage& image) {
  if (!device_) return false;
  ImageTextureData* data = image.TextureData();
  const bool created = data == nullptr;
  if (created) {
    auto owned = std::make_unique<ImageTextureData>();
    data = owned.get();
    // Other threads may drop textures meanwhile, so the map and the image's pointer change
    // together under the lock.
    const std::lock_guard guard(displayLock_);
    texturedImages_[&image] = std::move(owned);
    image.SetTextureData(data);
  }
  // Any difference in size, change count or flags makes the textures stale. A failed attempt
  // leaves kTextureClassNone, so the next call tries again.
  if (data->formatClass == kTextureClassNone || data->width != image.PixelWidth() ||
      data->height != image.PixelHeight() || data->version != image.ChangeCount() ||
      data->textureFlags != image.TextureFlags()) {
    CreateTextures(image, *data);
  }
  // The textures stand in for the pixels of an image that wants them purged.
  if (created && image.PurgeWanted()) image.DiscardPixels();
  return data->formatClass != kTextureClassNone;
}

void D3DInterface::CreateTextures(MemoryImage& image, ImageTextureData& data) {
  image.DropSoftwareCaches();
  // The format below is chosen by HasAlpha and HasTransparency, so both must describe the present
  // pixels.
  image.RescanAlpha();
  const int width = image.PixelWidth();
  const int height = image.PixelHeight();
  const uint32_t flags = image.TextureFlags();
  PictureView picture{nullptr, image.ColourTable(), image.ColourIndices(), width, height};
  // A picture with a colour table is read through its indices, so its pixels are not asked for.
  if (!picture.colourTable) picture.pixels = image.AccessPixels();
  if (width <= 0 || height <= 0 || (!picture.pixels && !picture.colourTable)) {
    data.formatClass = kTextureClassNone;
    return;
  }

  // An opaque picture takes RGB565 where the device has it, unless kTextureA8R8G8B8 forbids it.
  // What is still ARGB8888 then falls to ARGB4444 if its flags ask for that and the device has it,
  // or if the device lacks ARGB8888. So kTextureA4R4G4B4 does not change an opaque picture that
  // already took RGB565.
  int textureClass = kTextureClassArgb8888;
  if (!image.HasAlpha() && !image.HasTransparency() && (textureFormats_ & kTextureClassRgb565) &&
      !(flags & kTextureA8R8G8B8)) {
    textureClass = kTextureClassRgb565;
  }
  if (textureClass == kTextureClassArgb8888 &&
      (((flags & kTextureA4R4G4B4) && (textureFormats_ & kTextureClassArgb4444)) ||
       !(textureFormats_ & kTextureClassArgb8888))) {
    textureClass = kTextureClassArgb4444;
  }

  bool makeTextures = false;
  // New device textures are made only when size, format or flags differ; if only the pixels
  // changed, the existing ones are filled again.
  if (data.width != width || data.height != height || data.formatClass != textureClass || data.textureFlags != flags) {
    data.ReleaseTextures();
    data.formatClass = textureClass;
    data.textureFlags = flags;
    const PieceGrid grid = BuildPieceGrid(width, height, flags, limits_);
    data.pieceWidth = grid.pieceWidth;
    data.pieceHeight = grid.pieceHeight;
    data.columns = grid.columns;
    data.rows = grid.rows;
    data.uScale = grid.uScale;
    data.vScale = grid.vScale;
    data.pieces.resize(grid.textures.size());
    for (size_t i = 0; i < grid.textures.size(); ++i) {
      data.pieces[i].width = grid.textures[i].width;
      data.pieces[i].height = grid.textures[i].height;
    }
    makeTextures = true;
  }

  data.opaque = !image.HasAlpha() && !image.HasTransparency();
  const int bytesPerTexel = BytesPerTexel(textureClass);
  size_t index = 0;
  // Visits the pieces row by row, in step with index: a 600 x 300 picture in pieces of 256 x 256
  // has three columns and two rows, and piece 3 starts at (0, 256). Both piece sizes must be above
  // 0, or the loops would not end.
  for (int y = 0; y < height; y += data.pieceHeight) {
    for (int x = 0; x < width; x += data.pieceWidth, ++index) {
      ImageTextureData::Piece& piece = data.pieces[index];
      if (makeTextures) {
        piece.texture = device_->CreateTexture(piece.width, piece.height, TexelFormatOf(textureClass));
        if (!piece.texture) {
          // Marks the half-made set as unusable. The next attempt sees a different format,
          // releases these pieces and starts over.
          data.formatClass = kTextureClassNone;
          return;
        }
        data.textureMemory += piece.width * piece.height * bytesPerTexel;
      }
      CopyPictureToTexels(picture, x, y, piece.width, piece.height, textureClass, piece.texels);
      // A failed upload is recorded, but the remaining pieces are still filled.
      CheckResult(piece.texture->Update(piece.texels.data(), piece.width * bytesPerTexel), "Lock Texture");
    }
  }
  data.width = width;
  data.height = height;
  data.version = image.ChangeCount();
}

void D3DInterface::DropImageTextures(MemoryImage& image) {
  // Declared outside the locked block, so on the display's thread the textures are freed after the
  // lock is released. On another thread they move to droppedTextures_ and wait for the next new
  // scene or shown frame.
  std::unique_ptr<ImageTextureData> data;
  {
    const std::lock_guard guard(displayLock_);
    const auto found = texturedImages_.find(&image);
    if (found == texturedImages_.end()) return;
    data = std::move(found->second);
    texturedImages_.erase(found);
    image.SetTextureData(nullptr);
    // Device textures go only on the display's thread.
    if (std::this_thread::get_id() != ownerThread_) droppedTextures_.push_back(std::move(data));
  }
}

// To be called on the display's thread only, as this is where textures dropped by other threads
// are really freed.
void D3DInterface::FreeDroppedTextures() {
  const std::lock_guard guard(displayLock_);
  droppedTextures_.clear();
}

// Fills pixels, which must have room for width * height values, from the textures. It refuses when
// the image has changed since they were made, as they would give back an older picture. Colours
// cut to a 16-bit format do not regain their lost bits.
bool D3DInterface::ReadBackTextures(MemoryImage& image, uint32_t* pixels) {
  const ImageTextureData* data = image.TextureData();
  if (!data || data->formatClass == kTextureClassNone || data->version != image.ChangeCount() ||
      data->width != image.PixelWidth() || data->height != image.PixelHeight()) {
    return false;
  }
  data->ReadBack(pixels);
  return true;
}

}  // namespace Lumo
