"""The batch calls (numbers, amounts, dates, times) against their single calls,
value by value, on a wide sample of good and bad values of every type, and on
the containers a user hands them: lists, generators, pandas Series, numpy
object arrays."""

import datetime
import random
import warnings
from decimal import Decimal

import pytest

import cndigits


class Weird(int):
    """An int of another type: the single call makes its figure by its own rules."""


def sample(kind):
    rng = random.Random(2929)
    out = []
    for _ in range(4000):
        digits = rng.randrange(1, 21)
        whole = rng.randrange(10 ** (digits - 1), 10**digits) * rng.choice((1, 1, 1, -1))
        if kind == "number":
            out.append(rng.choice((whole, str(whole), whole)))
        elif kind == "amount":
            places = rng.randrange(0, 6)
            scaled = rng.randrange(10 ** rng.randrange(1, 20)) * rng.choice((1, -1))
            value = Decimal(scaled).scaleb(-places)
            out.append(rng.choice((value, value, str(value), scaled)))
        elif kind == "date":
            day = datetime.date(1, 1, 1) + datetime.timedelta(days=rng.randrange(3652059))
            figure = f"{rng.randrange(10000):04d}-{rng.randrange(14):02d}-{rng.randrange(33):02d}"
            out.append(rng.choice((day, figure, datetime.datetime(day.year, day.month, day.day, 5))))
        else:
            clock = datetime.time(rng.randrange(24), rng.randrange(60), rng.randrange(60), rng.randrange(10**6))
            figure = f"{rng.randrange(26):02d}:{rng.randrange(62):02d}" + rng.choice(("", f":{rng.randrange(62):02d}"))
            out.append(rng.choice((clock, figure, datetime.datetime(2012, 1, 1, clock.hour, clock.minute, 7))))
    odd = {
        "number": ["", "-", "1,234", " 1", "+1", 8 * 10**18 + 1, "１２", 1.5, None, True, Weird(7), b"12"],
        "amount": [Decimal("0.995"), Decimal("1E+3"), Decimal("1.230000"), Decimal("NaN"), Decimal("-Infinity"),
                   "¥1,234.50", "1.23456", 1.5, True, Weird(3), "abc", Decimal("1E+20")],
        "date": ["2012-02-30", "0000-00-00", "2012/10/28", "2012年10月28日", "", 20121028, None],
        "time": ["24:00", "9时5分", "12:30:60", "", 1230, datetime.date(2012, 1, 1)],
    }[kind]
    for i, value in enumerate(odd):
        out.insert(31 * i + 3, value)
    return out


def single(call, value, options):
    """What the single call gives: (text, caution reason or None), or the exception it raises."""
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        try:
            text = getattr(cndigits, call)(value, **options)
        except Exception as error:  # noqa: BLE001 (any error the single call raises)
            return error
    return text, (caught[0].message.reason if caught else None)


RUNS = [
    ("number", "numbers", [{}, {"liang": True, "short_tens": True}, {"script": "traditional", "case": "lower"}]),
    ("amount", "amounts", [{}, {"guarded": True}, {"script": "traditional"}]),
    ("date", "dates", [{}, {"style": "bank"}, {"year": "digits", "case": "lower"}]),
    ("time", "times", [{}, {"style": 2}, {"seconds": False, "script": "traditional"}]),
]


@pytest.mark.parametrize("call, batch, option_sets", RUNS)
def test_a_batch_gives_for_every_value_what_its_single_call_gives(call, batch, option_sets):
    values = sample(call)
    for options in option_sets:
        singles = [single(call, value, options) for value in values]
        failures = [i for i, s in enumerate(singles) if isinstance(s, Exception)]
        assert 10 < len(failures) < len(values) / 2, options
        # on_error="empty": "" for exactly the values whose single call raises.
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            empty = getattr(cndigits, batch)(values, on_error="empty", **options)
        assert empty == ["" if isinstance(s, Exception) else s[0] for s in singles], options
        # A value whose single call warns warns too, with its index.
        cautions = [(i, s[1]) for i, s in enumerate(singles) if not isinstance(s, Exception) and s[1]]
        assert [(w.message.index, w.message.reason) for w in caught] == cautions, options
        assert all(str(w.message).startswith(f"value {w.message.index}: position ") for w in caught)
        # By default the first value whose single call raises raises its error, with its index.
        first = failures[0]
        want = singles[first]
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            with pytest.raises(type(want)) as raised:
                getattr(cndigits, batch)(values, **options)
            assert getattr(cndigits, batch)(values[:first], **options) == [s[0] for s in singles[:first]]
        error = raised.value
        if isinstance(want, cndigits.ReadError):
            assert (error.index, error.position, error.reason) == (first, want.position, want.reason)
            assert str(error) == f"value {first}: {want}"
        else:
            assert str(error) == f"value {first}: {want}"


def decimal_shapes():
    """Decimals of every shape a column may hold: each coefficient at every
    exponent from -30 to 30 with either sign, and the special values."""
    coefficients = [0, 1, 5, 10, 100, 995, 1000, 12345, 10**7 + 1, 123456789012345678, 10**19, 10**40 + 7,
                    10**60 - 1]
    shapes = [Decimal((sign, tuple(int(d) for d in str(c)), exponent))
              for c in coefficients for exponent in range(-30, 31) for sign in (0, 1)]
    return shapes + [Decimal(s) for s in ("NaN", "-NaN", "sNaN", "Infinity", "-Infinity", "0E-999999999",
                                          "-0E-999999999", "1E+999999999", "1E-999999999", "-0", "-0.0000")]


@pytest.mark.parametrize("options", [{}, {"guarded": True}, {"script": "traditional"}, {"round": True}])
def test_every_shape_of_decimal_is_answered_as_its_single_call_answers_it(options):
    values = decimal_shapes()
    singles = [single("amount", value, options) for value in values]
    assert 300 < sum(isinstance(s, Exception) for s in singles) < len(values) - 300
    assert cndigits.amounts(values, on_error="empty", **options) == [
        "" if isinstance(s, Exception) else s[0] for s in singles]
    for value, want in zip(values, singles):
        if isinstance(want, Exception):
            with pytest.raises(type(want)) as raised:
                cndigits.amounts([value], **options)
            assert str(raised.value) == f"value 0: {want}", value


def test_the_str_of_a_spelled_text_is_its_utf8_decoded():
    # The batch writes the converter's three-byte characters straight into a
    # two-byte str, eight at a time where it can; any other text, and any
    # corrupted one, must still come out as UTF-8 decoding gives it (or not at all).
    from cndigits._cndigits import _spelled_str

    rng = random.Random(3131)
    chars = "零壹贰叁肆伍陆柒捌玖两负拾佰仟万亿兆元角分整年月日时点秒貳參陸圓" + "\u0800\u0fff\u1000\ucfff\ue000\uffff"
    texts = []
    for length in range(1, 70):
        text = "".join(rng.choice(chars) for _ in range(length)).encode()
        texts.append(text)
        for _ in range(3):  # one byte changed anywhere, or a character that takes other than three bytes
            at = rng.randrange(len(text))
            texts.append(text[:at] + bytes([rng.randrange(256)]) + text[at + 1:])
            texts.append(text[:at] + rng.choice(["a", "é", "\U0001F600", "\ud800"]).encode("utf-8", "surrogatepass")
                         + text[at:])
    texts += [b"", b"\xe0\x80\x80" * 9, b"\xed\xa0\x80" * 9, b"\xe0\xa0\x80" * 9, b"\xed\x9f\xbf" * 9]
    for text in texts:
        try:
            want = text.decode()
        except UnicodeDecodeError:
            with pytest.raises(UnicodeDecodeError):
                _spelled_str(text)
        else:
            assert _spelled_str(text) == want, text  # equal only when also of the same kind


def test_a_batch_takes_any_iterable_and_gives_a_list():
    assert cndigits.numbers(v for v in (1, "2")) == ["壹", "贰"]
    assert cndigits.amounts((Decimal("0.05"),)) == ["伍分"]
    assert cndigits.dates([]) == []
    assert cndigits.times({"12:00": 1}) == ["拾贰时零分"]
    for bad in (12, None, Decimal(1), "123", b"12"):  # a str is no batch of its characters
        with pytest.raises(TypeError):
            cndigits.amounts(bad)
    with pytest.raises(ValueError, match="unknown on_error"):
        cndigits.amounts([1], on_error="skip")
    with pytest.raises(TypeError):
        cndigits.times(["12:00"], seconds="no")


def test_pandas_series_and_numpy_arrays():
    pd = pytest.importorskip("pandas")
    np = pytest.importorskip("numpy")
    df = pd.DataFrame({"金额": [Decimal("1234.56"), Decimal("10.05"), Decimal("7")]})
    df["金额大写"] = cndigits.amounts(df["金额"])
    assert list(df["金额大写"]) == ["壹仟贰佰叁拾肆元伍角陆分", "壹拾元零伍分", "柒元整"]
    assert cndigits.amounts(pd.Series(["1.5", "2"])) == ["壹元伍角整", "贰元整"]
    assert cndigits.amounts(np.array([Decimal("0.5"), "3"], dtype=object)) == ["伍角整", "叁元整"]
    assert cndigits.numbers(pd.Series([12, 2012])) == ["壹拾贰", "贰仟零壹拾贰"]  # numpy's own ints
    assert cndigits.dates(pd.Series(pd.to_datetime(["2012-10-28"])).dt.date) == ["两仟零壹拾贰年壹拾月贰拾捌日"]
    # A gap in a column (None, NaN) is no amount: it raises with its index, or gives "".
    column = pd.Series([Decimal("1"), None, float("nan")], dtype=object)
    with pytest.raises(TypeError, match="^value 1: "):
        cndigits.amounts(column)
    assert cndigits.amounts(column, on_error="empty") == ["壹元整", "", ""]
    # Every value of a wide sample in either container, as in a list: the same texts, the same first error.
    for call, batch, _ in RUNS:
        values = sample(call)
        want = getattr(cndigits, batch)(values, on_error="empty")
        with pytest.raises(Exception) as in_list:
            getattr(cndigits, batch)(values)
        for container in (pd.Series(values, dtype=object, index=range(7, 7 + len(values))),
                          np.array(values, dtype=object)):
            assert getattr(cndigits, batch)(container, on_error="empty") == want
            with pytest.raises(type(in_list.value)) as raised:
                getattr(cndigits, batch)(container)
            assert str(raised.value) == str(in_list.value)


def test_a_fraction_of_a_fen_in_a_batch_is_a_caution_unless_rounded():
    values = [Decimal("1.5"), Decimal("0.995"), "1.23500"]
    with pytest.raises(cndigits.ReadError) as raised:
        cndigits.amounts(values)
    assert (raised.value.index, raised.value.caution, raised.value.text) == (1, True, "壹元整")
    assert cndigits.amounts(values, on_error="empty") == ["壹元伍角整", "", ""]
    # "1.23500" as a str has five places as written: refused, rounded or not.
    assert cndigits.amounts(values, round=True, on_error="empty") == ["壹元伍角整", "壹元整", ""]
    assert cndigits.amounts([Decimal("1.23500")], round=True) == ["壹元贰角肆分"]


@pytest.mark.parametrize("call, batch, good", [("number", "numbers", 1), ("amount", "amounts", "1"),
                                               ("date", "dates", "2012-10-28"), ("time", "times", "12:30")])
def test_a_surrogate_in_a_batch_is_told_as_its_single_call_tells_it(call, batch, good):
    # A lone surrogate is named by its code point; a surrogate escape (os.fsdecode's) is its byte.
    for odd in ("2\ud800", "2\udcff", "\u3000\udc80"):
        with pytest.raises(cndigits.ReadError) as one:
            getattr(cndigits, call)(odd)
        with pytest.raises(cndigits.ReadError) as many:
            getattr(cndigits, batch)([good, odd])
        assert (many.value.index, many.value.position, many.value.reason) == (1, one.value.position, one.value.reason)
