"""One deck, one report: the page of floodrun --report, the deck's page of floodrun-batch --report and
result.to_html() of the Python package are the same bytes for the same deck name, but for the run's
date and time, which the batch reads from the machine's clock; floodrun.report() writes the batch
page floodrun-batch writes. Run by ctest with the built programs and the module on PYTHONPATH.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import floodrun

FLOODRUN = os.environ["FLOODRUN_PROGRAM"]
BATCH = os.environ["FLOODRUN_BATCH"]
SOURCE = os.environ["FLOODRUN_SOURCE_DIR"]
DECKS = [os.path.join(SOURCE, "examples", "watershed.dat"), os.path.join(SOURCE, "tests", "decks", "frame", "two_jobs.dat")]
STAMP = re.compile(rb"Run of (\d\d-\d\d-\d\d) at (\d\d:\d\d:\d\d)")


def read(path):
    with open(path, "rb") as f:
        return f.read()


class SamePage(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        for deck in DECKS:
            shutil.copy(deck, self.folder)

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def program(self, *args):
        done = subprocess.run(args, cwd=self.folder, capture_output=True, timeout=120)
        self.assertLessEqual(done.returncode, 1, done.stderr)

    def test_three_front_ends_give_one_page(self):
        for deck in ("watershed.dat", "two_jobs.dat"):
            with self.subTest(deck=deck):
                self.program(FLOODRUN, "--report", deck + ".html", deck, "print", "punch")
                page = read(os.path.join(self.folder, deck + ".html"))
                date, time = STAMP.search(page).groups()
                result = floodrun.run(os.path.join(self.folder, deck), date=date.decode(), time=time.decode())
                self.assertEqual(result.to_html().encode("utf-8"), page)

                self.program(BATCH, "--report", "--quiet", "--out", "out", deck)
                stem = os.path.splitext(deck)[0]
                batch = read(os.path.join(self.folder, "out", stem + ".html"))
                self.assertEqual(STAMP.sub(b"Run of", batch), STAMP.sub(b"Run of", page))

    def test_the_python_batch_page_is_the_batch_programs(self):
        self.program(BATCH, "--report", "--quiet", "--out", "out", "watershed.dat", "two_jobs.dat")
        written = read(os.path.join(self.folder, "out", "report.html"))
        for link in (b'href="watershed.html"', b'href="two_jobs.html"'):
            self.assertIn(link, written)
        results = [floodrun.run(os.path.join(self.folder, d)) for d in ("watershed.dat", "two_jobs.dat")]
        floodrun.report(results, os.path.join(self.folder, "py", "report.html"))
        self.assertEqual(read(os.path.join(self.folder, "py", "report.html")), written)
        for page in ("watershed.html", "two_jobs.html"):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, "py", page)))
        self.assertFalse([f for f in os.listdir(os.path.join(self.folder, "py")) if f.endswith(".part")])

    def test_a_run_without_report_says_so(self):
        result = floodrun.run(DECKS[0], report=False)
        with self.assertRaises(ValueError):
            result.to_html()


if __name__ == "__main__":
    unittest.main(verbosity=2)
