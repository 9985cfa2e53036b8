"""The Python package cndigits per call against a pure-Python speller of the
same rules (python/tests/speller.py, the tests' oracle), in the same process
and on the same values: amounts (Decimal in, text out) and whole numbers.

    python3 bench/python_call_bench.py    (with cndigits installed: scripts/test-python.sh)

Prints nanoseconds per call and the ratio pure Python / cndigits."""

import pathlib
import random
import sys
import timeit
from decimal import Decimal

import cndigits

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "python" / "tests"))
import speller  # noqa: E402

rng = random.Random(12345)
scaled = [rng.randrange(10 ** rng.randrange(1, 12)) * 100 for _ in range(10000)]
amounts = [Decimal(s).scaleb(-4) for s in scaled]
numbers = [rng.randrange(10 ** rng.randrange(1, 13)) for _ in range(10000)]
assert [cndigits.amount(a) for a in amounts] == [speller.amount(s) for s in scaled]
assert [cndigits.number(n) for n in numbers] == [speller.number(n) for n in numbers]


def per_call(label, call, values):
    best = min(timeit.repeat(lambda: [call(v) for v in values], number=1, repeat=5))
    ns = best * 1e9 / len(values)
    print(f"{label:<34} {ns:8.0f} ns/call")
    return ns


a1 = per_call("cndigits.amount(Decimal)", cndigits.amount, amounts)
a2 = per_call("pure Python amount (ten-thousandths)", speller.amount, scaled)
n1 = per_call("cndigits.number(int)", cndigits.number, numbers)
n2 = per_call("pure Python number", speller.number, numbers)
print(f"amounts: pure Python takes {a2 / a1:.1f}x as long per call as cndigits")
print(f"whole numbers: pure Python takes {n2 / n1:.1f}x as long per call as cndigits")
