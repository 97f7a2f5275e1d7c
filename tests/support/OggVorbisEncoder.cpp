/*
 * Encodes PCM into an Ogg Vorbis stream held in a string, and can patch the end position of a
 * finished stream. Samples pass through libvorbis's analysis into packets, the packets through one
 * Ogg stream into pages, and the pages are appended to the result. The three header packets must
 * go in before any audio.
 */
#include "OggVorbisEncoder.h"

#include <algorithm>
#include <cstring>
#include <ogg/ogg.h>
#include <stdexcept>
#include <vorbis/vorbisenc.h>

namespace {

// Copies at once, because the page points into the stream's own buffers, which later calls reuse.
void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), page.header_len);
  out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<int16_t>& interleaved, int channels, int rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) throw std::runtime_error("vorbis_encode_init_vbr");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string out;
  ogg_packet identification, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  // Flushing ends the page after the headers, so that the audio starts on a fresh page, as Vorbis
  // in Ogg requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  // Hands the encoder's finished blocks to the stream and writes out the full pages.
  const auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) Append(out, page);
      }
    }
  };
  // Samples that do not fill a last frame are dropped: 7 samples in 2 channels make 3 frames.
  const auto frames = static_cast<int>(interleaved.size() / channels);
  constexpr int kStep = 1024;
  for (int start = 0; start < frames; start += kStep) {
    const int count = std::min(kStep, frames - start);
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; ++i) {
      // Splits the channels and scales to -1 up to just under 1: 16384 becomes 0.5.
      for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(start + i) * channels + c] / 32768.0f;
    }
    vorbis_analysis_wrote(&dsp, count);
    drain();
  }
  // Without this the encoder would keep waiting for more samples and hold back its last blocks.
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  drain();
  while (ogg_stream_flush(&stream, &page) != 0) Append(out, page);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

void SetLastGranule(std::string& ogg, int64_t granule) {
  const size_t last = ogg.rfind("OggS");
  if (last == std::string::npos) throw std::runtime_error("no Ogg page");
  auto* header = reinterpret_cast<unsigned char*>(ogg.data() + last);
  // The position is 8 bytes at offset 6, lowest first: 48000 (0xBB80) is stored as 80 BB and six
  // zeros.
  for (int i = 0; i < 8; ++i) header[6 + i] = static_cast<unsigned char>(static_cast<uint64_t>(granule) >> (8 * i));
  // Byte 26 counts the segment table's one-byte entries, which follow the 27 fixed bytes: 3
  // segments make a header of 30.
  const int segments = header[26];
  ogg_page page;
  page.header = header;
  page.header_len = 27 + segments;
  page.body = header + page.header_len;
  page.body_len = static_cast<long>(ogg.size() - last - page.header_len);
  // The checksum covers the header too, so it is computed after the position has changed.
  ogg_page_checksum_set(&page);
}
