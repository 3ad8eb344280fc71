#pragma once
// Points, rectangles and the affine transforms that place a clip in its parent.

#include <algorithm>
#include <cmath>

namespace hideaway {

struct Point {
  double x = 0;
  double y = 0;
};

struct Size {
  double width = 0;
  double height = 0;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(Point p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  // Smallest rectangle holding both; an empty side is ignored.
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(x + width, o.x + o.width), b = std::max(y + height, o.y + o.height);
    return {l, t, r - l, b - t};
  }
};

// A 2x3 matrix: maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after inner: first inner, then this.
  Affine operator*(const Affine& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
  }
  Affine inverse() const {
    double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect applyBounds(const Rect& r) const {
    Point p[4] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}),
                  apply({r.x, r.y + r.height}), apply({r.x + r.width, r.y + r.height})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (const Point& q : p) {
      l = std::min(l, q.x), t = std::min(t, q.y), rr = std::max(rr, q.x), bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

// What a timeline keyframe or a script sets on a clip. Rotation in degrees, clockwise.
// skewX leans the clip's vertical lines by that many degrees after scaling, before rotating:
// a point 1 unit below the origin moves tan(skewX) units right (a floor seen from one side).
struct Transform {
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;
  double alpha = 1;
  double skewX = 0;

  Affine matrix() const {
    if (rotation == 0 && skewX == 0) return {scaleX, 0, 0, scaleY, x, y};  // nearly every clip
    double r = rotation * 3.14159265358979323846 / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    if (skewX == 0) return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    double k = std::tan(skewX * 3.14159265358979323846 / 180.0) * scaleY;
    return {cs * scaleX, sn * scaleX, cs * k - sn * scaleY, sn * k + cs * scaleY, x, y};
  }
};

}  // namespace hideaway
