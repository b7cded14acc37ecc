#!/usr/bin/env python3
"""Checks that the libraries under source/ depend in one direction only.

Each folder belongs to one layer (DESIGN.md, "Layout of the game"); the layers below are listed
from the bottom up, and the folders named on one line are peers. A file may include headers of
its own folder and of lower layers, never of a peer or of a higher layer. The module lists of
source/CMakeLists.txt are held to the same order: a module names as its dependencies only
modules of lower layers (or the framework's own lower modules).

Inside the simulation's folder (GAMEPLAY_LAYERS) the files keep an order of their own: a file
may include the headers of its own inner layer and of lower ones only.

The game's files include each other in no circle (a file pair x.h and x.cpp counts as one) but
the few that CIRCLE_HUBS names. And where a lower folder creates and drives the objects of a
higher one (HANDED), these include of it only the interfaces it hands them, so that their calls
back never run through the owner that drives them.

The screens and the debug console change the simulation's rows only through the player's
operations (Game::PlayerOperations, the gate): in GATED folders no call of a row's changing
method (ROW_CHANGES: its setters, deletions, moves, the sale and the database's commit, as the
row headers ROW_HEADERS declare them) is made on anything but the operations, or on a screen's
own query result that it never commits (SCREEN_COPIES). The answers of the operations cannot be
dropped either: Game::Refusal and Game::Outcome stay [[nodiscard]], so that the build (warnings
are errors) fails where a caller ignores one.

Usage: scripts/check-layers.py [repository root]. Prints each offence and exits with 1 when
there is one; a folder or a simulation file the tables do not know is an offence too, so that a
new one is given its place.
"""
import pathlib
import re
import sys

# Bottom up; one entry per layer, each a list of peer folders (relative to source/).
LAYERS = [
    ["framework/core", "framework/util", "framework/memory", "framework/math", "framework/time",
     "framework/threading"],
    ["framework/io"],
    ["framework/resource", "framework/audio", "framework/app", "framework/attr framework/db"],
    ["game/keys", "game/jpeg", "game/video", "game/db"],
    ["game/map", "game/localization"],
    ["game/gameplay"],
    ["game/savegame"],
    ["game/res"],
    ["game/gui"],
    ["game/sound"],
    ["game/states"],
    ["game/screens"],
    ["game/debug"],
    ["game/app"],
    ["game"],
]

# The simulation's inner layers, bottom up, as file stems of source/game/gameplay (x.h and x.cpp
# are one stem); the files of one layer may include each other. Values, the clock and the
# game's interfaces at the bottom; then the row handles of the game database and what they
# book; then the planning and running of tours, the offers and the calendar's work; the
# manager, which owns all of it, and the player's operations on top.
GAMEPLAY = "game/gameplay"
GAMEPLAY_LAYERS = [
    ["types", "drivingtime", "gameclock", "gamehost", "session", "bindingmirror", "refusal", "finances"],
    ["object", "instancerow", "job", "staff", "vehicle", "company", "statistic", "cashtransferqueue", "installment",
     "reward", "message", "messagekind", "messagemanager", "tour", "map", "maptour"],
    ["tourstepper", "instance", "instanceplan", "instancepush", "activeinstance", "runningtours",
     "planningqueries", "generator", "generatorjobs", "generatormarket", "generatoroffers", "roadevents",
     "staffcalendar", "vehicledrivers", "vehicleservice", "savegamecheck"],
    ["gamemanager", "gamecalendar", "newgame", "playeroperations"],
]
# Upward includes the simulation still has, file -> higher stems. None is left: the rows read and
# create their tours through the tour's row (instancerow), and the rest of the running game they
# reach through Game::Session (session.h). The list only shrinks: an entry whose include has gone
# is an offence.
GAMEPLAY_UPWARD = {}

# The circles the game's files still have, each through one hub that includes the files that
# include it: hub -> the file pairs (beside it) that include it back. The screens' registry links
# every screen and lends them its window getters; the debug shell registers its own commands,
# which are handed the shell; the interface helpers register the widgets, which use the helpers.
# In the simulation, whose rows otherwise include only rows below them: the manager owns the
# calendar, the new game's set-up and the player's operations and hands each itself; the message
# kinds write each message's text and act on its replies, among them on the jobs and rewards that
# post messages of those kinds; the map shows the running tours, which find their roads on the
# open map.
# The list only shrinks: an entry that closes no circle any more is an offence.
CIRCLE_HUBS = {
    "game/screens/screenregistry": ["screen00", "screen01", "screen10", "screen11", "screen20", "screen21",
                                    "screen22", "screen30", "screen31", "screen40", "screen41", "screen50",
                                    "screen51", "screenhelpers"],
    "game/debug/debugshell": ["clearcommand", "helpcommand", "togglestatscommand"],
    "game/gui/uiutil": ["alphahitbutton", "calendar", "gridview", "listboxex", "multicolumncombobox",
                        "renderer/falagardstatictextfx", "uiscaler"],
    "game/gameplay/gamemanager": ["gamecalendar", "newgame", "playeroperations"],
    "game/gameplay/messagekind": ["job", "message", "reward"],
    "game/gameplay/map": ["tour"],
}
CIRCLE_FOLDER = "game"

# Folder -> (the lower folder whose objects create and drive it, the headers of that folder it
# may include): the game state makes the screens and hands each itself as the screen's host.
HANDED = {
    "game/screens": ("game/states", ["ingamescreen.h", "screenhost.h", "statehost.h"]),
}

# The folders that reach the rows through the gate only.
GATED = ["game/screens", "game/debug"]
# The names of the rows' changing methods.
ROW_CHANGES = re.compile(r"^(Set[A-Z]\w*|Delete\w*|Move[A-Z]\w*|Sell|CommitChanges\w*)$")
# The headers of the rows and of what writes them: the game database and the simulation's row
# handles.
ROW_HEADERS = ["game/db/tablerow.h", "game/db/tramixdb.h", "game/db/datautil.h"] + [
    f"{GAMEPLAY}/{stem}.h" for stem in ["object", "job", "staff", "vehicle", "company", "statistic", "installment",
                                         "reward", "message", "messagemanager", "tour", "instancerow", "instance",
                                         "activeinstance"]]
# The calls on the gate itself: its operations may share a row method's name.
GATE_RECEIVER = re.compile(r"(?:Operations\(\)|\boperations)\s*$")
# Calls that still change rows from a gated folder, (file, method) -> why. The list only
# shrinks: an entry that no longer matches a call is an offence.
# What is left is the console's own business: editing any table cell and a tour's debug mode are
# tools for the developer, not decisions of the player.
GATE_OPEN = {
    ("game/debug/commands.cpp", "SetInt"): "the console's editing of a table cell",
    ("game/debug/commands.cpp", "SetBool"): "the console's editing of a table cell",
    ("game/debug/commands.cpp", "SetFloat"): "the console's editing of a table cell",
    ("game/debug/commands.cpp", "SetDateTime"): "the console's editing of a table cell",
    ("game/debug/commands.cpp", "SetString"): "the console's editing of a table cell",
    ("game/debug/tablecommands.cpp", "CommitChanges"): "the console's editing of a table cell",
    ("game/debug/tourcommands.cpp", "SetDebugMode"): "the console's tour debug mode",
}
# The screens' own query results, which they never commit: (file, dataset member) -> what the
# screen stages in it. A changing call on `this-><member>->Values()` changes no row of the
# simulation; a commit of that dataset in the file would write into the game database and is an
# offence. The list only shrinks: an entry whose copy is no longer written is an offence.
SCREEN_COPIES = {
    ("game/screens/screen20.cpp", "fleetData"): "the staged couplings, shown in the grid until the operations apply them",
}
# The answers that cannot be dropped.
NODISCARD = {"game/gameplay/refusal.h": [r"enum\s+class\s+\[\[nodiscard\]\]\s+Refusal\b",
                                         r"struct\s+\[\[nodiscard\]\]\s+Outcome\b"]}
CALL = re.compile(r"(?:\.|->)\s*([A-Z]\w*)\s*\(")
DECLARED = re.compile(r"\b([A-Z]\w*)\s*\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MODULE = re.compile(r"tramix_module\((\w+)\s+DIRS\s+([^)]*?)\s+DEPS\s+([^)]*)\)", re.S)
LINK = re.compile(r"target_link_libraries\((\w+)\s+(?:PUBLIC|PRIVATE|INTERFACE)\s+([^)]*)\)", re.S)


def units():
    """Folder -> (layer index, unit name); folders of one unit (a library of several folders,
    written "a b" above) are no peers of each other."""
    table = {}
    for rank, peers in enumerate(LAYERS):
        for unit in peers:
            for folder in unit.split():
                table[folder] = (rank, unit)
    # The framework's core folders are one library: they may include each other.
    for folder in LAYERS[0]:
        table[folder] = (0, "framework_core")
    return table


def unit_of(path, table):
    """The unit of the longest known folder that holds the path; None when none does."""
    parts = pathlib.PurePosixPath(path).parent.parts
    for n in range(len(parts), 0, -1):
        folder = "/".join(parts[:n])
        if folder in table:
            return table[folder]
    return None


def check_includes(source, table):
    offences = []
    for file in sorted(source.rglob("*")):
        if file.suffix not in (".h", ".cpp", ".c") or not file.is_file():
            continue
        path = file.relative_to(source).as_posix()
        own = unit_of(path, table)
        if own is None:
            offences.append(f"{path}: its folder has no layer in scripts/check-layers.py")
            continue
        for line_no, match in enumerate_includes(file):
            target = match
            if not (source / target).exists():
                continue  # a system or third-party header
            other = unit_of(target, table)
            if other is None or other[1] == own[1]:
                continue
            if other[0] >= own[0]:
                kind = "a peer" if other[0] == own[0] else "a higher layer"
                offences.append(f"{path}:{line_no}: includes {target}, {kind} ({other[1]} from {own[1]})")
    return offences


def check_gameplay(source):
    """Each simulation file includes simulation headers of its own or a lower inner layer only."""
    rank = {stem: n for n, stems in enumerate(GAMEPLAY_LAYERS) for stem in stems}
    offences = []
    listed = {(name, stem) for name, stems in GAMEPLAY_UPWARD.items() for stem in stems}
    for file in sorted((source / GAMEPLAY).iterdir()):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        path = file.relative_to(source).as_posix()
        own = rank.get(file.stem)
        if own is None:
            offences.append(f"{path}: has no inner layer in GAMEPLAY_LAYERS of scripts/check-layers.py")
            continue
        for line_no, target in enumerate_includes(file):
            folder, _, name = target.rpartition("/")
            stem = pathlib.PurePosixPath(name).stem
            if folder != GAMEPLAY or stem not in rank or rank[stem] <= own:
                continue
            if (file.name, stem) in listed:
                listed.discard((file.name, stem))
                continue
            offences.append(f"{path}:{line_no}: includes {target}, a higher inner layer of the simulation "
                            f"(layer {rank[stem]} from layer {own} of GAMEPLAY_LAYERS)")
    for name, stem in sorted(listed):
        offences.append(f"{GAMEPLAY}/{name}: no longer includes {stem}.h; remove it from GAMEPLAY_UPWARD")
    return offences


def include_graph(source, folder):
    """File pair (path without suffix) -> the file pairs of the folder that it includes."""
    graph = {}
    for file in sorted((source / folder).rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        node = file.relative_to(source).with_suffix("").as_posix()
        edges = graph.setdefault(node, set())
        for _, target in enumerate_includes(file):
            other = pathlib.PurePosixPath(target).with_suffix("").as_posix()
            inside = other.startswith(folder + "/")
            if other != node and inside and (source / target).exists():
                edges.add(other)
    return graph


def circles(graph):
    """The strongly connected groups of more than one file pair (Tarjan's algorithm)."""
    index, low, stack, found = {}, {}, [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        for other in graph.get(node, ()):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            group = []
            while not group or group[-1] != node:
                group.append(stack.pop())
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def check_circles(source):
    """No circle among the game's file pairs but those CIRCLE_HUBS names; each of those still closes."""
    sys.setrecursionlimit(max(sys.getrecursionlimit(), 10000))
    graph = include_graph(source, CIRCLE_FOLDER)
    offences = []
    back = []
    for hub, members in CIRCLE_HUBS.items():
        for member in members:
            node = hub.rpartition("/")[0] + "/" + member
            if hub in graph.get(node, ()):
                graph[node].discard(hub)
                back.append((node, hub))
            else:
                offences.append(f"{node}: no longer includes {hub}.h; remove it from CIRCLE_HUBS")
    for node, hub in back:
        if node not in reachable(graph, hub):
            offences.append(f"{node}: its include of {hub}.h closes no circle; remove it from CIRCLE_HUBS")
    for group in circles(graph):
        offences.append(f"include circle among {', '.join(group)}: one of them must stop including the others")
    return offences


def reachable(graph, start):
    seen, todo = {start}, [start]
    while todo:
        for other in graph.get(todo.pop(), ()):
            if other not in seen:
                seen.add(other)
                todo.append(other)
    return seen


def check_handed(source):
    """A driven folder includes of its owner's folder the handed interfaces only."""
    offences = []
    for folder, (owner, allowed) in HANDED.items():
        for file in sorted((source / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp") or not file.is_file():
                continue
            for line_no, target in enumerate_includes(file):
                place, _, name = target.rpartition("/")
                if (place == owner or place.startswith(owner + "/")) and name not in allowed:
                    path = file.relative_to(source).as_posix()
                    offences.append(f"{path}:{line_no}: includes {target}, whose folder drives {folder}; "
                                    f"reach it through the interfaces it hands ({', '.join(allowed)})")
    return offences


def row_changes(source):
    """The changing methods the row headers declare."""
    names = set()
    for header in (source / name for name in ROW_HEADERS):
        if header.is_file():
            text = COMMENT.sub("", header.read_text(encoding="utf-8", errors="replace"))
            names.update(name for name in DECLARED.findall(text) if ROW_CHANGES.match(name))
    return names


def check_gate(source):
    """No gated file changes a row but through the player's operations; the answers stay [[nodiscard]]."""
    names = row_changes(source)
    offences = []
    open_calls = set(GATE_OPEN)
    unused_copies = set(SCREEN_COPIES)
    for folder in GATED:
        for file in sorted((source / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp") or not file.is_file():
                continue
            path = file.relative_to(source).as_posix()
            # Comments and strings blanked, lines kept.
            text = COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)),
                               file.read_text(encoding="utf-8", errors="replace"))
            text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
            copies = [member for file_, member in SCREEN_COPIES if file_ == path]
            for member in copies:
                commit = re.search(rf"\b{member}\s*->\s*CommitChanges\w*\s*\(", text)
                if commit:
                    line_no = text.count("\n", 0, commit.start()) + 1
                    offences.append(f"{path}:{line_no}: commits {member}, the screen's own copy of rows; "
                                    f"change the rows through Game::PlayerOperations (the gate) instead")
            for match in CALL.finditer(text):
                name = match.group(1)
                if name not in names or GATE_RECEIVER.search(text, 0, match.start()):
                    continue
                copy = next((member for member in copies
                             if re.search(rf"\b(?:this->)?{member}\s*->\s*Values\(\)\s*$", text[:match.start()])),
                            None)
                if copy is not None:
                    unused_copies.discard((path, copy))
                    continue
                if (path, name) in GATE_OPEN:
                    open_calls.discard((path, name))
                    continue
                line_no = text.count("\n", 0, match.start()) + 1
                offences.append(f"{path}:{line_no}: calls {name}, which changes a row; "
                                f"ask Game::PlayerOperations (the gate) instead")
    for path, name in sorted(open_calls):
        offences.append(f"{path}: no longer calls {name}; remove it from GATE_OPEN")
    for path, member in sorted(unused_copies):
        offences.append(f"{path}: no longer writes {member}; remove it from SCREEN_COPIES")
    for path, patterns in NODISCARD.items():
        text = (source / path).read_text(encoding="utf-8", errors="replace")
        for pattern in patterns:
            if not re.search(pattern, text):
                offences.append(f"{path}: an answer of the operations is no longer [[nodiscard]] ({pattern})")
    return offences


def enumerate_includes(file):
    text = file.read_text(encoding="utf-8", errors="replace")
    for match in INCLUDE.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, match.group(1)


def check_modules(cmake, table):
    text = re.sub(r"#.*", "", cmake.read_text(encoding="utf-8"))
    ranks = {}
    deps = {}
    for name, dirs, dep_list in MODULE.findall(text):
        found = [table.get(d) for d in dirs.split()]
        if None in found:
            return [f"{cmake.name}: module {name} has a folder without a layer: {dirs.split()}"]
        ranks[name] = max(found)
        deps[name] = dep_list.split()
    for name, dep_list in LINK.findall(text):
        deps.setdefault(name, []).extend(dep_list.split())
    # The shell's library is written by hand (its folder without the subfolders of modules).
    ranks.setdefault("game_app", table["game/app"])
    offences = []
    for name, dep_list in deps.items():
        if name not in ranks:
            continue
        for dep in dep_list:
            if dep not in ranks:
                continue  # a third-party target
            if ranks[dep][0] >= ranks[name][0] and ranks[dep][1] != ranks[name][1]:
                offences.append(f"{cmake.name}: {name} links {dep}, which is not below it")
    return offences


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    table = units()
    offences = (check_includes(root / "source", table) + check_gameplay(root / "source")
                + check_circles(root / "source") + check_handed(root / "source") + check_gate(root / "source")
                + check_modules(root / "source" / "CMakeLists.txt", table))
    for offence in offences:
        print(offence)
    if offences:
        print(f"{len(offences)} offence(s) against the direction of the layers or the gate")
        return 1
    print("Layers: every include and link goes downward; the screens and the console change rows through the gate only")
    return 0


if __name__ == "__main__":
    sys.exit(main())
