/*
 * Builds PNG, JPEG and JPEG 2000 files from samples in memory and decodes a JPEG back to pixels.
 * The functions share no state: each sets up its library's objects, codes one image and frees them
 * again before it returns. Rows are packed without padding, from the top down. The writers return
 * false when the file cannot be opened, and the decoder returns no pixels then.
 */
#pragma once

#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "PngFile.h"

// Image files made for the tests by the peer libraries themselves (libpng, libjpeg,
// OpenJPEG), never by the engine's writers.
namespace Lumo::Testing {

// An interlaced 8-bit RGBA PNG through libpng's own writer.
inline bool WriteInterlacedPng(const std::string& path, const PngPicture& picture) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so a failure in a call below ends in this
  // branch, which frees both structs and closes the file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The 0xAARRGGBB words lie in memory as B, G, R, A on a little-endian machine; libpng swaps them
  // to the file's R, G, B order.
  png_set_bgr(png);
  // Adam7 has 7 passes, and each must be given all the rows: libpng picks out the pixels of the
  // pass itself. A picture 8 rows high takes 56 row calls.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < picture.height; ++y) {
      png_write_row(png, reinterpret_cast<png_const_bytep>(&picture.pixels[static_cast<size_t>(y) * picture.width]));
    }
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what is still buffered, so a write that fails this late also gives false.
  return std::fclose(file) == 0;
}

// A JPEG of 1 (grey) or 3 (RGB) components per pixel through libjpeg's own writer.
inline bool WriteJpeg(const std::string& path, int width, int height, int components,
                      const std::vector<uint8_t>& samples, int quality = 95) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so that is set before; the quality follows because the
  // defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // jpeg_write_scanlines advances next_scanline, which ends the loop. With width 4 and 3
    // components, row 2 starts at sample 24.
    JSAMPROW row = const_cast<JSAMPLE*>(&samples[static_cast<size_t>(info.next_scanline) * width * components]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

// libjpeg's own decoding of a JPEG file: 0xAARRGGBB pixels, opaque.
inline std::vector<uint32_t> DecodeJpegWithLibjpeg(const std::string& path, int& width, int& height) {
  std::vector<uint32_t> pixels;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return pixels;
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // Must stand between reading the header, which chooses a default output format, and starting the
  // decompression. The bytes B, G, R, A with alpha 255 read as opaque 0xAARRGGBB words on a
  // little-endian machine.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  pixels.resize(static_cast<size_t>(width) * height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPLE*>(&pixels[static_cast<size_t>(info.output_scanline) * width]);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return pixels;
}

// A lossless JPEG 2000 file (JP2 box or raw code stream) of 8-bit components through
// OpenJPEG's encoder; components[c][y * width + x].
inline bool WriteJ2k(const std::string& path, int width, int height, const std::vector<std::vector<uint8_t>>& planes,
                     bool jp2Box) {
  std::vector<opj_image_cmptparm_t> parameters(planes.size());
  for (auto& p : parameters) {
    p = {};
    // A step of 1 both ways means no component is subsampled.
    p.dx = p.dy = 1;
    p.w = width;
    p.h = height;
    p.prec = 8;
  }
  opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(planes.size()), parameters.data(),
                                        planes.size() >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
  if (!image) return false;
  // Creating the image sizes the components only; its own extent has to be set here, with x1 and
  // y1 just past the last column and row.
  image->x1 = width;
  image->y1 = height;
  for (size_t c = 0; c < planes.size(); ++c) {
    // The loop runs to the plane's own size, so a plane must not hold more than width * height
    // samples.
    for (size_t i = 0; i < planes[c].size(); ++i) image->comps[c].data[i] = planes[c][i];
  }
  // Four planes are taken as colour and opacity, the last being the opacity.
  if (planes.size() == 4) image->comps[3].alpha = 1;
  opj_cparameters_t settings;
  opj_set_default_encoder_parameters(&settings);
  settings.tcp_numlayers = 1;
  settings.tcp_rates[0] = 0;  // lossless
  settings.cp_disto_alloc = 1;
  settings.numresolution = 2;
  opj_codec_t* codec = opj_create_compress(jp2Box ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
  bool written = opj_setup_encoder(codec, &settings, image);
  opj_stream_t* stream = written ? opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE) : nullptr;
  // The steps must run in this order, and the first that fails skips the rest; the clean-up below
  // runs either way.
  written = stream && opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
            opj_end_compress(codec, stream);
  if (stream) opj_stream_destroy(stream);
  opj_destroy_codec(codec);
  opj_image_destroy(image);
  return written;
}

}  // namespace Lumo::Testing
