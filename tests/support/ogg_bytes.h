#pragma once
// Bytes of the real book's content files, and Ogg streams made from them with one thing wrong:
// for the tests of sound loading.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hideaway::test {

// The whole file `name` of content/ (such as "sounds/door.ogg").
std::string contentBytes(const std::string& name);
// The pages of an Ogg stream: the offset and length of each.
std::vector<std::pair<std::size_t, std::size_t>> oggPages(const std::string& ogg);
// Mends the checksum of the page at `at` after a change.
void mendOggPage(std::string& ogg, std::size_t at, std::size_t length);
// `ogg` with its last page claiming `frames` sample frames, checksum mended.
std::string oggClaiming(std::string ogg, std::uint64_t frames);

}  // namespace hideaway::test
