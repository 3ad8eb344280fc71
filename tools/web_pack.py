#!/usr/bin/env python3
"""Packs every file of a built site's content/ that is not a sound into one file, so that the
page fetches in one request the hundred small pictures and tables the book needs before its
cover: a 4-byte little-endian length, that many bytes of JSON ({"files": [{"path", "bytes"}]},
paths from the site's folder), then the files' bytes one after another. The sounds stay single
files: the page fetches them after, in the order a read reaches them.
Usage: web_pack.py SITE_DIR   (writes SITE_DIR/content-first.pack)"""
import json
import os
import struct
import sys

PACK = "content-first.pack"


def main():
    site = sys.argv[1]
    entries, blobs = [], []
    for root, dirs, names in os.walk(os.path.join(site, "content")):
        dirs.sort()
        for name in sorted(names):
            if name.endswith((".ogg", ".gz", ".br")):
                continue
            full = os.path.join(root, name)
            with open(full, "rb") as f:
                data = f.read()
            entries.append({"path": os.path.relpath(full, site).replace(os.sep, "/"),
                            "bytes": len(data)})
            blobs.append(data)
    head = json.dumps({"files": entries}, separators=(",", ":")).encode()
    with open(os.path.join(site, PACK), "wb") as out:
        out.write(struct.pack("<I", len(head)))
        out.write(head)
        for b in blobs:
            out.write(b)


if __name__ == "__main__":
    main()
