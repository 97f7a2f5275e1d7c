// Decoding a 1024 × 768 picture: our PNG and JPEG readers beside libpng's and libjpeg's own
// simplest read of the same file, in the same run; our TGA and GIF decoders in MB/s of
// decoded pixels.
#include <benchmark/benchmark.h>

#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "engine/resources/ImageLib.h"
#include "tests/support/GifEncoder.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Set at the start of main, before WriteFiles or any reader asks PathOf for a path.
std::filesystem::path gFolder;

std::string PathOf(const char* name) { return (gFolder / name).string(); }

// A landscape-like picture: sky gradient, rolling hills, some texture; opaque.
std::vector<uint32_t> Picture() {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The two waves add up to at most 85, so the skyline stays between rows 395 and 565.
      const double hill = 480 + 60 * std::sin(x * 0.011) + 25 * std::sin(x * 0.037 + 1.0);
      uint32_t r, g, b;
      if (y < hill) {
        // Integer steps down the sky: at row 384 red is 40 + 40 = 80, green 90 + 50 = 140 and blue
        // 200 - 30 = 170.
        r = 40 + y * 80 / kHeight;
        g = 90 + y * 100 / kHeight;
        b = 200 - y * 60 / kHeight;
      } else {
        // A hash of the position gives a grain of 0 to 22, the same on every run. Green peaks at
        // no more than 110 + 93 + 22 = 225, so no channel spills into its neighbour when the pixel
        // is packed.
        const int grain = static_cast<int>((x * 7919u ^ y * 104729u) % 23);
        r = 30 + grain;
        g = 110 + (y - static_cast<int>(hill)) / 4 + grain;
        b = 70 + grain;
      }
      pixels[static_cast<size_t>(y) * kWidth + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return pixels;
}

void WriteFiles() {
  const std::vector<uint32_t> pixels = Picture();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kWidth;
  image.height = kHeight;
  // On a little-endian machine a 0xAARRGGBB word lies in memory as B, G, R, A, which is the order
  // named here.
  image.format = PNG_FORMAT_BGRA;
  png_image_write_to_file(&image, PathOf("picture.png").c_str(), 0, pixels.data(), 0, nullptr);

  Lumo::ImageLib::Image picture(kWidth, kHeight);
  picture.pixels = pixels;
  Lumo::ImageLib::SaveAsJpeg(PathOf("picture.jpg"), picture);

  // The length is given explicitly because the header contains zero bytes, and a plain C string
  // would end at the first one.
  std::string tga("\0\0\2\0\0\0\0\0\0\0\0\0\0\4\0\3\x20\x28", 18);
  tga.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 4);
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // reader opens it.
  std::ofstream(PathOf("picture.tga"), std::ios::binary) << tga;

  // 64 colours of the picture's own tones for the GIF.
  std::vector<uint32_t> palette;
  std::vector<uint8_t> indices;
  std::map<uint32_t, uint8_t> seen;
  for (uint32_t pixel : pixels) {
    // Keeps 3 bits of red, 3 of green and 2 of blue, so at most 8 * 8 * 4 = 256 colours can occur
    // and every index fits a byte. For example, 0x508CAA becomes 0x408080.
    const uint32_t reduced = pixel & 0xE0E0C0;
    auto found = seen.find(reduced);
    if (found == seen.end()) {
      // The index is taken before the colour is appended, so it is the place the colour is about
      // to fill.
      found = seen.emplace(reduced, static_cast<uint8_t>(palette.size() % 256)).first;
      palette.push_back(reduced);
    }
    indices.push_back(found->second);
  }
  palette.resize(std::min<size_t>(palette.size(), 256));
  std::ofstream(PathOf("picture.gif"), std::ios::binary) << Lumo::Testing::EncodeGif(kWidth, kHeight, palette, indices);
}

template <auto Reader>
void OurReader(benchmark::State& state, const char* name) {
  const std::string path = PathOf(name);
  for (auto _ : state) {
    // The reader gets a path, so opening and reading the file count towards the time, as they do
    // in the two library benchmarks.
    auto image = Reader(path);
    if (!image) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(image);
  }
  // Counts decoded pixels at 4 bytes each, 3,145,728 an iteration, whatever the size of the file,
  // so the formats' rates can be compared.
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void LibpngRead(benchmark::State& state) {
  const std::string path = PathOf("picture.png");
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) state.SkipWithError("libpng failed");
    // Must stand between the two calls: the first fills in the file's own format, and the second
    // converts to whatever is set here.
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) state.SkipWithError("libpng failed");
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void LibjpegRead(benchmark::State& state) {
  const std::string path = PathOf("picture.jpg");
  std::vector<JSAMPLE> samples(static_cast<size_t>(kWidth) * kHeight * 3);
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_decompress, which already reports
    // through it. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // jpeg_read_scanlines advances output_scanline, so it both ends the loop and selects the row
    // to fill.
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = &samples[static_cast<size_t>(info.output_scanline) * kWidth * 3];
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // libjpeg leaves the file open when it is destroyed, so without this each iteration would leak
    // a handle.
    std::fclose(file);
    benchmark::DoNotOptimize(samples.data());
  }
  // The buffer holds 3 samples a pixel, but the count uses 4 bytes as in the other readers, so the
  // rates share one scale.
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

// Keeps each benchmark's time per iteration: the mean over repetitions when there are some.

}  // namespace

int main(int argc, char** argv) {
  // The process id keeps two runs at the same time from writing to, or removing, each other's
  // pictures.
  gFolder = std::filesystem::temp_directory_path() / ("lumo_bench_decode_" + std::to_string(::getpid()));
  std::filesystem::create_directories(gFolder);
  WriteFiles();

  benchmark::RegisterBenchmark("ours/png 1024x768", OurReader<Lumo::ImageLib::ReadPngFile>, "picture.png");
  benchmark::RegisterBenchmark("libpng/png 1024x768", LibpngRead);
  benchmark::RegisterBenchmark("ours/jpeg 1024x768", OurReader<Lumo::ImageLib::ReadJpegFile>, "picture.jpg");
  benchmark::RegisterBenchmark("libjpeg/jpeg 1024x768", LibjpegRead);
  benchmark::RegisterBenchmark("ours/tga 1024x768", OurReader<Lumo::ImageLib::ReadTgaFile>, "picture.tga");
  benchmark::RegisterBenchmark("ours/gif 1024x768", OurReader<Lumo::ImageLib::ReadGifFile>, "picture.gif");

  LumoBench::Initialize(argc, argv);
  LumoBench::RatioReporter reporter(LumoBench::TimeBase::kCpu);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintTimeBase();
  std::printf("ours / the library's own read (the aim: 1.1 or below):\n");
  // Only PNG and JPEG have a library read to be set against; TGA and GIF are run for their own
  // rates.
  reporter.PrintRatio("png 1024x768", "ours/png 1024x768", "libpng/png 1024x768");
  reporter.PrintRatio("jpeg 1024x768", "ours/jpeg 1024x768", "libjpeg/jpeg 1024x768");
  benchmark::Shutdown();
  std::filesystem::remove_all(gFolder);
  return 0;
}
