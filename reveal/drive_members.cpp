/*
 * Turns content keys into a DriveMember: axis falls back to y, while maximum must be given, from 1
 * up.
 */
#include "reveal/drive_members.h"

#include "runtime/kind_params.h"

namespace hideaway {

DriveMember readDriveMember(KindParams& p) {
  DriveMember m;
  m.axis = p.choice("axis", "y", {"x", "y"}) == "x" ? Axis::X : Axis::Y;
  m.negated = p.flag("negated", false);
  m.maximum = p.wholeRequired("maximum", 1, 1000000);
  m.followers = p.names("followers");
  return m;
}

}  // namespace hideaway
