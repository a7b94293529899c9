"""The build of the Python package: the module _floodrun is made by the project's own CMake build (its
target floodrun_python, without the tests) for the Python that runs pip, then packaged with the
package's Python files. Everything else is in pyproject.toml."""

import os
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """The version of the CMake project (project(floodrun VERSION ...)): the package's version."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"project\(\s*floodrun\s+VERSION\s+([0-9.]+)", f.read())
    if not found:
        sys.exit("setup.py: no project(floodrun VERSION ...) in CMakeLists.txt")
    return found.group(1)


class CMakeBuild(build_ext):
    """Builds the module with CMake in the build folder of setuptools and copies it where the package
    wants it."""

    def build_extension(self, ext):
        folder = os.path.abspath(os.path.join(self.build_temp, "cmake"))
        configure = ["cmake", "-S", ROOT, "-B", folder, "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=OFF",
                     "-DBUILD_PYTHON=ON", f"-DPython3_EXECUTABLE={sys.executable}",
                     f"-DPython_EXECUTABLE={sys.executable}"]
        try:
            import pybind11
            configure.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
        except ImportError:
            pass  # Debian's pybind11-dev: found by CMake in its own place
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(min(os.cpu_count() or 1, 8))
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", folder, "--target", "floodrun_python", "-j", jobs], check=True)
        built = [name for name in os.listdir(os.path.join(folder, "python", "floodrun"))
                 if name.startswith("_floodrun") and name.endswith(".so")]
        if len(built) != 1:
            sys.exit(f"setup.py: the CMake build made no single module in {folder}/python/floodrun: {built}")
        target = self.get_ext_fullpath(ext.name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(os.path.join(folder, "python", "floodrun", built[0]), target)


# The setuptools build inside the project's build folder, which git ignores.
os.makedirs(os.path.join("build", "pip"), exist_ok=True)
setup(version=project_version(),
      ext_modules=[Extension("floodrun._floodrun", sources=[])],
      cmdclass={"build_ext": CMakeBuild},
      options={"build": {"build_base": os.path.join("build", "pip")},
               "egg_info": {"egg_base": os.path.join("build", "pip")}})
