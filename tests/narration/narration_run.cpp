/*
 * Walks the real book to a page's stop and records what a narration changes there tick by tick,
 * and loads the story that the tests compare it with. The walk goes forward only. A trace counts
 * its ticks from the call, so follow() belongs right after the press unless the caller subtracts
 * the ticks already run.
 */
#include "narration/narration_run.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace hideaway::test {

NarrationRun::NarrationRun(DeviceInfo device) : BookRun(device) {
  untilLayout();
  ticks(60);  // the forward arrow's entrance
}

void NarrationRun::forward() {
  press("forward.butt");
  ticks(400);  // 0.98^400: the pan has settled
}

void NarrationRun::toStop(int target) {
  while (stop() < target) forward();
}

Trace follow(NarrationRun& run, int page, int maxTicks) {
  Trace t;
  int text = run.text(page).frame(), button = run.button(page).frame();
  for (int tick = 1; tick <= maxTicks; ++tick) {
    run.stage.tick();
    if (tick == 1) t.bankFrame = run.bank().frame();
    // Storing the new frame while recording it gives one entry per change, not one per tick.
    if (int f = run.text(page).frame(); f != text) t.text.push_back({tick, text = f});
    if (int f = run.button(page).frame(); f != button) t.button.push_back({tick, button = f});
    // Tested after both clips, so changes on the closing tick are still recorded; if maxTicks runs
    // out first, end stays 0.
    if (run.bank().frame() == kBankRest) {
      t.end = tick;
      break;
    }
  }
  return t;
}

const std::vector<StoryPage>& story() {
  static const std::vector<StoryPage> pages = [] {
    std::ifstream in(std::string(HIDEAWAY_TEST_DIR) + "/../content/story.json");
    if (!in) throw std::runtime_error("content/story.json cannot be read");
    nlohmann::json j = nlohmann::json::parse(in);
    std::vector<StoryPage> out;
    for (const auto& p : j.at("pages"))
      out.push_back({p.at("page").get<int>(), p.at("words").get<std::vector<std::string>>(),
                     p.at("steps").get<std::vector<int>>(), p.at("last").get<int>()});
    return out;
  }();
  return pages;
}

}  // namespace hideaway::test
