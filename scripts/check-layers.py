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

The screens, the interface toolkit and the debug console (GATED) change the game only through
the player's operations (Game::PlayerOperations, the gate). Which calls change the game is read
from the code, not from names: every member function of the rows and their managers (the classes
of ROW_HEADERS but NOT_ROWS) that is not const, and every const or static one whose body calls
such a function or holds a literal of SQL that writes (see Rows); where their cells live
(STORAGE) writes count too. A gated file makes no such call but on the gate, on a screen's own
query result that it never commits (SCREEN_COPIES), or where GATE_OPEN names the call as written,
with the reason it must. The object of each call is typed from the file's declarations
(cxxreader.py): a temporary of a qualified class (`Game::Instance(id).…`), a row in a
std::optional or behind a getter, an `auto` from its initializer, a name by the declaration whose
block holds the call. A changing name on an object the check cannot type counts as a change, and
so does one on an object of a class the check does not know, unless a class outside the rows
declares the name too. A gated file holds no SQL that writes (INSERT, UPDATE, DELETE, REPLACE, an
upsert) in a string literal, and hands a member that takes an SQL statement only a literal. The
answers of the operations cannot be dropped either: Game::Refusal and Game::Outcome stay
[[nodiscard]], so that the build (warnings are errors) fails where a caller ignores one, and the
check reports one cast to void.

The check does not go blind quietly: a class head, a member or a definition of the row headers
and sources that the reader cannot read, a const or static member of a row whose body it cannot
find, a bracket that does not pair, and an #elif or #else arm in the rows' or the gated files (the
reader reads the first arm of each #if only) are offences.

What the check does not see: free functions outside the row headers and the files' own helpers;
calls on interfaces declared outside the row headers whose implementations elsewhere change the
game (the screens' host, for one); assignments to the public fields of a row's data (the running
tours' ActiveInstanceData); calls through function pointers; overloaded operators; members that a
macro declares; constructors (a row made on the stack changes nothing by being made, but a
constructor that wrote would pass); the element of a container reached by an index or an iterator
(`rows[i].Set…` is judged by its name only); objects handed to code outside the gated folders that
changes them there; SQL that a gated file hands to a member without a parameter named `sql`, or
reads from a file or the database; SQL that the rows' own functions build at run time; and, of
overloads, those that take the same number of arguments are not told apart.
tests/scripts/checklayers_test.py plants offences to keep it catching.

Usage: scripts/check-layers.py [repository root]. Prints each offence and exits with 1 when
there is one; a folder or a simulation file the tables do not know is an offence too, so that a
new one is given its place.
"""
import functools
import pathlib
import re
import sys

import cxxreader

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

# The folders that reach the game's rows through the gate only.
GATED = ["game/screens", "game/gui", "game/debug"]
# Where the rows and what keeps them are declared and defined: the simulation and the game
# database's row handles (glob patterns under source/).
ROW_HEADERS = [f"{GAMEPLAY}/*.h", "game/db/tablerow.h", "game/db/tramixdb.h", "game/db/datautil.h"]
ROW_SOURCES = [f"{GAMEPLAY}/*.cpp", "game/db/tablerow.cpp", "game/db/tramixdb.cpp", "game/db/tramixdbqueries.cpp",
               "game/db/datautil.cpp"]
# Where the rows' cells live, header -> (class, its members that write, None for every non-const
# one): the values table of a dataset, and the dataset's commit into the database (its other
# members fill the dataset's own copy of a query).
STORAGE = {"framework/attr/attributetable.h": ("AttributeTable", None),
           "framework/db/dataset.h": ("Dataset", ["CommitChanges"])}
# The gate: its operations are the one way to change the rows.
GATE_CLASS = "PlayerOperations"
# Classes of the row headers whose calls change no row of the game, class -> why. The list only
# shrinks: an entry that names no class any more, or whose class no gated file and no query of the
# rows calls a member of that is not const (so that the entry lets nothing pass), is an offence.
NOT_ROWS = {
    "Host": "the shell's side, which the shell implements above the simulation",
    "MapView": "the map view's side, which the map window implements",
    "Map": "the road network and its cities, fixed data; its non-const members fill route caches and "
           "tell the map view which running tours to show",
    "MapTour": "the map view's record of a running tour it shows: its label and whether it is selected",
    "DrivingTime": "a value: the driving-time record a caller computes on its own copy",
    "TourStepper": "a calculation the planning runs on its own copy",
    "CargoAmount": "a value",
    "OccupancyList": "a value: a list of occupancies the caller asked for",
}
# Calls that still change the game from a gated folder, (file, call) -> why it must. The call is
# written as in the file (with its object and its arguments; spaces only between names and after
# commas), so that the entry lets that one call through and no other call of the same method. The
# list only shrinks: an entry that no longer matches a call is an offence.
GATE_OPEN = {
    # The console's own tools for the developer, no decisions of the player.
    ("game/debug/commands.cpp", "row.SetInt(column, text.AsInt())"): "the console's editing of a table cell",
    ("game/debug/commands.cpp", "row.SetBool(column, text.AsBool())"): "the console's editing of a table cell",
    ("game/debug/commands.cpp", "row.SetFloat(column, text.AsFloat())"): "the console's editing of a table cell",
    ("game/debug/commands.cpp", "row.SetDateTime(column, value)"): "the console's editing of a table cell",
    ("game/debug/commands.cpp", "row.SetString(column, text)"): "the console's editing of a table cell",
    ("game/debug/tablecommands.cpp", "db->CommitChanges()"): "the console's editing of a table cell",
    ("game/debug/tourcommands.cpp", "instance.SetDebugMode(mode)"): "the console's tour debug mode",
    ("game/debug/jobcommands.cpp",
     "manager->GetGenerator()->CreateJob(clientId, desc, DataUtil::GetFloatParam(params, \"amount\", 0.5f), "
     "pickupCityId, deliveryCityId, DataUtil::GetFloatParam(params, \"payment\", 0.0f), manager->Now(), cargo, "
     "pickup, delivery)"): "the console's job offer made to order, for trying a tour out",
    ("game/debug/tourcommands.cpp", "rewards->LockReward(id)"):
        "the console's setting of a reward's state, without payment or effect",
    ("game/debug/tourcommands.cpp", "rewards->UnlockReward(id)"):
        "the console's setting of a reward's state, without payment or effect",
    # The clock's pace, which no row holds and no rule of the company reads: the speed buttons,
    # the clock that runs only while the tour screen shows, and the pause under a tutorial page.
    ("game/screens/screen00.cpp", "manager->SetSpeed(speed)"): "the speed buttons set the clock's pace",
    ("game/screens/screen00.cpp", "manager->Pause()"): "the clock stands while another screen shows",
    ("game/screens/screen00.cpp", "manager->Resume()"): "the clock runs on when the tour screen shows again",
    ("game/gui/tutorialdialog.cpp", "::Game::Manager::Instance()->SetSpeed(speed)"):
        "the clock stands while a tutorial page shows",
    # Help for the player, which no rule of the game reads.
    ("game/gui/tutorialdialog.cpp",
     "::Game::Manager::Instance()->GlobalsRow().SetInt(F::Attr::AttrId(Attr::TutorialFlags), flags)"):
        "the tutorial pages seen or switched off, kept with the game",
    # The map's way of showing tours: the look of a running tour's way (which the simulation
    # never reads), and the map's own tour that draws a planned route.
    ("game/gui/mapwindow/mapwindow.cpp", "this->focusedTour->GetTour()->SetColour(RouteColour)"):
        "the colour the map draws a way in",
    ("game/gui/mapwindow/mapwindow.cpp", "this->routeTour->SetColour(RouteColour)"):
        "the colour the map draws a way in",
    ("game/gui/mapwindow/mapwindow.cpp", "this->routeTour->SetWidth(width)"):
        "the line width the map draws a way in at its zoom",
    ("game/gui/mapwindow/mapwindow.cpp", "entry.tour->GetTour()->SetWidth(width)"):
        "the line width the map draws a way in at its zoom",
    ("game/gui/mapwindow/mapwindow.cpp", "this->routeTour->AddRoute(route)"):
        "the map's own tour that draws a planned route",
    ("game/gui/mapwindow/mapwindow.cpp", "running.RebuildTour(Game::Now())"):
        "a tour planned anew while the clock stands gets its way from its row now, as its resume would, so that "
        "the map draws the route it fits",
}
# The screens' own query results, which they never commit: (file, dataset member) -> what the
# screen stages in it. A changing call on `this-><member>->Values()` changes no row of the
# simulation; a commit of that dataset in the file would write into the game database and is an
# offence. The list only shrinks: an entry whose copy is no longer written is an offence.
SCREEN_COPIES = {
    ("game/screens/screen20.cpp", "fleetData"): "the staged couplings, shown in the grid until the operations apply them",
}
# The answers that cannot be dropped: the build refuses a plain drop, the check a cast to void too.
NODISCARD = {"game/gameplay/refusal.h": [r"enum\s+class\s+\[\[nodiscard\]\]\s+Refusal\b",
                                         r"struct\s+\[\[nodiscard\]\]\s+Outcome\b"]}
ANSWERS = {"Refusal", "Outcome"}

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


def read(source, path, texts):
    """A file under source/, blanked for the reader; texts may stand in for files (by path)."""
    if path in texts:
        return cxxreader.blank(texts[path])
    return read_file(source / path)


@functools.lru_cache(maxsize=None)
def read_file(file):
    return cxxreader.blank(raw_file(file))


def raw(source, path, texts):
    """A file under source/ as written; texts may stand in for files (by path)."""
    return texts[path] if path in texts else raw_file(source / path)


@functools.lru_cache(maxsize=None)
def raw_file(file):
    return file.read_text(encoding="utf-8", errors="replace")


def alternatives(path, text):
    """The offences of the #elif and #else arms of a raw text, which the reader does not read."""
    return [f"{path}:{line}: an #elif or #else arm, which the check does not read (it reads the first arm of "
            f"each #if only); keep the alternatives out of the rows and the gated folders"
            for line in cxxreader.alternatives(text)]


def files(source, patterns):
    return [file.relative_to(source).as_posix() for pattern in patterns for file in sorted(source.glob(pattern))]


class Rows:
    """What the code says about the game's rows: every class of the tree, the classes of the rows
    and managers (state), and which of their member functions change the game.

    A member function of a row class changes the game when
    - it is neither const nor static, unless a const overload of the same name takes as many
      arguments: such a pair hands out one object writable or read-only (GetCompany(),
      Operations()), and what is then called on the object is judged by its own name;
    - or, const or static (or a function of a row header's namespace), its body calls one that
      does: a handle's const says nothing of the row it names (TableRow's setters,
      Reward::SetUnlocked), and a factory writes the row it makes. Bodies are followed to a fixed
      point. A call in a body counts where the class of its object is known (a member, a local, a
      parameter, a call whose result is known), and where it is not known, when the name belongs
      to the rows alone.
    Overloads are told apart by the number of arguments a call passes. Constructors are not judged
    (a handle made on the stack changes nothing by being made), nor calls through function
    pointers (the message kinds' reply handlers, which MessageManager::Reply runs and is judged
    for).
    """

    def __init__(self, source, texts):
        self.classes = {}
        self.rows = {}
        aliases = {}
        for path in files(source, ["**/*.h"]):
            text = read(source, path, texts)
            aliases.update({alias: cxxreader.type_name(named) for alias, named in cxxreader.ALIAS.findall(text)})
            for cls in cxxreader.classes_of(text, path):
                self.classes.setdefault(cls.name, cls)
                aliases.update(cls.aliases)
        # The functions of the row headers' namespaces, as classes of static members named after them.
        self.namespaces = {}
        # What the reader cannot read of the rows' files: offences, never harmless.
        self.unread = []
        for path in files(source, ROW_HEADERS) + list(STORAGE):
            self.unread += [f"{path}:{line}: {why}" for line, why in cxxreader.unread_heads(read(source, path, texts))]
            self.unread += alternatives(path, raw(source, path, texts))
        for path in files(source, ROW_HEADERS):
            text = read(source, path, texts)
            for cls in cxxreader.classes_of(text, path):
                self.rows.setdefault(cls.name, cls)
                self.unread += [f"{path}:{line}: {cls.name}: {why}" for line, why in cls.unread]
            for cls in cxxreader.namespace_functions(text, path):
                self.namespaces.setdefault(cls.name, cxxreader.Class(cls.name, [], path, True)).methods += cls.methods
        self.aliases = {alias: named for alias, named in aliases.items() if named and named != alias}
        self.storage = {}
        for path, (name, writers) in STORAGE.items():
            cls = next((c for c in cxxreader.classes_of(read(source, path, texts), path) if c.name == name), None)
            if cls is None:
                self.unread.append(f"{path}: the reader cannot find the class {name} of STORAGE")
                continue
            self.unread += [f"{path}:{line}: {cls.name}: {why}" for line, why in cls.unread]
            for method in cls.methods:
                method.changes = not method.const and not method.static and (writers is None or method.name in writers)
                method.why = "writes the cells" if method.changes else ""
            self.storage[name] = self.classes[name] = cls
        self.classes.update(self.rows)
        # Each source's own helpers, by file.
        self.locals = {}
        for path in files(source, ROW_SOURCES):
            text = read(source, path, texts)
            self.unread += [f"{path}:{line}: {why}" for line, why in cxxreader.unbalanced(text)]
            self.unread += alternatives(path, raw(source, path, texts))
            self.unread += [f"{path}:{line}: {why}" for line, why in cxxreader.attach_bodies(text, self.rows, path)]
            self.locals[path] = cxxreader.attach_free_bodies(text, self.namespaces.values(), path)
        # A function of the rows' sources whose body holds SQL that writes changes the game, whatever
        # its const.
        for path in files(source, ROW_SOURCES):
            writes = [at for at, _ in sql_writes(raw(source, path, texts), read(source, path, texts))]
            if not writes:
                continue
            for cls in list(self.rows.values()) + list(self.namespaces.values()) + [self.locals[path]]:
                for method in cls.methods:
                    if method.file == path and method.at is not None and \
                            any(method.at <= at < method.at + len(method.body) for at in writes):
                        method.changes, method.why = True, "writes SQL"
        self.functions = {}
        for cls in self.namespaces.values():
            for method in cls.methods:
                self.functions.setdefault(method.name, []).append(method)
        self.state = {name: cls for name, cls in self.rows.items() if name not in NOT_ROWS and name != GATE_CLASS}
        # A query is judged by its body: one whose body the reader did not find could hide a change.
        for cls in list(self.state.values()) + list(self.namespaces.values()):
            kind = "function" if cls.namespace else "member"
            for method in cls.methods:
                if (method.const or method.static) and method.body is None and not method.defined:
                    what = "const" if method.const else "static"
                    self.unread.append(f"{cls.path}: {cls.name}::{method.name}: a {what} {kind} whose definition the "
                                       f"reader cannot find in ROW_SOURCES")
        # What is judged beside the rows: the namespaces' functions and each source's own helpers.
        self.judged = list(self.state.values()) + list(self.namespaces.values()) + list(self.locals.values())
        # The names that a class outside the rows declares too: a call of one of them says nothing
        # by its name alone.
        self.shared = {m.name for name, cls in self.classes.items() if name not in self.state for m in cls.methods}
        # The members that take an SQL statement, name -> (class, the statement's argument).
        self.sql = {}
        for name, cls in self.classes.items():
            for method in cls.methods:
                params = cxxreader.split_top(method.params) if method.params.strip() else []
                for k, param in enumerate(params):
                    if re.search(r"\bsql\w*\s*(?:=.*)?$", param.strip(), re.I):
                        self.sql.setdefault(method.name, []).append((name, k))
        # The classes of NOT_ROWS whose changing calls the entry lets pass (in the rows' queries or the
        # gated files): an entry that lets none pass is an offence.
        self.shielded = set()
        self.judge()

    def reader(self, text, classes=None, own=None):
        return cxxreader.Reader(text, classes or self.classes, self.aliases, self.functions, own)

    def judge(self):
        lineage = self.reader("")
        for cls in self.judged:
            for method in cls.methods:
                if method.static or method.const or cls.namespace:
                    continue
                twins = [other for other in lineage.methods(cls.name, method.name)
                         if other.const and (other.low, other.high) == (method.low, method.high)]
                if not twins:
                    method.changes, method.why = True, "is not const"
        changed = True
        while changed:
            changed = False
            for cls in self.judged:
                for method in cls.methods:
                    if method.changes or not method.body:
                        continue
                    text = method.params + ";\n" + method.body
                    reader = self.reader(text, own=None if cls.namespace else cls.name)
                    local = self.locals.get(method.file)
                    for at, name, kind, count, _ in cxxreader.call_sites(text):
                        found = self.called(reader, at, name, kind, count, local)
                        if found is None and name not in self.shared:
                            found = self.by_name(name, count)
                        if found:
                            method.changes, method.why, changed = True, f"calls {found[0]}", True
                            break

    def is_row(self, cls, reader):
        return any(c in self.state or c in self.storage for c in reader.lineage(cls))

    def by_name(self, name, count):
        return [m for cls in self.state.values() for m in cls.methods
                if m.name == name and m.changes and m.takes(count) and not m.static and m.access == "public"]

    def called(self, reader, at, name, kind, count, local=None):
        """The changing functions the call may reach: a list (empty for none), or None when the
        class of its object cannot be told. local: the helpers of the file the text is from."""
        if kind == ".":
            cls = reader.object_of(at)
            if cls is None:
                return None
        elif kind == "":
            own = reader.scope(at)[1]
            found = [m for m in reader.methods(own, name) if m.takes(count)] if own else []
            if found or name in reader.helpers:
                return [m for m in found if m.changes] if own in self.state else []
            helpers = [m for m in local.methods if m.name == name and m.takes(count)] if local else []
            if helpers:
                return [m for m in helpers if m.changes]
            return [m for m in self.functions.get(name, []) if m.changes and m.takes(count)]
        elif any(m.name == name for m in self.namespaces.get(kind, cxxreader.Class("", [], "")).methods):
            return [m for m in self.namespaces[kind].methods if m.name == name and m.changes and m.takes(count)]
        else:
            cls = kind
        for c in reader.lineage(cls):
            if c in NOT_ROWS and any(not m.const and not m.static for m in self.classes[c].methods
                                     if m.name == name and m.takes(count)):
                self.shielded.add(c)
        if cls not in self.classes and name not in self.shared:
            # A class the reader does not know (a library's, or one it could not read): its calls
            # are judged by their names.
            return None
        if cls not in self.classes or not self.is_row(cls, reader):
            return []
        return [m for m in reader.methods(cls, name) if m.changes and m.takes(count)]


def check_gate(source, texts=None, rows=None, paths=None):
    """No gated file changes the game but through the player's operations, nor drops their answer;
    the answers stay [[nodiscard]]. texts may stand in for files (by path under source/), rows for
    the model of the rows read from them; paths limits the check to those gated files."""
    texts = texts or {}
    rows = rows or Rows(source, texts)
    offences = []
    used = set()
    gated = paths or sorted({path for folder in GATED
                             for path in files(source, [f"{folder}/**/*.h", f"{folder}/**/*.cpp"])})
    for path in gated:
        offences += alternatives(path, raw(source, path, texts))
        offences += [f"{path}:{line}: {why}" for line, why in cxxreader.unbalanced(read(source, path, texts))]
        offences += sql_offences(path, raw(source, path, texts), read(source, path, texts))
        offences += gate_offences(path, read(source, path, texts), rows, used, raw(source, path, texts))
    offences += rows.unread
    if paths:
        return offences
    for name in sorted(set(NOT_ROWS) - set(rows.rows)):
        offences.append(f"{name}: no row header declares it any more; remove it from NOT_ROWS")
    for name in sorted((set(NOT_ROWS) & set(rows.rows)) - rows.shielded):
        offences.append(f"{name}: neither a gated file nor a query of the rows calls a member of it that is not const; "
                        f"remove it from NOT_ROWS")
    for (path, name), why in sorted(GATE_OPEN.items()):
        if not why.strip():
            offences.append(f"{path}: GATE_OPEN lets {name} through without saying why it must")
    for path, name in sorted(set(GATE_OPEN) - used):
        offences.append(f"{path}: no longer calls {name}; remove it from GATE_OPEN (it names a call as written)")
    for path, member in sorted(set(SCREEN_COPIES) - used):
        offences.append(f"{path}: no longer writes {member}; remove it from SCREEN_COPIES")
    for path, patterns in NODISCARD.items():
        text = texts.get(path) or (source / path).read_text(encoding="utf-8", errors="replace")
        for pattern in patterns:
            if not re.search(pattern, text):
                offences.append(f"{path}: an answer of the operations is no longer [[nodiscard]] ({pattern})")
    return offences


# SQL that writes: the statements' verbs as SQL is written here (in capitals), and their forms in
# any case.
SQL_VERBS = re.compile(r"\b(?:INSERT|UPDATE|DELETE|REPLACE|UPSERT)\b")
SQL_WRITES = re.compile(r"\binsert\s+(?:or\s+\w+\s+)?into\b|\bupdate\s+(?:or\s+\w+\s+)?[\w.\"`\[\]]+\s+set\b"
                        r"|\bdelete\s+from\b|\breplace\s+into\b|\bupsert\b|\bdo\s+update\b", re.I)


def sql_offences(path, raw_text, text):
    """The string literals of a gated file that hold SQL that writes (adjacent literals read as one)."""
    return [f"{path}:{line_of(text, at)}: writes SQL that changes the game's database ({statement[:60]}); ask "
            f"Game::PlayerOperations (the gate) instead" for at, statement in sql_writes(raw_text, text)]


def sql_writes(raw_text, text):
    """(offset, statement) of the string literals of a raw text that hold SQL that writes (adjacent
    literals read as one); text: the text blanked."""
    found = []
    literals = [m for m in cxxreader.LITERALS.finditer(raw_text) if re.match(r'(?:u8|[uUL])?R?"', m.group(0))]
    k = 0
    while k < len(literals):
        first, joined = literals[k], literals[k].group(0)
        while k + 1 < len(literals) and not text[literals[k].end():literals[k + 1].start()].strip():
            k += 1
            joined += literals[k].group(0)
        k += 1
        statement = re.sub(r'"\s*(?:u8|[uUL])?R?"', "", joined)
        if SQL_VERBS.search(statement) or SQL_WRITES.search(statement):
            found.append((first.start(), " ".join(statement.split())))
    return found


def sql_argument(text, rows, reader, at, name, close):
    """Why the SQL statement that a call of the name at offset at passes cannot be read (it is not a
    literal); None when it is one, or when the call takes none."""
    takes = rows.sql.get(name)
    if not takes:
        return None
    cls = reader.object_of(at) if cxxreader.link_before(text, at) in (".", "->") else None
    lineage = reader.lineage(cls) if cls else []
    args = cxxreader.split_top(text[text.index("(", at) + 1:close])
    for owner, k in takes:
        literal = k < len(args) and re.fullmatch(r'(?:\s*(?:u8|[uUL])?R?"[^"]*")+\s*', args[k])
        if (cls is None or owner in lineage) and k < len(args) and not literal:
            return f"passes {owner}::{name} an SQL statement the check cannot read (write it as a literal there)"
    return None


def gate_offences(path, text, rows, used, raw_text=None):
    """The offences of one gated (blanked) file; the GATE_OPEN and SCREEN_COPIES entries it uses
    go to used. raw_text: the file as written, whose calls GATE_OPEN names."""
    raw_text = raw_text or text
    classes = dict(rows.classes)
    for cls in cxxreader.classes_of(text, path):
        classes.setdefault(cls.name, cls)
    reader = rows.reader(text, classes)
    copies = [member for file_, member in SCREEN_COPIES if file_ == path]
    offences = []
    for member in copies:
        commit = re.search(rf"\b{member}\s*->\s*CommitChanges\w*\s*\(", text)
        if commit:
            offences.append(f"{path}:{line_of(text, commit.start())}: commits {member}, the screen's own copy of "
                            f"rows; change the rows through Game::PlayerOperations (the gate) instead")
    for at, name, kind, count, close in cxxreader.call_sites(text):
        unread_sql = sql_argument(text, rows, reader, at, name, close)
        if unread_sql:
            offences.append(f"{path}:{line_of(text, at)}: {unread_sql}; a gated folder runs no SQL that writes")
        if kind == "." and reader.object_of(at) == GATE_CLASS:
            answer = [m for m in rows.classes[GATE_CLASS].methods if m.name == name and m.returns in ANSWERS]
            if answer and dropped(text, cxxreader.expression_start(text, at), close):
                offences.append(f"{path}:{line_of(text, at)}: drops the {answer[0].returns} of {GATE_CLASS}::{name}; "
                                f"tell the player why it was refused")
            continue
        found = rows.called(reader, at, name, kind, count)
        if found is None:
            found = rows.by_name(name, count)
            if not found:
                continue
            what = f"{name}, which changes the game in {', '.join(sorted({m.cls for m in found}))},"
            if name in rows.shared:
                what += " on an object whose class the check cannot tell (name its type),"
        elif not found:
            continue
        else:
            how = "" if found[0].why == "is not const" else f" ({found[0].why})"
            what = f"{found[0].cls}::{name}, which changes the game{how},"
        copy = next((member for member in copies
                     if re.search(rf"\b(?:this->)?{member}\s*->\s*Values\(\)\s*(?:\.|->)\s*$", text[:at])), None)
        if copy is not None:
            used.add((path, copy))
        elif (path, call_text(raw_text, cxxreader.expression_start(text, at), close)) in GATE_OPEN:
            used.add((path, call_text(raw_text, cxxreader.expression_start(text, at), close)))
        else:
            offences.append(f"{path}:{line_of(text, at)}: calls {what} ask Game::PlayerOperations (the gate) instead "
                            f"[{call_text(raw_text, cxxreader.expression_start(text, at), close)}]")
    return offences


def call_text(text, start, close):
    """The call that spans start..close as GATE_OPEN names it: its spaces between names only."""
    call = re.sub(r"\s+", " ", text[start:close + 1])
    return re.sub(r" ?([^\w ]) ?", r"\1", call).strip().replace(",", ", ")


def dropped(text, start, close):
    """Whether the call that spans start..close stands as a statement of its own, its result
    unused (also when cast to void)."""
    before = text[:start].rstrip()
    after = text[close + 1:].lstrip()
    cast = re.search(r"(?:\(\s*void\s*\)|static_cast\s*<\s*void\s*>\s*\(|std\s*::\s*ignore\s*=)$", before)
    if cast:
        return True
    if not after.startswith(";"):
        return False
    # After a label or a case (not the colon of a conditional expression) a statement begins.
    if before == "" or before[-1] in ";{}" or re.search(r"\belse$", before) or \
            re.search(r"(?:^|[;{}])\s*(?:case\b[^;{}?]*|default|[A-Za-z_]\w*)\s*:$", before):
        return True
    if before.endswith(")"):
        head = text[:cxxreader.match_open(text, len(before) - 1)].rstrip()
        return bool(re.search(r"\b(?:if|while|for)$", head))
    return False


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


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
    print("Layers: every include and link goes downward; the screens, the interface and the console change the game "
          "through the gate only")
    return 0


if __name__ == "__main__":
    sys.exit(main())
