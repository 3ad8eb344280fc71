#include "narration/pages.h"

#include <array>

namespace hideaway {

namespace {
constexpr int kSteps1[] = {5,   24,  41,  95,  104, 111, 118, 203, 218,
                           224, 238, 247, 253, 269, 276, 308, 318};
constexpr int kSteps2[] = {5, 14, 23, 35, 43};
constexpr int kSteps3[] = {7, 13, 23, 47, 52, 63};
constexpr int kSteps4[] = {6, 14, 23, 29, 56, 82, 90, 121};
constexpr int kSteps5[] = {5, 16, 23, 42, 48, 123, 130, 143, 153, 158};
constexpr int kSteps6[] = {8, 16, 29, 44, 68, 82, 88};
constexpr int kSteps7[] = {8, 17, 27, 44, 54, 62, 81, 120, 131, 148, 158};
constexpr int kSteps8[] = {6, 15, 20, 49, 56, 68, 103, 117, 140, 154};
constexpr int kSteps9[] = {6,   20,  27,  45,  57,  100, 107, 119, 143, 158, 163,
                           235, 269, 279, 291, 322, 343, 361, 387, 394, 408};

const std::array<NarrationPage, 9> kPages{{
    {1, "blopper1_31", "narrtext01", kSteps1, 348, 349},
    {2, "blopper2_32", "narrtext02", kSteps2, 72, 73},
    {3, "blopper3_33", "narrtext03", kSteps3, 110, 111},
    {4, "blopper4_34", "narrtext04", kSteps4, 159, 160},
    {5, "blopper5_35", "narrtext05", kSteps5, 210, 211},
    {6, "blopper6_36", "narrtext06", kSteps6, 143, 144},
    {7, "blopper7_37", "narrtext07", kSteps7, 199, 200},
    {8, "blopper8_38", "narrtext08", kSteps8, 207, 208},
    {9, "blopper9_39", "narrtext09", kSteps9, 439, 440},
}};

std::string twoDigits(int n) { return {char('0' + n / 10 % 10), char('0' + n % 10)}; }
}  // namespace

std::span<const NarrationPage> narrationPages() { return kPages; }

std::string textName(int page) { return "narr" + twoDigits(page); }
std::string buttonName(int page) { return "sound" + twoDigits(page); }

}  // namespace hideaway
