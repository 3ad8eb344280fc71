#!/usr/bin/env python3
"""Build the narration clips of the book from tools/story.json.

Every page has a fixed list of highlight steps: word k lights up on frame
F_k of a 24 fps clip whose frame 1 is the moment the voice starts. So word k
must start at sample (F_k - 1) * 2000 of a 48 kHz track, and the track is
(last - 1) * 2000 samples long. Each word is spoken on its own by espeak-ng,
trimmed to its audible part, sped up a little if it would run into the next
word, and dropped at its exact sample. Nothing is stretched to fit: a word
that still overruns stops the build with the page and word named.

Usage:
    tools/make_narration.py              build every page, then verify it
    tools/make_narration.py --pages 3 9  build only some pages
    tools/make_narration.py --check      verify the committed clips only
    tools/make_narration.py --plan       print timing of each word, write nothing

Needs espeak-ng, sox and oggenc (Debian: espeak-ng sox vorbis-tools) and the
python3 standard library only. Output is byte-for-byte repeatable.
"""

import argparse
import array
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 48000
FPS = 24
SAMPLES_PER_FRAME = RATE // FPS  # 2000

VOICE = "en-gb+f3"
SPEED = 160       # words per minute: calm, but short words must fit
PITCH = 45        # a touch lower than espeak's 50: warmer
TRIM_DB = "-48d"  # quieter than this at a word's edges counts as silence
# A word must fall silent this long before the next one starts, so the
# highlight never lands while the previous word is still audible.
MIN_GAP = 480     # 10 ms
# Faster than this sounds rushed to a small child; such a word needs rewriting.
MAX_TEMPO = 1.25
PEAK_DB = -1.5    # gentle peak normalisation of each page
OGG_QUALITY = 3

# Verification of the encoded clips.
CHECK_WIN = 96        # 2 ms analysis windows, hopped by 1 ms
ONSET_DB = -42.0      # a window this loud counts as voice
ONSET_LATE_MS = 12.0  # voice must be heard this soon after its step starts
# Voice heard earlier than this before a step belongs to the previous word
# running on (the codec's pre-echo stays within about 2 ms).
ONSET_EARLY_MS = 2.5

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_STORY = os.path.join(ROOT, "tools", "story.json")
DEFAULT_OUT = os.path.join(ROOT, "content", "sounds", "narration")


class NarrationError(Exception):
    pass


# ---------------------------------------------------------------- story ----

def load_story(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    pages = data.get("pages")
    if not isinstance(pages, list) or not pages:
        raise NarrationError(f"{path}: no pages")
    seen = set()
    for p in pages:
        n = p.get("page")
        if not isinstance(n, int) or n < 1 or n in seen:
            raise NarrationError(f"{path}: bad or repeated page number {n!r}")
        seen.add(n)
        words, steps, last = p.get("words"), p.get("steps"), p.get("last")
        if not isinstance(words, list) or not isinstance(steps, list):
            raise NarrationError(f"page {n}: words and steps must be lists")
        if len(words) != len(steps):
            raise NarrationError(
                f"page {n}: {len(words)} words but {len(steps)} steps")
        for w in words:
            if not isinstance(w, str) or not w or any(c.isspace() for c in w):
                raise NarrationError(f"page {n}: bad word {w!r}")
            if not any(c.isalpha() for c in w):
                raise NarrationError(f"page {n}: word {w!r} has no letters")
        if any(not isinstance(s, int) or s < 1 for s in steps):
            raise NarrationError(f"page {n}: step frames must be >= 1")
        if any(b <= a for a, b in zip(steps, steps[1:])):
            raise NarrationError(f"page {n}: step frames must increase")
        if not isinstance(last, int) or last <= steps[-1]:
            raise NarrationError(
                f"page {n}: last frame must come after the final step")
    return sorted(pages, key=lambda p: p["page"])


def frame_to_sample(frame):
    return (frame - 1) * SAMPLES_PER_FRAME


def clip_name(page):
    return f"page{page:02d}.ogg"


# Said on its own, espeak reads the article "a" as the letter name "ay",
# which is long and sounds like spelling; the weak "uh" of running speech
# fits between two close steps.
PRONOUNCE = {"a": "[[a#]]"}


def spoken_text(word):
    # espeak spells out short all-capital words letter by letter ("BIG" as
    # B-I-G); the page shows the capitals, the voice just says the word.
    text = word.lower()
    bare = text.strip(".,;:!?\"'")
    if bare in PRONOUNCE:
        return text.replace(bare, PRONOUNCE[bare], 1)
    return text


# ---------------------------------------------------------------- tools ----

def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise NarrationError(
            f"{cmd[0]} failed ({r.returncode}): {' '.join(cmd)}\n"
            f"{r.stderr.decode(errors='replace').strip()}")
    return r.stdout


def require_tools(names):
    missing = [n for n in names if shutil.which(n) is None]
    if missing:
        raise NarrationError("missing tools: " + ", ".join(missing) +
                             " (apt-get install espeak-ng sox vorbis-tools)")


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2:
            raise NarrationError(f"{path}: expected 16-bit mono")
        if w.getframerate() != RATE:
            raise NarrationError(f"{path}: expected {RATE} Hz")
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    return data


def write_wav(path, samples):
    data = array.array("h", samples)
    if sys.byteorder == "big":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# SoX: -R repeatable random numbers, -D no dither, so runs are identical and
# no dither noise hides the silence around a word.
SOX = ["sox", "-R", "-D", "-V1"]


def render_word(word, tmp, tempo=1.0):
    """Speak one word and return its trimmed 48 kHz samples."""
    raw = os.path.join(tmp, "raw.wav")
    out = os.path.join(tmp, "word.wav")
    run(["espeak-ng", "-v", VOICE, "-s", str(SPEED), "-p", str(PITCH),
         "-w", raw, spoken_text(word)])
    effects = ["rate", "-v", str(RATE)]
    if tempo != 1.0:
        effects += ["tempo", "-s", f"{tempo:.4f}"]
    # Trim the front, flip, trim the tail and fade it (a fade-out needs a
    # known length, a fade-in of the flipped word does not), flip back.
    # The short fades soften the cut edges so trimming cannot click.
    effects += ["silence", "1", "0.004", TRIM_DB,
                "reverse", "silence", "1", "0.004", TRIM_DB,
                "fade", "t", "0.012", "reverse", "fade", "t", "0.003"]
    run(SOX + [raw, "-c", "1", "-b", "16", "-r", str(RATE), out] + effects)
    samples = read_wav(out)
    if len(samples) == 0:
        raise NarrationError(f"espeak-ng produced no sound for {word!r}")
    return samples


# ----------------------------------------------------------------- build ---

def word_slots(page):
    """(start sample, samples available) of each word on a page."""
    starts = [frame_to_sample(f) for f in page["steps"]]
    total = frame_to_sample(page["last"])
    ends = starts[1:] + [total]
    return [(s, e - s - MIN_GAP) for s, e in zip(starts, ends)], total


def fit_word(page, k, word, room, tmp):
    """Render word k so it fits in `room` samples, or fail naming it."""
    samples = render_word(word, tmp)
    tempo = 1.0
    if len(samples) > room:
        need = len(samples) / room
        if need > MAX_TEMPO:
            raise NarrationError(
                f"page {page['page']} word {k + 1} {word!r}: "
                f"{len(samples) / RATE * 1000:.0f} ms spoken but only "
                f"{room / RATE * 1000:.0f} ms before the next word; it would "
                f"need tempo {need:.2f} (max {MAX_TEMPO}). Use a shorter word.")
        # tempo shortens only roughly, so aim a little short and re-check
        tempo = min(MAX_TEMPO, need * 1.04)
        samples = render_word(word, tmp, tempo)
        while len(samples) > room and tempo < MAX_TEMPO:
            tempo = min(MAX_TEMPO, tempo * 1.03)
            samples = render_word(word, tmp, tempo)
        if len(samples) > room:
            raise NarrationError(
                f"page {page['page']} word {k + 1} {word!r}: still "
                f"{len(samples) / RATE * 1000:.0f} ms at tempo {tempo:.2f}, "
                f"only {room / RATE * 1000:.0f} ms before the next word")
    return samples, tempo


def plan_page(page, tmp, log=None):
    """Fit every word of a page; return the placements and all overruns."""
    slots, _ = word_slots(page)
    placed, problems = [], []
    for k, (word, (start, room)) in enumerate(zip(page["words"], slots)):
        try:
            samples, tempo = fit_word(page, k, word, room, tmp)
        except NarrationError as e:
            problems.append(str(e))
            samples, tempo = None, None
        placed.append((word, start, room, samples, tempo))
        if log:
            if samples is None:
                note = "OVERRUN"
            else:
                note = f"{len(samples) / RATE * 1000:4.0f} of "
                note += f"{room / RATE * 1000:4.0f} ms"
                if tempo != 1.0:
                    note += f"  tempo {tempo:.2f}"
            log(f"  {word:<14} at {start / RATE:6.3f}s  {note}")
    return placed, problems


def build_page(page, placed, out_dir, tmp):
    total = frame_to_sample(page["last"])
    mix = array.array("i", bytes(4 * total))
    for word, start, room, samples, tempo in placed:
        for i, v in enumerate(samples):
            mix[start + i] += v
    # Words never overlap, so the sum stays in range; clamp anyway.
    mixed = os.path.join(tmp, "mix.wav")
    write_wav(mixed, (max(-32768, min(32767, v)) for v in mix))
    normed = os.path.join(tmp, "norm.wav")
    run(SOX + [mixed, "-b", "16", normed, "gain", "-n", str(PEAK_DB)])
    dest = os.path.join(out_dir, clip_name(page["page"]))
    # A fixed stream serial keeps the file identical from run to run.
    run(["oggenc", "-Q", "-q", str(OGG_QUALITY), "--serial",
         str(4096 + page["page"]), "-o", dest, normed])
    return dest


# ----------------------------------------------------------------- check ---

def decode(path):
    raw = run(SOX + [path, "-t", "raw", "-e", "signed-integer", "-b", "16",
                     "-c", "1", "-r", str(RATE), "-"])
    data = array.array("h")
    data.frombytes(raw)
    if sys.byteorder == "big":
        data.byteswap()
    return data


def window_db(data, pos):
    seg = data[pos:pos + CHECK_WIN]
    if not seg:
        return -120.0
    rms = math.sqrt(sum(v * v for v in seg) / len(seg))
    return 20 * math.log10(rms / 32768) if rms > 0 else -120.0


def first_loud(data, lo, hi):
    """First sample in [lo, hi) that starts a window above ONSET_DB."""
    pos = max(0, lo)
    while pos < hi:
        if window_db(data, pos) > ONSET_DB:
            return pos
        pos += CHECK_WIN // 2
    return None


def check_page(page, path, log):
    """Check a clip's length and that each word starts on its step."""
    problems = []
    if not os.path.exists(path):
        return [f"page {page['page']}: {path} is missing"]
    data = decode(path)
    total = frame_to_sample(page["last"])
    if len(data) != total:
        problems.append(f"page {page['page']}: {len(data)} samples, "
                        f"expected {total}")
    starts = [frame_to_sample(f) for f in page["steps"]]
    ends = starts[1:] + [total]
    # Look a little into the silence that must precede every word, so a
    # previous word running on shows up as an early onset.
    lead = MIN_GAP * 3 // 4
    for k, (word, s, e) in enumerate(zip(page["words"], starts, ends)):
        where = f"page {page['page']} word {k + 1} {word!r}"
        onset = first_loud(data, s - lead, e)
        if onset is None:
            problems.append(f"{where}: no voice before the next step")
            log(f"  {word:<14} step {s / RATE:6.3f}s  no voice")
            continue
        offset_ms = (onset - s) / RATE * 1000
        log(f"  {word:<14} step {s / RATE:6.3f}s  voice {offset_ms:+5.1f} ms")
        if offset_ms > ONSET_LATE_MS:
            problems.append(f"{where}: voice starts {offset_ms:.1f} ms after "
                            f"its step")
        elif offset_ms < -ONSET_EARLY_MS:
            problems.append(f"{where}: sound before its step (previous word "
                            f"runs into it)")
    return problems


# ------------------------------------------------------------------ main ---

def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--story", default=DEFAULT_STORY)
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--pages", type=int, nargs="*",
                    help="page numbers to handle (default: all)")
    mode = ap.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true",
                      help="only verify existing clips against the story")
    mode.add_argument("--plan", action="store_true",
                      help="only fit the words and print their timing")
    ap.add_argument("-q", "--quiet", action="store_true")
    args = ap.parse_args(argv)

    def log(msg):
        if not args.quiet:
            print(msg)

    try:
        pages = load_story(args.story)
        if args.pages:
            known = {p["page"] for p in pages}
            unknown = sorted(set(args.pages) - known)
            if unknown:
                raise NarrationError(f"no such page: {unknown}")
            pages = [p for p in pages if p["page"] in args.pages]
        require_tools(["sox"] if args.check else
                      ["espeak-ng", "sox", "oggenc"])
        problems = []
        with tempfile.TemporaryDirectory(prefix="narration-") as tmp:
            if args.check:
                for page in pages:
                    log(f"page {page['page']}: {' '.join(page['words'])}")
                    path = os.path.join(args.out, clip_name(page["page"]))
                    problems += check_page(page, path, log)
            else:
                # Fit every word first: one that overruns stops the build
                # before any clip is rewritten.
                plans = []
                for page in pages:
                    log(f"page {page['page']}: {' '.join(page['words'])}")
                    placed, overruns = plan_page(page, tmp, log)
                    plans.append((page, placed))
                    problems += overruns
                if problems:
                    raise NarrationError("words do not fit:\n  " +
                                         "\n  ".join(problems))
                if not args.plan:
                    os.makedirs(args.out, exist_ok=True)
                    for page, placed in plans:
                        path = build_page(page, placed, args.out, tmp)
                        log("verifying " + os.path.relpath(path, ROOT))
                        problems += check_page(page, path, log)
        if problems:
            raise NarrationError("clips do not match the story:\n  " +
                                 "\n  ".join(problems))
    except NarrationError as e:
        print(f"make_narration: ERROR: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
