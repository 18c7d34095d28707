"""Holds the code to the map of its rooms: the table "The layers" in docs/architecture.md says,
once, what each room may include; this reads it and checks the tree against it.

    check_layers.py includes SOURCE        every #include of the rooms' code
    check_layers.py sources SOURCE         every source that a CMakeLists.txt names
    check_layers.py links SOURCE BUILD     every name that a room's objects take from another

Each row of the table is a room (a folder; a folder inside another room is a room of its own)
and, in its third column, in backticks, what its code may include besides its own headers:
another room (`image/`), one header of a room (`platform/message_box.h`), a library's headers
(`<X11/*>`: a library header that a row names is that row's alone; one that no row names, as the
C++ and POSIX headers, anyone's) or a header generated beside the room's code (`*-protocol.h`,
included without a folder). A room may name only rooms below its own row, so that none includes
another that includes it, and may link only with the rooms it may include. Each failure names
the file and the rule, and the status is 1.
"""

import fnmatch
import os
import re
import subprocess
import sys

TABLE = os.path.join("docs", "architecture.md")
SECTION = "## The layers"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
CODE = (".cpp", ".h", ".c")


class TableError(Exception):
    pass


class Room:
    def __init__(self, folder):
        self.folder = folder     # "platform/x11/"
        self.rooms = set()       # rooms it may include whole
        self.headers = set()     # single headers of other rooms
        self.libraries = []      # globs of library headers, without the brackets
        self.generated = []      # globs of headers generated beside its code

    def reaches(self):
        """The rooms it may include from, whole or in part."""
        return self.rooms | {header_room for _, header_room in self.headers}

    def rule(self):
        parts = sorted(self.rooms) + sorted(h for h, _ in self.headers)
        parts += [f"<{g}>" for g in self.libraries] + self.generated
        return f"{self.folder} may include " + (", ".join(parts) if parts else "only its own")


def read_table(source):
    """The rooms of the table, by folder."""
    path = os.path.join(source, TABLE)
    with open(path, encoding="utf-8") as doc:
        lines = doc.read().split("\n")
    try:
        start = lines.index(SECTION)
    except ValueError:
        raise TableError(f"{TABLE} has no section {SECTION!r}") from None
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if line.startswith("|"):
            rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
        elif rows:
            break
    if len(rows) < 3 or len(rows[0]) != 3:
        raise TableError(f"{TABLE}: {SECTION} holds no table of folder, what it is, may include")
    rooms = {}
    entries = {}
    for row in rows[2:]:
        folder = re.fullmatch(r"`([\w/]+/)`", row[0])
        if not folder:
            raise TableError(f"{TABLE}: the row {row[0]!r} names no folder as `folder/`")
        rooms[folder.group(1)] = Room(folder.group(1))
        entries[folder.group(1)] = re.findall(r"`([^`]+)`", row[2])
    for folder, items in entries.items():
        room = rooms[folder]
        for item in items:
            if item.startswith("<") and item.endswith(">"):
                room.libraries.append(item[1:-1])
            elif item.endswith("/"):
                if item not in rooms:
                    raise TableError(f"{TABLE}: {folder} may include {item}, which is no room")
                room.rooms.add(item)
            elif "/" in item:
                owner = room_of(item, rooms)
                if not owner or not os.path.isfile(os.path.join(source, item)):
                    raise TableError(f"{TABLE}: {folder} may include {item}, which no room holds")
                room.headers.add((item, owner))
            else:
                room.generated.append(item)
    order = list(rooms)
    for folder in order:
        for above in sorted(rooms[folder].reaches(), key=order.index):
            if order.index(above) <= order.index(folder):
                raise TableError(f"{TABLE}: {folder} may include {above}, which the table lists "
                                 f"above it: a room includes only rooms below it, so none "
                                 f"includes another that includes it")
    return rooms


def room_of(path, rooms):
    """The folder of the innermost room that holds path, or None."""
    best = None
    for folder in rooms:
        if path.startswith(folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def room_files(source, rooms):
    """Every file of code in the rooms, as a path from the source folder."""
    for folder in sorted(rooms):
        for name in sorted(os.listdir(os.path.join(source, folder))):
            path = folder + name
            if name.endswith(CODE) and os.path.isfile(os.path.join(source, path)):
                yield path


def include_fault(path, bracket, name, rooms):
    """Why the file may not include name, or None."""
    room = rooms[room_of(path, rooms)]
    if bracket == "<":
        if any(fnmatch.fnmatchcase(name, glob) for glob in room.libraries):
            return None
        owners = sorted(r.folder for r in rooms.values()
                        if any(fnmatch.fnmatchcase(name, glob) for glob in r.libraries))
        if not owners:
            return None
        return f"<{name}> is for {', '.join(owners)} alone; {room.rule()}"
    if "/" not in name:
        if any(fnmatch.fnmatchcase(name, glob) for glob in room.generated):
            return None
        return f'"{name}" names no folder and is no header generated for {room.folder}'
    target = room_of(name, rooms)
    if target is None:
        return f'"{name}" is in no room'
    if target == room.folder or target in room.rooms or (name, target) in room.headers:
        return None
    return room.rule()


def check_includes(source):
    rooms = read_table(source)
    faults = []
    for path in room_files(source, rooms):
        with open(os.path.join(source, path), encoding="utf-8") as code:
            for number, line in enumerate(code, 1):
                found = INCLUDE.match(line)
                if found:
                    bracket, name = found.groups()
                    fault = include_fault(path, bracket, name, rooms)
                    if fault:
                        shown = f"<{name}>" if bracket == "<" else f'"{name}"'
                        faults.append(f"{path}:{number}: #include {shown}: {fault}")
    return faults


SOURCE_TOKEN = re.compile(r"[\w${}./-]+\.(?:cpp|c)\b")


def check_sources(source):
    """A room's sources are compiled by its own CMakeLists.txt only."""
    rooms = read_table(source)
    faults = []
    for folder, subfolders, files in os.walk(source):
        subfolders[:] = sorted(d for d in subfolders if not d.startswith((".", "build")))
        if "CMakeLists.txt" not in files:
            continue
        here = os.path.relpath(folder, source).replace(os.sep, "/")
        here = "" if here == "." else here + "/"
        lists = here + "CMakeLists.txt"
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as cmake:
            for number, line in enumerate(cmake, 1):
                for token in SOURCE_TOKEN.findall(line.split("#", 1)[0]):
                    named = token
                    for prefix in ("${PROJECT_SOURCE_DIR}/", "${CMAKE_SOURCE_DIR}/"):
                        if named.startswith(prefix):
                            named = named[len(prefix):]
                            break
                    else:
                        named = named.replace("${CMAKE_CURRENT_SOURCE_DIR}/", "")
                        named = os.path.normpath(here + named).replace(os.sep, "/")
                    owner = room_of(named, rooms)
                    if owner and owner != room_of(here, rooms):
                        faults.append(f"{lists}:{number}: compiles {named}, a source of {owner}: "
                                      f"each room's sources are compiled in its own library")
    return faults


def symbols(objects, *options):
    """(object, name) for every symbol of the kinds nm lists with options."""
    found = []
    for start in range(0, len(objects), 200):
        listing = subprocess.run(["nm", "-A", "-C", *options, *objects[start:start + 200]],
                                 check=True, capture_output=True, text=True).stdout
        for line in listing.splitlines():
            entry = re.match(r"^(.*?\.o):\s*[0-9a-f]*\s+([A-Za-z])\s+(.*)$", line)
            if entry:
                found.append((entry.group(1), entry.group(2), entry.group(3)))
    return found


def built_objects(build):
    """The objects that the build folder's rules make (files of removed sources are left
    behind), as paths from it."""
    if os.path.isfile(os.path.join(build, "build.ninja")):
        listing = subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], check=True,
                                 capture_output=True, text=True).stdout
        return [line.split(": ")[0] for line in listing.splitlines()
                if line.split(": ")[0].endswith(".o")]
    return [os.path.relpath(os.path.join(folder, name), build)
            for folder, _, files in os.walk(build) for name in files if name.endswith(".o")]


def check_links(source, build):
    """A room's objects take names only from the rooms it may include."""
    rooms = read_table(source)
    room_of_object = {}
    for path in built_objects(build):
        path = path.replace(os.sep, "/")
        if "/CMakeFiles/" in path:
            folder = path.split("CMakeFiles/")[0]
            if folder in rooms:
                room_of_object[os.path.join(build, path)] = folder
    objects = sorted(room_of_object)
    if not objects:
        return [f"{build}: no objects of the rooms: is it a build folder?"]
    definers = {}
    for path, kind, name in symbols(objects, "--defined-only"):
        if kind in "TDBRGS":
            definers.setdefault(name, set()).add(room_of_object[path])
    faults = set()
    for path, kind, name in symbols(objects, "--undefined-only"):
        room = rooms[room_of_object[path]]
        for owner in sorted(definers.get(name, ())):
            if owner != room.folder and owner not in room.reaches():
                source_name = os.path.basename(path)[:-2]
                faults.add(f"{room.folder}{source_name}: takes {name} from {owner}; "
                           f"{room.rule()}")
    return sorted(faults)


def main(argv):
    if len(argv) < 3 or argv[1] not in ("includes", "sources", "links") or \
            (argv[1] == "links") != (len(argv) == 4) or len(argv) > 4:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        if argv[1] == "includes":
            faults = check_includes(argv[2])
        elif argv[1] == "sources":
            faults = check_sources(argv[2])
        else:
            faults = check_links(argv[2], argv[3])
    except TableError as error:
        faults = [str(error)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
