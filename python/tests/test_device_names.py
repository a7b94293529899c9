"""A deck file named like a device (con, CON:, nul, prn, lpt1, aux) is run and checked as the deck it
holds: its name is a label in the messages only."""

import os
import shutil
import tempfile
import unittest

import floodrun

SOURCE = os.environ.get("FLOODRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
DECK = os.path.join(SOURCE, "examples", "watershed.dat")
CLOCK = dict(date="12-23-26", time="10:30:00")


class DeviceNames(unittest.TestCase):
    def test_a_deck_named_like_a_device_gives_the_result_of_deck_dat(self):
        with tempfile.TemporaryDirectory() as folder:
            plain = os.path.join(folder, "deck.dat")
            shutil.copyfile(DECK, plain)
            expected_run = floodrun.run(plain, **CLOCK)
            expected_check = floodrun.check(plain, **CLOCK)
            self.assertEqual(expected_run.status, 0)
            for name in ("con", "CON:", "nul", "prn", "lpt1", "aux"):
                with self.subTest(name=name):
                    path = os.path.join(folder, name)
                    shutil.copyfile(DECK, path)
                    self.assertEqual(floodrun.run(path, **CLOCK), expected_run)
                    self.assertEqual(floodrun.check(path, **CLOCK), expected_check)


if __name__ == "__main__":
    unittest.main()
