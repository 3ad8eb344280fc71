#pragma once
// The nest table: every reveal nest class and the frames its content must hold. The frame
// schedule each runs is its row in schedules.cpp (schedule.h).

#include <span>
#include <string_view>

namespace hideaway {

struct NestDef {
  std::string_view className;
  int frames;  // at least this many: its schedule's last scripted frame, or what others read
};

std::span<const NestDef> nestTable();

}  // namespace hideaway
