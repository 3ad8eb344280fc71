#!/usr/bin/env python3
"""Run every generator's --check: each committed file a tool writes must be what it writes now.

    tools/check_generated.py          all of them; exit 1 naming each that is out of date

The tools and what they write:
  make_pages.py            the page tables (the camera's stops in content/navigation.json,
                           the bank's narration children in content/sound.json,
                           content/narration.json)
  make_narration_content.py  content/narration.json
  make_narration.py        the narration voices and their word times (needs festival)
  make_word_content.py     content/words.json (the words to tap and the picture words);
                           with --voices, their word times and voices too (needs festival)
  make_talk_content.py     content/talk.json
  make_trackers.py         content/trackers.json
  make_sounds.sh           content/sounds/*.ogg, voices/, sounds.tsv (needs sox, espeak-ng,
                           oggenc)
  make_talk_sounds.sh      content/sounds/talk/ (the same tools)

Every file written whole carries a "written by" mark (a comment between marker lines in C++,
a "writtenBy" key in JSON); tests/CMakeLists.txt runs this as the test tools.generated.
"""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

TOOLS = os.path.dirname(os.path.abspath(__file__))

# Each generator's --check and the programs it needs beyond python3 (the sound tools are
# installed with HIDEAWAY_SOUND_TOOLS=1 tools/setup.sh; without them those checks are skipped,
# and said so).
CHECKS = [
    (["python3", "make_pages.py", "--check"], []),
    (["python3", "make_narration_content.py", "--check"], []),
    (["python3", "make_narration.py", "--check"], ["festival", "sox", "oggenc"]),
    (["python3", "make_word_content.py", "--check"], []),
    (["python3", "make_word_content.py", "--voices", "--check"], ["festival", "sox", "oggenc"]),
    (["python3", "make_talk_content.py", "--check"], []),
    (["python3", "make_trackers.py", "--check"], []),
    (["bash", "make_sounds.sh", "--check"], ["sox", "soxi", "espeak-ng", "oggenc"]),
    (["bash", "make_talk_sounds.sh", "--check"], ["sox", "soxi", "espeak-ng", "oggenc"]),
]


def run(check):
    cmd, needs = check
    missing = [t for t in needs if not shutil.which(t)]
    if missing:
        return cmd[1], None, "needs " + ", ".join(missing)
    done = subprocess.run(cmd, cwd=TOOLS, capture_output=True, text=True)
    return cmd[1], done.returncode, done.stderr.strip()


def main():
    failed = []
    with ThreadPoolExecutor(max_workers=4) as pool:
        for tool, code, err in pool.map(run, CHECKS):
            if code is None:
                print(f"check_generated: {tool} skipped: {err}")
            elif code != 0:
                failed.append(tool)
                print(f"check_generated: {tool} --check failed:\n{err}", file=sys.stderr)
    if failed:
        print("check_generated: out of date: " + ", ".join(failed), file=sys.stderr)
        return 1
    print(f"check_generated: {len(CHECKS)} generators, all up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
