#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes interleaved 16-bit PCM as an Ogg Vorbis stream in memory with libvorbisenc, so
// the tests make their Ogg files themselves instead of keeping binary fixtures.
std::string EncodeOggVorbis(const std::vector<int16_t>& interleaved, int channels, int rate);

// Sets the granule position (the sample count at its end) of the stream's last page and
// fixes the page's checksum: a stream that lies about its length.
void SetLastGranule(std::string& ogg, int64_t granule);
