#!/usr/bin/env python3
"""The gate check of scripts/check-layers.py against planted offences: each change of the game
planted into a copy of a screen is reported at its line (in the forms the screens write: a
temporary of a qualified class, a row in an optional or behind a getter, a name shadowed in an
inner block), SQL that writes too, and a dropped answer of the operations; a query passes; whether
a method changes the game comes from its declaration, not its name, and a row header or source
the reader cannot read is an offence; GATE_OPEN lets its own call through only, and an entry of
NOT_ROWS that lets nothing pass is an offence; and the tree itself passes."""
import importlib.util
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "source"
sys.path.insert(0, str(ROOT / "scripts"))
SPEC = importlib.util.spec_from_file_location("check_layers", ROOT / "scripts" / "check-layers.py")
check_layers = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(check_layers)

SCREEN = "game/screens/screen30.cpp"


def planted(path, snippet, helper=""):
    """The file's text with the snippet as the first statement of its first member function (and
    the helper function first in its unnamed namespace), and the snippet's line."""
    text = (SOURCE / path).read_text(encoding="utf-8")
    if helper:
        assert "\nnamespace\n{\n" in text
        text = text.replace("\nnamespace\n{\n", "\nnamespace\n{\n" + helper + "\n", 1)
    body = re.search(r"^\w[\w:&* ]* \w+::\w+\([^;{]*\)\s*\{\n", text, re.M)
    line = text.count("\n", 0, body.end()) + 1
    return text[:body.end()] + "  " + snippet + "\n" + text[body.end():], line


class GateCheck(unittest.TestCase):
    rows = None

    @classmethod
    def setUpClass(cls):
        cls.rows = check_layers.Rows(SOURCE, {})

    def offences(self, path, snippet, rows=None, texts=None, helper=""):
        text, line = planted(path, snippet, helper)
        texts = dict(texts or {}, **{path: text})
        found = check_layers.check_gate(SOURCE, texts, rows or self.rows, [path])
        self.assertTrue(all(o.startswith(f"{path}:{line}:") for o in found), found)
        return found

    def test_each_planted_change_is_reported_at_its_line(self):
        cases = [
            ("Staff(id).GiveNotice();", "Staff::GiveNotice"),
            ("Vehicle(3).Connect(4);", "Vehicle::Connect"),
            ("GetCompany().PayBonusToAll(2);", "PayBonusToAll"),
            ("Game::Manager::Instance()->GetCompany().PayBonusToAll(2);", "Company::PayBonusToAll"),
            ("Instance(5).AssignJob(7);", "Instance::AssignJob"),
            ("Game::Manager::Instance()->GetMessageManager()->Reply(5, F::Array<int>());", "MessageManager::Reply"),
            ("Game::Instance::AcceptJob(3, -1);", "Instance::AcceptJob"),
            ("Game::Manager::Instance()->GlobalsRow().SetInt(F::Attr::AttrId(Attr::Id), 1);", "TableRow::SetInt"),
            ("const Game::Reward reward(*Game::Manager::Instance()->GetRewardManager(), 3); reward.SetUnlocked(true);",
             "Reward::SetUnlocked"),
            ("F::Ptr<Game::Tour> tour = Game::Tour::Create(); tour->SetKm(3.0f);", "Tour::SetKm"),
            ("DataUtil::DeleteLastRow(TramixDb::Instance()->Data(TableId::Messages));", "DataUtil::DeleteLastRow"),
            # The forms the screens write: a temporary of a qualified class, as they write their
            # queries `Game::Instance(instanceId).…`.
            ("Game::Staff(1).GiveNotice();", "Staff::GiveNotice"),
            ("Game::Vehicle(3).Connect(4);", "Vehicle::Connect"),
            ("Game::Company().PayBonusToAll(2);", "Company::PayBonusToAll"),
            ("Game::Instance(5).AssignJob(7);", "Instance::AssignJob"),
            ("Game::Instance(5).RemoveJob(7);", "Instance::RemoveJob"),
            ("::Game::Instance(5).RemoveJob(7);", "Instance::RemoveJob"),
            ("auto tour = Game::Instance(5); tour.AssignJob(7);", "Instance::AssignJob"),
            # A row in an optional.
            ("std::optional<Game::Staff> staff(Game::Staff(1)); staff->GiveNotice();", "Staff::GiveNotice"),
            ("std::optional<Game::Instance> tour; tour.value().AssignJob(7);", "Instance::AssignJob"),
            ("std::optional<Game::Instance> tour; (*tour).AssignJob(7);", "Instance::AssignJob"),
            # A name shadowed in an inner block, which has ended where the row's name is called.
            ("Game::Instance tour(5); { const F::String tour; } tour.AssignJob(7);", "Instance::AssignJob"),
            ("Game::Instance tour(5); for (const F::String& tour : F::Array<F::String>()) {} tour.AssignJob(7);",
             "Instance::AssignJob"),
            ("Game::Instance tour(5); if (const int tour = 3) {} tour.AssignJob(7);", "Instance::AssignJob"),
        ]
        for snippet, method in cases:
            with self.subTest(snippet=snippet):
                found = self.offences(SCREEN, snippet)
                self.assertEqual(len(found), 1, found)
                self.assertIn(method, found[0])

    def test_a_row_behind_a_getter_is_reported(self):
        cases = [
            ("Game::Instance Tour(int id) { return Game::Instance(id); }", "Tour(5).AssignJob(7);"),
            ("std::optional<Game::Instance> Tour(int id) { return Game::Instance(id); }", "Tour(5)->AssignJob(7);"),
            ("std::optional<Game::Staff> Member(int id) { return Game::Staff(id); }",
             "if (auto member = Member(1)) member->GiveNotice();"),
        ]
        for helper, snippet in cases:
            with self.subTest(snippet=snippet):
                found = self.offences(SCREEN, snippet, helper=helper)
                self.assertEqual(len(found), 1, found)
                self.assertIn("which changes the game", found[0])

    def test_sql_that_writes_is_reported(self):
        command = ("F::Ptr<F::Db::Command> cmd = F::Db::DbFactory::Instance()->CreateCommand(); "
                   "cmd->Compile(TramixDb::Instance()->GetDatabase(), {sql}, F::Ptr<F::Db::ValueTable>()); "
                   "cmd->Execute();")
        cases = [
            ('"UPDATE main.Staff_Hired SET Loyalty = 30"', "writes SQL"),
            ('"update main.Staff_Hired set Loyalty = 30"', "writes SQL"),
            ('"INSERT INTO main.Staff_Hired (Id) VALUES (9)"', "writes SQL"),
            ('"insert or replace into main.Staff_Hired (Id) VALUES (9)"', "writes SQL"),
            ('"DELETE FROM main.Staff_Hired"', "writes SQL"),
            ('"REPLACE INTO main.Staff_Hired (Id) VALUES (9)"', "writes SQL"),
            ('"INSERT INTO main.Staff_Hired (Id) VALUES (9) ON CONFLICT (Id) DO UPDATE SET Loyalty = 30"',
             "writes SQL"),
            ('"SELECT Id FROM main.Staff_Hired; " "DELETE FROM main.Staff_Hired"', "writes SQL"),
            ('F::String("UPD") + "ATE main.Staff_Hired SET Loyalty = 30"', "cannot read"),
        ]
        for sql, what in cases:
            with self.subTest(sql=sql):
                found = self.offences(SCREEN, command.format(sql=sql))
                self.assertEqual(len(found), 1, found)
                self.assertIn(what, found[0])
        self.assertEqual(self.offences(SCREEN, command.format(sql='"SELECT Id FROM main.Staff_Hired"')), [])

    def test_gate_open_lets_its_own_call_through_only(self):
        path = "game/gui/tutorialdialog.cpp"
        for snippet, reported in [
                ("::Game::Manager::Instance()->GlobalsRow().SetInt(F::Attr::AttrId(Attr::CreditLine), 0);", True),
                ("::Game::Manager::Instance()->GlobalsRow().SetInt(F::Attr::AttrId(Attr::TutorialFlags), flags);",
                 False)]:
            with self.subTest(snippet=snippet):
                found = self.offences(path, snippet)
                self.assertEqual(len(found), int(reported), found)
                if reported:
                    self.assertIn("TableRow::SetInt", found[0])

    def test_a_dropped_answer_of_the_operations_is_reported(self):
        for snippet in ["Game::Manager::Instance()->Operations().LayOffStaff(3);",
                        "(void)Game::Manager::Instance()->Operations().LayOffStaff(3);",
                        "if (this->IsActive()) Game::Manager::Instance()->Operations().PayBonusToAll(1);"]:
            with self.subTest(snippet=snippet):
                found = self.offences(SCREEN, snippet)
                self.assertEqual(len(found), 1, found)
                self.assertIn("drops the Refusal of PlayerOperations", found[0])

    def test_queries_and_the_gate_pass(self):
        for snippet in ["const int loyalty = Game::Staff(3).Loyalty();",
                        "const bool fits = Game::Vehicle(3).CanConnect(4);",
                        "const float funds = Game::Manager::Instance()->GetCompany().AvailableFunds();",
                        "const Game::Refusal refusal = Game::Manager::Instance()->Operations().LayOffStaff(3);",
                        "if (const Game::Refusal r = sale ? Game::Manager::Instance()->Operations().LayOffStaff(3)\n"
                        "                                 : Game::Manager::Instance()->Operations().LayOffStaff(4);\n"
                        "    r != Game::Refusal::None) {}",
                        "const F::String road = Game::Tour::Create()->RoadName();"]:
            with self.subTest(snippet=snippet):
                self.assertEqual(self.offences(SCREEN, snippet), [])

    def test_a_method_changes_the_game_by_its_declaration_not_its_name(self):
        header = "game/gameplay/staff.h"
        text = (SOURCE / header).read_text(encoding="utf-8")
        anchor = "  int Loyalty() const;\n"
        self.assertIn(anchor, text)
        source = "game/gameplay/staff.cpp"
        definitions = (SOURCE / source).read_text(encoding="utf-8")
        call = "const int tenure = Game::Staff(3).Tenure();"
        for declared, reported in [("int Tenure();", True), ("int Tenure() const;", False)]:
            with self.subTest(declared=declared):
                defined = declared.replace("Tenure", "Staff::Tenure").replace(";", " { return 0; }\n")
                texts = {header: text.replace(anchor, anchor + "  " + declared + "\n"), source: definitions + defined}
                rows = check_layers.Rows(SOURCE, texts)
                found = self.offences(SCREEN, call, rows, texts)
                self.assertEqual(len(found), int(reported), found)

    def test_a_row_header_the_reader_cannot_read_is_reported(self):
        """Each planted change of a row header or source is either read (and the planted call
        reported as a change) or reported as what the reader cannot read; never harmless."""
        header, source = "game/gameplay/staff.h", "game/gameplay/staff.cpp"
        head = "class Staff : public Object\n"
        query, query_body = "  int Loyalty() const;\n", "int Staff::Loyalty() const\n{\n"
        cases = [
            ("alignas", {header: (head, "class alignas(8) Staff : public Object\n")},
             "Game::Staff(1).GiveNotice();", ["Staff::GiveNotice"]),
            ("export macro", {header: (head, "class TRAMIX_GAMEPLAY_API Staff : public Object\n")},
             "Game::Staff(1).GiveNotice();", ["Staff::GiveNotice"]),
            ("#if/#else braces", {header: (head + "{\n", "#if defined(TRAMIX_SPARE)\nclass Staff : public Object, "
                                                            "public Spare\n{\n#else\n" + head + "{\n#endif\n")},
             "Game::Staff(1).GiveNotice();", ["Staff::GiveNotice", "staff.h:41: an #elif or #else arm"]),
            ("noexcept(true)", {header: (query, "  int Loyalty() const noexcept(true);\n"),
                                source: (query_body, "int Staff::Loyalty() const noexcept(true)\n{\n"
                                                     "  const_cast<Staff*>(this)->GiveNotice();\n")},
             "const int loyalty = Game::Staff(1).Loyalty();", ["Staff::Loyalty, which changes the game (calls "]),
            ("SQL that writes in a query",
             {source: (query_body, query_body + '  const F::String purge("DELETE FROM "\n'
                                                '                       "main.Staff_Hired");\n')},
             "const int loyalty = Game::Staff(1).Loyalty();", ["Staff::Loyalty, which changes the game (writes SQL)"]),
            ("a definition it cannot read", {source: (query_body, "int Staff::Loyalty() const requires true\n{\n")},
             "const int loyalty = Game::Staff(1).Loyalty();", ["staff.cpp:141: Staff::Loyalty: a definition whose "
                                                                "qualifiers the reader cannot read"]),
            ("a member it cannot read", {header: (query, query + "  decltype(auto) Tenure() const;\n")},
             "const int loyalty = Game::Staff(1).Loyalty();", ["staff.h:78: Staff: a member whose name the reader "
                                                                "cannot find"]),
            ("a class head it cannot read", {header: (head, "template <>\nstruct Traits<Staff> { int Changes(); };\n"
                                                            + head)},
             "const int loyalty = Game::Staff(1).Loyalty();", ["staff.h:39: a class head the reader cannot read"]),
        ]
        for name, edits, snippet, expected in cases:
            with self.subTest(name):
                texts = {}
                for path, (old, new) in edits.items():
                    text = (SOURCE / path).read_text(encoding="utf-8")
                    self.assertIn(old, text)
                    texts[path] = text.replace(old, new, 1)
                screen, _ = planted(SCREEN, snippet)
                texts[SCREEN] = screen
                found = check_layers.check_gate(SOURCE, texts, check_layers.Rows(SOURCE, texts), [SCREEN])
                for what in expected:
                    self.assertTrue(any(what in offence for offence in found), (what, found))

    def test_an_entry_of_not_rows_that_lets_nothing_pass_is_reported(self):
        header = "game/gameplay/staff.h"
        text = (SOURCE / header).read_text(encoding="utf-8")
        anchor = "class Staff : public Object\n"
        self.assertIn(anchor, text)
        texts = {header: text.replace(anchor, "class Spare\n{\npublic:\n  void Change();\n};\n\n" + anchor)}
        stale = ["Spare: neither a gated file nor a query of the rows calls a member of it that is not const; "
                 "remove it from NOT_ROWS"]
        saved = dict(check_layers.NOT_ROWS)
        check_layers.NOT_ROWS["Spare"] = "planted"
        try:
            for snippet, expected in [("const int loyalty = Game::Staff(1).Loyalty();", stale),
                                      ("Game::Spare().Change();", [])]:
                with self.subTest(snippet=snippet):
                    screen, _ = planted(SCREEN, snippet)
                    texts[SCREEN] = screen
                    found = check_layers.check_gate(SOURCE, texts, check_layers.Rows(SOURCE, texts))
                    self.assertEqual(found, expected)
        finally:
            check_layers.NOT_ROWS.clear()
            check_layers.NOT_ROWS.update(saved)

    def test_the_check_exits_with_an_offence_on_a_copy_of_the_tree(self):
        """The table's last row, on the command line: a row header the reader once lost, and a
        screen that changes that row."""
        with tempfile.TemporaryDirectory() as copy:
            shutil.copytree(SOURCE, pathlib.Path(copy) / "source", copy_function=os.symlink)
            header = pathlib.Path(copy) / "source" / "game/gameplay/staff.h"
            text = header.read_text(encoding="utf-8")
            header.unlink()
            header.write_text(text.replace("class Staff : public Object\n", "class alignas(8) Staff : public Object\n"),
                              encoding="utf-8")
            screen = pathlib.Path(copy) / "source" / SCREEN
            text, line = planted(SCREEN, "Game::Staff(1).GiveNotice();")
            screen.unlink()
            screen.write_text(text, encoding="utf-8")
            result = subprocess.run([sys.executable, str(ROOT / "scripts" / "check-layers.py"), copy],
                                    capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn(f"{SCREEN}:{line}: calls Staff::GiveNotice", result.stdout)

    def test_the_tree_passes(self):
        result = subprocess.run([sys.executable, str(ROOT / "scripts" / "check-layers.py"), str(ROOT)],
                                capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
