"""The results as a Python user reads them: arrays that are views on their record, rows made once,
None where the print file shows dashes or blanks, the kinds as enumerations that are still ints,
pickling, repr, the pandas frames, raise_for_status, and the stubs that name every attribute."""

import ast
import concurrent.futures
import inspect
import os
import pickle
import re
import subprocess
import sys
import unittest

import floodrun

SOURCE = os.path.abspath(os.environ.get("FLOODRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")))
EXAMPLES = os.path.join(SOURCE, "examples")
CLOCK = dict(date="12-23-26", time="10:30:00")
WATERSHED = os.path.join(EXAMPLES, "watershed.dat")
CLASSES = ("Peak", "Hydrograph", "OperationSummary", "ReachSummary", "PeakSummary", "Summary", "Job",
           "RunResult", "Diagnostic", "CheckResult")


def run_in_process(path):
    return floodrun.run(path, **CLOCK)


class Shared(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.result = floodrun.run(WATERSHED, **CLOCK)


class Arrays(Shared):
    def test_rows_are_made_once_and_arrays_are_read_only_views_on_their_record(self):
        r = self.result
        self.assertIs(r.hydrographs, r.hydrographs)
        self.assertIs(r.summary, r.summary)
        self.assertIs(r.summary.table1, r.summary.table1)
        h = r.hydrographs[0]
        self.assertIs(h.peaks, h.peaks)
        if not floodrun.NUMPY:
            self.skipTest("numpy is not installed: lists")
        import numpy
        raised = next(g for g in r.hydrographs if len(g.elevations))
        for values in (h.discharges, raised.elevations, r.summary.table3[0].storms):
            self.assertFalse(values.flags.owndata)
            self.assertIsNotNone(values.base)
            self.assertFalse(values.flags.writeable)
            with self.assertRaises(ValueError):
                values[0] = 1
        self.assertEqual(h.discharges.dtype, numpy.float32)
        # The record lives as long as its array.
        discharges = floodrun.run(WATERSHED, **CLOCK).hydrographs[3].discharges
        self.assertEqual(discharges.tolist(), r.hydrographs[3].discharges.tolist())

    def test_times_are_as_the_print_and_the_csv_round_them(self):
        if not floodrun.NUMPY:
            self.skipTest("numpy is not installed: lists")
        h = next(g for g in self.result.hydrographs if len(g.discharges) > 240)
        self.assertEqual(h.times.dtype.name, "float64")
        self.assertEqual(h.times[240], 60.0)  # 240 increments of 0.25 h summed in float: no noise
        self.assertTrue(all(t == round(t, 4) for t in h.times.tolist()))
        self.assertEqual(h.peak_time, round(h.peak_time, 4))


class Values(Shared):
    def test_none_where_the_print_file_shows_dashes_or_blanks(self):
        table1 = self.result.summary.table1
        runoff = next(row for row in table1 if row.operation == floodrun.Operation.RUNOFF)
        resvor = next(row for row in table1 if row.operation == floodrun.Operation.RESVOR)
        self.assertIsNone(runoff.peak_elevation)  # "---": no rating at a RUNOFF
        self.assertAlmostEqual(resvor.peak_elevation, 822.24, places=2)
        runoff_h = next(h for h in self.result.hydrographs if h.operation == floodrun.Operation.RUNOFF)
        self.assertIsNone(runoff_h.peak_elevation)
        self.assertTrue(all(p.elevation is None for p in runoff_h.peaks))
        # A volume not computed (no VOL or SUM) and a REACH without a following ADDHYD.
        with open(WATERSHED, encoding="latin-1") as f:
            deck = f.read()
        plain = deck.replace("JOB KELPO           VALK                PASS=  1  SUMMARY",
                             "JOB KELPO           VALK                PASS=  1         ")
        h = next(g for g in floodrun.run(plain, **CLOCK).hydrographs if not g.volume_computed)
        self.assertEqual((h.volume_inches, h.volume_cfs_hours, h.volume_acre_feet), (None, None, None))
        table2 = self.result.summary.table2
        self.assertTrue(all(row.combined_peak is not None for row in table2))  # every REACH has its ADDHYD
        alone = deck.replace(" 6 ADDHYD 4  40   5 1 2", " 6 SAVMOV 5  40   5   1")
        routed = floodrun.run(alone, **CLOCK)
        none = [row for row in routed.summary.table2 if row.combined_peak is None]
        self.assertTrue(none and all(row.cross_section == 40 and row.combined_peak_time is None for row in none))
        table2 = routed.print_text[routed.print_text.index("SUMMARY TABLE 2"):routed.print_text.index("SUMMARY TABLE 3")]
        self.assertEqual(len(none), table2.count("    ---   ---"))

    def test_a_combination_no_pass_computed_is_none(self):
        # Without its last COMPUT (alternate 2, storm 3) the deck never computes that combination.
        with open(WATERSHED, encoding="latin-1", newline="") as f:
            deck = f.read()
        last = " 7 COMPUT 7  10    40            0.0         6.8         1.07 2   2   3 100-YR\n   ENDCMP 1\n"
        self.assertIn(last, deck)
        r = floodrun.run(deck.replace(last, ""), **CLOCK)
        self.assertEqual(r.status, 0)
        for row in r.summary.table3:
            with self.subTest(place=(row.cross_section, row.structure, row.alternate)):
                storms = list(row.storms)
                self.assertEqual(storms, [1, 2, 3])
                if row.alternate == 2:
                    self.assertIsNone(row.peaks[2])
                    self.assertTrue(all(p is not None for p in row.peaks[:2]))
                else:
                    self.assertTrue(all(p is not None for p in row.peaks))
        second = next(row for row in r.summary.table3 if row.alternate == 2)
        self.assertEqual(second.computed, (True, True, False))
        copy = pickle.loads(pickle.dumps(second))
        self.assertEqual(copy, second)
        self.assertIsNone(copy.peaks[2])
        self.assertTrue(repr(second).endswith("storm 3: not computed>"), repr(second))

    def test_operation_and_peak_kind_are_named_and_still_ints(self):
        h = self.result.hydrographs[2]
        self.assertIs(h.operation, floodrun.Operation.REACH)
        self.assertEqual(h.operation, 3)
        self.assertEqual(h.operation.name, h.operation_name)
        self.assertIs(h.peak_kind, floodrun.PeakKind.ORDINARY)
        self.assertEqual([k.value for k in floodrun.PeakKind], [0, 1, 2])
        self.assertEqual({row.operation.name for row in self.result.summary.table1},
                         {"RUNOFF", "RESVOR", "REACH", "ADDHYD", "DIVERT"})


class Pickling(Shared):
    def test_results_and_rows_compare_equal_after_a_pickle_round_trip(self):
        check = floodrun.check(os.path.join(EXAMPLES, "mistakes.dat"), **CLOCK)
        r = self.result
        for original in (r, r.hydrographs[5], r.hydrographs[5].peaks[0], r.summary, r.summary.table1[1],
                         r.summary.table2[0], r.summary.table3[0], r.summary.table4[0], r.jobs[0], check,
                         check.diagnostics[0]):
            with self.subTest(type(original).__name__):
                copy = pickle.loads(pickle.dumps(original))
                self.assertEqual(copy, original)
                self.assertIsNot(copy, original)
                self.assertEqual(repr(copy), repr(original))
        copy = pickle.loads(pickle.dumps(r))
        self.assertEqual(copy.print_text, r.print_text)
        # The report's page and the deck's name travel with the result.
        self.assertEqual((copy.to_html(), copy.deck_name), (r.to_html(), "watershed.dat"))
        self.assertEqual(pickle.loads(pickle.dumps(copy)).to_html(), r.to_html())
        self.assertEqual(list(copy.hydrographs[7].discharges), list(r.hydrographs[7].discharges))
        self.assertNotEqual(r.hydrographs[0], r.hydrographs[1])

    def test_a_process_pool_gives_the_results_of_a_loop(self):
        decks = [WATERSHED, os.path.join(EXAMPLES, "edits.dat")]
        with concurrent.futures.ProcessPoolExecutor(max_workers=2) as pool:
            self.assertEqual(list(pool.map(run_in_process, decks)), [run_in_process(d) for d in decks])


class Repr(Shared):
    def test_repr_says_what_a_person_needs(self):
        r = self.result
        cancelled = floodrun.run(os.path.join(SOURCE, "tests", "decks", "frame", "two_jobs.dat"), **CLOCK)
        failed = floodrun.run(os.path.join(EXAMPLES, "mistakes.dat"), **CLOCK)
        cases = [
            (r, "<RunResult status 0: 1 jobs (0 cancelled), 84 hydrographs, 84 rows in summary table 1>"),
            (r.hydrographs[2], "<Hydrograph job 1 pass 1: REACH at cross section 20, alternate 1, storm 1: "
                               "peak 93.31 cfs at 17.36 h, "),
            (r.summary.table1[1], "<OperationSummary job 1: RESVOR at structure 5, alternate 1, storm 1: "
                                  "peak 93.49 cfs at 16.65 h>"),
            (r.summary.table3[0], "<PeakSummary job 1: structure 5, alternate 1, peaks in cfs: storm 1: 93.49, "
                                  "storm 2: 123.48, storm 3: 190.59>"),
            (r.summary.table4[0], "<PeakSummary job 1: 'HWY-9', alternate 1, peaks in cfs: storm 1: 197.21"),
            (r.jobs[0], "<Job 1: ended normally>"),
            (next(j for j in cancelled.jobs if j.cancelled), f"<Job {cancelled.jobs[-1].job}: cancelled at record"),
            (failed, "<RunResult status 2: 2 jobs (2 cancelled), "),
            (r.hydrographs[0].peaks[0], "Peak(time=12.9688 h, rate=696.04 cfs, kind=ORDINARY)"),
        ]
        for value, start in cases:
            with self.subTest(start):
                self.assertTrue(repr(value).startswith(start), repr(value))
        self.assertTrue(repr(failed).endswith("unreadable number 'CTN'>"))


class Frames(Shared):
    def test_to_pandas_gives_the_tables_in_snake_case_with_units(self):
        try:
            import pandas  # noqa: F401
        except ImportError:
            self.skipTest("pandas is not installed")
        r = self.result
        frames = r.to_pandas()
        self.assertEqual(sorted(frames), ["hydrographs", "jobs", "table1", "table2", "table3", "table4"])
        hydrographs = frames["hydrographs"]
        self.assertEqual(list(hydrographs.columns),
                         ["job", "pass", "alternate", "storm", "operation", "cross_section", "structure",
                          "diverted", "time_h", "discharge_cfs", "elevation_ft"])
        self.assertEqual(len(hydrographs), sum(len(h.discharges) for h in r.hydrographs))
        outlet = hydrographs[(hydrographs.cross_section == 40) & (hydrographs.operation == "ADDHYD")
                             & (hydrographs.alternate == 1) & (hydrographs.storm == 3)]
        self.assertAlmostEqual(outlet.discharge_cfs.max(), 2773.09, delta=5.0)
        table1 = frames["table1"]
        self.assertEqual(len(table1), len(r.summary.table1))
        self.assertIn("peak_rate_cfs", table1.columns)
        self.assertIn("drainage_area_sq_mi", table1.columns)
        self.assertTrue(table1.peak_elevation_ft[table1.operation == "RUNOFF"].isna().all())
        self.assertEqual(table1.peak_time_h.iloc[0], r.summary.table1[0].peak_time)
        table3 = frames["table3"]
        self.assertEqual(len(table3), sum(len(row.peaks) for row in r.summary.table3))
        self.assertEqual(list(frames["jobs"].columns), ["job", "cancelled", "message", "record_number"])
        series = r.hydrographs[2].to_series()
        self.assertEqual(series.index.name, "time_h")
        self.assertEqual(series.name, "REACH XSECTION 20")
        self.assertEqual(series.idxmax(), r.hydrographs[2].times[int(r.hydrographs[2].discharges.argmax())])

    def test_without_pandas_a_clear_import_error(self):
        script = ("import sys; sys.modules['pandas'] = None\n"
                  "import floodrun\n"
                  "r = floodrun.run(sys.argv[1])\n"
                  "try:\n"
                  "    r.to_pandas()\n"
                  "except ImportError as e:\n"
                  "    print(e)\n")
        out = subprocess.run([sys.executable, "-c", script, WATERSHED], check=True, capture_output=True, text=True)
        self.assertIn("RunResult.to_pandas() needs pandas", out.stdout)


class Status(unittest.TestCase):
    def test_raise_for_status(self):
        ok = floodrun.run(WATERSHED, **CLOCK)
        self.assertIs(ok.raise_for_status(), ok)
        cancelled = floodrun.run(os.path.join(SOURCE, "tests", "decks", "frame", "two_jobs.dat"), **CLOCK)
        self.assertEqual(cancelled.status, 1)
        with self.assertRaises(floodrun.DeckError) as caught:
            cancelled.raise_for_status()
        job = next(j for j in cancelled.jobs if j.cancelled)
        self.assertEqual((caught.exception.job, caught.exception.record, caught.exception.message),
                         (job.job, job.record_number, job.message))
        self.assertIs(caught.exception.result, cancelled)
        failed = floodrun.run(os.path.join(EXAMPLES, "mistakes.dat"), **CLOCK)
        with self.assertRaises(floodrun.RunFailure) as caught:
            failed.raise_for_status()
        self.assertEqual(str(caught.exception), failed.failure)


class Fields(unittest.TestCase):
    def test_format_field_takes_numpy_integers_and_floats(self):
        try:
            import numpy
        except ImportError:
            self.skipTest("numpy is not installed")
        cases = [
            ((numpy.int64(2), 3), "  2"),
            ((numpy.int32(-45), 5), "  -45"),
            ((numpy.uint8(7), 2), " 7"),
            ((numpy.float32(0.3), 12), "         0.3"),      # the float32's fewest digits, not 0.30000001192...
            ((numpy.float32(696.0366), 10), "  696.0366"),
            ((numpy.float32(2.0), 5), "   2."),
            ((numpy.float64(0.3), 5), "  0.3"),
            ((numpy.float32(0.3), 6, numpy.int64(2)), "  0.30"),
            ((numpy.int64(3), 6, 1), "   3.0"),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(floodrun.format_field(*args), expected)
        for value in (numpy.bool_(True), True, "3", None):
            with self.subTest(value=value), self.assertRaises(TypeError):
                floodrun.format_field(value, 5)
        record = " 6 RUNOFF 1  10       1         2.40         78.        1.601     1     UPPER\n"
        self.assertEqual(floodrun.replace_field(record, 66, 67, numpy.int64(2))[65:67], " 2")
        # A float32 result written back reads as the same float32.
        peak = numpy.float32(floodrun.run(WATERSHED, **CLOCK).hydrographs[0].peak_rate)
        self.assertEqual(numpy.float32(floodrun.format_field(peak, 12)), peak)


def stub_names(tree):
    """{class name: set of attribute names} and the module-level names of a stub file."""
    classes, module = {}, set()
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            names = set()
            for item in node.body:
                if isinstance(item, ast.FunctionDef):
                    names.add(item.name)
                elif isinstance(item, ast.AnnAssign):
                    names.add(item.target.id)
            classes[node.name] = names
            module.add(node.name)
        elif isinstance(node, ast.FunctionDef):
            module.add(node.name)
        elif isinstance(node, ast.AnnAssign):
            module.add(node.target.id)
        elif isinstance(node, ast.Assign):
            module.update(t.id for t in node.targets)
        elif isinstance(node, ast.ImportFrom):
            module.update(alias.asname or alias.name for alias in node.names)
    return classes, module


class Surface(unittest.TestCase):
    def test_the_stubs_name_every_public_attribute_and_every_one_has_a_docstring(self):
        package = os.path.dirname(floodrun.__file__)
        self.assertTrue(os.path.isfile(os.path.join(package, "py.typed")))
        with open(os.path.join(package, "__init__.pyi"), encoding="utf-8") as f:
            tree = ast.parse(f.read())
        classes, module = stub_names(tree)
        self.assertEqual(set(floodrun.__all__) - module, set())
        for name in CLASSES:
            cls = getattr(floodrun, name)
            public = {a for a in dir(cls) if not a.startswith("_")}
            with self.subTest(name):
                self.assertEqual(classes[name], public)
                self.assertTrue(cls.__doc__)
                for attribute in public - {"FIELDS"}:
                    self.assertTrue(getattr(cls, attribute).__doc__, f"{name}.{attribute} has no docstring")
        for name in ("run", "check", "encode_deck", "format_field", "replace_field"):
            with self.subTest(name):
                function = getattr(floodrun, name)
                self.assertTrue(function.__doc__)
                stub = next(n for n in tree.body if isinstance(n, ast.FunctionDef) and n.name == name)
                stub_parameters = [a.arg for a in stub.args.args + stub.args.kwonlyargs]
                self.assertEqual(stub_parameters, list(inspect.signature(function).parameters))

    def test_version(self):
        with open(os.path.join(SOURCE, "CMakeLists.txt")) as f:
            version = re.search(r"project\(floodrun VERSION ([0-9.]+)", f.read()).group(1)
        self.assertEqual(floodrun.__version__, version)
        self.assertTrue("REV " + floodrun.PROGRAM_VERSION in floodrun.run(WATERSHED, **CLOCK).print_text)


if __name__ == "__main__":
    unittest.main()
