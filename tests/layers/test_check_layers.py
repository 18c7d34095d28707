"""The layers' check itself, on small trees of its own: each rule fails where it is broken,
naming the file and the rule, and passes what the table allows."""

import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest

import check_layers

TABLE = """\
# Architecture

## The layers

| folder | what it is | may include |
|---|---|---|
| `top/` | the program | `low/`, `low/sub/one.h` |
| `low/sub/` | a side of the core | `low/` |
| `low/` | the core | `<lib/*>`, `made-*.h` |
| `lone/` | needs nothing | |

## Next section
"""


class Tree:
    """A source tree of files given as {path: text}."""

    def __init__(self, test, files):
        self.root = tempfile.mkdtemp(prefix="velmora-layers-")
        test.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        for path, text in {"docs/architecture.md": TABLE, "top/.keep": "", "low/.keep": "",
                           "low/sub/one.h": "", "lone/.keep": "", **files}.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(textwrap.dedent(text))


class Includes(unittest.TestCase):
    def faults(self, path, line, more=None):
        """The faults of a tree whose file path holds line."""
        tree = Tree(self, {"low/sub/two.h": "", "low/core.h": "", path: f"{line}\n",
                           **(more or {})})
        return check_layers.check_includes(tree.root)

    def test_each_include_is_held_to_its_rooms_row(self):
        allowed = [
            ("top/main.cpp", '#include "top/other.h"'),    # its own room
            ("top/main.cpp", '#include "low/core.h"'),      # a room it names
            ("top/main.cpp", '#include "low/sub/one.h"'),   # a header it names
            ("low/sub/side.cpp", '#include "low/core.h"'),
            ("low/core.cpp", "#include <lib/thing.h>"),      # a library of its row
            ("top/main.cpp", "#include <vector>"),           # a header no row names
            ("low/core.cpp", '#include "made-here.h"'),      # generated beside it
        ]
        for path, line in allowed:
            with self.subTest(line, path=path):
                self.assertEqual(self.faults(path, line), [])
        refused = [
            ("low/core.cpp", '#include "top/main.h"', "low/ may include <lib/*>, made-*.h"),
            ("low/core.cpp", '#include "low/sub/one.h"', "low/ may include"),
            ("top/main.cpp", '#include "low/sub/two.h"', "top/ may include low/, low/sub/one.h"),
            ("top/main.cpp", "#include <lib/thing.h>", "<lib/thing.h> is for low/ alone"),
            ("top/main.cpp", '#include "made-here.h"', "is no header generated for top/"),
            ("top/main.cpp", '#include "tests/helper.h"', "is in no room"),
            ("lone/a.h", '  #  include "low/core.h"', "lone/ may include only its own"),
        ]
        for path, line, rule in refused:
            with self.subTest(line, path=path):
                faults = self.faults(path, line)
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(f"{path}:1: #include "), faults[0])
                self.assertIn(rule, faults[0])

    def test_a_table_that_cannot_hold_is_a_fault_of_its_own(self):
        cases = {
            "a room above": (TABLE.replace("| `low/` | the core | `<lib/*>`",
                                           "| `low/` | the core | `top/`, `<lib/*>`"),
                             "low/ may include top/, which the table lists above it"),
            "a room's own header above": (TABLE.replace("| `low/sub/` | a side of the core | `low/`",
                                                        "| `low/sub/` | a side | `top/main.h`"),
                                          "low/sub/ may include top/, which the table lists"),
            "a room not in the table": (TABLE.replace("`low/sub/one.h`", "`gone/`"),
                                        "top/ may include gone/, which is no room"),
            "a header that is not there": (TABLE.replace("`low/sub/one.h`", "`low/sub/three.h`"),
                                           "which no room holds"),
            "no table": ("# Architecture\n", "has no section '## The layers'"),
        }
        for what, (table, fault) in cases.items():
            with self.subTest(what):
                tree = Tree(self, {"docs/architecture.md": table, "top/main.h": ""})
                with self.assertRaises(check_layers.TableError) as raised:
                    check_layers.read_table(tree.root)
                self.assertIn(fault, str(raised.exception))


class Sources(unittest.TestCase):
    def test_a_room_compiles_only_its_own_sources(self):
        tree = Tree(self, {
            "low/CMakeLists.txt": "add_library(low STATIC core.cpp)  # not top/x.cpp\n",
            "low/sub/CMakeLists.txt": "add_library(sub STATIC side.cpp)\n",
            "top/CMakeLists.txt": (
                "add_library(top STATIC main.cpp ${CMAKE_CURRENT_SOURCE_DIR}/other.cpp)\n"
                "target_sources(top PRIVATE ${PROJECT_SOURCE_DIR}/low/sub/side.cpp\n"
                "    ../low/core.cpp)\n"),
        })
        self.assertEqual(check_layers.check_sources(tree.root), [
            "top/CMakeLists.txt:2: compiles low/sub/side.cpp, a source of low/sub/: "
            "each room's sources are compiled in its own library",
            "top/CMakeLists.txt:3: compiles low/core.cpp, a source of low/: "
            "each room's sources are compiled in its own library",
        ])


@unittest.skipUnless(shutil.which("c++") and shutil.which("nm"), "needs a compiler and nm")
class Links(unittest.TestCase):
    def build(self, tree, sources):
        build = os.path.join(tree.root, "build")
        for path, text in sources.items():
            room, name = os.path.split(path)
            tree.write(path, text)
            objects = os.path.join(build, room, "CMakeFiles", "lib.dir")
            os.makedirs(objects, exist_ok=True)
            subprocess.run(["c++", "-c", os.path.join(tree.root, path), "-o",
                            os.path.join(objects, name + ".o")], check=True, timeout=60)
        return build

    def test_a_room_takes_names_only_from_the_rooms_it_may_include(self):
        tree = Tree(self, {})
        build = self.build(tree, {
            "low/core.cpp": "int Core() { return 1; }\nint Top();\nint Up() { return Top(); }\n",
            "top/main.cpp": "int Core();\nint Top() { return Core(); }\n",
        })
        self.assertEqual(check_layers.check_links(tree.root, build), [
            "low/core.cpp: takes Top() from top/; low/ may include <lib/*>, made-*.h"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
