"""The package as a user installs it: a fresh clone of the project, a venv that sees the system's
packages, `pip install --no-build-isolation .` without any package index (offline, as Debian's
python3-setuptools, python3-pybind11 and python3-pip allow), then the package's own tests run by the
venv's Python from a folder outside the clone, with nothing on PYTHONPATH.

    python3 python/install_test.py [SOURCE]      (ctest runs it as python_install)

A clone holds what is committed: uncommitted changes of the working tree are not part of the test.
Exit status 77 (a skip) where the machine cannot make a venv with pip (Debian's python3-venv missing).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
SKIP = 77
INSTALL_SECONDS = 600


def clean_environment():
    env = dict(os.environ)
    for name in ("PYTHONPATH", "PYTHONHOME", "FLOODRUN_SOURCE_DIR", "VIRTUAL_ENV"):
        env.pop(name, None)
    env["PIP_NO_INDEX"] = "1"  # nothing is fetched: the build uses what the machine has
    env["PIP_DISABLE_PIP_VERSION_CHECK"] = "1"
    return env


def fresh_copy(source, target):
    if os.path.isdir(os.path.join(source, ".git")) or os.path.isfile(os.path.join(source, ".git")):
        subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", source, target], check=True, timeout=120)
    else:  # a tree without git (an unpacked archive): its files without any build folder
        shutil.copytree(source, target, ignore=shutil.ignore_patterns("build*", "__pycache__", "*.egg-info"))


class VenvInstall(unittest.TestCase):
    def test_pip_installs_the_package_offline_and_its_tests_pass_from_outside_the_tree(self):
        work = tempfile.mkdtemp(prefix="floodrun-install-test.")
        self.addCleanup(shutil.rmtree, work, True)
        clone, venv, outside = (os.path.join(work, name) for name in ("clone", "venv", "elsewhere"))
        os.mkdir(outside)
        fresh_copy(SOURCE, clone)
        env = clean_environment()
        python = os.path.join(venv, "bin", "python")
        subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", venv], check=True, env=env,
                       timeout=120)
        install = subprocess.run([python, "-m", "pip", "install", "--no-build-isolation", clone], cwd=outside,
                                 env=env, capture_output=True, text=True, timeout=INSTALL_SECONDS)
        self.assertEqual(install.returncode, 0, install.stdout[-4000:] + install.stderr[-4000:])

        where = subprocess.run([python, "-c", "import floodrun, floodrun_dask, importlib.metadata as m\n"
                                "print(floodrun.__file__); print(floodrun.__version__, m.version('floodrun'))"],
                               cwd=outside, env=env, capture_output=True, text=True, check=True, timeout=60)
        package_file, versions = where.stdout.splitlines()
        self.assertTrue(package_file.startswith(os.path.realpath(venv)) or package_file.startswith(venv), package_file)
        installed, metadata = versions.split()
        self.assertEqual(installed, metadata)
        package = os.path.dirname(package_file)
        for name in ("py.typed", "__init__.pyi", "kinds.py"):
            self.assertTrue(os.path.isfile(os.path.join(package, name)), name)

        # The package's tests, on the installed package: the clone gives only the tests and their decks.
        tests = subprocess.run([python, "-m", "unittest", "discover", "-s", os.path.join(clone, "python", "tests")],
                               cwd=outside, env=env, capture_output=True, text=True, timeout=INSTALL_SECONDS)
        self.assertEqual(tests.returncode, 0, tests.stderr[-6000:])
        self.assertIn("OK", tests.stderr.splitlines()[-1])


def main():
    probe = tempfile.mkdtemp(prefix="floodrun-venv-probe.")
    try:
        made = subprocess.run([sys.executable, "-m", "venv", os.path.join(probe, "v")], capture_output=True,
                              timeout=120)
        if made.returncode != 0 or not os.path.exists(os.path.join(probe, "v", "bin", "pip")):
            print("skipped: this Python cannot make a venv with pip (Debian: python3-venv)", file=sys.stderr)
            return SKIP
    finally:
        shutil.rmtree(probe, True)
    program = unittest.main(argv=[sys.argv[0]], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
