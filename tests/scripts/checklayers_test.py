#!/usr/bin/env python3
"""The gate check of scripts/check-layers.py against planted offences: each change of the game
planted into a copy of a screen is reported at its line, a dropped answer of the operations too,
and a query passes; whether a method changes the game comes from its declaration, not its name;
and the tree itself passes."""
import importlib.util
import pathlib
import re
import subprocess
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "source"
sys.path.insert(0, str(ROOT / "scripts"))
SPEC = importlib.util.spec_from_file_location("check_layers", ROOT / "scripts" / "check-layers.py")
check_layers = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(check_layers)

SCREEN = "game/screens/screen30.cpp"


def planted(path, snippet):
    """The file's text with the snippet as the first statement of its first member function, and
    the snippet's line."""
    text = (SOURCE / path).read_text(encoding="utf-8")
    body = re.search(r"^\w[\w:&* ]* \w+::\w+\([^;{]*\)\s*\{\n", text, re.M)
    line = text.count("\n", 0, body.end()) + 1
    return text[:body.end()] + "  " + snippet + "\n" + text[body.end():], line


class GateCheck(unittest.TestCase):
    rows = None

    @classmethod
    def setUpClass(cls):
        cls.rows = check_layers.Rows(SOURCE, {})

    def offences(self, path, snippet, rows=None, texts=None):
        text, line = planted(path, snippet)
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
        ]
        for snippet, method in cases:
            with self.subTest(snippet=snippet):
                found = self.offences(SCREEN, snippet)
                self.assertEqual(len(found), 1, found)
                self.assertIn(method, found[0])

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
        call = "const int tenure = Game::Staff(3).Tenure();"
        for declared, reported in [("int Tenure();", True), ("int Tenure() const;", False)]:
            with self.subTest(declared=declared):
                texts = {header: text.replace(anchor, anchor + "  " + declared + "\n")}
                rows = check_layers.Rows(SOURCE, texts)
                found = self.offences(SCREEN, call, rows, texts)
                self.assertEqual(len(found), int(reported), found)

    def test_the_tree_passes(self):
        result = subprocess.run([sys.executable, str(ROOT / "scripts" / "check-layers.py"), str(ROOT)],
                                capture_output=True, text=True, check=False)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
