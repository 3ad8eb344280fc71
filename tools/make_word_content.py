#!/usr/bin/env python3
"""Write content/words.json: the page's words to tap and the picture's named things.

  narrNNwordK       word K of page NN, over the page's text (tools/make_narration_content.py
                    places it as `wordK` in the text clip narrNN): its box where the words
                    are laid out, and on its frame 2 its child `voice`
  narrNNwordKvoice  the word's part of the page's voice, from its frame 2 (the first tick
                    after the tap): tools/word_times.json holds where the voice says it
  picturewords      the named things, placed in the world strip (cam2.pictureWords)
  pictureword_W     a thing's box to tap and, from frame 2, its word floating up above it,
                    said by content/sounds/words/W.ogg from frame 3 (the first tick after
                    the tap)

Sources: content/story.json (the pages' words), tools/word_times.json (when the voice says
each word, written by --voices) and tools/picture_words.json (the named things: each one's
word, its box in the world strip's coordinates and, where the box leaves the thing's top
out, that top's y, by hand).

Usage:
    tools/make_word_content.py                   write content/words.json
    tools/make_word_content.py --check           fail if it is out of date
    tools/make_word_content.py --voices          speak the pages again for their word times
                                                 and the picture words' voices, then write
    tools/make_word_content.py --voices --check  fail unless those are what the voice makes

The words' boxes follow the layout rule of app/text_layout.cpp, measured with the book's
font as tools/make_narration_content.py measures it. --voices needs what
tools/make_narration.py needs (festival, festvox-us-slt-hts, sox, vorbis-tools).
"""

import argparse
import json
import math
import os
import sys
import tempfile

import make_narration
import make_narration_content as text_content

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORY = os.path.join(ROOT, "content", "story.json")
TIMES = os.path.join(ROOT, "tools", "word_times.json")
THINGS = os.path.join(ROOT, "tools", "picture_words.json")
OUT = os.path.join(ROOT, "content", "words.json")
WORD_VOICES = os.path.join(ROOT, "content", "sounds", "words")

RATE = make_narration.RATE
PER_TICK = make_narration.SAMPLES_PER_FRAME
# A word's part of the page's voice: from a little before the voice begins it to a little
# after it ends, never into the word before or after.
LEAD = round(0.015 * RATE)
TAIL = round(0.060 * RATE)

MIN_LIT = 10         # frames a tapped word is lit at least (it is said on frames 2 on)

# The floating word: the lit word's look (deep red on the highlighter's yellow), larger.
FLOAT_SIZE = 44
FLOAT_RISE = 18      # units it rises while it pops up
FLOAT_ABOVE = 16     # between the thing's box and the word's bottom
POP = 5              # frames to pop up (fade in and rise)
FADE = 8             # frames to fade out at the end
HOLD_AFTER = 14      # frames it stays after its voice has been said
MIN_FRAMES = 40


class WordsError(Exception):
    pass


def two(n):
    return f"{n:02d}"


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        raise WordsError(f"{path} is missing")
    except json.JSONDecodeError as e:
        raise WordsError(f"{path}: {e}")


# ---------------------------------------------------------------- layout ----

def page_lines(font, page):
    """The page's lines, as tools/make_narration_content.py breaks them, and its font size."""
    place = text_content.PLACES.get(page["page"], text_content.FLOOR)
    size = place.get("size", text_content.SIZE)
    inner = place["width"] - 2 * text_content.PAD - 72 - 12
    return text_content.break_lines(font, page["words"], inner, size), size


def word_boxes(font, page):
    """Each word's box to tap, in the text's coordinates, as app/text_layout.cpp's
    wordTargets makes it: words one by one, a space between them, lines round(1.3 x size)
    apart; a box reaches half the space to either side and the whole line's height, so no
    touch on the text falls between two words. The window lays the words out again at its
    own size ("textWord"); these boxes serve where the front end does not (the runner, the
    web page)."""
    lines, size = page_lines(font, page)
    space = font.width(" ", size)
    pitch = max(1, round(size * 1.3))
    boxes = []
    for row, line in enumerate(lines):
        x = 0.0
        for w in line:
            width = font.width(w, size)
            boxes.append([round(x - space / 2, 1), row * pitch, round(width + space, 1), pitch])
            x += width + space
    return boxes


# ----------------------------------------------------------------- words ----

def word_parts(times, last):
    """(first, end) sample frames of each word in its page's voice."""
    parts = []
    for k, (start, end) in enumerate(times):
        lo = times[k - 1][1] if k > 0 else 0
        hi = times[k + 1][0] if k + 1 < len(times) else (last - 1) * PER_TICK
        parts.append((max(lo, start - LEAD), min(hi, end + TAIL)))
    return parts


def page_word_symbols(font, page, times):
    n = page["page"]
    symbols = {}
    for k, (box, (first, end)) in enumerate(zip(word_boxes(font, page),
                                                  word_parts(times, page["last"])), 1):
        ticks = math.ceil((end - first) / PER_TICK)
        name = f"narr{two(n)}word{k}"
        symbols[name] = {
            "behaviour": {"kind": "narrationWord", "word": k},
            "frames": 2, "hit": box, "textWord": k, "yields": True,
            "children": [{"name": "voice", "clip": name + "voice", "span": 2}],
        }
        symbols[name + "voice"] = {
            # A short word stays lit a moment after it is said, long enough to be seen.
            "frames": max(ticks + 1, MIN_LIT),
            "sounds": [{"file": f"sounds/narration/page{two(n)}.ogg", "span": [2, ticks + 1],
                        "part": [first, end]}],
        }
    return symbols


# ---------------------------------------------------------- picture words ----

def load_things(path):
    things = load_json(path).get("things")
    if not isinstance(things, list):
        raise WordsError(f"{path}: \"things\" must list the named things")
    seen = set()
    for t in things:
        word, box = t.get("word"), t.get("box")
        if not isinstance(word, str) or not word.isalpha() or word != word.lower():
            raise WordsError(f"{path}: a thing's \"word\" must be one word in small letters, "
                             f"not {word!r}")
        if word in seen:
            raise WordsError(f"{path}: the word {word!r} is there twice")
        seen.add(word)
        if (not isinstance(box, list) or len(box) != 4
                or not all(isinstance(v, (int, float)) for v in box) or box[2] <= 0 or box[3] <= 0):
            raise WordsError(f"{path}: {word}: \"box\" must be [x, y, w, h] in the world strip")
        if not isinstance(t.get("top", box[1]), (int, float)):
            raise WordsError(f"{path}: {word}: \"top\" must be the y of the thing's top")
    return things


def voice_file(word):
    return f"sounds/words/{word}.ogg"


def thing_symbol(font, thing, voice_ticks):
    """A thing's box to tap at its place, and its word floating up above it from frame 2."""
    x, y, w, h = thing["box"]
    word = thing["word"]
    # The word floats over the thing's top, which is the box's unless the box leaves part of
    # the thing out (a plant's leaves over its handle).
    top = thing.get("top", y) - y
    width = font.width(word, FLOAT_SIZE)
    frames = max(MIN_FRAMES, 2 + voice_ticks + HOLD_AFTER)
    # Centred over the box, its bottom FLOAT_ABOVE over the box's top once risen; the text clip
    # stands at the thing's box, so the word is placed from the box's corner.
    wx = round(w / 2 - width / 2, 1)
    wy = round(top - FLOAT_ABOVE - FLOAT_SIZE * 1.3, 1)
    text = {"words": word, "size": FLOAT_SIZE, "width": round(width + text_content.SLACK),
            "lit": 1, "colour": text_content.TEXT_COLOUR,
            "litColour": text_content.LIT_COLOUR, "markColour": text_content.MARK_COLOUR}
    # From frame 2 where the child stands (low, clear), then these keys.
    keys = [{"frame": 2 + POP, "x": wx, "y": wy, "alpha": 1},
            {"frame": frames - FADE, "x": wx, "y": wy, "alpha": 1},
            {"frame": frames, "x": wx, "y": wy - FLOAT_RISE / 2, "alpha": 0}]
    return {
        "behaviour": {"kind": "pictureWord"},
        "frames": frames, "hit": [0, 0, w, h], "yields": True,
        "children": [{"text": text, "span": [2, frames], "x": wx, "y": wy + FLOAT_RISE,
                      "alpha": 0, "keys": keys}],
        # A tap lands on frame 2; the tick after it enters frame 3, and the mix hears from there.
        "sounds": [{"file": voice_file(word), "span": [3, frames]}],
    }


# ---------------------------------------------------------------- writing ----

def build(story, times, things, voice_ticks):
    font = text_content.load_font()
    symbols = {}
    pages = sorted(story["pages"], key=lambda p: p["page"])
    for page in pages:
        said = times.get(str(page["page"]))
        if not isinstance(said, list) or len(said) != len(page["words"]):
            raise WordsError(f"{TIMES}: page {page['page']} needs one [start, end] a word "
                             f"(run tools/make_word_content.py --voices)")
        symbols.update(page_word_symbols(font, page, said))
    placed = []
    for t in things:
        x, y = t["box"][:2]
        placed.append({"name": t["word"], "clip": "pictureword_" + t["word"], "x": x, "y": y})
        if t["word"] not in voice_ticks:
            raise WordsError(f"{voice_file(t['word'])}: no voice for {t['word']!r} "
                             f"(run tools/make_word_content.py --voices)")
    symbols["picturewords"] = {"children": placed}
    for t in things:
        symbols["pictureword_" + t["word"]] = thing_symbol(font, t, voice_ticks[t["word"]])
    return symbols


WRITTEN_BY = ("tools/make_word_content.py from content/story.json, tools/word_times.json and "
              "tools/picture_words.json: do not edit")


def render(symbols):
    """Laid out as content/narration.json is written: one line per child and per sound."""
    return text_content.render(symbols, WRITTEN_BY)


# ----------------------------------------------------------------- voices ----

def speak_words(story, things, tmp):
    """The pages spoken as tools/make_narration.py speaks them: each word's (start, end) in
    its page's voice; and each picture word said alone, levelled as the pages are."""
    pages = sorted(story["pages"], key=lambda p: p["page"])
    # Picture words are spoken as one-word pages numbered past the book's pages.
    alone = [{"page": 1000 + i, "words": [t["word"].capitalize() + "!"]}
             for i, t in enumerate(things)]
    spoken = make_narration.speak(pages + alone, tmp)
    times = {}
    for p in pages:
        samples, said = make_narration.assemble(p, spoken)
        samples = make_narration.level(p["page"], samples, tmp)
        _, said, _ = make_narration.lead_in(samples, said)
        if make_narration.steps_of(p, said) != p["steps"]:
            raise WordsError(f"page {p['page']}: the voice's timing is not story.json's "
                             "(run tools/make_narration.py first)")
        times[str(p["page"])] = [list(t) for t in said]
    voices = {}
    for t, p in zip(things, alone):
        samples, _ = make_narration.assemble(p, spoken)
        samples = make_narration.level(p["page"], samples, tmp)
        samples, _, _ = make_narration.lead_in(samples, [(0, 0)])
        # No silent first frame: the word's clip starts its voice on the tick after the tap.
        voices[t["word"]] = samples[PER_TICK:]
    return times, voices


def write_voices(voices, out_dir, tmp):
    os.makedirs(out_dir, exist_ok=True)
    for i, (word, samples) in enumerate(sorted(voices.items())):
        wav = os.path.join(tmp, word + ".wav")
        make_narration.write_wav(wav, samples)
        make_narration.run(["oggenc", "-Q", "-q", str(make_narration.OGG_QUALITY), "--serial",
                            str(8192 + i), "-o", os.path.join(out_dir, word + ".ogg"), wav])


def times_text(times, voices):
    """Each page's words' [start, end] sample frames in its voice, and each picture word's
    voice length in sample frames."""
    lines = ["{", '  "writtenBy": "tools/make_word_content.py --voices: do not edit",',
             '  "pages": {']
    keys = sorted(times, key=int)
    for i, k in enumerate(keys):
        comma = "," if i < len(keys) - 1 else ""
        lines.append(f'    "{k}": {json.dumps(times[k])}{comma}')
    lines += ["  },", f'  "words": {json.dumps({w: len(v) for w, v in sorted(voices.items())})}',
              "}"]
    return "\n".join(lines) + "\n"


def same_file(path, data):
    try:
        with open(path, "rb") as f:
            return f.read() == data
    except FileNotFoundError:
        return False


def voices_step(story, things, check):
    """Speaks again; writes (or, with check, compares) the word times and the voices."""
    make_narration.require_tools(encoding=True)
    problems = []
    with tempfile.TemporaryDirectory(prefix="words-") as tmp:
        times, voices = speak_words(story, things, tmp)
        out_dir = os.path.join(tmp, "voices") if check else WORD_VOICES
        write_voices(voices, out_dir, tmp)
        text = times_text(times, voices).encode("utf-8")
        if check:
            if not same_file(TIMES, text):
                problems.append(f"{os.path.relpath(TIMES, ROOT)} is out of date")
            for word in sorted(voices):
                with open(os.path.join(out_dir, word + ".ogg"), "rb") as f:
                    if not same_file(os.path.join(WORD_VOICES, word + ".ogg"), f.read()):
                        problems.append(f"content/{voice_file(word)} is out of date")
        else:
            with open(TIMES, "wb") as f:
                f.write(text)
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--check", action="store_true", help="only compare with the files there")
    ap.add_argument("--voices", action="store_true",
                    help="speak the word times and the picture words' voices again first")
    args = ap.parse_args(argv)
    try:
        story = load_json(STORY)
        things = load_things(THINGS)
        problems = voices_step(story, things, args.check) if args.voices else []
        said = load_json(TIMES)
        lengths = said.get("words", {})
        voice_ticks = {w: math.ceil(n / PER_TICK) for w, n in lengths.items()}
        text = render(build(story, said.get("pages", {}), things, voice_ticks))
        if args.check:
            if not same_file(OUT, text.encode("utf-8")):
                problems.append(f"{os.path.relpath(OUT, ROOT)} is out of date")
        else:
            with open(OUT, "w", encoding="utf-8") as f:
                f.write(text)
        if problems:
            raise WordsError("\n  ".join(["run tools/make_word_content.py"
                                          + (" --voices" if args.voices else "") + ":"]
                                         + problems))
    except (WordsError, make_narration.NarrationError) as e:
        print(f"make_word_content: ERROR: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
