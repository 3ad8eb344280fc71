#!/usr/bin/env python3
"""Write schema/behaviour.schema.json from what the behaviour kinds read.

    python3 tools/make_schema.py [--binary build/hideaway] [--check]

`hideaway check --list-keys` tells every key each kind of behaviour reads (binding the book's
own behaviour objects and each kind with none) and how it reads it (a whole number, a number,
true or false, a name, one of its choices, a list, an object); this writes the schema of a
symbol's "behaviour" object from that: its "kind" and, for each kind, exactly its keys. With
--check it writes nothing and fails unless the committed schema is what it would write (the
test schema.content runs it so). A new kind or key in C++ needs this run, then a commit.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "schema", "behaviour.schema.json")

# How a key is read -> what it holds.
TYPES = {
    "whole": {"type": "integer"},
    "real": {"type": "number"},
    "flag": {"type": "boolean"},
    "text": {"type": "string", "minLength": 1},
    "wholes": {"type": "array", "items": {"type": "integer"}},
    "names": {"type": "array", "items": {"type": "string", "minLength": 1}},
    # The name of a shared object (its other way, an object written out, is read as "object").
    "objectOrShared": {"type": "string", "minLength": 1},
}


def list_keys(binary):
    done = subprocess.run([binary, "check", "--list-keys", os.path.join(ROOT, "content")],
                          capture_output=True, text=True, check=True)
    return json.loads(done.stdout)


def value_schema(places, inner, how, key):
    """What a key holds when a kind reads it HOW."""
    if how == "choice":
        return {"enum": key["choices"]}
    if how == "object":
        return object_schema(places, inner)
    if how == "objects":
        return {"type": "array", "items": object_schema(places, inner + "[]")}
    if how == "namesOrObjects":
        # Each item an object, or the name of one of its keys written bare ({NAME: true}).
        item = object_schema(places, inner + "[]")
        bare = sorted(k for k, v in places.get(inner + "[]", {}).items() if "flag" in v["how"])
        name = {"enum": bare} if bare else {"type": "string", "minLength": 1}
        return {"type": "array", "items": {"anyOf": [name, item]}}
    # A read the tool does not know yet ("value") says nothing of what it holds.
    return dict(TYPES.get(how, {}))


def object_schema(places, place, kind=None):
    """The object read at PLACE ("" the behaviour object itself, "cues[]" each of its list)."""
    keys = places.get(place)
    if keys is None:
        # Read by no kind this book binds: its keys are not known, so none is refused.
        return {"type": "object"}
    props = {}
    if kind is not None:
        props["kind"] = {"const": kind}
    for key in sorted(keys):
        inner = f"{place}.{key}" if place else key
        ways = [value_schema(places, inner, how, keys[key]) for how in sorted(keys[key]["how"])]
        props[key] = ways[0] if len(ways) == 1 else {"anyOf": ways}
    out = {"type": "object", "properties": props, "additionalProperties": False}
    if kind is not None:
        out["required"] = ["kind"]
    return out


def with_every_kind(kinds, every):
    """KINDS with the keys any kind takes (the listing's "everyKind": "onStop", say) given to
    each, in the shape they are read wherever a kind of the book was seen to read them."""
    extra = [k for k in every if k not in ("kind", "needs")]
    common = {}  # place -> key -> {"how": [...], "choices": [...]}
    for places in kinds.values():
        for place, keys in places.items():
            for key, read in keys.items():
                top = place.split(".")[0].removesuffix("[]") if place else key
                if top in extra:
                    merge(common.setdefault(place, {}), key, read)
    out = json.loads(json.dumps(kinds))
    for places in out.values():
        for place, keys in common.items():
            for key, read in keys.items():
                merge(places.setdefault(place, {}), key, read)
    return out


def merge(keys, key, read):
    entry = keys.setdefault(key, {"how": []})
    entry["how"] += [h for h in read["how"] if h not in entry["how"]]
    if "choices" in read:
        entry["choices"] = read["choices"]


def generate(listing):
    kinds = with_every_kind(listing["kinds"], listing.get("everyKind", []))
    return {
        "$schema": "https://json-schema.org/draft/2020-12/schema",
        "title": "Hideaway behaviour: a symbol's \"behaviour\" object, its kind and parameters",
        "$comment": "Written by tools/make_schema.py from `hideaway check --list-keys`; do not "
                    "edit by hand. docs/authoring.md lists the kinds; the bounds of the values "
                    "are checked when the book loads.",
        "type": "object",
        "properties": {"kind": {"enum": sorted(kinds)}},
        "required": ["kind"],
        "allOf": [{"if": {"properties": {"kind": {"const": k}}},
                   "then": {"$ref": f"#/$defs/{k}"}} for k in sorted(kinds)],
        "$defs": {k: object_schema(kinds[k], "", k) for k in sorted(kinds)},
    }


def render(schema):
    return json.dumps(schema, indent=2) + "\n"


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "hideaway"))
    ap.add_argument("--check", action="store_true",
                    help="fail unless the committed schema is what this writes")
    args = ap.parse_args(argv)
    text = render(generate(list_keys(args.binary)))
    if args.check:
        try:
            with open(OUT, encoding="utf-8") as f:
                if f.read() == text:
                    return 0
        except FileNotFoundError:
            pass
        print("make_schema: schema/behaviour.schema.json is not what the kinds read now "
              "(run python3 tools/make_schema.py)", file=sys.stderr)
        return 1
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
