#pragma once
// The mother intro clip, kind "motherIntro": the mother waits, hidden, until the camera stands
// near her page, then walks in and stays; a tap makes her say one of her lines. Each instance
// is the child `mommy` of a mother holder, whose field `mummy` (1, 2, ...) tells her which one
// she is: her window in `near` and her lines in `lines`. The page stops play her on arrival
// and send her back to frame 1 once the reader has moved two pages away.
//
//   frame 1    listen for a tap on `button`; hide; stop
//   frame 25   x = the strip's x (`strip`, from the root): unless x lies strictly inside her
//              window of `near`, go to "hold" and play (so she loops "hold"..25 until the
//              camera is near her stop); a mother without a window of her own goes on
//   frame 30   show (she walks in: frames 26..130)
//   frame 130  show; stop (she stands)
//   tap        while shown and `mouth` on frame 300 or less (its idle loop): draw one of her
//              two lines at random and send `mouth` to it; a mother without lines of her own
//              says the last mother's

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/registry.h"
#include "runtime/runtime.h"

namespace hideaway {

// {"kind": "motherIntro", "near": [{"above": X, "below": X}, ...],
//  "lines": [{"first": LABEL, "second": LABEL}, ...], "strip": PATH from the root, "mouth": PATH,
//  "button": PATH}
struct MotherIntroDef {
  struct Window {
    double above = -1e300, below = 1e300;  // the strip's x lies strictly between them
  };
  std::vector<Window> near;                 // mother 1, 2, ...
  std::vector<std::array<std::string, 2>> lines;  // mother 1, 2, ...: her two lines
  std::string strip = "cam1.cam2";          // whose x says where the camera stands
  std::string mouth = "mommy.head.mouth";   // her talk clip
  std::string button = "button1";           // the button over her that takes the tap
};

MotherIntroDef readMotherIntro(KindParams& p);

class MotherIntro : public Behaviour {
 public:
  static constexpr int kTest = 25;
  static constexpr int kShow = 30;
  static constexpr int kStand = 130;
  static constexpr int kMouthIdleLast = 300;
  static Needs needs(const MotherIntroDef& def);
  MotherIntro(ClipRef self, std::shared_ptr<const MotherIntroDef> def);
  void button1Click(const InputEvent& e);

 private:
  void setUp();
  void testCamera();
  int mummy() const { return mummy_ ? *mummy_ : 0; }

  std::shared_ptr<const MotherIntroDef> def_;
  const int* mummy_ = nullptr;  // the holder's "mummy", bound on frame 1
};

}  // namespace hideaway
