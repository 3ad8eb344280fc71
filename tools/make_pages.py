#!/usr/bin/env python3
"""Write every table of the book's pages from content/story.json, the page table.

content/story.json says once what the pages are: "stops", the world strip's x at
stops 1, 2, ... (left to right in the strip, so each is further left), and
"pages", each narrated page's words and the voice's timing (page N is read at
stop N + 1; stop 1, the title, has no page). From it this writes, each between
its marker lines (the rest of each file is left as it is):

  content/navigation.json    the camera's "stops", the strip's x at each stop
                             (the line that lists them)
  content/sound.json         the bank's frame count and narration children
                             (the lines that name them)
  content/narration.json     the text layer, the text and narration clips
                             (tools/make_narration_content.py)

The voices and the timing come from tools/make_narration.py, which runs this
at its end.

Usage:
    tools/make_pages.py           write them
    tools/make_pages.py --check   fail unless the committed files are what it writes

Python 3 standard library only, and the book's font (fonts-comic-neue) for the
text layer's line breaks. The output is byte-for-byte repeatable.
"""

import argparse
import json
import os
import re
import sys

import make_narration_content

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORY = os.path.join(ROOT, "content", "story.json")
NAVIGATION_JSON = os.path.join(ROOT, "content", "navigation.json")
SOUND_JSON = os.path.join(ROOT, "content", "sound.json")
NARRATION_JSON = make_narration_content.OUT


BANK = "soundbank_3"
BANK_REST = 2  # the bank rests on frame 2; page N's narration is on frame N + 2


class PagesError(Exception):
    pass


# ---------------------------------------------------------------- story ----

def load_story(path=STORY):
    """The stops and the pages (sorted), checked against each other."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    stops, pages = data.get("stops"), data.get("pages")
    if not isinstance(stops, list) or len(stops) < 2 or \
            not all(isinstance(x, int) for x in stops):
        raise PagesError(f"{path}: \"stops\" must list the strip's x at each stop")
    if any(b >= a for a, b in zip(stops, stops[1:])):
        raise PagesError(f"{path}: each stop's x must be left of the one before")
    if not isinstance(pages, list):
        raise PagesError(f"{path}: no pages")
    pages = sorted(pages, key=lambda p: p.get("page", 0))
    if [p.get("page") for p in pages] != list(range(1, len(stops))):
        raise PagesError(f"{path}: {len(stops)} stops read pages 1 to {len(stops) - 1}, "
                         f"one at each stop after the first")
    return stops, pages


def render_story(stops, pages):
    """story.json with one line per list, so a diff shows the page that changed."""
    def one(v):
        return json.dumps(v, ensure_ascii=False)
    blocks = []
    for p in pages:
        rows = [f'      "page": {p["page"]}', f'      "words": {one(p["words"])}']
        if "steps" in p:
            rows.append(f'      "steps": {one(p["steps"])}')
        if "last" in p:
            rows.append(f'      "last": {p["last"]}')
        blocks.append("    {\n" + ",\n".join(rows) + "\n    }")
    return ('{\n  "stops": ' + one(stops) + ',\n  "pages": [\n' + ",\n".join(blocks)
            + "\n  ]\n}\n")


def clip_class(page):
    return f"blopper{page}_3{page}"


# --------------------------------------------------------------- tables ----

STOPS_LINE = re.compile(r'^(\s*"stops": )\[[^\]\n]*\](,?)$', re.M)


def with_stops(source, stops):
    """navigation.json with the camera's stop list from the page table."""
    at = source.find('"behaviour": {"kind": "camera"')
    found = STOPS_LINE.search(source, at) if at >= 0 else None
    if not found:
        raise PagesError('content/navigation.json: the camera\'s behaviour must list its '
                         '"stops" on one line')
    line = found.group(1) + "[" + ", ".join(str(x) for x in stops) + "]" + found.group(2)
    return source[:found.start()] + line + source[found.end():]


NARRATION_CHILD = re.compile(r'^\s*\{"name": "blopper\d+",.*\n', re.M)


def with_bank(source, pages):
    """sound.json with the bank's frame count and its narration children from the pages."""
    at = source.find(f'"{BANK}": {{')
    frames = re.compile(r'("frames": )\d+').search(source, at) if at >= 0 else None
    found = list(NARRATION_CHILD.finditer(source))
    if not frames or not found or \
            source[found[0].start():found[-1].end()].count("\n") != len(found):
        raise PagesError(f"content/sound.json: {BANK} must have its frames and its narration "
                         "children (\"blopperN\") on lines one after the other")
    indent = re.match(r"\s*", found[0].group(0)).group(0)
    last = found[-1].group(0).rstrip("\n").endswith(",")
    rows = [f'{indent}{{"name": "blopper{p["page"]}", "clip": "{clip_class(p["page"])}", '
            f'"span": {p["page"] + BANK_REST}}}' for p in pages]
    block = ",\n".join(rows) + ("," if last else "") + "\n"
    source = source[:found[0].start()] + block + source[found[-1].end():]
    return (source[:frames.start(1)] + f'"frames": {len(pages) + BANK_REST}'
            + source[frames.end():])


def outputs(stops, pages):
    """Every file this writes, as it must read, by path."""
    out = {STORY: render_story(stops, pages)}
    with open(SOUND_JSON, encoding="utf-8") as f:
        out[SOUND_JSON] = with_bank(f.read(), pages)
    with open(NAVIGATION_JSON, encoding="utf-8") as f:
        out[NAVIGATION_JSON] = with_stops(f.read(), stops)
    out[NARRATION_JSON] = make_narration_content.render(
        make_narration_content.build(pages, stops))
    return out


def write_or_check(files, check, log=print):
    """Writes `files`, or with `check` the paths that differ from them."""
    stale = []
    for path, text in files.items():
        rel = os.path.relpath(path, ROOT)
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except FileNotFoundError:
            same = False
        if check:
            if not same:
                stale.append(rel)
        elif not same:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            log(f"wrote {rel}")
    return stale


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true",
                    help="fail unless the committed files are what this writes")
    args = ap.parse_args(argv)
    try:
        stops, pages = load_story()
        for p in pages:
            if "steps" not in p or "last" not in p:
                raise PagesError(f"content/story.json: page {p['page']} has no timing yet: "
                                 "run tools/make_narration.py")
        stale = write_or_check(outputs(stops, pages), args.check)
    except PagesError as e:
        print(f"make_pages: ERROR: {e}", file=sys.stderr)
        return 1
    if stale:
        print("make_pages: out of date (run tools/make_pages.py): " + ", ".join(stale),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
