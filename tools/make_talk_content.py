#!/usr/bin/env python3
"""Writes content/talk.json: the fifteen talk clips, their mirror mouths and the lips they carry.

    tools/make_talk_content.py           # rewrite content/talk.json
    tools/make_talk_content.py --check   # exit 1 if content/talk.json is not what it would write

Each talk clip's class carries its "talk" behaviour (how it starts, its dice frame, the end frame
of each line and what it does there, its mirror mouths and its voice: sound/talk_clip.h), its
mirrors a "mirrorMouth" and its lips a "talkLips". Each talk clip gets the frames and labels its
behaviour fixes: "talk01" right
after the dice frame (or on the first voice trigger), every further label right after the end
frame of the line before, or on its voice trigger where the row has one. Its mouth rests on every
frame but the spoken ones, where a babble loop (the lips) opens and closes it. The spoken frames
follow the sound: the line's own file (content/sounds/talk/, tools/make_talk_sounds.sh) from the
line's label, or the sound bank voice line (content/sounds/sounds.tsv) from its trigger frame.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

# The mouths' art: picture size (content/pictures/mouth_STYLE_{rest,open}.svg).
STYLES = {
    "wide": (72, 38), "round": (46, 42), "fang": (66, 40), "grin": (70, 34),
    "small": (38, 26), "cat": (42, 28), "fish": (38, 36), "bunny": (42, 32),
}

# class: dice frame, end frames, voice triggers or None, sounds (prefix of its own lines, or the
# bank voice), style, mirror class, extra labels, and what else its behaviour says (`talk`: how
# it starts, what an end frame does, its mirrors' paths, idle loop, the show).
# The two mirror mouths of a chest monster, from its talk clip.
KABUKI = ["^.kabuki1.mouth", "^.kabuki2.mouth"]

# monstersmouth_460 drives the clips above it: parent the sock head (`bow`), grandparent the
# child walker (`confetti`, "hop01", "hop02"), great-grandparent the monster ball nest
# (`ballface`).
CONFETTI = {"do": "play", "clip": "^.^.confetti"}
BOW = {"do": "set", "clip": "^", "field": "bow"}
HOP01 = {"do": "gotoAndPlay", "clip": "^.^", "label": "hop01"}
HOP02 = {"do": "gotoAndPlay", "clip": "^.^", "label": "hop02"}
BALLFACE = {"do": "play", "clip": "^.^.^.ballface"}
BALL_SHOW = [dict(frame=f, **d) for f, d in [
    (285, CONFETTI), (527, BOW), (671, CONFETTI), (910, HOP01), (920, CONFETTI),
    (1622, HOP02), (1637, CONFETTI), (1944, BOW), (2610, HOP01), (2615, CONFETTI),
    (2705, HOP02), (4375, BALLFACE)]]

CLIPS = {
    "bedmonstermouth_109": dict(dice=10, ends=[520, 1110, 1693, 2293],
                                triggers=[11, 521, 1111, 1694], voice="bedmonster", style="wide"),
    "bunnymouth_317": dict(dice=10, ends=[286, 685, 1026, 1505], own="bunny", style="bunny"),
    "catmouth_201": dict(dice=25, ends=[154, 289, 382], own="cat", style="cat",
                         mirror="catmouthmirror",
                         talk=dict(start="resting", atEnd="frameOne", mirrors=["^.^.head2.mouth"])),
    "chest1monster1mouthsoundbank_152": dict(dice=1, ends=[127, 265, 457, 607], own="chest1",
                                             style="round", mirror="chest1monster1mouthmirror",
                                             talk=dict(mirrors=KABUKI)),
    "chest1monster2mouthsoundbank_180": dict(dice=1, ends=[133, 304, 512, 686], own="chest2",
                                             style="fang", mirror="chest1monster2mouthmirror",
                                             talk=dict(mirrors=KABUKI)),
    "chest1monster3mouthsoundbank_166": dict(dice=1, ends=[139, 261, 426, 535], own="chest3",
                                             style="small", mirror="chest1monster3mouthmirror",
                                             talk=dict(mirrors=KABUKI)),
    "closetmonstermouth_264": dict(dice=5, ends=[161, 299, 491, 713], own="closet", style="grin",
                                   mirror="closetmonstermouthmirror",
                                   talk=dict(mirrors=["^.^.head2.mouth"])),
    "dogmonstermouth_368": dict(dice=5, ends=[131, 269, 442, 674], own="dog", style="wide"),
    "doormonstermouth_219": dict(dice=2, ends=[400, 642, 1085, 1608], own="door", style="fang",
                                 mirror="doormonstermouthclone",
                                 talk=dict(start="resting", mirrors=["^.^.mouthclone.mouth"],
                                           mirrorsFirst=True)),
    # The idle loop runs 1 to 96 (frame 97 goes back to 1); the fish sends it to "talk", the dice.
    "fishmouthcover_386": dict(dice=99, ends=[224, 375, 490, 692], own="fish", style="fish",
                               labels={"talk": 99},
                               talk=dict(start="idleLoop", atEnd="idleLoop", idleJump=97,
                                         callLabel="talk")),
    # The idle loop runs "loop1" to 300; each line starts two frames before its voice.
    "mommonstersmouth_410": dict(dice=None, after=300, ends=[563, 749, 1052, 1321],
                                 triggers=[303, 566, 752, 1055], voice="mommy", style="wide",
                                 labels={"loop1": 2}, lead=2,
                                 talk=dict(start="idleLoop", atEnd="idleLoop", idleJump=300,
                                           idleLabel="loop1")),
    "monstersmouth_460": dict(dice=2, ends=[1133, 1737, 2251, 2770, 4637],
                              triggers=[3, 1134, 1738, 2252, 2771], voice="monstertalk",
                              style="round", talk=dict(start="resting", show=BALL_SHOW)),
    "newspapermonstermouth_276": dict(dice=2, ends=[313, 631, 1151, 1455], own="newspaper",
                                      style="grin", talk=dict(start="resting")),
    "plantmonstermouthsoundbank_349": dict(dice=10, ends=[337, 618, 855, 1162], own="plant",
                                           style="small", mirror="plantmonstermouthmirror",
                                           talk=dict(mirrors=["^." + m for m in KABUKI])),
    "stairmonstermouth_300": dict(dice=2, ends=[334, 577, 817, 1322],
                                  triggers=[3, 335, 578, 818], voice="stairmonster", style="small",
                                  talk=dict(start="resting")),
}

# The babble: the open mouth's height over one loop of the lips (frame: scaleY).
BABBLE = [(1, 0.25), (3, 1.0), (5, 0.4), (7, 0.85), (9, 0.3), (10, 0.25)]


def ticks(tsv):
    rows = {}
    for line in tsv.read_text().splitlines()[1:]:
        name, _file, n, _loop = line.split("\t")
        rows[name] = int(n)
    return rows


def line_labels(c):
    """Label frame of each line: on its trigger, or right after the frame before it."""
    out = []
    for k in range(len(c["ends"])):
        before = c.get("after", c["dice"]) if k == 0 else c["ends"][k - 1]
        if c.get("triggers") and not c.get("lead"):
            out.append(c["triggers"][k])
        else:
            out.append(before + 1)
    return out


def spoken(name, c, own, bank):
    """(from, to, sound file or None) of each line's spoken frames."""
    out = []
    labels = line_labels(c)
    for k, end in enumerate(c["ends"]):
        n = f"{k + 1:02d}"
        if c.get("voice"):
            start, length, file = c["triggers"][k], bank[f'{c["voice"]}_talk{n}'], None
        else:
            key = f'{c["own"]}_talk{n}'
            start, length, file = labels[k], own[key], f"sounds/talk/{key}.ogg"
        if start + length - 1 > end:
            sys.exit(f"make_talk_content: {name} line {k + 1} speaks to frame "
                     f"{start + length - 1}, past its end frame {end}")
        out.append((start, start + length - 1, file))
    return out


def mouth(c, spans, with_sounds):
    style = c["style"]
    w, h = STYLES[style]
    frames = c["ends"][-1]
    children, sounds, at = [], [], 1
    rest = {"picture": f"mouth_{style}_rest", "x": -w // 2, "y": -h // 2}
    for start, end, file in spans:
        if at < start:
            children.append(dict(rest, span=[at, start - 1]))
        children.append({"name": "lips", "clip": f"talklips_{style}", "span": [start, end]})
        if with_sounds and file:
            sounds.append({"file": file, "span": [start, end]})
        at = end + 1
    if at <= frames:
        children.append(dict(rest, span=[at, frames]))
    labels = {f"talk{k + 1:02d}": f for k, f in enumerate(line_labels(c))}
    labels.update(c.get("labels", {}))
    sym = {"frames": frames, "labels": dict(sorted(labels.items(), key=lambda kv: kv[1])),
           "children": children}
    if sounds:
        sym["sounds"] = sounds
    return sym


def talk_behaviour(c):
    """The talk clip's "talk" behaviour object; None for what the kind's defaults say."""
    t = c.get("talk", {})
    b = {"kind": "talk"}
    if t.get("start"):
        b["start"] = t["start"]
    b["dice"] = c["dice"] or 0
    b["ends"] = c["ends"]
    if t.get("atEnd"):
        b["atEnd"] = t["atEnd"]
    if t.get("mirrors"):
        b["mirrors"] = t["mirrors"]
    if t.get("mirrorsFirst"):
        b["mirrorsFirst"] = True
    if c.get("voice"):
        b["voice"] = c["voice"]
        b["triggers"] = c["triggers"]
    for key in ("idleJump", "idleLabel", "callLabel", "show"):
        if key in t:
            b[key] = t[key]
    return b


def mirror_behaviour(c):
    b = {"kind": "mirrorMouth", "ends": c["ends"]}
    if c.get("talk", {}).get("atEnd"):
        b["atEnd"] = c["talk"]["atEnd"]
    return b


def lips(style):
    w, h = STYLES[style]
    first, *rest = BABBLE
    return {"behaviour": {"kind": "talkLips"}, "frames": BABBLE[-1][0], "children": [
        {"picture": f"mouth_{style}_open", "x": -w // 2, "y": -h // 2, "scaleY": first[1],
         "keys": [{"frame": f, "scaleY": s} for f, s in rest]}]}


def build():
    own = ticks(CONTENT / "sounds" / "talk" / "talk.tsv")
    bank = ticks(CONTENT / "sounds" / "sounds.tsv")
    symbols = {}
    for name, c in CLIPS.items():
        spans = spoken(name, c, own, bank)
        symbols[name] = dict(behaviour=talk_behaviour(c), **mouth(c, spans, True))
        if c.get("mirror"):
            symbols[c["mirror"]] = dict(behaviour=mirror_behaviour(c), **mouth(c, spans, False))
    for style in STYLES:
        symbols[f"talklips_{style}"] = lips(style)
    return symbols


def dump(symbols):
    # One line per child, label set and sound, so the file stays short and diffs stay readable.
    out = ['{', '  "writtenBy": "tools/make_talk_content.py: do not edit, change the tool and run it",',
           '  "symbols": {']
    names = list(symbols)
    for i, name in enumerate(names):
        s = symbols[name]
        out.append(f'    "{name}": {{"behaviour": {json.dumps(s["behaviour"])},')
        out.append(f'     "frames": {s["frames"]},'
                   + (f' "labels": {json.dumps(s["labels"])},' if "labels" in s else ""))
        kids = [f'      {json.dumps(k)}' for k in s["children"]]
        out.append('     "children": [\n' + ",\n".join(kids) + "\n     ]"
                   + ("," if "sounds" in s else ""))
        if "sounds" in s:
            snd = [f'      {json.dumps(k)}' for k in s["sounds"]]
            out.append('     "sounds": [\n' + ",\n".join(snd) + "\n     ]")
        out.append("    }" + ("," if i + 1 < len(names) else ""))
    out += ["  }", "}", ""]
    return "\n".join(out)


def main():
    text = dump(build())
    target = CONTENT / "talk.json"
    if "--check" in sys.argv[1:]:
        if not target.exists() or target.read_text() != text:
            sys.exit("make_talk_content: content/talk.json is out of date; run "
                     "tools/make_talk_content.py")
        return
    target.write_text(text)
    print(f"make_talk_content: {len(json.loads(text)['symbols'])} classes in {target}")


if __name__ == "__main__":
    main()
