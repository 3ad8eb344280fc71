#!/usr/bin/env python3
"""Make the narrated pages' voices and their timing from content/story.json.

Each page is read by festival's natural voice (festvox-us-slt-hts), one whole
sentence at a time so every sentence keeps its own melody and rhythm, and the
sentences are joined with a storyteller's pause between them. The voice says
when it speaks each word (the utterance's segment and `word_end` times), and
that gives the page's timing: word k lights on frame

    step_k = 1 + floor(start_k * 24)      (start_k in seconds of the page)

of a 24 ticks-a-second clip whose frame 1 is the moment of the press, a little
before or just as the word is heard; the clip's last frame comes after the
voice's tail. Frame 1 is silent (the tick after the press enters frame 2, and
the mix hears the page from there), and the voice is heard a few milliseconds
into frame 2: the press is answered at once. The tool then writes, together:

  content/sounds/narration/pageNN.ogg   the voices (48 kHz mono), all pages
                                        equally loud, none near clipping
  content/story.json                      each page's steps and last frame
  and, through tools/make_pages.py, every table made from the story: the
  stops' (content/navigation.json), the sound bank's and the text and
  narration clips with their timing (content/narration.json)

Usage:
    tools/make_narration.py              make all of it again
    tools/make_narration.py --pages 3 9  speak only some pages again
    tools/make_narration.py --plan       print each word's timing, write nothing
                                         (needs no oggenc)
    tools/make_narration.py --check      make it all in a scratch folder and
                                         fail unless the committed files match

Needs festival, festvox-us-slt-hts, sox and vorbis-tools (Debian), and the
python3 standard library. The output is byte-for-byte repeatable.
"""

import argparse
import array
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

import make_pages

RATE = 48000
FPS = 24
SAMPLES_PER_FRAME = RATE // FPS  # 2000

# The voice a little slower than its own pace: a bedtime story, read to a child.
SPEECH_RATE = 0.86
# The page begins with frame 1 silent, then its voice from just before it is heard: the first
# sample within AUDIBLE_DB of the page's peak comes ONSET seconds into frame 2. What the voice
# says more softly before that, and its own silence, is cut.
AUDIBLE_DB = -40.0
ONSET = 0.010
BEFORE_WORD = 0.04   # kept of the voice's own silence before a sentence's first word
AFTER_WORD = 0.12    # and after its last word (a sentence's breath dies away)
PAUSE = 0.50         # between two sentences
LONG_PAUSE = 1.10    # after "..." : the page holds its breath
TAIL = 0.45          # after the last word, before the page's narration ends
FADE = 0.005         # soft edges where a sentence is cut out of its recording

# Loudness: every page's voiced part has this RMS level, so no page is louder
# than the next; and no peak comes near full scale.
TARGET_RMS_DB = -20.0
LOUDNESS_TOLERANCE_DB = 0.75
MAX_PEAK_DB = -1.0
VOICED_DB = -45.0    # a 20 ms window louder than this counts as voice
OGG_QUALITY = 4

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STORY = os.path.join(ROOT, "content", "story.json")
VOICES = os.path.join(ROOT, "content", "sounds", "narration")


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
        words = p.get("words")
        if not isinstance(words, list) or not words:
            raise NarrationError(f"{path}: page {n}: words must be a list")
        for w in words:
            if not isinstance(w, str) or not w or any(c.isspace() for c in w):
                raise NarrationError(f"{path}: page {n}: bad word {w!r}")
            if not letters(w):
                raise NarrationError(f"{path}: page {n}: word {w!r} has no letters")
    return sorted(pages, key=lambda p: p["page"])


def letters(word):
    return re.sub(r"[^a-z0-9]", "", word.lower())


def sentences(words):
    """Index ranges of the page's sentences: a word ending in . ! ? ends one."""
    out, start = [], 0
    for i, w in enumerate(words):
        if w.rstrip("\"')")[-1:] in ".!?":
            out.append((start, i + 1))
            start = i + 1
    if start < len(words):
        out.append((start, len(words)))
    return out


def clip_name(page):
    return f"page{page:02d}.ogg"


# ---------------------------------------------------------------- tools ----

def run(cmd, stdin=None):
    r = subprocess.run(cmd, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise NarrationError(
            f"{cmd[0]} failed ({r.returncode}): {' '.join(cmd)}\n"
            f"{r.stderr.decode(errors='replace').strip()}")
    return r.stdout


def require_tools(encoding):
    """festival speaks and sox cuts and measures; oggenc is needed only to write voices."""
    missing = [n for n in ("festival", "sox") + (("oggenc",) if encoding else ())
               if shutil.which(n) is None]
    if missing:
        raise NarrationError(
            "missing tools: " + ", ".join(missing) +
            " (HIDEAWAY_SOUND_TOOLS=1 tools/setup.sh installs them, or apt-get install "
            "festival festvox-us-slt-hts sox vorbis-tools)")


# SoX: -R repeatable, -D no dither, so runs are identical.
SOX = ["sox", "-R", "-D", "-V1"]


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise NarrationError(f"{path}: expected 16-bit mono at {RATE} Hz")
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


def decode(path):
    raw = run(SOX + [path, "-t", "raw", "-e", "signed-integer", "-b", "16",
                     "-c", "1", "-r", str(RATE), "-"])
    data = array.array("h")
    data.frombytes(raw)
    if sys.byteorder == "big":
        data.byteswap()
    return data


# ---------------------------------------------------------------- voice ----

def scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def speak(pages, tmp):
    """Every sentence of the pages through festival in one run: for each, its
    48 kHz samples and its words as (name, start s, end s) from the voice."""
    jobs, lines = [], ["(voice_cmu_us_slt_arctic_hts)",
                       "(set! hts_engine_params (append hts_engine_params "
                       f"(list (list \"-r\" {SPEECH_RATE}))))"]
    for p in pages:
        for k, (a, b) in enumerate(sentences(p["words"])):
            wav = os.path.join(tmp, f"p{p['page']}s{k}.wav")
            jobs.append((p["page"], k, wav))
            lines += [
                f"(set! utt (Utterance Text {scheme_string(' '.join(p['words'][a:b]))}))",
                "(utt.synth utt)",
                f"(utt.save.wave utt {scheme_string(wav)} 'riff)",
                f'(format t "SENTENCE {p["page"]} {k}\\n")',
                "(mapcar (lambda (w) (format t \"WORD %s %s %s\\n\" (item.name w)"
                " (item.feat w \"R:SylStructure.daughter1.daughter1.segment_start\")"
                " (item.feat w \"word_end\"))) (utt.relation.items utt 'Word))",
            ]
    script = os.path.join(tmp, "pages.scm")
    with open(script, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    out = run(["festival", "-b", script]).decode("utf-8", errors="replace")
    said, current = {}, None
    for line in out.splitlines():
        parts = line.split()
        if parts[:1] == ["SENTENCE"]:
            current = said.setdefault((int(parts[1]), int(parts[2])), [])
        elif parts[:1] == ["WORD"] and current is not None and len(parts) == 4:
            current.append((parts[1], float(parts[2]), float(parts[3])))
    spoken = {}
    for page, k, wav in jobs:
        if (page, k) not in said or not os.path.exists(wav):
            raise NarrationError(f"page {page}: festival said nothing for sentence {k + 1}")
        resampled = wav + ".48k.wav"
        run(SOX + [wav, "-b", "16", "-c", "1", "-r", str(RATE), resampled, "rate", "-v"])
        spoken[(page, k)] = (read_wav(resampled), said[(page, k)])
    return spoken


def align(page, first, words, said):
    """Each story word's (start, end) in seconds from the voice's own words: the
    voice may split one ("Let's" is "Let" and "'s", "upside-down" two words)."""
    out, i = [], 0
    for w in words:
        want, got, times = letters(w), "", []
        while got != want:
            if i >= len(said) or not want.startswith(got + letters(said[i][0])):
                heard = said[i][0] if i < len(said) else "nothing"
                raise NarrationError(
                    f"page {page} word {first + len(out) + 1} {w!r}: the voice says "
                    f"{heard!r} there")
            name, start, end = said[i]
            got += letters(name)
            if end > 0:
                times.append((start, end))
            i += 1
        if not times:
            raise NarrationError(f"page {page} word {w!r}: the voice gives it no time")
        out.append((times[0][0], times[-1][1]))
    return out


def fade(samples, n):
    for j in range(min(n, len(samples) // 2)):
        g = j / n
        samples[j] = int(samples[j] * g)
        samples[-1 - j] = int(samples[-1 - j] * g)


def assemble(page, spoken):
    """The page's sentences at 48 kHz with their pauses and its tail, and its words'
    start and end samples."""
    words = page["words"]
    out = array.array("h")
    times = []
    ranges = sentences(words)
    for k, (a, b) in enumerate(ranges):
        samples, said = spoken[(page["page"], k)]
        spans = align(page["page"], a, words[a:b], said)
        cut_from = max(0, round((spans[0][0] - BEFORE_WORD) * RATE))
        cut_to = min(len(samples), round((spans[-1][1] + AFTER_WORD) * RATE))
        piece = samples[cut_from:cut_to]
        fade(piece, round(FADE * RATE))
        at = len(out)
        times += [(at + round(s * RATE) - cut_from, at + round(e * RATE) - cut_from)
                  for s, e in spans]
        out += piece
        if k + 1 < len(ranges):
            gap = LONG_PAUSE if words[b - 1].endswith("...") else PAUSE
            out += array.array("h", bytes(2 * round(gap * RATE)))
    out += array.array("h", bytes(2 * round(TAIL * RATE)))
    return out, times


def heard_from(samples):
    """The first sample within AUDIBLE_DB of the loudest."""
    floor = max((abs(v) for v in samples), default=0) * 10 ** (AUDIBLE_DB / 20)
    return next((i for i, v in enumerate(samples) if v and abs(v) >= floor), 0)


def lead_in(samples, times):
    """The levelled page as the clip plays it: frame 1 silent, then the voice from ONSET
    before it is heard (faded in), padded to whole frames; its words' times moved with it
    (a word begun more softly than that is heard from the cut); and the clip's last frame."""
    cut = max(0, heard_from(samples) - round(ONSET * RATE))
    voice = samples[cut:]
    for j in range(min(round(FADE * RATE), len(voice))):
        voice[j] = int(voice[j] * j / round(FADE * RATE))
    out = array.array("h", bytes(2 * SAMPLES_PER_FRAME)) + voice
    shift = SAMPLES_PER_FRAME - cut
    times = [(max(SAMPLES_PER_FRAME, s + shift), e + shift) for s, e in times]
    last = math.ceil(len(out) / SAMPLES_PER_FRAME) + 1
    out += array.array("h", bytes(2 * ((last - 1) * SAMPLES_PER_FRAME - len(out))))
    return out, times, last


def steps_of(page, times):
    steps = []
    for k, (start, _) in enumerate(times):
        step = 1 + start // SAMPLES_PER_FRAME
        if steps and step <= steps[-1]:
            raise NarrationError(
                f"page {page['page']} word {k + 1} {page['words'][k]!r}: begins in the same "
                f"frame as the word before it; the voice says them too fast to light apart")
        steps.append(step)
    if steps[0] < 2:
        raise NarrationError(f"page {page['page']}: the first word must not light on frame 1")
    return steps


# ------------------------------------------------------------- loudness ----

def windows_db(samples, size=RATE // 50):
    out = []
    for pos in range(0, len(samples) - size + 1, size):
        seg = samples[pos:pos + size]
        rms = math.sqrt(sum(v * v for v in seg) / size)
        out.append(20 * math.log10(rms / 32768) if rms > 0 else -120.0)
    return out


def voiced_rms_db(samples):
    """The RMS level over the windows that hold voice."""
    size = RATE // 50
    power, count = 0.0, 0
    for k, db in enumerate(windows_db(samples, size)):
        if db > VOICED_DB:
            seg = samples[k * size:(k + 1) * size]
            power += sum(v * v for v in seg)
            count += size
    if count == 0:
        return -120.0
    return 10 * math.log10(power / count / 32768 ** 2)


def peak_db(samples):
    peak = max((abs(v) for v in samples), default=0)
    return 20 * math.log10(peak / 32768) if peak else -120.0


def gain_to(samples, db):
    gain = 10 ** ((db - voiced_rms_db(samples)) / 20)
    return array.array("h", (max(-32767, min(32767, round(v * gain))) for v in samples))


def level(page, samples, tmp):
    """The page at the pages' loudness: the voice's few loudest syllables pressed
    down gently (a slow 2:1 above -10 dB) so its level can be that of the others
    without a peak near full scale."""
    loud, soft = os.path.join(tmp, "loud.wav"), os.path.join(tmp, "soft.wav")
    write_wav(loud, gain_to(samples, TARGET_RMS_DB))
    run(SOX + [loud, "-b", "16", soft, "compand", "0.002,0.1", "6:-10,-10,0,-5", "0", "-90",
               "0"])
    out = gain_to(read_wav(soft), TARGET_RMS_DB)
    if peak_db(out) > MAX_PEAK_DB:
        raise NarrationError(
            f"page {page}: at {TARGET_RMS_DB} dB RMS a peak reaches {peak_db(out):.1f} dB; "
            f"lower TARGET_RMS_DB")
    return out


# ---------------------------------------------------------------- check ----

def check_voice(page, path):
    """What every committed voice must be, with or without festival."""
    n = page["page"]
    if not os.path.exists(path):
        return [f"page {n}: {path} is missing"]
    data = decode(path)
    problems = []
    if len(data) != (page["last"] - 1) * SAMPLES_PER_FRAME:
        problems.append(f"page {n}: {len(data)} samples, expected "
                        f"{(page['last'] - 1) * SAMPLES_PER_FRAME}")
    # Frame 1 goes by unheard; all it may hold is the codec's faint spread of the first word.
    heard = max((abs(v) for v in data), default=0) * 10 ** (AUDIBLE_DB / 20)
    if max((abs(v) for v in data[:SAMPLES_PER_FRAME]), default=0) >= heard:
        problems.append(f"page {n}: sound in frame 1, before the press's first tick")
    late = (heard_from(data) - SAMPLES_PER_FRAME) / RATE
    if late > 2 * ONSET:
        problems.append(f"page {n}: the voice is heard {1000 * late:.0f} ms into frame 2, "
                        f"more than {2000 * ONSET:.0f} ms after the press's first tick")
    loud = voiced_rms_db(data)
    if abs(loud - TARGET_RMS_DB) > LOUDNESS_TOLERANCE_DB:
        problems.append(f"page {n}: voice at {loud:.1f} dB RMS, the pages' level is "
                        f"{TARGET_RMS_DB}")
    if peak_db(data) > MAX_PEAK_DB + 0.5:
        problems.append(f"page {n}: peak {peak_db(data):.1f} dB, too near clipping")
    starts = [(s - 1) * SAMPLES_PER_FRAME for s in page["steps"]]
    for k, (a, b) in enumerate(zip(starts, starts[1:] + [len(data)])):
        if max(windows_db(data[a:b + SAMPLES_PER_FRAME], RATE // 100), default=-120) < -40:
            problems.append(f"page {n} word {k + 1} {page['words'][k]!r}: no voice near "
                            f"its frame {page['steps'][k]}")
    return problems


# ----------------------------------------------------------------- make ----

def make(pages, only, out_dir, tmp, log):
    """Speaks the pages (all, or `only`), writes their voices into out_dir and
    returns the story with their timing."""
    spoken = speak([p for p in pages if not only or p["page"] in only], tmp)
    result, voices = [], []
    for p in pages:
        p = dict(p)
        if not only or p["page"] in only:
            samples, times = assemble(p, spoken)
            samples, times, last = lead_in(level(p["page"], samples, tmp), times)
            p["steps"], p["last"] = steps_of(p, times), last
            voices.append((p["page"], samples))
            log(f"page {p['page']}: {len(samples) / RATE:.2f} s, last frame {last}")
            for w, (s, e), step in zip(p["words"], times, p["steps"]):
                log(f"  {w:<14} {s / RATE:6.3f} to {e / RATE:6.3f} s  frame {step}")
        result.append(p)
    # Written only once every page is made, so a failing page leaves all as they were.
    for page, samples in voices if out_dir else []:
        wav = os.path.join(tmp, f"page{page:02d}.wav")
        write_wav(wav, samples)
        # A fixed stream serial keeps the file identical from run to run.
        run(["oggenc", "-Q", "-q", str(OGG_QUALITY), "--serial", str(4096 + page), "-o",
             os.path.join(out_dir, clip_name(page)), wav])
    return result


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--pages", type=int, nargs="*", help="pages to speak again (default: all)")
    mode = ap.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true",
                      help="fail unless the committed voices and files are what this makes")
    mode.add_argument("--plan", action="store_true", help="print the timing, write nothing")
    ap.add_argument("-q", "--quiet", action="store_true")
    args = ap.parse_args(argv)

    def log(msg):
        if not args.quiet:
            print(msg)

    try:
        require_tools(encoding=not args.plan)
        pages = load_story(STORY)
        stops, _ = make_pages.load_story(STORY)
        known = {p["page"] for p in pages}
        if args.pages and set(args.pages) - known:
            raise NarrationError(f"no such page: {sorted(set(args.pages) - known)}")
        with tempfile.TemporaryDirectory(prefix="narration-") as tmp:
            if args.plan:
                make(pages, args.pages, None, tmp, log)
                return 0
            out_dir = os.path.join(tmp, "voices") if args.check else VOICES
            os.makedirs(out_dir, exist_ok=True)
            timed = make(pages, None if args.check else args.pages, out_dir, tmp, log)
            problems = []
            for p in timed:
                if args.check:
                    with open(os.path.join(out_dir, clip_name(p["page"])), "rb") as f:
                        made = f.read()
                    try:
                        with open(os.path.join(VOICES, clip_name(p["page"])), "rb") as f:
                            same = f.read() == made
                    except FileNotFoundError:
                        same = False
                    if not same:
                        problems.append(f"page {p['page']}: the voice is out of date")
                problems += check_voice(p, os.path.join(VOICES, clip_name(p["page"]))
                                        if args.check else
                                        os.path.join(out_dir, clip_name(p["page"])))
            files = make_pages.outputs(stops, timed)
            if args.check:
                problems += [f"{rel} is out of date" for rel in
                             make_pages.write_or_check(files, True)]
            else:
                make_pages.write_or_check(files, False, log)
            if problems:
                raise NarrationError("\n  ".join(
                    ["the narration does not match the story"
                     + (" (run tools/make_narration.py):" if args.check else ":")] + problems))
    except (NarrationError, make_pages.PagesError) as e:
        print(f"make_narration: ERROR: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
