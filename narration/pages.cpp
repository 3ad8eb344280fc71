#include "narration/pages.h"

#include <array>

namespace hideaway {

namespace {
// Each page's steps and last frame, as the voice gave them (tools/make_narration.py).
// Written by tools/make_pages.py from tools/story.json: do not edit.
constexpr int kSteps1[] = {6, 18, 28, 53, 60, 64, 71, 102, 130, 131, 147, 155, 158, 183, 184, 217,
                           224};
constexpr int kSteps2[] = {6, 11, 20, 25, 27};
constexpr int kSteps3[] = {6, 9, 16, 32, 33, 45};
constexpr int kSteps4[] = {6, 14, 40, 43, 68, 95, 97, 110};
constexpr int kSteps5[] = {6, 17, 19, 45, 46, 79, 81, 97, 107, 108};
constexpr int kSteps6[] = {6, 9, 17, 25, 54, 60, 74};
constexpr int kSteps7[] = {6, 11, 12, 24, 48, 50, 59, 91, 93, 104, 112};
constexpr int kSteps8[] = {6, 11, 13, 52, 57, 62, 88, 96, 124, 131};
constexpr int kSteps9[] = {6, 33, 36, 50, 57, 86, 87, 100, 133, 137, 138, 176, 202, 211, 223, 249,
                           259, 295, 305, 331, 338};

const std::array<NarrationPage, 9> kPages{{
    {1, "blopper1_31", "narrtext01", kSteps1, 247, 248},
    {2, "blopper2_32", "narrtext02", kSteps2, 55, 56},
    {3, "blopper3_33", "narrtext03", kSteps3, 76, 77},
    {4, "blopper4_34", "narrtext04", kSteps4, 138, 139},
    {5, "blopper5_35", "narrtext05", kSteps5, 135, 136},
    {6, "blopper6_36", "narrtext06", kSteps6, 101, 102},
    {7, "blopper7_37", "narrtext07", kSteps7, 137, 138},
    {8, "blopper8_38", "narrtext08", kSteps8, 162, 163},
    {9, "blopper9_39", "narrtext09", kSteps9, 360, 361},
}};
// End of the written table.

std::string twoDigits(int n) { return {char('0' + n / 10 % 10), char('0' + n % 10)}; }
}  // namespace

std::span<const NarrationPage> narrationPages() { return kPages; }

std::string textName(int page) { return "narr" + twoDigits(page); }
std::string buttonName(int page) { return "sound" + twoDigits(page); }
std::string voiceFile(int page) { return "sounds/narration/page" + twoDigits(page) + ".ogg"; }

}  // namespace hideaway
