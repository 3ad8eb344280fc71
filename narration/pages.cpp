#include "narration/pages.h"

#include <array>

namespace hideaway {

namespace {
// Each page's steps and last frame, as the voice gave them (tools/make_narration.py).
// Written by tools/make_pages.py from tools/story.json: do not edit.
constexpr int kSteps1[] = {2, 12, 22, 48, 54, 59, 65, 96, 124, 126, 142, 150, 152, 178, 179, 212,
                           219};
constexpr int kSteps2[] = {2, 6, 14, 20, 21};
constexpr int kSteps3[] = {2, 4, 12, 28, 29, 40};
constexpr int kSteps4[] = {2, 9, 36, 38, 64, 91, 92, 105};
constexpr int kSteps5[] = {2, 12, 13, 39, 40, 74, 76, 92, 101, 103};
constexpr int kSteps6[] = {2, 3, 11, 19, 48, 54, 68};
constexpr int kSteps7[] = {2, 5, 6, 18, 43, 44, 53, 86, 88, 99, 106};
constexpr int kSteps8[] = {2, 7, 8, 47, 52, 57, 83, 91, 120, 126};
constexpr int kSteps9[] = {2, 28, 30, 44, 51, 80, 81, 95, 128, 131, 133, 170, 196, 206, 217, 243,
                           253, 290, 300, 325, 333};

const std::array<NarrationPage, 9> kPages{{
    {1, "blopper1_31", "narrtext01", kSteps1, 242, 243},
    {2, "blopper2_32", "narrtext02", kSteps2, 50, 51},
    {3, "blopper3_33", "narrtext03", kSteps3, 71, 72},
    {4, "blopper4_34", "narrtext04", kSteps4, 134, 135},
    {5, "blopper5_35", "narrtext05", kSteps5, 130, 131},
    {6, "blopper6_36", "narrtext06", kSteps6, 95, 96},
    {7, "blopper7_37", "narrtext07", kSteps7, 131, 132},
    {8, "blopper8_38", "narrtext08", kSteps8, 157, 158},
    {9, "blopper9_39", "narrtext09", kSteps9, 354, 355},
}};
// End of the written table.

std::string twoDigits(int n) { return {char('0' + n / 10 % 10), char('0' + n % 10)}; }
}  // namespace

std::span<const NarrationPage> narrationPages() { return kPages; }

std::string textName(int page) { return "narr" + twoDigits(page); }
std::string buttonName(int page) { return "sound" + twoDigits(page); }

}  // namespace hideaway
