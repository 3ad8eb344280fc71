#!/usr/bin/env python3
"""Writes content/trackers.json: the scenery trackers, their followers and the static pieces.

A tracker shows frame f when the strip puts its origin at rig x 15 (f - 60) (back band, 2..120)
or 15 (180 - f) (forward band, 121..240); the fine tracker at 3.75 (f - 240) or 3.75 (720 - f).
Each turning part below says how it looks at a view v: the piece's place on the screen, -1 at
the left edge, 0 in the middle, 1 at the right edge. Its keys are that look at the first and the
last frame of each band and at the frame where v is 0, so that the runtime's linear tweens draw
the turn: side faces that widen on the far side, tops and floor pieces that lean.

Run it after changing a piece here; the JSON it writes is what the book loads.
    tools/make_trackers.py           write content/trackers.json
    tools/make_trackers.py --check   fail unless content/trackers.json is what it writes
"""
import json
import math
import os
import sys

SCREEN_MIDDLE = 512.0
EPS = 0.01  # a face seen edge on: thin, never flat, so that its matrix stays invertible


def band_frames(kind):
    """(frame, rig x of the tracker's origin) for the first and last frame of each band."""
    if kind == "fine":
        slice_, mid, n = 3.75, 240, 960
    else:
        slice_, mid, n = 15.0, 60, 240
    back = lambda f: slice_ * (f - mid) + slice_ / 2
    fwd = lambda f: slice_ * ((n - f) - mid) + slice_ / 2
    return n, [(2, n // 2, back), (n // 2 + 1, n, fwd)]


def keys_for(part, kind, origin):
    """The part's base values (frame 1) and its keys over both bands."""
    n, bands = band_frames(kind)
    view = lambda rx: (rx + part["centre"] - SCREEN_MIDDLE) / SCREEN_MIDDLE
    base = part["look"](view(origin))
    keys = []
    for first, last, rig in bands:
        frames = [first, last]
        # The frame on which the piece stands in the middle of the screen, where faces swap.
        for f in range(first, last + 1):
            if f > first and (view(rig(f - 1)) < 0) != (view(rig(f)) < 0):
                frames.insert(1, f - 1)
                frames.insert(2, f)
                break
        for f in sorted(set(frames)):
            k = {"frame": f}
            k.update(part["look"](view(rig(f))))
            keys.append(k)
    return base, keys


def rounded(d):
    return {k: (round(v, 3) if isinstance(v, float) else v) for k, v in d.items()}


def child(entry, part, kind, origin):
    base, keys = keys_for(part, kind, origin)
    out = dict(entry)
    out.update(rounded(base))
    out["keys"] = [rounded(k) for k in keys]
    return out


# --- Turning parts. Each returns (entry without transform, part) for child().

def face(anchor, y, height, depth, colour, shows_when_left, centre):
    """A side face one unit wide at x = anchor, stretched to depth |v| on the side it shows.
    shows_when_left: it shows while the piece is left of the middle (v < 0) and then extends
    right from the anchor; otherwise it shows for v > 0 and extends left."""
    def look(v):
        w = -depth * v  # > 0 left of the middle, < 0 right of it
        if shows_when_left:
            w = max(w, EPS)
        else:
            w = min(w, -EPS)
        return {"x": float(anchor), "y": float(y), "scaleX": w}
    return {"box": [1, height], "colour": colour}, {"centre": centre, "look": look}


def protrusion(left, right, top, height, depth, colour, centre=None):
    """The two side faces of a box standing out of the wall, front face [left, right]."""
    c = (left + right) / 2 if centre is None else centre
    return [face(right, top, height, depth, colour, True, c),
            face(left, top, height, depth, colour, False, c)]


def recess(left, right, top, height, depth, colour, centre=None):
    """The two inner faces of an opening in the wall, [left, right] wide."""
    c = (left + right) / 2 if centre is None else centre
    return [face(left, top, height, depth, colour, True, c),
            face(right, top, height, depth, colour, False, c)]


def lean(entry, x, y, height, reach, centre, shift=0.0):
    """A flat piece (a top, a mat, a shadow) whose front edge, `height` below its origin, leans
    `reach` units outward at the screen's edges; `shift` moves the whole piece with v."""
    def look(v):
        return {"x": float(x + shift * v), "y": float(y),
                "skewX": math.degrees(math.atan2(reach * v, height))}
    return entry, {"centre": centre, "look": look}


def top_face(left, right, top, rise, depth, colour):
    """The top of a box standing out of the wall: its back edge (on the wall, `rise` above the
    front's top edge) stays, the front edge leans with the view."""
    c = (left + right) / 2
    def look(v):
        s = depth * v
        return {"x": float(left - s), "y": float(top - rise),
                "skewX": math.degrees(math.atan2(s, rise))}
    return {"box": [right - left, rise], "colour": colour}, {"centre": c, "look": look}


def slide(entry, x, y, reach, centre):
    """A part farther off than the piece's front: it slides against the view."""
    def look(v):
        return {"x": float(x - reach * v), "y": float(y)}
    return entry, {"centre": centre, "look": look}


# --- The trackers (x in the strip; parts in the tracker's own coordinates).

WOOD_SIDE = "#7a4426"
WOOD_TOP = "#b9763f"
STONE_SIDE = "#6e4a36"
STONE_TOP = "#a07a5c"
JAMB = "#5a2f1c"
SHADE = "#1c103040"


def floor1piece():
    # An open toy shelf under the title's window: books and toys in plain sight, nothing to open.
    parts = protrusion(-130, 130, 525, 120, 46, WOOD_SIDE)
    parts.append(top_face(-130, 130, 525, 18, 46, WOOD_TOP))
    kids = [child(*lean({"picture": "floor_shadow"}, -120, 630, 30, 30, 0), "standard", 540)]
    kids += [child(e, p, "standard", 540) for e, p in parts]
    kids.append({"picture": "toychest", "x": -130, "y": 525})
    return {"x": 540, "y": 0}, kids


# Between the flowerpot and the window of stop 8, clear of both arrows there and at stop 7
# (on a wide screen too): a vase in a niche looks like something to tap.
ALCOVE_X = 7560


def floor1alcove():
    # A niche in the wall with a shelf and a vase.
    kids = [{"picture": "alcove_back", "x": -65, "y": 300}]
    kids += [child(e, p, "standard", ALCOVE_X)
             for e, p in recess(-65, 65, 365, 125, 22, "#8a5a3a")]
    kids.append(child(*lean({"box": [130, 10], "colour": "#7a4426"}, -65, 480, 10, 14, 0),
                      "standard", ALCOVE_X))
    kids.append({"picture": "alcove_vase", "x": -35, "y": 372})
    kids.append({"box": [150, 14], "colour": "#b9763f", "x": -75, "y": 488})
    return {"x": ALCOVE_X, "y": 0}, kids


def floor2window():
    # The inner faces of the window at stop 8 and the top of its sill; x 0 is the frame's left.
    kids = [child(e, p, "fine", 7900) for e, p in recess(18, 258, 200, 250, 16, JAMB)]
    kids.append(child(*top_face(-16, 292, 462, 10, 10, "#d99a5e"), "fine", 7900))
    return {"x": 7900, "y": 0}, kids


def mother_holder(x, from_right=False):
    # The mother walks in from the screen's edge on the side away from the furniture she would
    # otherwise pass; mirrored, her intro is placed so that she stands where she would unmirrored
    # (her button at x -30, the intro's own walk ending at x -30).
    intro = {"name": "mommy", "clip": "mommyintronest_392", "x": 0, "y": 660}
    if from_right:
        intro.update({"x": -60, "scaleX": -1})
    kids = [child(*lean({"picture": "floor_shadow"}, -110, 646, 36, 24, 0, 10), "standard", x),
            intro]
    return {"x": x, "y": 0}, kids


def bedscene():
    # The bed at stop 2: the headboard stands farther off than the footboard.
    # The bed's shadow on the floor, under the whole bed (it is 560 wide).
    kids = [child(*lean({"picture": "floor_shadow", "scaleX": 2.5}, -275, 690, 36, 40, 0),
                  "standard", 1310),
            child(*slide({"name": "bedback", "clip": "bedbackfollower"}, 0, 500, 12, 0),
                  "standard", 1310),
            {"name": "bedmonster", "clip": "bedmonsterfollower", "x": 0, "y": 0},
            {"name": "bedfront", "clip": "bedfrontfollower", "x": 0, "y": 560},
            {"name": "bedtop", "clip": "bedtopfollower", "x": 0, "y": 0},
            {"name": "bed", "clip": "panel3arrow_116", "x": 0, "y": 0}]
    return {"x": 1310, "y": 0}, kids


def closet():
    # The closet's opening (its frame is closetFrame in the house strip, from x 5300).
    kids = [child(e, p, "standard", 5420) for e, p in recess(-58, 238, 136, 504, 20, JAMB)]
    kids.append(child(*lean({"box": [296, 8], "colour": "#5e3220"}, -58, 632, 8, 12, 90),
                      "standard", 5420))
    kids += [{"name": "door", "clip": "closetdoornest_242", "x": 0, "y": 0},
             {"name": "newspaper", "clip": "chairnest_267", "x": 0, "y": 0}]
    return {"x": 5420, "y": 0}, kids


def fireplace():
    # A stone fireplace standing out of the kitchen wall; the eyes look out of its firebox.
    parts = protrusion(-130, 170, 397, 248, 30, STONE_SIDE, 20)
    parts.append(top_face(-150, 190, 375, 14, 34, "#a9683a"))
    kids = [child(e, p, "standard", 8790) for e, p in parts]
    kids.append(child(*lean({"box": [380, 14], "colour": STONE_TOP}, -170, 642, 14, 26, 20),
                      "standard", 8790))
    kids.append({"picture": "fireplace", "x": -150, "y": 375})
    kids.append({"clip": "loopingpiece", "x": 120, "y": 305})
    kids.append({"name": "monster", "clip": "panel9monster_356", "x": 0, "y": 0})
    return {"x": 8790, "y": 0}, kids


def frontdoor():
    # The doormat before the front door (the door itself is in the house strip).
    kids = [child(*lean({"picture": "doormat"}, -100, 640, 24, 30, 80), "standard", 4260),
            {"name": "door", "clip": "frontdoornest_211", "x": 0, "y": 0}]
    return {"x": 4260, "y": 0}, kids


def rug():
    # The rug and the flowerpot at stop 8; the shade under the rug leans with the view.
    kids = [child(*lean({"name": "rugshade", "clip": "rugshadefollower"}, 0, 585, 180, 40, 300, 8),
                  "standard", 7600),
            {"name": "rug", "clip": "rug3duhnest_308", "x": 0, "y": 585},
            {"name": "rugmask", "clip": "panel8rugmask_324", "x": 0, "y": 585},
            {"name": "flowerpot", "clip": "flowerpotnest_325", "x": 0, "y": 0}]
    return {"x": 7600, "y": 0}, kids


# class, band, its layout, and what it does on frame 1 besides tracking (its behaviour's "step",
# scenery/tracker.h).
TRACKERS = [
    ("floor1piece", "standard", floor1piece, "inputOff"),
    ("floor1alcove", "standard", floor1alcove, None),
    ("floor2window", "fine", floor2window, "inputOff"),
    ("motherholder_first", "standard", lambda: mother_holder(1150), "firstMother"),
    ("motherholder_second", "standard", lambda: mother_holder(10480, from_right=True),
     "secondMother"),
    ("bedscene", "standard", bedscene, "bedInputOff"),
    ("closetdoor_240", "standard", closet, None),
    ("fireplace_350", "standard", fireplace, None),
    ("frontdoor_210", "standard", frontdoor, None),
    ("rugandflowerpot_307", "standard", rug, "rugMask"),
]

# Where each tracker stands in cam2, by instance name ("" for the unnamed ones).
NAMES = {"motherholder_first": "mommy", "motherholder_second": "ball",
         "closetdoor_240": "closet", "fireplace_350": "fireplace", "frontdoor_210": "door"}


# What the mother holders do to their mother on the page stops' news ("onStop",
# navigation/stop_rules.h): she starts at her own stop if resting, and goes back to rest on
# stops further off while the strip shows her no more.
ON_STOP = {
    "motherholder_first": [
        {"stop": 2, "clip": "mommy", "do": "playIfResting"},
        {"stops": [4, 5, 6], "clip": "mommy", "do": "reset", "when": {"stripBelow": -1500}}],
    "motherholder_second": [
        {"stops": [6, 7, 8], "clip": "mommy", "do": "reset", "when": {"stripAbove": -8600}},
        {"stop": 10, "clip": "mommy", "do": "playIfResting"}],
}


# The followers rest on frame 1 until their reveal drive sends them to its nest's frame.
FOLLOWER = {"kind": "follower"}


def followers():
    """The bed's and the rug's followers: the reveal drives send them to the nest's frame."""
    return {
        "bedbackfollower": {"behaviour": FOLLOWER, "frames": 400, "children": [
            {"clip": "bedframeback_101", "x": 0, "y": 0}]},
        "bedfrontfollower": {"behaviour": FOLLOWER, "frames": 400, "children": [
            {"clip": "bedframefront_115", "x": 0, "y": 0}]},
        "bedtopfollower": {"behaviour": FOLLOWER, "frames": 400, "children": [
            {"picture": "bed_flap", "x": -100, "y": 462, "alpha": 0,
             "keys": [{"frame": 20, "alpha": 1}, {"frame": 400, "y": 392, "rotation": -6}]}]},
        # The monster lives only while the bed is open, so its self-starting mouth (and the
        # bank voice it starts) begins anew at each opening and never before one.
        "bedmonsterfollower": {"behaviour": FOLLOWER, "frames": 400, "children": [
            {"name": "monster", "clip": "bedmonsterbody", "span": [2, 400], "x": 60, "y": 700,
             "alpha": 0,
             "keys": [{"frame": 40, "y": 680, "alpha": 1}, {"frame": 400, "y": 380}]}]},
        "rugshadefollower": {"behaviour": FOLLOWER, "frames": 100, "children": [
            {"clip": "panel8rugshade_323", "x": 0, "y": 0, "keys": [{"frame": 100, "x": 60}]}]},
    }


# The candle flame's width and height over one round of the looping piece (frames 2..290).
FLICKER = [(2, 1, 1), (40, 0.9, 1.12), (80, 1.05, 0.92), (130, 0.92, 1.08), (170, 1.08, 0.95),
           (220, 0.95, 1.1), (260, 1.02, 0.96), (290, 1, 1)]


def static_pieces():
    return {
        # Curtains beside the window at stop 8, next to the window piece.
        "adjoiningpiece": {"behaviour": {"kind": "inputOffPiece"}, "children": [
            {"picture": "curtain", "x": -62, "y": 172},
            {"picture": "curtain", "x": 278, "y": 172},
            {"picture": "curtain_rod", "x": -52, "y": 164}]},
        # A candle on the mantel whose flame flickers, round after round.
        "loopingpiece": {"behaviour": {"kind": "loopingPiece"}, "frames": 291, "children": [
            {"picture": "candle_glow", "x": -60, "y": -78,
             "keys": [{"frame": 2, "alpha": 1}, {"frame": 100, "alpha": 0.7},
                      {"frame": 200, "alpha": 1}, {"frame": 290, "alpha": 1}]},
            {"picture": "candle", "x": -20, "y": 0},
            {"clip": "candleflame", "x": 0, "y": 4,
             "keys": [{"frame": f, "scaleX": sx, "scaleY": sy} for f, sx, sy in FLICKER]}]},
        "candleflame": {"children": [{"picture": "candle_flame", "x": -8, "y": -26}]},
    }


WRITTEN_BY = "tools/make_trackers.py: do not edit, change the tool and run it"


def main(argv=None):
    check = "--check" in (sys.argv[1:] if argv is None else argv)
    here = os.path.dirname(os.path.abspath(__file__))
    symbols = {}
    placed = []
    for cls, kind, make, step in TRACKERS:
        where, kids = make()
        behaviour = {"kind": "tracker"}
        if kind == "fine":
            behaviour["fine"] = True
        if step:
            behaviour["step"] = step
        if cls in ON_STOP:
            behaviour["onStop"] = ON_STOP[cls]
        symbols[cls] = {"behaviour": behaviour, "frames": 960 if kind == "fine" else 240,
                        "children": kids}
        entry = {"clip": cls, "x": where["x"]}
        if cls in NAMES:
            entry = {"name": NAMES[cls], **entry}
        placed.append(entry)
    symbols.update(followers())
    symbols.update(static_pieces())
    out = os.path.join(here, "..", "content", "trackers.json")
    text = json.dumps({"writtenBy": WRITTEN_BY, "symbols": symbols}, indent=1) + "\n"
    if check:
        with open(out) as f:
            if f.read() != text:
                print("make_trackers: content/trackers.json is out of date: run "
                      "tools/make_trackers.py", file=sys.stderr)
                return 1
        return 0
    with open(out, "w") as f:
        f.write(text)
    # The placements in cam2, for navigation.json's child list.
    for p in placed:
        print(json.dumps(p))
    return 0


if __name__ == "__main__":
    sys.exit(main())
