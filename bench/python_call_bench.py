"""The Python package cndigits per call against a pure-Python speller of the
same rules (python/tests/speller.py, the tests' oracle), and its batch calls
against a loop of the single call, in the same process and on the same
values: amounts (Decimal in, text out), whole numbers, dates and times. With
pandas and numpy at hand, amounts() also takes the Decimals as a pandas Series
and as a numpy object array, against the same loop over the list.

    python3 bench/python_call_bench.py [ROUNDS]   (with cndigits installed: scripts/test-python.sh)

Rounds are interleaved (each times every contender once, in turn); each line
gives the median nanoseconds a value, each ratio the median of the rounds'
own ratios with their least and greatest."""

import datetime
import pathlib
import random
import statistics
import sys
import time
from decimal import Decimal

import cndigits

try:
    import numpy
    import pandas
except ImportError:
    numpy = pandas = None

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "python" / "tests"))
import speller  # noqa: E402

rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 7
rng = random.Random(12345)
scaled = [rng.randrange(10 ** rng.randrange(1, 12)) * 100 for _ in range(10000)]
amounts = [Decimal(s).scaleb(-4) for s in scaled]
amount_strs = [str(a) for a in amounts]
numbers = [rng.randrange(10 ** rng.randrange(1, 13)) for _ in range(10000)]
days = [datetime.date(1900, 1, 1) + datetime.timedelta(days=rng.randrange(73000)) for _ in range(10000)]
clocks = [datetime.time(rng.randrange(24), rng.randrange(60), rng.randrange(60)) for _ in range(10000)]
assert [cndigits.amount(a) for a in amounts] == [speller.amount(s) for s in scaled] == cndigits.amounts(amounts)
assert [cndigits.number(n) for n in numbers] == [speller.number(n) for n in numbers] == cndigits.numbers(numbers)
assert [cndigits.date(d) for d in days] == cndigits.dates(days)
assert [cndigits.time(t) for t in clocks] == cndigits.times(clocks)

contenders = {
    "cndigits.amount(Decimal) loop": (lambda: [cndigits.amount(v) for v in amounts], len(amounts)),
    "cndigits.amounts(Decimal list)": (lambda: cndigits.amounts(amounts), len(amounts)),
}
if pandas is not None:  # the same Decimals, timed beside the list
    series, array = pandas.Series(amounts, dtype=object), numpy.array(amounts, dtype=object)
    assert cndigits.amounts(series) == cndigits.amounts(array) == cndigits.amounts(amounts)
    contenders["cndigits.amounts(Decimal Series)"] = (lambda: cndigits.amounts(series), len(amounts))
    contenders["cndigits.amounts(Decimal ndarray)"] = (lambda: cndigits.amounts(array), len(amounts))
contenders |= {
    "cndigits.amount(str) loop": (lambda: [cndigits.amount(v) for v in amount_strs], len(amounts)),
    "cndigits.amounts(str list)": (lambda: cndigits.amounts(amount_strs), len(amounts)),
    "pure Python amount": (lambda: [speller.amount(s) for s in scaled], len(amounts)),
    "cndigits.number(int) loop": (lambda: [cndigits.number(v) for v in numbers], len(numbers)),
    "cndigits.numbers(int list)": (lambda: cndigits.numbers(numbers), len(numbers)),
    "pure Python number": (lambda: [speller.number(n) for n in numbers], len(numbers)),
    "cndigits.date(date) loop": (lambda: [cndigits.date(v) for v in days], len(days)),
    "cndigits.dates(date list)": (lambda: cndigits.dates(days), len(days)),
    "cndigits.time(time) loop": (lambda: [cndigits.time(v) for v in clocks], len(clocks)),
    "cndigits.times(time list)": (lambda: cndigits.times(clocks), len(clocks)),
}
ns = {name: [] for name in contenders}
for run, _ in contenders.values():
    run()  # warm up
for _ in range(rounds):
    for name, (run, count) in contenders.items():
        start = time.perf_counter_ns()
        run()
        ns[name].append((time.perf_counter_ns() - start) / count)
for name, times in ns.items():
    print(f"{name:<34} {statistics.median(times):8.0f} ns a value")


def ratio(slow, fast):
    r = [s / f for s, f in zip(ns[slow], ns[fast])]
    return f"{statistics.median(r):6.2f}x ({min(r):.2f}-{max(r):.2f})"


print(f"\nper-round ratios (medians of {rounds} interleaved rounds, range):")
print(f"  amounts(Decimal list) against a loop of amount()  {ratio('cndigits.amount(Decimal) loop', 'cndigits.amounts(Decimal list)')}")
if pandas is not None:
    print(f"  amounts(pandas Series) against a loop of amount() {ratio('cndigits.amount(Decimal) loop', 'cndigits.amounts(Decimal Series)')}")
    print(f"  amounts(numpy array) against a loop of amount()   {ratio('cndigits.amount(Decimal) loop', 'cndigits.amounts(Decimal ndarray)')}")
print(f"  amounts(str list) against a loop of amount()      {ratio('cndigits.amount(str) loop', 'cndigits.amounts(str list)')}")
print(f"  numbers(int list) against a loop of number()      {ratio('cndigits.number(int) loop', 'cndigits.numbers(int list)')}")
print(f"  dates(date list) against a loop of date()         {ratio('cndigits.date(date) loop', 'cndigits.dates(date list)')}")
print(f"  times(time list) against a loop of time()         {ratio('cndigits.time(time) loop', 'cndigits.times(time list)')}")
print(f"  pure Python amount against amount()               {ratio('pure Python amount', 'cndigits.amount(Decimal) loop')}")
print(f"  pure Python number against number()               {ratio('pure Python number', 'cndigits.number(int) loop')}")
