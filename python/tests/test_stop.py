"""What stops a run early: Ctrl-C (a pending signal, looked for while the run computes), an exception
of the progress callable, and the time limit."""

import os
import signal
import sys
import threading
import time
import unittest

import floodrun

SOURCE = os.path.abspath(os.environ.get("FLOODRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..")))
WATERSHED = os.path.join(SOURCE, "examples", "watershed.dat")
COPIES = 300  # jobs of a long deck: the example's job again and again (a few tenths of a second)


def long_deck():
    with open(WATERSHED, "rb") as f:
        return f.read() * COPIES


OPTIONS = dict(list_input=False, notes_read=True, punch=False, date="12-23-26", time="10:30:00")


class Stop(unittest.TestCase):
    @unittest.skipUnless(threading.current_thread() is threading.main_thread() and hasattr(signal, "pthread_kill"),
                         "signals reach Python on its main thread only")
    def test_ctrl_c_stops_a_run_with_keyboard_interrupt(self):
        taken = []

        def interrupted(signum, frame):
            # Where the interrupt was taken: inside run(), while the deck was being computed.
            names = []
            while frame is not None:
                names.append(frame.f_code.co_name)
                frame = frame.f_back
            taken.append((names, len(lines)))
            raise KeyboardInterrupt

        # list.append runs no Python code, so the run itself must find the pending signal.
        lines = []

        def press_ctrl_c():
            deadline = time.monotonic() + 30
            while not lines and time.monotonic() < deadline:
                time.sleep(0.001)
            signal.pthread_kill(threading.main_thread().ident, signal.SIGINT)

        previous = signal.signal(signal.SIGINT, interrupted)
        self.addCleanup(signal.signal, signal.SIGINT, previous)
        presser = threading.Thread(target=press_ctrl_c)
        presser.start()
        self.addCleanup(presser.join)
        with self.assertRaises(KeyboardInterrupt):
            floodrun.run(long_deck(), progress=lines.append, **OPTIONS)
        self.assertEqual(len(taken), 1)
        names, at = taken[0]
        self.assertIn("run", names)
        # The run stopped at its next step: no more than a few operations after the interrupt, of the
        # 84 a copy of the job has.
        self.assertLess(len(lines) - at, 10)
        self.assertLess(len(lines), 84 * COPIES)

    def test_an_exception_of_the_progress_callable_stops_the_run_and_is_raised(self):
        calls = []

        def refuse(line):
            calls.append(line)
            if len(calls) == 3:
                raise RuntimeError("enough")

        with self.assertRaises(RuntimeError) as caught:
            floodrun.run(long_deck(), progress=refuse, **OPTIONS)
        self.assertEqual(str(caught.exception), "enough")
        self.assertEqual(len(calls), 3)

    def test_the_time_limit_stops_the_run_with_status_2(self):
        for limit, said in ((0.01, "after 0.01 seconds"), (1e-6, "after 1e-06 seconds")):
            with self.subTest(limit=limit):
                r = floodrun.run(long_deck(), time_limit=limit, deck_name="long.dat", **OPTIONS)
                self.assertEqual(r.status, 2)
                self.assertTrue(r.failure.startswith("floodrun: long.dat: run stopped at record "), r.failure)
                self.assertTrue(r.failure.endswith(said), r.failure)
                self.assertLess(len(r.jobs), COPIES)
                with self.assertRaises(floodrun.RunFailure):
                    r.raise_for_status()
        # A limit the run keeps to changes nothing.
        self.assertEqual(floodrun.run(WATERSHED, time_limit=600, **OPTIONS), floodrun.run(WATERSHED, **OPTIONS))


if __name__ == "__main__":
    unittest.main()
