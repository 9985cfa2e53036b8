import pathlib
import sys

# The oracle (speller.py) beside the tests.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
