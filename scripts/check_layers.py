#!/bin/sh
# A Python program that also starts when handed to a shell ("sh check_layers.py" or "bash ..."):
# the line below makes the shell run it with python3, and is a plain string to Python.
"exec" "python3" "$0" "$@"
"""Fails on an include that crosses an edge the layers do not allow, naming it.

Usage: check_layers.py <build folder>   (configured with scripts/test, which asks CMake for its code model)

Layers, bottom up; a file may include its own unit, any unit of a lower layer, and a unit of its own layer
that its CMake target declares (directly or through its dependencies). Every include that leaves the unit
must also be declared in CMake: the included unit's target is a dependency of the includer's. Inside the
client, which is one unit, the folders have layers of their own (CLIENT_LAYERS); each failure names the file
and the line of the include.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Unit folder -> layer. A unit is a folder of its own target; client/ is one unit.
LAYERS = [
    ("platform", ["platform/text", "platform/net", "platform/file", "platform/dns", "platform/ftp", "platform/window/desktop", "platform/window", "platform/dialog/desktop", "platform/dialog",
                  "platform/instance", "platform/resources", "platform/process", "platform/probe", "platform/splash", "platform/output"]),
    ("system library", ["chrThread", "chrCommon", "chrMisc", "chrComms", "serial", "infosvr_client"]),
    ("updater", ["updater_dll", "patch_lib", "md5", "updater", "launcher", "autorun"]),
    ("engine", ["qn/formats", "qn"]),
    ("client", ["client"]),
    ("test support", ["tests/support", "tests/peers", "tests/e2e"]),
    ("benchmarks", ["bench"]),
    ("fuzz targets", ["fuzz"]),
]
# Test programs sit above everything they test, beside the test support.
TEST_LAYER = "test support"

# The client's own layers, bottom up: client/<folder> may include a folder listed before it (the earlier
# folders of its own layer are its declared neighbours), never one listed after it. A call that has to go
# up passes through a port of the client hub (client/core/ClientHub.h). Sub-folders belong to their folder.
CLIENT_LAYERS = [
    ("core", ["core"]),
    ("records and data", ["masterdata", "protocol", "playerdata"]),
    ("assets and models", ["xm", "model"]),
    ("world view", ["world", "player", "machine", "npc", "render"]),
    ("session", ["session", "comms"]),
    ("UI", ["ui", "gamewindow", "logon", "itemwindows", "sheetwindows", "hud"]),
    ("shell", ["scenes", "app"]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# Operating-system headers: only platform/ (and test code) includes them.
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<((?:sys|netinet|arpa)/[^>]+|unistd\.h|sched\.h|netdb\.h|fcntl\.h|poll\.h|'
                            r'pthread\.h|dlfcn\.h|signal\.h|SDL[^>]*)>', re.M)


def client_folder_rank():
    order = [folder for _, folders in CLIENT_LAYERS for folder in folders]
    return {folder: rank for rank, folder in enumerate(order)}


def client_layer_of(folder):
    for name, folders in CLIENT_LAYERS:
        if folder in folders:
            return name
    return None


def includes_with_lines(text):
    """The quoted includes of a source text with their line numbers."""
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if match:
            yield number, match.group(1)


def client_include_failures(relative, text):
    """The includes of a client source (not test code) that go up the client's layers, or into a folder
    that has no layer yet."""
    parts = pathlib.PurePosixPath(relative.as_posix()).parts
    if len(parts) < 3 or parts[0] != "client":
        return []
    rank = client_folder_rank()
    folder = parts[1]
    if folder not in rank:
        return [f"{relative}: client/{folder} has no place in the client's layers (scripts/check_layers.py)"]
    failures = []
    for number, included in includes_with_lines(text):
        target = pathlib.PurePosixPath(included).parts
        if len(target) < 3 or target[0] != "client" or target[1] == folder:
            continue
        if target[1] not in rank:
            failures.append(f"{relative}:{number} -> {included}: client/{target[1]} has no place in the "
                            f"client's layers")
        elif rank[target[1]] > rank[folder]:
            failures.append(f"{relative}:{number} -> {included}: client/{folder} ({client_layer_of(folder)}) "
                            f"may not include client/{target[1]} ({client_layer_of(target[1])}); a call "
                            f"that goes up passes through a port of client/core/ClientHub.h")
    return failures


def layer_rank():
    return {name: rank for rank, (name, _) in enumerate(LAYERS)}


def unit_of(path):
    """The unit a repository path belongs to, and whether it is test code of that unit."""
    text = path.as_posix()
    for _, units in LAYERS:
        for unit in sorted(units, key=len, reverse=True):
            if text == unit or text.startswith(unit + "/"):
                rest = text[len(unit) + 1:]
                is_test = unit not in ("tests/support", "tests/peers") and "/tests/" in "/" + rest
                return unit, is_test
    return None, False


def layer_of(unit):
    for name, units in LAYERS:
        if unit in units:
            return name
    return None


def read_code_model(build):
    reply = build / ".cmake" / "api" / "v1" / "reply"
    index = sorted(reply.glob("index-*.json"))
    if not index:
        sys.exit(f"check_layers: no CMake code model in {build} (configure with scripts/test first)")
    model = json.loads(index[-1].read_text())
    codemodel = model["reply"]["codemodel-v2"]
    code = json.loads((reply / codemodel["jsonFile"]).read_text())
    targets = {}
    for target in code["configurations"][0]["targets"]:
        detail = json.loads((reply / target["jsonFile"]).read_text())
        sources = [pathlib.Path(s["path"]) for s in detail.get("sources", [])]
        deps = [d["id"] for d in detail.get("dependencies", [])]
        targets[target["id"]] = {"name": detail["name"], "sources": sources, "deps": deps,
                                 "type": detail["type"]}
    return targets


def closure(targets, start):
    seen, todo = set(), [start]
    while todo:
        current = todo.pop()
        for dep in targets[current]["deps"]:
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build" / "ci").resolve()
    targets = read_code_model(build)

    # The target of each source file and of each folder (for headers), and the library of each unit.
    file_owner, folder_owner, library_of = {}, {}, {}
    for tid, target in targets.items():
        for source in target["sources"]:
            path = source if not source.is_absolute() else source.relative_to(ROOT)
            file_owner[path] = tid
            folder_owner.setdefault(path.parent, tid)
            unit, is_test = unit_of(path)
            # A unit built in several variants (an edition's static library, a shared library for
            # loading) is represented by its plainest one: the static library of the shortest name.
            if unit is not None and not is_test and target["type"] not in ("EXECUTABLE", "OBJECT_LIBRARY",
                                                                            "SHARED_LIBRARY"):
                known = library_of.get(unit)
                if known is None or len(target["name"]) < len(targets[known]["name"]):
                    library_of[unit] = tid

    def owner_of(relative):
        if relative in file_owner:
            return file_owner[relative]
        for folder in relative.parents:
            if folder in folder_owner:
                return folder_owner[folder]
        return None

    rank = layer_rank()
    failures = []
    for path in sorted(ROOT.glob("**/*")):
        if path.suffix not in (".h", ".cpp") or "build" in path.relative_to(ROOT).parts[:1]:
            continue
        relative = path.relative_to(ROOT)
        unit, is_test = unit_of(relative)
        if unit is None:
            continue
        owner = owner_of(relative)
        own_layer = TEST_LAYER if is_test else layer_of(unit)
        text = path.read_text(errors="replace")
        if not is_test and own_layer in ("system library", "updater", "engine", "client"):
            for system in SYSTEM_INCLUDE.findall(text):
                failures.append(f"{relative} includes <{system}>: operating-system calls live in platform/")
        if not is_test and unit == "client" and "platform::net" in text:
            failures.append(f"{relative} names platform::net: the client reaches the network through chrComms")
        if not is_test and unit == "client":
            failures.extend(client_include_failures(relative, text))
        for number, included in includes_with_lines(text):
            target_unit, target_is_test = unit_of(pathlib.Path(included))
            if target_unit is None or (target_unit == unit and target_is_test == is_test):
                continue
            if target_unit == unit and is_test:
                continue  # a unit's tests include the unit
            edge = f"{relative}:{number} -> {included} ({unit} -> {target_unit})"
            if target_is_test:
                failures.append(f"{edge}: test code of another unit; shared test helpers go to tests/support")
                continue
            target_layer = layer_of(target_unit)
            if rank[target_layer] > rank[own_layer] or (
                    rank[target_layer] == rank[own_layer] and own_layer != TEST_LAYER
                    and target_unit != unit and not declared(targets, owner, library_of.get(target_unit))):
                failures.append(f"{edge}: {own_layer} may not include {target_layer}")
                continue
            if owner is not None and not declared(targets, owner, library_of.get(target_unit)):
                failures.append(f"{edge}: not declared in CMake "
                                f"({targets[owner]['name']} does not depend on "
                                f"{targets[library_of[target_unit]]['name'] if target_unit in library_of else target_unit})")

    # The declared graph itself has no cycle.
    for tid, target in targets.items():
        if tid in closure(targets, tid):
            failures.append(f"CMake target {target['name']} depends on itself through its dependencies")

    for failure in failures:
        print(f"layer check: {failure}")
    if failures:
        return 1
    print(f"layer check: {len(library_of)} units, every include follows the layers")
    return 0


def declared(targets, owner, dependency):
    if owner is None or dependency is None:
        return False
    return dependency == owner or dependency in closure(targets, owner)


if __name__ == "__main__":
    sys.exit(main())
