#!/usr/bin/env python3
"""Writes content/talk.json: the talk clips of content/talk_clips.json, their mirror mouths and
the lips they carry.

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

# The table of the talk clips and the mouths' art, content: one entry a clip.
TABLE = CONTENT / "talk_clips.json"

# What each entry of "clips" may say (docs/sound.md): its dice frame (null: none), the end frame
# of each line, the voice triggers, its sounds (`own`: the prefix of its own lines, or `voice`:
# the bank voice), its mouth style, its mirror class, extra labels, where its first line follows
# (`after`, instead of the dice), how many frames each line leads its voice (`lead`), and what
# else its behaviour says (`talk`: how it starts, what an end frame does, its mirrors' paths,
# idle loop, the show); `note` is for the reader.
KEYS = {"note", "dice", "ends", "triggers", "own", "voice", "style", "mirror", "labels", "after",
        "lead", "talk"}


class TableError(Exception):
    pass


def load_table(path=TABLE):
    """(styles, clips) of the table, each clip checked for what the layout needs."""
    rel = path.relative_to(ROOT) if path.is_relative_to(ROOT) else path
    try:
        data = json.loads(path.read_text())
    except (OSError, ValueError) as e:
        raise TableError(f"{rel}: {e}")
    styles, clips = data.get("styles"), data.get("clips")
    if not isinstance(styles, dict) or not isinstance(clips, dict):
        raise TableError(f'{rel}: must hold "styles" and "clips", each an object')
    sizes = {}
    for name, st in styles.items():
        if not isinstance(st, dict) or not all(isinstance(st.get(k), int) for k in ("width", "height")):
            raise TableError(f'{rel}: style "{name}": "width" and "height" must be whole numbers')
        sizes[name] = (st["width"], st["height"])
    for name, c in clips.items():
        where = f'{rel}: clip "{name}"'
        if not isinstance(c, dict):
            raise TableError(f"{where}: must be an object")
        unknown = sorted(set(c) - KEYS)
        if unknown:
            raise TableError(f'{where}: "{unknown[0]}" is not a key of a clip')
        if "dice" not in c or not (c["dice"] is None or isinstance(c["dice"], int)):
            raise TableError(f'{where}: "dice" must be a frame or null')
        ends = c.get("ends")
        if not isinstance(ends, list) or not ends or not all(isinstance(e, int) for e in ends):
            raise TableError(f'{where}: "ends" must list each line\'s end frame')
        if c.get("style") not in sizes:
            raise TableError(f'{where}: "style" must be one of the styles ({", ".join(sizes)})')
        if ("own" in c) == ("voice" in c):
            raise TableError(f'{where}: must give one of "own" and "voice"')
        if "voice" in c and len(c.get("triggers") or []) != len(ends):
            raise TableError(f'{where}: a "voice" needs one trigger for each line in "triggers"')
        if c["dice"] is None and "after" not in c:
            raise TableError(f'{where}: without a "dice" frame, "after" must say where the first line follows')
    return sizes, clips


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


def mouth(c, spans, with_sounds, styles):
    style = c["style"]
    w, h = styles[style]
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


def lips(style, styles):
    w, h = styles[style]
    first, *rest = BABBLE
    return {"behaviour": {"kind": "talkLips"}, "frames": BABBLE[-1][0], "children": [
        {"picture": f"mouth_{style}_open", "x": -w // 2, "y": -h // 2, "scaleY": first[1],
         "keys": [{"frame": f, "scaleY": s} for f, s in rest]}]}


def build():
    styles, clips = load_table()
    own = ticks(CONTENT / "sounds" / "talk" / "talk.tsv")
    bank = ticks(CONTENT / "sounds" / "sounds.tsv")
    symbols = {}
    for name, c in clips.items():
        spans = spoken(name, c, own, bank)
        symbols[name] = dict(behaviour=talk_behaviour(c), **mouth(c, spans, True, styles))
        if c.get("mirror"):
            symbols[c["mirror"]] = dict(behaviour=mirror_behaviour(c),
                                        **mouth(c, spans, False, styles))
    for style in styles:
        symbols[f"talklips_{style}"] = lips(style, styles)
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
    try:
        text = dump(build())
    except TableError as e:
        sys.exit(f"make_talk_content: ERROR: {e}")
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
