#!/usr/bin/env python3
"""Lists a built web site for its page and its service worker: each file's path, size and
digest, and the site's version, a digest of all of them, so that any change to any file gives
a new version. Precompressed copies (.gz, .br) are left out: they follow their originals.
A file that content-first.pack holds (tools/web_pack.py) is marked "packed".
Usage: web_listing.py SITE_DIR > SITE_DIR/site-files.json"""
import hashlib
import json
import os
import struct
import sys


def packed_paths(site):
    try:
        with open(os.path.join(site, "content-first.pack"), "rb") as f:
            (length,) = struct.unpack("<I", f.read(4))
            return {e["path"] for e in json.loads(f.read(length))["files"]}
    except FileNotFoundError:
        return set()


def main():
    site = sys.argv[1]
    packed = packed_paths(site)
    files = []
    for root, dirs, names in os.walk(site):
        dirs.sort()
        for name in sorted(names):
            path = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            if path.endswith((".gz", ".br")) or path == "site-files.json":
                continue
            with open(os.path.join(root, name), "rb") as f:
                data = f.read()
            entry = {"path": path, "bytes": len(data), "hash": hashlib.sha256(data).hexdigest()[:16]}
            if path in packed:
                entry["packed"] = True
            files.append(entry)
    whole = hashlib.sha256("\n".join(f"{f['path']} {f['hash']}" for f in files).encode())
    json.dump({"version": whole.hexdigest()[:16], "files": files}, sys.stdout, separators=(",", ":"))
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
