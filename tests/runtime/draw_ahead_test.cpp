// Drawing ahead on a thread of its own, with draws the test paces: a finished draw is handed
// over once, a draw in progress is waited for, a draw not begun goes back to the asker and is
// never made on the thread, keys are pictures at a scale, and pending draws go with the object.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/draw_ahead.h"

namespace hideaway::test {
namespace {

Picture named(const std::string& name) {
  Picture p;
  p.name = name;
  p.size = {4, 2};
  return p;
}

// A draw function that notes what the thread draws, and holds the draws of the pictures in
// `held` until the test opens them.
struct Paced {
  std::mutex m;
  std::condition_variable changed;
  std::set<std::string> held, started;
  std::vector<std::string> drawn;  // in the order finished

  DrawAhead::Draw draw() {
    return [this](const Picture& p, double scale) {
      std::unique_lock<std::mutex> lock(m);
      started.insert(p.name);
      changed.notify_all();
      changed.wait(lock, [&] { return !held.count(p.name); });
      drawn.push_back(p.name + "@" + std::to_string(static_cast<int>(scale)));
      auto b = std::make_shared<Bitmap>();
      b->width = static_cast<int>(p.size.width * scale);
      b->height = static_cast<int>(p.size.height * scale);
      b->source = &p;
      b->scale = scale;
      return BitmapPtr(b);
    };
  }
  void waitStarted(const std::string& name) {
    std::unique_lock<std::mutex> lock(m);
    changed.wait(lock, [&] { return started.count(name) > 0; });
  }
  void waitDrawn(std::size_t n) {
    std::unique_lock<std::mutex> lock(m);
    changed.wait(lock, [&] { return drawn.size() >= n; });
  }
  void open(const std::string& name) {
    std::lock_guard<std::mutex> lock(m);
    held.erase(name);
    changed.notify_all();
  }
  std::vector<std::string> drawnNow() {
    std::lock_guard<std::mutex> lock(m);
    return drawn;
  }
};

TEST(DrawAhead, HandsOverAFinishedDrawOnce) {
  Picture a = named("a"), z = named("z");
  Paced paced;
  DrawAhead ahead(paced.draw());
  ahead.request({{&a, 1.0}});
  paced.waitDrawn(1);
  ahead.request({{&a, 1.0}, {&z, 1.0}});  // a is drawn and kept: only z is queued
  paced.waitDrawn(2);
  EXPECT_EQ(paced.drawnNow(), (std::vector<std::string>{"a@1", "z@1"}));
  EXPECT_NE(ahead.take({&z, 1.0}), nullptr);
  BitmapPtr b = ahead.take({&a, 1.0});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->source, &a);
  EXPECT_EQ(b->width, 4);
  EXPECT_EQ(ahead.take({&a, 1.0}), nullptr) << "handed over, not kept";
  EXPECT_TRUE(ahead.idle());
  EXPECT_EQ(paced.drawnNow(), (std::vector<std::string>{"a@1", "z@1"}));
}

TEST(DrawAhead, WaitsForTheDrawInProgress) {
  Picture a = named("a");
  Paced paced;
  paced.held = {"a"};
  DrawAhead ahead(paced.draw());
  ahead.request({{&a, 1.0}});
  paced.waitStarted("a");
  // Opened a little later, so that the take below finds the draw under way and waits for it.
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    paced.open("a");
  });
  BitmapPtr b = ahead.take({&a, 1.0});
  opener.join();
  ASSERT_NE(b, nullptr) << "a draw in progress is not drawn a second time";
  EXPECT_EQ(b->source, &a);
  EXPECT_EQ(paced.drawnNow(), std::vector<std::string>{"a@1"});
}

TEST(DrawAhead, ADrawNotBegunGoesBackToTheAsker) {
  Picture a = named("a"), b = named("b"), c = named("c");
  Paced paced;
  paced.held = {"a"};
  auto ahead = std::make_unique<DrawAhead>(paced.draw());
  ahead->request({{&a, 1.0}, {&b, 1.0}, {&c, 1.0}});
  paced.waitStarted("a");  // b and c wait behind it
  EXPECT_EQ(ahead->take({&b, 1.0}), nullptr);
  EXPECT_FALSE(ahead->idle());
  paced.open("a");
  EXPECT_NE(ahead->take({&a, 1.0}), nullptr);
  EXPECT_NE(ahead->take({&c, 1.0}), nullptr);
  EXPECT_TRUE(ahead->idle()) << "b left the queue when it was taken back";
  ahead.reset();
  EXPECT_EQ(paced.drawnNow(), (std::vector<std::string>{"a@1", "c@1"}));
}

// What is drawn, and what a take gets, for keys asked for in different ways.
TEST(DrawAhead, KeysArePicturesAtAScale) {
  Picture a = named("a"), b = named("b"), other = named("a");  // another picture of a's name
  struct Case {
    const char* what;
    std::vector<DrawAhead::Key> requested;
    DrawAhead::Key taken;
    bool found;
    std::vector<std::string> drawn;
  };
  const std::vector<Case> cases = {
      {"never requested", {}, {&a, 1.0}, false, {}},
      {"requested", {{&a, 1.0}}, {&a, 1.0}, true, {"a@1"}},
      {"requested twice, drawn once", {{&a, 1.0}, {&a, 1.0}}, {&a, 1.0}, true, {"a@1"}},
      {"two scales, two draws", {{&a, 1.0}, {&a, 2.0}}, {&a, 2.0}, true, {"a@1", "a@2"}},
      {"another scale", {{&a, 1.0}}, {&a, 2.0}, false, {"a@1"}},
      {"another picture of the name", {{&a, 1.0}}, {&other, 1.0}, false, {"a@1"}},
      {"a null picture is skipped", {{nullptr, 1.0}, {&b, 1.0}}, {&b, 1.0}, true, {"b@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Paced paced;
    DrawAhead ahead(paced.draw());
    ahead.request(c.requested);
    paced.waitDrawn(c.drawn.size());
    BitmapPtr got = ahead.take(c.taken);
    EXPECT_EQ(got != nullptr, c.found);
    if (got) {
      EXPECT_EQ(got->scale, c.taken.second);
    }
    EXPECT_EQ(paced.drawnNow(), c.drawn);
  }
}

TEST(DrawAhead, GoingAwayFinishesTheDrawInProgressAndDropsTheRest) {
  Picture a = named("a"), b = named("b"), c = named("c");
  Paced paced;
  paced.held = {"a"};
  auto ahead = std::make_unique<DrawAhead>(paced.draw());
  ahead->request({{&a, 1.0}, {&b, 1.0}, {&c, 1.0}});
  paced.waitStarted("a");
  // Opened once the owner has begun to go; the thread then stops instead of drawing b.
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    paced.open("a");
  });
  ahead.reset();
  opener.join();
  EXPECT_EQ(paced.drawnNow(), std::vector<std::string>{"a@1"});
}

TEST(DrawAhead, AnOwnerThatNeverAsksDrawsNothing) {
  Picture a = named("a");
  Paced paced;
  {
    DrawAhead ahead(paced.draw());
    EXPECT_TRUE(ahead.idle());
    EXPECT_EQ(ahead.take({&a, 1.0}), nullptr);
    ahead.request({});
    EXPECT_TRUE(ahead.idle());
  }
  EXPECT_TRUE(paced.drawnNow().empty());
  EXPECT_TRUE(paced.started.empty());
}

}  // namespace
}  // namespace hideaway::test
