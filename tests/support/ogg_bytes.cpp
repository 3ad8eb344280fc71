/*
 * Reads content files as raw bytes and rewrites the position stored in the last page of an Ogg
 * file, so that the file claims a length its audio need not have. The page list gives the place to
 * change, and the checksum is mended afterwards because it covers the changed bytes.
 */
#include "support/ogg_bytes.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace hideaway::test {

std::string contentBytes(const std::string& name) {
  std::ifstream in(std::string(HIDEAWAY_TEST_DIR) + "/../content/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::pair<std::size_t, std::size_t>> oggPages(const std::string& ogg) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (std::size_t at = 0; at + 27 <= ogg.size() && ogg.compare(at, 4, "OggS") == 0;) {
    // Byte 26 counts the segments, and their sizes follow it: two segments of 255 and 10 make a
    // page of 27 + 2 + 265 = 294 bytes.
    std::size_t segments = static_cast<unsigned char>(ogg[at + 26]), length = 27 + segments;
    for (std::size_t k = 0; k < segments; ++k)
      length += static_cast<unsigned char>(ogg[at + 27 + k]);
    out.push_back({at, length});
    at += length;
  }
  return out;
}

// The checksum is CRC-32 with the polynomial 0x04c11db7, not reflected, over the page with its
// own checksum field zero.
void mendOggPage(std::string& ogg, std::size_t at, std::size_t length) {
  std::memset(&ogg[at + 22], 0, 4);
  std::uint32_t crc = 0;
  for (std::size_t i = at; i < at + length; ++i) {
    crc ^= std::uint32_t(static_cast<unsigned char>(ogg[i])) << 24;
    for (int k = 0; k < 8; ++k) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  for (int i = 0; i < 4; ++i) ogg[at + 22 + i] = char(crc >> (8 * i));
}

std::string oggClaiming(std::string ogg, std::uint64_t frames) {
  // There must be at least one page, since back() needs a non-empty list.
  auto [at, length] = oggPages(ogg).back();
  for (int i = 0; i < 8; ++i) ogg[at + 6 + i] = char(frames >> (8 * i));
  mendOggPage(ogg, at, length);
  return ogg;
}

}  // namespace hideaway::test
