"""Builds the extension _cndigits with CMake (CMakeLists.txt beside this file)
from daxie's sources in the folder above; everything else is in pyproject.toml."""

import os
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent

# A wheel (which pip builds, its metadata first) needs the wheel module with
# this setuptools. Debian's python3 has it from python3-wheel; another Python
# (pyenv's, say) under --no-build-isolation may lack it, and setuptools then
# fails with "invalid command 'bdist_wheel'", naming nothing to install.
WHEEL_NEEDED = """\
cndigits: building this package needs the Python module 'wheel', which
{python} lacks. Either
  - use Debian's python3 (sudo apt-get install python3-wheel python3-venv
    python3-dev pybind11-dev cmake g++ libicu-dev), in a venv made with
    /usr/bin/python3 -m venv --system-site-packages, or
  - install the build requirements into this Python first
    ({python} -m pip install setuptools wheel pybind11) and run
    pip install --no-build-isolation ./python again, or
  - drop --no-build-isolation where pip may fetch them (pyproject.toml
    declares them)."""

if {"bdist_wheel", "dist_info", "editable_wheel"} & set(sys.argv):
    try:
        import wheel  # noqa: F401
    except ImportError:
        sys.exit(WHEEL_NEEDED.format(python=sys.executable))

from setuptools import Extension, setup  # noqa: E402 (after the check, which needs none of it)
from setuptools.command.build_ext import build_ext  # noqa: E402


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        target = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        build.mkdir(parents=True, exist_ok=True)
        options = ["-DCMAKE_BUILD_TYPE=Release", f"-DPython_EXECUTABLE={sys.executable}",
                   f"-DCMAKE_LIBRARY_OUTPUT_DIRECTORY={target.parent}"]
        try:  # pybind11 from pip (the build requirement); otherwise the system's (pybind11-dev)
            import pybind11
            options.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
        except ImportError:
            pass
        subprocess.run(["cmake", "-S", str(HERE), "-B", str(build), *options], check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 1))
        subprocess.run(["cmake", "--build", str(build), "--target", "_cndigits", "--parallel", jobs], check=True)


setup(ext_modules=[Extension("cndigits._cndigits", sources=[])], cmdclass={"build_ext": CMakeBuild})
