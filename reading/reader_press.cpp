/*
 * Hit-tests the control's press point before sending any touch.
 */
#include "reading/reader_press.h"

namespace hideaway {

bool pressAsReader(Stage& stage, ClipRef control) {
  if (!control || stage.anyTouchDown()) return false;
  const Point at = stage.pressPoint(control);
  // Climbing the parents lets a hit inside the control count.
  ClipRef hit = stage.hitTest(at);
  while (hit && !(hit == control)) hit = hit.parent();
  if (!hit) return false;
  stage.touchBegin(kReaderTouch, at);
  stage.touchEnd(kReaderTouch);
  return true;
}

}  // namespace hideaway
