#!/usr/bin/env python3
"""The layer check on a small tree of its own: a copy of the checker beside a few units and the CMake code
model that would declare them, so that a planted include is the only thing that differs between a tree
that passes and one that fails."""
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parent.parent / "check_layers.py"

# Files of the tree: path -> the units it includes.
FILES = {
    "platform/file/File.h": [],
    "platform/file/File.cpp": ["platform/file/File.h"],
    "chrCommon/chrFile.h": ["platform/file/File.h"],
    "chrCommon/chrFile.cpp": ["chrCommon/chrFile.h"],
    "qn/QnFile.h": ["chrCommon/chrFile.h"],
    "qn/QnFile.cpp": ["qn/QnFile.h"],
    "md5/MD5.h": [],
    "md5/MD5.cpp": ["md5/MD5.h"],
    "patch_lib/patchList.h": ["chrCommon/chrFile.h", "md5/MD5.h"],
    "patch_lib/patchList.cpp": ["patch_lib/patchList.h", "platform/file/File.h"],
}
# Targets: name -> (the folder of its sources, its dependencies). Every library is declared, qn included,
# so a failure can only come from the layers.
TARGETS = {
    "platform_file": ("platform/file", []),
    "chrCommon": ("chrCommon", ["platform_file"]),
    "qn": ("qn", ["chrCommon"]),
    "md5": ("md5", []),
    "patch_lib": ("patch_lib", ["md5", "chrCommon", "platform_file", "qn"]),
}


def includes(*units):
    return "".join(f'#include "{unit}"\n' for unit in units)


def make_tree(root, planted):
    """The tree, with planted (path -> text) added to it."""
    (root / "scripts").mkdir()
    shutil.copy(CHECKER, root / "scripts" / "check_layers.py")
    files = dict({path: includes(*units) for path, units in FILES.items()}, **planted)
    for path, text in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(text)
    reply = root / "build" / ".cmake" / "api" / "v1" / "reply"
    reply.mkdir(parents=True)
    entries = []
    for name, (folder, deps) in TARGETS.items():
        sources = [{"path": p} for p in files if p.startswith(folder + "/")]
        detail = {"name": name, "type": "STATIC_LIBRARY", "sources": sources,
                  "dependencies": [{"id": d} for d in deps]}
        (reply / f"target-{name}.json").write_text(json.dumps(detail))
        entries.append({"id": name, "jsonFile": f"target-{name}.json"})
    (reply / "codemodel.json").write_text(json.dumps({"configurations": [{"targets": entries}]}))
    (reply / "index-1.json").write_text(json.dumps({"reply": {"codemodel-v2": {"jsonFile": "codemodel.json"}}}))


def check(planted):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        make_tree(root, planted)
        run = subprocess.run([sys.executable, str(root / "scripts" / "check_layers.py"), str(root / "build")],
                             capture_output=True, text=True)
        return run.returncode, run.stdout


class PatchLibraryLayer(unittest.TestCase):
    def test_the_tree_as_declared_passes(self):
        code, out = check({})
        self.assertEqual(code, 0, out)

    def test_an_include_of_the_engine_from_patch_lib_fails_and_is_named(self):
        code, out = check({"patch_lib/Planted.cpp": includes("patch_lib/patchList.h", "qn/QnFile.h")})
        self.assertEqual(code, 1, out)
        self.assertIn("patch_lib/Planted.cpp:2 -> qn/QnFile.h (patch_lib -> qn): updater may not include engine", out)
        self.assertEqual(out.count("layer check:"), 1, out)

    def test_an_operating_system_header_in_md5_fails(self):
        code, out = check({"md5/Planted.cpp": "#include <unistd.h>\n"})
        self.assertEqual(code, 1, out)
        self.assertIn("md5/Planted.cpp includes <unistd.h>", out)


if __name__ == "__main__":
    unittest.main()
