#!/usr/bin/env python3
"""Fails when a source file includes a header from a layer above its own.

Every .h/.cpp under engine/, platform/ and game/ is read; each #include "..." is resolved the way the
compiler does it (next to the including file first, then from the repository root) and the two files'
layers are compared. Prints one line per violation and exits 1 when there is any.

Usage: scripts/check-layers.py [ROOT]   (ROOT defaults to the repository this script lives in)
"""

import re
import sys
from pathlib import Path

# The layers, bottom to top. A file may include its own layer, any layer of the same rank, and any
# layer of a lower rank; nothing above. The longest matching folder decides a file's layer, so an entry
# for a subfolder overrides its parent's.
LAYERS = [
    # (folder, rank, why it sits there)
    ("engine", 0, "the engine layer; knows nothing of the platform stand-ins or the game"),
    # Ranked below platform/ so that it cannot include platform/; INCLUDED_ONLY_BY below keeps everything
    # but the composition root from including it.
    ("engine/backend/sdl", 1, "the desktop backend: the only SDL code, picked by the composition root"),
    ("platform", 2, "stand-ins for the SDKs; built on the engine, knows nothing of the game"),
    ("game/core", 3, "constants, shared events, the run's context: the bottom of the game"),
    ("game/variables", 3, "shared variable assets and the device store; used from every game folder"),
    ("game/util", 3, "small helpers with no game knowledge"),
    # Services and facades: they build on the bottom of the game, and every folder above may call them.
    ("game/ads", 4, "ad assets, pacing, SDK start-up over platform/ads; boosters and screens call it"),
    ("game/analytics", 4, "facade over the analytics stand-in; anything above may report events"),
    ("game/sounds", 4, "sound facades; gameplay, effects and screens play through them"),
    ("game/haptics", 4, "haptics facades; gameplay, effects and screens play through them"),
    ("game/leaderboard", 4, "the weekly leaderboard's timer and state; its screens live in ui/"),
    ("game/debug", 4, "developer options; higher folders register with it, it reaches none of them"),
    ("game/board", 5, "grid, blocks, stacks: pure rules"),
    ("game/gameplay", 6, "the move, the level, boosters, input, goals, spawning, the bot"),
    ("game/presentation", 7, "what the player sees of a move; a peer of ui/, they may include each other"),
    ("game/ui", 7, "HUD and screens; a peer of presentation/"),
    # The art direction's constants: engine values only, drawn with by every folder from the board up.
    ("game/config/Look.h", 3, "the look's colours, sizes, radii, motion and z-order; includes no game header"),
    ("game/config", 8, "the values we chose; fills in the types of the folders below, so it sits above them"),
    ("game/app", 9, "the composition root and the application states: may include every game folder"),
    ("tests", 10, "may include anything; nothing may include it"),
    ("tools", 10, "may include anything; nothing may include it"),
    ("bench", 10, "may include anything; nothing may include it"),
]

# Folders whose headers only the listed layers may include, whatever their rank (besides tests/tools/bench,
# which are never checked).
INCLUDED_ONLY_BY = {
    "engine/backend/sdl": {"engine/backend/sdl", "game/app"},
}

# Only this layer may include an SDL header.
SDL_LAYER = "engine/backend/sdl"
SDL_HEADER = re.compile(r"^(SDL2/)?SDL[A-Za-z0-9_]*\.h$")

CHECKED_FOLDERS = ("engine", "platform", "game")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(relative_path):
    """The layer (folder) a repository-relative path belongs to, or None."""
    best = None
    for folder, _rank, _why in LAYERS:
        if relative_path == folder or relative_path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


RANKS = {folder: rank for folder, rank, _why in LAYERS}


def resolve(root, source, written):
    """The repository-relative path an #include "written" in source reaches, or None when outside the tree."""
    for base in (source.parent, root):
        candidate = (base / written).resolve()
        if candidate.is_file():
            try:
                return candidate.relative_to(root).as_posix()
            except ValueError:
                return None
    return None


def may_include(from_layer, to_layer):
    allowed = INCLUDED_ONLY_BY.get(to_layer)
    if allowed is not None and from_layer not in allowed:
        return False
    return RANKS[to_layer] <= RANKS[from_layer]


def check_file(root, source):
    relative = source.relative_to(root).as_posix()
    from_layer = layer_of(relative)
    if from_layer is None:
        return [f"{relative}:1: file is in no layer; add its folder to LAYERS in scripts/check-layers.py"]
    problems = []
    lines = source.read_text(encoding="utf-8", errors="replace").splitlines()
    for number, line in enumerate(lines, start=1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, written = match.groups()
        if SDL_HEADER.match(written):
            if from_layer != SDL_LAYER:
                problems.append(f"{relative}:{number}: {from_layer} must not include {written} (SDL)")
            continue
        if bracket != '"':
            continue
        target = resolve(root, source, written)
        if target is None:
            continue
        to_layer = layer_of(target)
        if to_layer is None:
            problems.append(f"{relative}:{number}: {from_layer} must not include {written} (no layer)")
        elif not may_include(from_layer, to_layer):
            problems.append(f"{relative}:{number}: {from_layer} must not include {written} ({to_layer})")
    return problems


def sources(root):
    for folder in CHECKED_FOLDERS:
        top = root / folder
        if not top.is_dir():
            continue
        for path in sorted(top.rglob("*")):
            if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                yield path


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent
    root = root.resolve()
    problems = []
    count = 0
    for source in sources(root):
        count += 1
        problems.extend(check_file(root, source))
    for problem in problems:
        print(problem)
    sys.stdout.flush()
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layer order in {count} files",
              file=sys.stderr)
        return 1
    print(f"check-layers: {count} files, every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
