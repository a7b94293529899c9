"""A Dask cluster of a scheduler and two workers on 127.0.0.1, started and stopped by the test: 200
generated decks mapped over it by floodrun_dask give the outcomes of a local run, deck for deck, and
the tables floodrun-batch writes for the same decks, byte for byte.

    dask_cluster_test.py (run by ctest with PYTHONPATH holding the floodrun package and floodrun_dask,
    and FLOODRUN_BATCH, EXAMPLE_DECK, FAILING_DECK, CANCELLED_DECK and MAKE_DECKS naming the program,
    the decks and the generator)
"""
import csv
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

import floodrun_dask

DECKS = 200
START_SECONDS = 60      # for the scheduler and both workers to come up
RUN_SECONDS = 180       # for the 200 decks


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start(args, log):
    # A session of its own, so that stopping it stops what it started too.
    return subprocess.Popen([sys.executable, "-m"] + args, stdout=log, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL, start_new_session=True)


def stop(process):
    if process.poll() is not None:
        return
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait(timeout=10)


class DaskCluster(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="floodrun-dask-test.")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.processes = []
        self.addCleanup(self.stop_all)
        port = free_port()
        self.address = "tcp://127.0.0.1:%d" % port
        self.log = open(os.path.join(self.work, "cluster.log"), "w")
        self.addCleanup(self.log.close)
        self.processes.append(start(["distributed.cli.dask_scheduler", "--host", "127.0.0.1", "--port", str(port),
                                     "--no-dashboard", "--no-show"], self.log))
        for _ in range(2):
            self.processes.append(start(["distributed.cli.dask_worker", self.address, "--host", "127.0.0.1",
                                         "--nthreads", "2", "--nworkers", "1", "--no-nanny", "--no-dashboard",
                                         "--death-timeout", "60"], self.log))

    def stop_all(self):
        for process in reversed(self.processes):
            stop(process)

    def cluster_log(self):
        self.log.flush()
        with open(os.path.join(self.work, "cluster.log")) as f:
            return f.read()[-3000:]

    def test_decks_on_the_cluster_give_the_local_results_and_the_batch_tables(self):
        from dask.distributed import Client

        decks_folder = os.path.join(self.work, "decks")
        subprocess.run([sys.executable, os.environ["MAKE_DECKS"], os.environ["EXAMPLE_DECK"], decks_folder,
                        str(DECKS)], check=True, timeout=60)
        # Besides the generated decks, one that ends the run at a field it cannot read and one with a
        # cancelled job, whose rows must travel too.
        for extra, source in (("zz_failing.dat", os.environ["FAILING_DECK"]),
                              ("zz_cancelled.dat", os.environ["CANCELLED_DECK"])):
            shutil.copy(source, os.path.join(decks_folder, extra))
            with open(os.path.join(decks_folder, "list.txt"), "a") as f:
                f.write(os.path.join(decks_folder, extra) + "\n")
        with open(os.path.join(decks_folder, "list.txt")) as f:
            decks = f.read().split()
        self.assertEqual(len(decks), DECKS + 2)

        client = Client(self.address, timeout=START_SECONDS)
        self.addCleanup(client.close)
        try:
            client.wait_for_workers(2, timeout=START_SECONDS)
        except Exception:
            self.fail("the workers did not come up:\n" + self.cluster_log())
        self.assertEqual(len(client.nthreads()), 2)

        started = time.monotonic()
        outcomes = floodrun_dask.run_decks(client, decks, chunk=16, in_flight=4)  # the last chunk is short
        seconds = time.monotonic() - started
        self.assertLess(seconds, RUN_SECONDS)
        self.assertEqual(len(outcomes), DECKS + 2)
        # Both workers took part.
        ran = client.run(lambda dask_worker: dask_worker.state.transition_counter)
        self.assertEqual(len(ran), 2)
        self.assertTrue(all(count > 0 for count in ran.values()), ran)

        local = [floodrun_dask.run_deck(*floodrun_dask._read(d)) for d in decks]
        self.assertEqual(outcomes, local)
        self.assertTrue(all(o.status == 0 and o.jobs == 1 and len(o.peaks) > 10 for o in outcomes[:DECKS]))
        # The decks differ: their peaks do.
        self.assertEqual(len({o.peaks for o in outcomes[:DECKS]}), DECKS)
        failing, cancelled = outcomes[DECKS:]
        self.assertEqual((failing.status, cancelled.status, cancelled.cancelled_jobs), (2, 1, 1))
        self.assertEqual(failing.failure, decks[DECKS] + ": record 33, columns 7-9: unreadable number 'CTN'")

        # The tables are floodrun-batch's for the same decks, byte for byte.
        floodrun_dask.write_tables(outcomes, os.path.join(self.work, "dask"))
        batch = subprocess.run([os.environ["FLOODRUN_BATCH"], "--quiet", "--list",
                                os.path.join(decks_folder, "list.txt"), "--out", os.path.join(self.work, "batch")],
                               timeout=RUN_SECONDS)
        self.assertEqual(batch.returncode, 2)  # the failing deck
        for table in ("batch.csv", "peaks.csv"):
            with open(os.path.join(self.work, "dask", table), "rb") as a, \
                    open(os.path.join(self.work, "batch", table), "rb") as b:
                self.assertEqual(a.read(), b.read(), table)
        print("%d decks on 2 workers of 2 threads: %.1f decks/s" % (DECKS, DECKS / seconds), file=sys.stderr)


    def test_every_deck_comes_back_as_its_own_outcome_on_a_client_that_is_not_the_default(self):
        from dask.distributed import Client

        first = Client(self.address, timeout=START_SECONDS)
        self.addCleanup(first.close)
        # A second client, not made the default one: run_decks follows its tasks on its own loop.
        client = Client(self.address, timeout=START_SECONDS, set_as_default=False)
        self.addCleanup(client.close)
        try:
            client.wait_for_workers(2, timeout=START_SECONDS)
        except Exception:
            self.fail("the workers did not come up:\n" + self.cluster_log())
        with open(os.environ["EXAMPLE_DECK"], "rb") as f:
            example = f.read()
        missing = os.path.join(self.work, "missing.dat")
        decks = [
            ("good.dat", example),
            missing,                                                   # cannot be read
            ("dash.dat", example.decode("latin-1").replace("MILL CREEK", "MILL\u2013CREEK")),  # cannot be encoded
            os.environ["FAILING_DECK"],                                # fails
            ("long.dat", example * 3000),                              # given up at the time limit
            ("latin.dat", example.replace(b"MILL CREEK", b"MILL \xc7REEK")),
            ("good-again.dat", example.decode("latin-1")),
        ]
        started = time.monotonic()
        outcomes = floodrun_dask.run_decks(client, decks, chunk=2, time_limit=0.2, retries=1)
        self.assertLess(time.monotonic() - started, RUN_SECONDS)
        self.assertEqual([o.status for o in outcomes], [0, 2, 2, 2, 2, 0, 0])
        self.assertEqual([o.deck for o in outcomes],
                         ["good.dat", missing, "dash.dat", os.environ["FAILING_DECK"], "long.dat", "latin.dat",
                          "good-again.dat"])
        self.assertEqual(outcomes[1].failure, missing + ": cannot be read: No such file or directory")
        self.assertTrue(outcomes[2].failure.startswith("dash.dat: cannot be encoded: deck record 2, column 15:"),
                        outcomes[2].failure)
        self.assertTrue(outcomes[3].failure.endswith(": record 33, columns 7-9: unreadable number 'CTN'"))
        self.assertTrue(outcomes[4].failure.startswith("long.dat: run stopped at record "), outcomes[4].failure)
        self.assertTrue(outcomes[4].failure.endswith(", after 0.2 seconds"), outcomes[4].failure)
        self.assertEqual(outcomes[0].peaks, outcomes[6].peaks)
        self.assertEqual(outcomes[0].peaks, outcomes[5].peaks)
        # The tables hold every outcome, the failures among them.
        floodrun_dask.write_tables(outcomes, os.path.join(self.work, "mixed"))
        with open(os.path.join(self.work, "mixed", "batch.csv"), newline="", encoding="latin-1") as f:
            rows = list(csv.reader(f))
        self.assertEqual([row[0] for row in rows[1:]], [o.deck for o in outcomes])
        self.assertEqual([row[4] for row in rows[1:]], [o.failure for o in outcomes])


class Numbers(unittest.TestCase):
    def test_numbers_are_written_as_floodrun_batch_writes_them(self):
        cases = [(0.0, "0"), (1.5, "1.5"), (812.25, "812.25"), (696.0366333007812, "696.0366"),
                 (2.4000000953674316, "2.4"), (1e10, "1e+10"), (123456792.0, "123456792"), (1e-05, "1e-05"),
                 (0.001, "0.001"), (-3.25, "-3.25"), (7, "7"), (100.0, "100")]
        for value, text in cases:
            self.assertEqual(floodrun_dask._number(value), text, value)


if __name__ == "__main__":
    unittest.main()
