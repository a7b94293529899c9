"""The Python package floodrun: runs and checks from text or a path, results that agree with the print
file, equal results from a thread pool and a loop, errors only for misuse, and the deck-building helpers."""

import concurrent.futures
import csv
import os
import subprocess
import sys
import tempfile
import unittest

import floodrun

SOURCE = os.path.abspath(os.environ.get("FLOODRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")))
EXAMPLES = os.path.join(SOURCE, "examples")
GOLDEN = os.path.join(SOURCE, "tests", "golden")
CLOCK = dict(date="12-23-26", time="10:30:00")  # the clock the golden files were made with


def example(name):
    return os.path.join(EXAMPLES, name + ".dat")


def read(path):
    with open(path, newline="") as f:
        return f.read()


class Run(unittest.TestCase):
    def test_a_path_and_the_text_give_the_programs_print_and_punch_files(self):
        by_path = floodrun.run(example("watershed"), **CLOCK)
        by_text = floodrun.run(read(example("watershed")), **CLOCK)
        self.assertEqual(by_path.status, 0)
        self.assertEqual(by_path.print_text, read(os.path.join(GOLDEN, "watershed.out")))
        self.assertEqual(by_path.punch_text, read(os.path.join(GOLDEN, "watershed.pun")))
        self.assertEqual(by_path, by_text)

    def test_discharges_and_times_are_arrays_and_agree_with_table_1(self):
        r = floodrun.run(example("watershed"), **CLOCK)
        h = r.hydrographs[0]
        if floodrun.NUMPY:
            import numpy
            self.assertIsInstance(h.discharges, numpy.ndarray)
            self.assertIsInstance(h.times, numpy.ndarray)
        else:
            self.assertIsInstance(h.discharges, list)
        self.assertEqual(len(h.times), len(h.discharges))
        self.assertAlmostEqual(float(h.times[1] - h.times[0]), h.time_increment, places=6)
        # The main peak is refined by a parabola through its neighbours: at least the largest ordinate.
        self.assertGreaterEqual(h.peak_rate, float(max(h.discharges)))
        # Every row of table 1 is the main peak of a hydrograph reported with its volume, in order.
        later = iter(r.hydrographs)
        for row in r.summary.table1:
            match = next((g for g in later if g.volume_computed and g.alternate == row.alternate
                          and g.storm == row.storm and g.cross_section == row.cross_section
                          and g.structure == row.structure and g.peak_rate == row.peak_rate), None)
            self.assertIsNotNone(match, f"no hydrograph for table 1 row {row.cross_section}/{row.structure}")
            self.assertEqual(match.volume_inches, row.runoff_volume)
        # Table 3 as printed: "ALTERNATE    1" and the peaks, 10.2 each.
        lines = r.print_text.splitlines()
        for row in r.summary.table3:
            shown = "".join(f"{q:10.2f}" for q in row.peaks)
            self.assertTrue(any("ALTERNATE" in line and shown in line for line in lines), shown)
        self.assertEqual([p.name for p in r.summary.table4][:1], ["HWY-9"])

    def test_lists_where_numpy_cannot_be_imported(self):
        script = ("import sys; sys.modules['numpy'] = None\n"
                  "import floodrun\n"
                  "r = floodrun.run(sys.argv[1])\n"
                  "h = r.hydrographs[0]\n"
                  "assert not floodrun.NUMPY\n"
                  "assert isinstance(h.discharges, list) and isinstance(h.times, list), type(h.discharges)\n"
                  "assert isinstance(r.summary.table3[0].storms, list)\n")
        subprocess.run([sys.executable, "-c", script, example("watershed")], check=True, env=dict(os.environ))

    def test_a_deck_with_data_errors_returns_its_status_and_messages(self):
        r = floodrun.run(example("mistakes"), **CLOCK)
        self.assertEqual(r.status, 2)
        self.assertEqual(r.failure, "floodrun: mistakes.dat: record 33, columns 7-9: unreadable number 'CTN'")
        self.assertTrue(r.jobs[0].cancelled)
        self.assertTrue(r.jobs[0].message)

    def test_misuse_raises(self):
        with self.assertRaises(FileNotFoundError):
            floodrun.run("no-such-deck.dat")
        with self.assertRaises(TypeError):
            floodrun.run(42)

    def test_progress_lines_and_an_exception_raised_by_the_callback(self):
        lines = []
        floodrun.run(example("watershed"), progress=lines.append, **CLOCK)
        self.assertTrue(lines[0].startswith("COMPUTATIONS COMPLETED, ALT"))

        def refuse(line):
            raise RuntimeError("stop")
        with self.assertRaises(RuntimeError):
            floodrun.run(example("watershed"), progress=refuse, **CLOCK)

    def test_eight_threads_give_the_results_of_a_loop(self):
        decks = [read(example(name)) for name in ("watershed", "edits", "mistakes")] * 8
        in_loop = [floodrun.run(deck, **CLOCK) for deck in decks]
        with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
            in_threads = list(pool.map(lambda deck: floodrun.run(deck, **CLOCK), decks))
        self.assertEqual(in_threads, in_loop)


class Check(unittest.TestCase):
    def test_diagnostics_and_counts(self):
        c = floodrun.check(example("mistakes"), **CLOCK)
        self.assertEqual(c.status, 1)
        self.assertEqual(c.listing, read(os.path.join(GOLDEN, "mistakes.chk")))
        first = c.diagnostics[0]
        self.assertEqual((first.record_number, first.marker, first.text), (1, "***", 'CHECK SPELLING FOR "KELPO"'))
        self.assertEqual(c.errors, sum(d.marker == "***" for d in c.diagnostics))
        self.assertEqual(c.warnings, sum(d.marker == "???" for d in c.diagnostics))
        self.assertEqual(c.information, sum(d.marker == ">>>" for d in c.diagnostics))
        self.assertEqual(floodrun.check(example("watershed")).errors, 0)


class Fields(unittest.TestCase):
    def test_format_field(self):
        cases = [
            ((78, 5), "   78"),
            ((78.0, 12), "        78.0"),
            ((1.601, 12), "       1.601"),
            ((0.5, 2), ".5"),
            ((-0.25, 5), "-0.25"),
            ((-0.25, 4), " -.25"[1:]),
            ((2.456, 6, 2), "  2.46"),
            ((1e-7, 12), "   0.0000001"),
            ((3, 6, 1), "   3.0"),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(floodrun.format_field(*args), expected)

    def test_format_field_refuses_what_does_not_fit(self):
        for args in [(123456, 5), (1.601, 4), (12345.5, 6), (float("nan"), 8), (2.5, 3, 2)]:
            with self.subTest(args=args), self.assertRaises(ValueError):
                floodrun.format_field(*args)

    def test_a_field_read_back_by_floodrun(self):
        # The curve number written by the helper is the one the run uses: the same deck results.
        deck = read(example("watershed")).splitlines(keepends=True)
        at = next(i for i, line in enumerate(deck) if line[3:9] == "RUNOFF")
        same = deck[:]
        same[at] = floodrun.replace_field(deck[at], 37, 48, 78.0)
        self.assertNotEqual(same[at], deck[at])  # "78." written as "78.0": other text, the same value
        self.assertEqual(floodrun.run("".join(same), **CLOCK).summary.table1,
                         floodrun.run("".join(deck), **CLOCK).summary.table1)

    def test_replace_field(self):
        record = " 6 RUNOFF 1  10       1         2.40         78.        1.601     1     UPPER\n"
        changed = floodrun.replace_field(record, 37, 48, 81.5)
        self.assertEqual(changed[36:48], "        81.5")
        self.assertEqual(changed[:36] + changed[48:], record[:36] + record[48:])
        self.assertTrue(changed.endswith("\n"))
        self.assertEqual(floodrun.replace_field("JOB", 7, 9, "X"), "JOB     X")
        with self.assertRaises(ValueError):
            floodrun.replace_field(record, 37, 48, 1234567890123.0)
        with self.assertRaises(ValueError):
            floodrun.replace_field(record, 79, 81, 1)


class Sweep(unittest.TestCase):
    def test_the_sweep_writes_one_row_per_variant_and_the_deck_as_given_is_among_them(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "sweep.csv")
            subprocess.run([sys.executable, os.path.join(EXAMPLES, "sweep.py"), "--curve-numbers", "70,78",
                            "--depths", "5.0,6.8", "--csv", out], check=True, capture_output=True,
                           env=dict(os.environ))
            with open(out, newline="") as f:
                rows = list(csv.DictReader(f))
        self.assertEqual(len(rows), 4)
        as_given = next(r for r in rows if float(r["curve_number"]) == 78 and float(r["depth_in"]) == 6.8)
        original = floodrun.run(example("watershed"))
        outlet = next(row for row in original.summary.table3 if row.cross_section == 40 and row.alternate == 1)
        self.assertEqual(as_given["outlet_peak_cfs_alt1"], f"{outlet.peaks[list(outlet.storms).index(3)]:.2f}")
        smaller = next(r for r in rows if float(r["curve_number"]) == 70 and float(r["depth_in"]) == 5.0)
        self.assertLess(float(smaller["outlet_peak_cfs_alt1"]), float(as_given["outlet_peak_cfs_alt1"]))

    def test_the_sensitivity_study_gives_the_outlet_peaks_of_the_deck_as_given(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, os.path.join(EXAMPLES, "sensitivity.py")], check=True, cwd=folder,
                           capture_output=True, env=dict(os.environ))
            with open(os.path.join(folder, "sensitivity.csv"), newline="") as f:
                rows = list(csv.DictReader(f))
            self.assertTrue(os.path.getsize(os.path.join(folder, "sensitivity.png")) > 0)
        self.assertEqual(len(rows), 16 * 2 * 3)  # curve numbers 60..90 by 2, two alternates, three storms
        original = floodrun.run(example("watershed"))
        for row in original.summary.table3:
            if row.cross_section != 40:
                continue
            for storm, peak in zip(row.storms, row.peaks):
                given = next(r for r in rows if r["curve_number"] == "82" and r["alternate"] == str(row.alternate)
                             and r["storm"] == str(storm))
                self.assertAlmostEqual(float(given["peak_cfs"]), float(peak), places=3)
        low = {(r["alternate"], r["storm"]): float(r["peak_cfs"]) for r in rows if r["curve_number"] == "60"}
        high = {(r["alternate"], r["storm"]): float(r["peak_cfs"]) for r in rows if r["curve_number"] == "90"}
        self.assertTrue(all(high[k] > low[k] for k in low))


if __name__ == "__main__":
    unittest.main()
