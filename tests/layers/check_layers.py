#!/usr/bin/env python3
"""The folders of src/ in their layers, and the check that keeps them so.

Each folder under src/ is one library, quenzar_<folder>, built by the
CMakeLists.txt in it. A file may include the headers of its own folder
and those of the folders in the layers below its own, never one of its
own layer's other folders or of a layer above. This list is the one place
that says which folder lies where.

    check_layers.py SRC_FOLDER

Prints each include that goes up or sideways, with its file and line, and
each folder that the list or its CMakeLists.txt does not account for;
exits 1 when there is any.
"""

import pathlib
import re
import sys

# From the bottom up; the folders of one layer know nothing of each other.
LAYERS = [
    ["compat"],                            # what the WebAssembly toolchain lacks
    ["arithmetic", "unicode"],             # the arithmetic regime; reading UTF-8
    ["text"],                              # number texts
    ["calc"],                              # timer arithmetic
    ["firmware", "seam"],                  # the 8051's code; the window's two interfaces
    ["results", "answers"],                # what a run does with its results; the timer tools' answers
    ["handlers"],                          # what the window's events do
    ["window", "box", "platform"],         # the window as data; the box's model; the system
    ["qt", "win32", "cli", "web"],         # the front ends
]
LAYER_OF = {folder: depth for depth, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
LIBRARY = re.compile(r"^\s*add_library\(\s*(\S+)", re.MULTILINE)
SOURCES = {".h", ".cpp"}


def allowed(folder):
    """What a file of folder may include, for the message."""
    below = [f for folders in LAYERS[: LAYER_OF[folder]] for f in folders]
    return ", ".join([folder + " (its own)"] + below)


def include_problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in LAYER_OF:
            continue  # reported as a folder the list lacks
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            target = included.split("/")[0]
            where = f"{path.relative_to(src.parent)}:{number}"
            if target not in LAYER_OF:
                yield f'{where}: includes "{included}", which names no folder of src/'
            elif target != folder and LAYER_OF[target] >= LAYER_OF[folder]:
                side = "beside" if LAYER_OF[target] == LAYER_OF[folder] else "above"
                yield (f'{where}: includes "{included}": {target} lies {side} {folder}; '
                       f"{folder} may include {allowed(folder)}")


def folder_problems(src):
    present = {p.name for p in src.iterdir() if p.is_dir()}
    for folder in sorted(present - LAYER_OF.keys()):
        yield f"src/{folder}: a folder that the layers in {pathlib.Path(__file__).name} do not list"
    for folder in sorted(present & LAYER_OF.keys()):
        cmake = src / folder / "CMakeLists.txt"
        libraries = LIBRARY.findall(cmake.read_text(encoding="utf-8")) if cmake.is_file() else []
        if libraries != [f"quenzar_{folder}"]:
            found = ", ".join(libraries) or "none"
            yield f"src/{folder}/CMakeLists.txt: builds {found}; the folder is the one library quenzar_{folder}"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    src = pathlib.Path(sys.argv[1]).resolve()
    problems = list(folder_problems(src)) + list(include_problems(src))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s) with the layers of {src}")
        return 1
    print(f"{sum(len(f) for f in LAYERS)} folders in {len(LAYERS)} layers; every include goes downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
