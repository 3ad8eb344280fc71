#!/usr/bin/env python3
"""Check that the JSON Schemas of schema/ are true of the book and of what the loader reads.

    python3 tools/check_schema.py [--binary build/hideaway]

1. Each object the loader reads keys of (runtime/content_keys.h: the book, an included file,
   the stage, a class, a child, a text, a sound, a key) has a schema describing exactly those
   keys: a key the loader reads and the schema lacks fails, and so does a key the schema
   describes and the loader would call unknown.
2. schema/behaviour.schema.json is what tools/make_schema.py writes from what every kind of
   behaviour reads now (`hideaway check --list-keys`): a kind or a key added in C++ fails
   until that tool is run.
3. Every schema is a valid draft 2020-12 schema, and every file of the book is valid against
   its own: content/book.json against book.schema.json, each file it includes (and they
   include) against included.schema.json, the page table story.json against story.schema.json.

The test schema.content runs this. It needs python3-jsonschema (tools/setup.sh installs it).
"""
import argparse
import json
import os
import pathlib
import re
import sys
import warnings

ROOT = pathlib.Path(__file__).resolve().parent.parent
SCHEMA = ROOT / "schema"
sys.path.insert(0, str(ROOT / "tools"))
import make_schema  # noqa: E402

try:
    import jsonschema
    from jsonschema import Draft202012Validator
except ImportError:
    print("check_schema: python3-jsonschema is missing (tools/setup.sh installs it)",
          file=sys.stderr)
    sys.exit(1)

# The loader's objects: each list of runtime/content_keys.h, the name `hideaway check
# --list-keys` gives it, and where its schema is (a file, and the keys inside it to the object's
# schema).
OBJECTS = {
    "kBook": ("book", "book.schema.json", []),
    "kIncluded": ("included", "included.schema.json", []),
    "kStage": ("stage", "book.schema.json", ["$defs", "stage"]),
    "kSymbol": ("symbol", "symbol.schema.json", ["$defs", "symbol"]),
    "kChild": ("child", "symbol.schema.json", ["$defs", "child"]),
    "kText": ("text", "symbol.schema.json", ["$defs", "text"]),
    "kSound": ("sound", "symbol.schema.json", ["$defs", "sound"]),
    "kKey": ("key", "symbol.schema.json", ["$defs", "key"]),
}
CONTENT_KEYS = ROOT / "runtime" / "content_keys.h"


def header_lists():
    """The key lists of runtime/content_keys.h, by their names: {"kBook": [...], ...}."""
    text = CONTENT_KEYS.read_text(encoding="utf-8")
    found = re.findall(r"constexpr\s+std::string_view\s+(k\w+)\[\]\s*=\s*\{(.*?)\};", text, re.S)
    return {name: re.findall(r'"([^"]*)"', body) for name, body in found}


def load_schemas():
    return {p.name: json.loads(p.read_text(encoding="utf-8"))
            for p in sorted(SCHEMA.glob("*.schema.json"))}


def validator(schemas, name):
    """A validator of schema NAME that finds the others by their file names."""
    uri = lambda n: (SCHEMA / n).as_uri()  # noqa: E731
    try:
        from referencing import Registry, Resource
        from referencing.jsonschema import DRAFT202012
        registry = Registry().with_resources(
            [(uri(n), Resource.from_contents(s, default_specification=DRAFT202012))
             for n, s in schemas.items()])
        return Draft202012Validator({"$ref": uri(name)}, registry=registry)
    except (ImportError, TypeError):
        # Debian 12's jsonschema (4.10) resolves references with a RefResolver.
        store = {uri(n): s for n, s in schemas.items()}
        resolver = jsonschema.RefResolver(base_uri=uri(name), referrer=schemas[name], store=store)
        return Draft202012Validator(schemas[name], resolver=resolver)


def book_files(content):
    """book.json and every file it includes, in the order the loader reads them."""
    out, seen = [], set()

    def visit(path, top):
        if path in seen:
            return
        seen.add(path)
        out.append((path, top))
        doc = json.loads(path.read_text(encoding="utf-8"))
        for inc in doc.get("include", []):
            visit((content / inc).resolve(), False)

    visit((content / "book.json").resolve(), True)
    return out


def problems(binary):
    found = []
    schemas = load_schemas()
    for name, schema in schemas.items():
        try:
            Draft202012Validator.check_schema(schema)
        except jsonschema.SchemaError as e:
            found.append(f"schema/{name}: not a valid schema: {e.message}")
    listing = make_schema.list_keys(binary)

    lists = header_lists()
    if not lists:
        found.append("runtime/content_keys.h: no key lists found")
    behaviours = schemas.get("behaviour.schema.json", {}).get("$defs", {})
    for array, keys in lists.items():
        if array == "kEveryKind":
            # Keys any kind's behaviour object takes: each kind's schema must describe them.
            for kind, schema in sorted(behaviours.items()):
                for key in keys:
                    if key not in schema.get("properties", {}):
                        found.append(f"schema/behaviour.schema.json: kind \"{kind}\" lacks \"{key}\", "
                                     f"which every kind takes (runtime/content_keys.h kEveryKind)")
            continue
        if array not in OBJECTS:
            found.append(f"runtime/content_keys.h: the loader reads the keys of {array}, which "
                         f"no schema here describes (add it to OBJECTS in tools/check_schema.py)")
            continue
        obj, file, path = OBJECTS[array]
        if listing["content"].get(obj) != keys:
            found.append(f"`hideaway check --list-keys` lists other keys for '{obj}' than "
                         f"runtime/content_keys.h's {array} (app/check_command.cpp)")
        node = schemas[file]
        for step in path:
            node = node[step]
        described = set(node.get("properties", {}))
        for key in sorted(set(keys) - described):
            found.append(f"schema/{file}: {'/'.join(path) or 'the file'}: the loader reads "
                         f"\"{key}\", which the schema does not describe")
        for key in sorted(described - set(keys)):
            found.append(f"schema/{file}: {'/'.join(path) or 'the file'}: describes \"{key}\", "
                         f"which the loader does not read (runtime/content_keys.h)")
        if node.get("additionalProperties") is not False:
            found.append(f"schema/{file}: {'/'.join(path) or 'the file'}: takes any key, where "
                         f"the loader calls an unknown one a typo")

    if schemas.get("behaviour.schema.json") != make_schema.generate(listing):
        found.append("schema/behaviour.schema.json is not what the kinds read now "
                     "(run python3 tools/make_schema.py)")

    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        checks = [(path, "book.schema.json" if top else "included.schema.json")
                  for path, top in book_files(ROOT / "content")]
        # The page table, where it is kept.
        stories = [p for p in (ROOT / "content" / "story.json", ROOT / "tools" / "story.json")
                   if p.exists()]
        if not stories:
            found.append("no page table story.json in content/ or tools/ to check")
        checks += [(p, "story.schema.json") for p in stories]
        for path, name in checks:
            doc = json.loads(path.read_text(encoding="utf-8"))
            v = validator(schemas, name)
            for e in sorted(v.iter_errors(doc), key=lambda e: list(e.absolute_path)):
                where = "/".join(str(p) for p in e.absolute_path) or "(the file)"
                found.append(f"{path.relative_to(ROOT)}: {where}: {e.message} "
                             f"(schema/{name})")
    return found


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--binary", default=str(ROOT / "build" / "hideaway"))
    args = ap.parse_args(argv)
    found = problems(args.binary)
    for line in found:
        print("check_schema: " + line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
