#!/usr/bin/env python3
"""Write content/narration.json from content/story.json.

The words on the page and the voice of content/sounds/narration/ come from one
file, so they cannot drift apart: the voice is made from story.json by
tools/make_narration.py, and this script makes the clips that show and play it.

  megatext_60    the text layer in cam1: narr01..narr09 and sound01..sound09,
                 each placed where its page is read (below)
  narrtextNN     page NN's words: frame 1 none lit, frame k + 1 word k lit
  narrbutton     a narration button: not played (1), played (2), playing (3),
                 with its child button `butt`
  blopperN_3N    page N's narration clip: its voice from frame 1, as many
                 frames as the page's last frame

Placement. The camera moves megatext at 1.25 times the world strip's x, and
page N is read at stop N + 1, where the strip stands at stops[N] (story.json's
"stops" count stops from 1 at index 0); so an item meant for stage point
(x, y) at its page's stop goes at x - 1.25 * stops[N].

Usage:
    tools/make_narration_content.py           write content/narration.json
    tools/make_narration_content.py --check   fail if the file is out of date

tools/make_pages.py writes this file with the other tables of the pages.

Python 3 standard library only, and the book's font (fonts-comic-neue) for
the line breaks. The output is byte-for-byte repeatable.
"""

import argparse
import itertools
import json
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORY = os.path.join(ROOT, "content", "story.json")
OUT = os.path.join(ROOT, "content", "narration.json")

TEXT_PARALLAX = 1.25

# The words sit on a soft panel, the button (72 x 72, pictures narr_new, ...) at
# its left. Most rooms have their windows, pictures and lamps on the wall and
# their furniture standing on the floor's back edge (y 640), so a page's panel
# lies on the floorboards in front (y 640 to 768), clear of the sound toggle in
# the bottom-left corner (to x 90). The bedroom's bed and the rug's room's rug
# lie on the floor, so pages 1 and 7 read at the top, over the ceiling beam,
# between the bedroom's picture and round window, over the rug room's bunting.
# Wider panels would show a sliver of the neighbouring page's panel on a wide
# screen (1136 x 640 shows stage x -171 to 1195, and the closest stops are 858
# apart, 1072 on the text layer): a panel ends before x 900.
SIZE = 28                 # font size of the words
PAD = 14                  # panel margin around the words
FLOOR = {"left": 112, "bottom": 760, "width": 780}
TOP = {"left": 170, "top": 8, "width": 740}
# The last page is the longest and its room's mother monster stands right of
# x 760: its words go a little smaller, in three lines left of her feet.
PLACES = {1: TOP, 7: TOP, 9: dict(FLOOR, width=750, size=24)}

# The words are measured with the book's font (app/text.cpp picks Comic Neue
# Bold), from its own advance widths. Kerning moves a line by a few units, and
# the renderer gets a little extra width so it never breaks a line itself
# (more would widen the text clip past its panel, toward the next stop).
SLACK = 16
FONT = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"

PANEL_COLOUR = "#fff6e4d8"
TEXT_COLOUR = "#3a2a1a"
# The lit word: deep red on a highlighter's yellow, plain to a child at a glance.
LIT_COLOUR = "#a3260b"
MARK_COLOUR = "#ffd24dff"


def number(v):
    """A whole number where it is one, so the file reads 1236 rather than 1236.0."""
    return int(v) if float(v).is_integer() else v


def two(n):
    return f"{n:02d}"


class Font:
    """Advance widths of a TrueType or OpenType font (its cmap and hmtx tables)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        tables = {}
        for i in range(struct.unpack(">H", data[4:6])[0]):
            tag, _, off, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = off
        self.upem = struct.unpack(">H", data[tables["head"] + 18:tables["head"] + 20])[0]
        metrics = struct.unpack(">H", data[tables["hhea"] + 34:tables["hhea"] + 36])[0]
        hmtx = tables["hmtx"]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * g:hmtx + 4 * g + 2])[0]
                         for g in range(metrics)]
        self.glyphs = self._cmap(data, tables["cmap"])

    @staticmethod
    def _cmap(data, cmap):
        """Character to glyph, from the Windows Unicode BMP subtable (format 4)."""
        for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
            platform, encoding, off = struct.unpack(
                ">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            sub = cmap + off
            if (platform, encoding) != (3, 1) or struct.unpack(">H", data[sub:sub + 2])[0] != 4:
                continue
            segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
            at = sub + 14
            ends = struct.unpack(f">{segs}H", data[at:at + 2 * segs])
            at += 2 * segs + 2
            starts = struct.unpack(f">{segs}H", data[at:at + 2 * segs])
            at += 2 * segs
            deltas = struct.unpack(f">{segs}h", data[at:at + 2 * segs])
            at += 2 * segs
            ranges_at = at
            ranges = struct.unpack(f">{segs}H", data[at:at + 2 * segs])
            glyphs = {}
            for k in range(segs):
                for c in range(starts[k], min(ends[k], 0xFFFE) + 1):
                    if ranges[k] == 0:
                        g = (c + deltas[k]) & 0xFFFF
                    else:
                        p = ranges_at + 2 * k + ranges[k] + 2 * (c - starts[k])
                        g = struct.unpack(">H", data[p:p + 2])[0]
                        g = (g + deltas[k]) & 0xFFFF if g else 0
                    glyphs[chr(c)] = g
            return glyphs
        raise SystemExit("the font has no Unicode cmap")

    def width(self, text, size):
        units = 0
        for c in text:
            g = self.glyphs.get(c, 0)
            units += self.advances[min(g, len(self.advances) - 1)]
        return units * size / self.upem


def load_font():
    if not os.path.exists(FONT):
        raise SystemExit(f"{FONT} is missing (apt-get install fonts-comic-neue)")
    return Font(FONT)


def line_width(font, words, size=SIZE):
    return font.width(" ".join(words), size)


def break_lines(font, words, width, size=SIZE):
    """The fewest lines of at most `width` units; among those, the most even
    ones, preferring breaks at the end of a sentence or a phrase."""
    n = len(words)
    for count in range(1, n + 1):
        best = None
        for cuts in itertools.combinations(range(1, n), count - 1):
            bounds = (0,) + cuts + (n,)
            lines = [words[a:b] for a, b in zip(bounds, bounds[1:])]
            widths = [line_width(font, line, size) for line in lines]
            if max(widths) > width:
                continue
            # A break after "." "!" "?" reads best, after "," next.
            cost = max(widths) - min(widths)
            for line in lines[:-1]:
                end = line[-1][-1]
                cost -= 400 if end in ".!?" else 150 if end in ",:" else 0
            if best is None or cost < best[0]:
                best = (cost, lines)
        if best:
            return best[1]
    raise SystemExit(f"a word is wider than {width}: {words}")


def load_story(path):
    """The stops and the pages of story.json, each page with as many steps as words."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    stops, pages = data["stops"], sorted(data["pages"], key=lambda p: p["page"])
    if [p["page"] for p in pages] != list(range(1, len(stops))):
        sys.exit(f"{path}: expected pages 1 to {len(stops) - 1}, one for each stop after the first")
    for p in pages:
        if len(p["words"]) != len(p["steps"]):
            sys.exit(f"{path}: page {p['page']}: {len(p['words'])} words, "
                     f"{len(p['steps'])} steps")
    return stops, pages


def word_placements(n, count):
    """Page n's words to tap over its text, on every frame of it (their classes are
    tools/make_word_content.py's, in content/words.json)."""
    return [{"name": f"word{k}", "clip": f"narr{two(n)}word{k}", "x": PAD, "y": PAD,
             "span": [1, count + 1]} for k in range(1, count + 1)]


def page_symbols(font, p, stops):
    n = p["page"]
    place = PLACES.get(n, FLOOR)
    size = place.get("size", SIZE)
    inner = place["width"] - 2 * PAD - 72 - 12
    lines = break_lines(font, p["words"], inner, size)
    used = max(line_width(font, line, size) for line in lines)
    # A few units to spare: hinting rounds each advance to whole pixels.
    panel = [round(used + 2 * PAD + 6), round(len(lines) * size * 1.3 + 2 * PAD)]
    words = "\n".join(" ".join(line) for line in lines)
    # The button at the panel's left, level with its middle.
    py = place["top"] if "top" in place else place["bottom"] - panel[1]
    bx, by = place["left"], round(py + panel[1] / 2 - 36)
    px = bx + 72 + 12

    text = {"box": panel, "colour": PANEL_COLOUR}
    frames = []
    for lit in range(len(p["words"]) + 1):
        frames.append({"text": {"words": words, "size": size, "width": inner + SLACK,
                                "lit": lit, "colour": TEXT_COLOUR,
                                "litColour": LIT_COLOUR, "markColour": MARK_COLOUR},
                       "x": PAD, "y": PAD, "span": lit + 1})
    shift = -TEXT_PARALLAX * stops[n]  # page n is read at stop n + 1
    placements = [
        {"name": f"narr{two(n)}", "clip": f"narrtext{two(n)}",
         "x": number(px + shift), "y": py},
        {"name": f"sound{two(n)}", "clip": "narrbutton",
         "x": number(bx + shift), "y": by},
    ]
    symbols = {
        f"narrtext{two(n)}": {"behaviour": {"kind": "narrationText", "words": len(p["words"])},
                              "frames": len(frames),
                              "children": [text] + frames + word_placements(n, len(frames) - 1)},
        f"blopper{n}_3{n}": {
            "behaviour": {"kind": "narration", "page": n, "steps": p["steps"], "last": p["last"]},
            "frames": p["last"],
            "sounds": [{"file": f"sounds/narration/page{two(n)}.ogg",
                        "span": [1, p["last"]]}],
        },
    }
    return placements, symbols


def build(pages, stops):
    font = load_font()
    layer, symbols = [], {}
    for p in pages:
        placements, syms = page_symbols(font, p, stops)
        layer += placements
        symbols.update(syms)
    out = {"megatext_60": {"children": layer},
           "narrbutton": {
               "behaviour": {"kind": "narrationButton"},
               "frames": 3,
               "children": [
                   {"picture": "narr_new", "span": 1},
                   {"picture": "narr_played", "span": 2},
                   {"picture": "narr_playing", "span": 3},
                   {"name": "butt", "clip": "narrbutt"},
               ]},
           "narrbutt": {"button": True,
                        "children": [{"box": [72, 72], "colour": "#00000000"}]}}
    out.update(symbols)
    return out


WRITTEN_BY = "tools/make_pages.py from content/story.json: do not edit"


def render(symbols, written_by=WRITTEN_BY):
    """One line per child and per sound, so a diff shows which word changed."""
    def one(v):
        return json.dumps(v, ensure_ascii=False)

    lines = ["{", f'  "writtenBy": {one(written_by)},', '  "symbols": {']
    names = list(symbols)
    for i, name in enumerate(names):
        s = symbols[name]
        head = {k: v for k, v in s.items() if k not in ("children", "sounds")}
        body = [f'      {one(k)}: {one(v)}' for k, v in head.items()]
        for key in ("children", "sounds"):
            if key in s:
                items = ",\n".join(f"        {one(c)}" for c in s[key])
                body.append(f'      "{key}": [\n{items}\n      ]')
        comma = "," if i < len(names) - 1 else ""
        lines.append(f"    {one(name)}: {{\n" + ",\n".join(body) + f"\n    }}{comma}")
    lines += ["  }", "}"]
    return "\n".join(lines) + "\n"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--story", default=STORY)
    ap.add_argument("--out", default=OUT)
    ap.add_argument("--check", action="store_true",
                    help="only compare with the file that is there")
    args = ap.parse_args(argv)
    stops, pages = load_story(args.story)
    text = render(build(pages, stops))
    if args.check:
        try:
            with open(args.out, encoding="utf-8") as f:
                same = f.read() == text
        except FileNotFoundError:
            same = False
        if not same:
            print(f"{os.path.relpath(args.out, ROOT)} is out of date: run "
                  "tools/make_narration_content.py", file=sys.stderr)
            return 1
        return 0
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
