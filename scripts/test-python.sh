#!/usr/bin/env bash
# The Python package as a user installs it: a virtual environment on Debian's
# python3 (with its pytest and setuptools), `pip install --no-build-isolation
# ./python` with no network, then its tests (python/tests) with pytest.
#
#   bash scripts/test-python.sh [VENV]      VENV defaults to build/python/venv
set -euo pipefail
cd "$(dirname "$0")/.."
venv=$(realpath -m "${1:-build/python/venv}")
python=/usr/bin/python3  # Debian's, which pybind11-dev and python3-pytest serve
[ -x "$venv/bin/python" ] || "$python" -m venv --system-site-packages "$venv"
PIP_NO_INDEX=1 PIP_DISABLE_PIP_VERSION_CHECK=1 "$venv/bin/pip" install --quiet --no-build-isolation ./python
# From outside the source folder, so that the installed package is the one tested.
tests=$PWD/python/tests
cd "$venv"
exec "$venv/bin/python" -m pytest -q -p no:cacheprovider "$tests"
