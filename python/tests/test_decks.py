"""How run() and check() read their arguments: decks as bytes (Latin-1), the deck argument taken one
way (text or path), the deck's name in messages, and options of the wrong type or form refused with
the public function's name."""

import os
import tempfile
import unittest

import floodrun

SOURCE = os.path.abspath(os.environ.get("FLOODRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")))
EXAMPLES = os.path.join(SOURCE, "examples")
CLOCK = dict(date="12-23-26", time="10:30:00")
WATERSHED = os.path.join(EXAMPLES, "watershed.dat")
MISTAKES = os.path.join(EXAMPLES, "mistakes.dat")


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def with_title(title):
    """examples/watershed.dat with the text of its second TITLE record replaced (bytes)."""
    lines = read_bytes(WATERSHED).split(b"\n")
    assert lines[2].startswith(b"TITLE")
    lines[2] = (b"TITLE     " + title).ljust(80)
    return b"\n".join(lines)


class LatinOne(unittest.TestCase):
    def test_a_byte_above_127_in_a_title_and_a_peaks_name_reads_back_as_its_latin_1_character(self):
        deck = with_title(b"R\xcdO BRAVO \xe9t\xe9 1983").replace(b"HWY-9 ", b"HWY-\xd1 ")
        r = floodrun.run(deck, **CLOCK)
        self.assertEqual(r.status, 0)
        self.assertTrue("RÍO BRAVO été 1983" in r.print_text)
        self.assertEqual(r.summary.table4[0].name, "HWY-Ñ")
        self.assertEqual(r.print_text.encode("latin-1").count(b"\xcdO BRAVO"), r.print_text.count("ÍO BRAVO"))
        listing = floodrun.check(deck, **CLOCK).listing
        self.assertTrue("RÍO BRAVO été 1983" in listing)
        # The same deck given as str is encoded as Latin-1: the same run.
        self.assertEqual(floodrun.run(deck.decode("latin-1"), **CLOCK), r)

    def test_a_character_outside_latin_1_is_refused_with_its_record_and_column(self):
        text = read_bytes(WATERSHED).decode("latin-1").replace("\n", "\r\n")
        lines = text.split("\r\n")
        lines[2] = lines[2][:20] + "\u2013" + lines[2][21:]
        for function in (floodrun.run, floodrun.check, floodrun.encode_deck):
            with self.subTest(function=function.__name__), self.assertRaises(ValueError) as caught:
                function("\r\n".join(lines))
            self.assertIn("deck record 3, column 21", str(caught.exception))
            self.assertIn("U+2013", str(caught.exception))


class DeckArgument(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        self.reference = floodrun.run(WATERSHED, **CLOCK)

    def test_each_form_of_the_argument_is_read_one_way(self):
        records = read_bytes(WATERSHED).decode("latin-1").splitlines()
        fixed = "".join(r.ljust(80) for r in records)  # card images without line ends
        job_only = records[0]
        cases = [
            ("a path", WATERSHED, "file"),
            ("a path with a trailing newline", WATERSHED + "\n", "file"),
            ("a path with a trailing CR LF", WATERSHED + "\r\n", "file"),
            ("a bytes path", os.fsencode(WATERSHED), "file"),
            ("a path-like", __import__("pathlib").Path(WATERSHED), "file"),
            ("the text", "\n".join(records) + "\n", "file"),
            ("fixed 80-column records given as text", fixed, "file"),
            ("fixed 80-column records given as bytes", fixed.encode("latin-1"), "file"),
            ("one JOB record without a line end", job_only, "text"),
            ("one JOB record as bytes", job_only.encode("latin-1"), "text"),
        ]
        for what, deck, expected in cases:
            with self.subTest(what):
                r = floodrun.run(deck, **CLOCK)
                if expected == "file":
                    self.assertEqual(r.summary, self.reference.summary)
                    self.assertEqual(r.status, 0)
                else:
                    # A one-record deck ends inside its job: a failure of the deck text, not a missing file.
                    self.assertEqual(r.status, 2)
                    self.assertIn("deck.dat", r.failure)

    def test_what_names_no_file_and_is_no_deck_is_a_missing_file(self):
        for deck in ("no-such-deck.dat", b"no-such-deck.dat", "JOBS/deck.dat", "JOB"[:2]):
            with self.subTest(deck=deck), self.assertRaises(FileNotFoundError) as caught:
                floodrun.run(deck)
            self.assertIn("floodrun.run: no deck file", str(caught.exception))

    def test_the_deck_name_in_messages(self):
        text = read_bytes(MISTAKES)
        cases = [
            (dict(), "floodrun: deck.dat: record 33, columns 7-9: unreadable number 'CTN'"),
            (dict(deck_name="study.dat"), "floodrun: study.dat: record 33, columns 7-9: unreadable number 'CTN'"),
            # A byte of the name that does not print is shown as the programs show it.
            (dict(deck_name="été.dat"), "floodrun: \\xe9t\\xe9.dat: record 33, columns 7-9: unreadable number 'CTN'"),
            (dict(deck_name=b"raw.dat"), "floodrun: raw.dat: record 33, columns 7-9: unreadable number 'CTN'"),
        ]
        for options, failure in cases:
            with self.subTest(options=options):
                self.assertEqual(floodrun.run(text, **options, **CLOCK).failure, failure)
        # A path is named by its file name, unless deck_name says otherwise.
        self.assertEqual(floodrun.run(MISTAKES, deck_name="other.dat", **CLOCK).failure.split(": ")[1], "other.dat")
        self.assertEqual(floodrun.run(MISTAKES, **CLOCK).failure.split(": ")[1], "mistakes.dat")
        # A device word is a label like any other.
        self.assertEqual(floodrun.run(text, deck_name="CON", **CLOCK).failure,
                         "floodrun: CON: record 33, columns 7-9: unreadable number 'CTN'")


class Options(unittest.TestCase):
    def test_an_option_of_the_wrong_type_names_the_function_and_the_option(self):
        cases = [
            (floodrun.run, dict(list_input="no"), "floodrun.run: list_input"),
            (floodrun.run, dict(notes_read=1), "floodrun.run: notes_read"),
            (floodrun.run, dict(punch=None), "floodrun.run: punch"),
            (floodrun.run, dict(progress="print"), "floodrun.run: progress"),
            (floodrun.run, dict(date=122326, time="10:30:00"), "floodrun.run: date"),
            (floodrun.run, dict(deck_name=7), "floodrun.run: deck_name"),
            (floodrun.run, dict(time_limit="5"), "floodrun.run: time_limit"),
            (floodrun.run, dict(report="yes"), "floodrun.run: report"),
            (floodrun.run, dict(report_listing=0), "floodrun.run: report_listing"),
            (floodrun.check, dict(time=103000, date="12-23-26"), "floodrun.check: time"),
        ]
        for function, options, named in cases:
            with self.subTest(options=options), self.assertRaises(TypeError) as caught:
                function(WATERSHED, **options)
            self.assertIn(named, str(caught.exception))
        with self.assertRaises(TypeError) as caught:
            floodrun.run(42)
        self.assertIn("floodrun.run: deck", str(caught.exception))

    def test_date_and_time_must_have_the_page_headers_form(self):
        bad = [dict(date="2026-12-23", time="10:30:00"), dict(date="13-01-26", time="10:30:00"),
               dict(date="12-32-26", time="10:30:00"), dict(date="12-23-26", time="24:00:00"),
               dict(date="12-23-26", time="10:30"), dict(date="12-23-26", time="10:30:00 "),
               dict(date="12-23-26"), dict(time="10:30:00"), dict(time_limit=0), dict(time_limit=-1.0)]
        for options in bad:
            with self.subTest(options=options), self.assertRaises(ValueError) as caught:
                floodrun.run(WATERSHED, **options)
            self.assertIn("floodrun.run:", str(caught.exception))
        r = floodrun.run(WATERSHED, date="01-02-27", time="23:59:59")
        self.assertTrue("KELPO XEQ 01-02-27  23:59" in r.print_text)


if __name__ == "__main__":
    unittest.main()
