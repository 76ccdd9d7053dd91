#!/usr/bin/env python3
"""Fails on an include that points the wrong way between the layers of src/."""

import re
import sys
from pathlib import Path

# Lowest first. A layer may include itself and the ranks before it; layers of one rank do not include each other.
RANKS = ["engine", "core", "ui", "services", "shell", "games/common", "games/*", "events|store|engagement", "debug",
         "desktop", "app"]
ENGINE_ONLY = re.compile(r"SDL|sqlite3|curl/|openssl/")
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])(.+?)[>"]')


def layer_of(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "games" else parts[0]


def rank_of(layer):
    for rank, names in enumerate(RANKS):
        if re.fullmatch(names.replace("*", ".+"), layer):
            return rank
    return None


def fault(layer, bracket, header):
    if bracket == "<":
        return "only the engine may include this library" if layer != "engine" and ENGINE_ONLY.match(header) else None
    other = layer_of(header)
    if rank_of(other) is None or rank_of(layer) is None:
        return "name the header from src/, and keep both files in a known layer"
    return f"{layer} may not include {other}" if other != layer and rank_of(other) >= rank_of(layer) else None


def main():
    source = Path(__file__).resolve().parents[2] / "src"
    faults = []
    for file in sorted(path for path in source.rglob("*") if path.suffix in (".h", ".cpp")):
        name = file.relative_to(source).as_posix()
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            include = INCLUDE.match(line)
            if include and (why := fault(layer_of(name), *include.groups())):
                faults.append(f"src/{name}:{number}: {include[2]}: {why}")
    sys.exit("\n".join(faults) or 0)


if __name__ == "__main__":
    main()
