"""floodrun.Deck: fields by name written into their own columns, refusals that name the field, the TOML
form read by tomllib and back to the same cards, and runs and checks of a Deck equal to those of its file."""

import os
import tempfile
import tomllib
import unittest

import floodrun

SOURCE = os.environ.get("FLOODRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
WATERSHED = os.path.join(SOURCE, "examples", "watershed.dat")
CLOCK = dict(date="12-23-26", time="10:30:00")


def cards():
    with open(WATERSHED, "rb") as f:
        return f.read()


class Fields(unittest.TestCase):
    def test_a_field_set_by_name_changes_only_its_columns(self):
        deck = floodrun.Deck.read(WATERSHED)
        self.assertEqual(deck.cards(), cards())
        runoff = deck.find("RUNOFF", cross_section=10)
        self.assertEqual(len(runoff), 1)
        record = runoff[0]
        self.assertEqual((record["drainage_area"], record["curve_number"], record["time_of_concentration"]),
                         (2.4, 78.0, 1.6))
        self.assertIsNone(record["structure"])
        before = record.card
        record["curve_number"] = 80.5
        after = record.card
        self.assertEqual(after[36:48], "        80.5")
        self.assertEqual(before[:36] + before[48:], after[:36] + after[48:])
        # The deck's other lines are its file's lines.
        old, new = cards().decode("latin-1").splitlines(), deck.text().splitlines()
        self.assertEqual([i for i, (a, b) in enumerate(zip(old, new)) if a != b], [record.line - 1])
        self.assertEqual(len(deck.find("COMPUT", storm=3)), 2)
        self.assertEqual(deck.find("XSECTN", cross_section=20)[0].rows[2]["discharge"], 110.0)

    def test_a_value_that_cannot_be_written_is_refused_naming_the_field(self):
        record = floodrun.Deck.read(WATERSHED).find("RUNOFF", cross_section=10)[0]
        before = record.card
        for name, value, says in [("cross_section", 1000, "cross_section: 1000 does not fit in columns 13-15"),
                                  ("curve_number", 123456789012345.0, "curve_number:"),
                                  ("curve_number", "high", "curve_number: a number is needed"),
                                  ("peak", True, "peak:"),
                                  ("record_id", "\u2192", "outside Latin-1")]:
            with self.assertRaises(ValueError) as raised:
                record[name] = value
            self.assertIn(says, str(raised.exception))
        with self.assertRaises(KeyError):
            record["curv_number"] = 80.0
        self.assertEqual(record.card, before)


class Toml(unittest.TestCase):
    def test_the_toml_form_reads_with_tomllib_and_gives_back_the_same_cards(self):
        deck = floodrun.Deck.read(WATERSHED)
        text = deck.to_toml()
        parsed = tomllib.loads(text)
        runoff = [r for r in parsed["record"] if r["kind"] == "RUNOFF"]
        self.assertEqual(runoff[0]["cross_section"], 10)
        self.assertEqual(runoff[0]["curve_number"], 78.0)
        self.assertEqual(floodrun.Deck.from_toml(text).cards(), cards())
        with self.assertRaises(ValueError) as raised:
            floodrun.Deck.from_toml('[[record]]\nkind = "RUNOFF"\ncurve_number = "high"\n')
        self.assertIn("line 3", str(raised.exception))

    def test_write_gives_the_file_whole(self):
        deck = floodrun.Deck.read(WATERSHED)
        deck.find("INCREM")[0]["main_time_increment"] = 0.2
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "deck.dat")
            deck.write(path)
            self.assertEqual(os.listdir(folder), ["deck.dat"])
            self.assertEqual(floodrun.Deck.read(path).find("INCREM")[0]["main_time_increment"], 0.2)


class Runs(unittest.TestCase):
    def test_a_deck_runs_and_checks_as_its_file_does_in_either_form(self):
        deck = floodrun.Deck.read(WATERSHED)
        self.assertEqual(floodrun.run(deck, **CLOCK), floodrun.run(WATERSHED, **CLOCK))
        self.assertEqual(floodrun.check(deck, **CLOCK), floodrun.check(WATERSHED, **CLOCK))
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "watershed.toml")
            with open(path, "w", encoding="utf-8") as f:
                f.write(deck.to_toml())
            from_toml = floodrun.run(path, **CLOCK)
            self.assertEqual(from_toml.print_text, floodrun.run(WATERSHED, **CLOCK).print_text)
            self.assertEqual(floodrun.run(floodrun.Deck.read(path), **CLOCK).print_text, from_toml.print_text)


if __name__ == "__main__":
    unittest.main()
