"""The Python package as Python code calls it: worked examples, the whole
ranges against an independent speller (speller.py), the value types it takes
and refuses, reading back, cautions and errors."""

import datetime
import os
import pathlib
import random
import subprocess
import sys
from decimal import Decimal

import pytest

import cndigits
import speller

# (call, value, options, text)
EXAMPLES = [
    ("number", 0, {}, "零"),
    ("number", 10, {"short_tens": True}, "拾"),
    ("number", 1010, {"short_tens": True}, "壹仟零拾"),
    ("number", 2010, {"liang": True, "short_tens": True}, "两仟零拾"),
    ("number", -2012, {"liang": True}, "负两仟零壹拾贰"),
    ("number", 100001000, {}, "壹亿壹仟"),
    ("number", 10**16 + 10**8, {}, "壹兆零壹亿"),
    ("number", 8 * 10**18, {}, "捌佰兆"),
    ("digits", "007", {}, "零零柒"),
    ("digits", "1.", {}, "壹点"),
    ("date", datetime.date(2012, 10, 28), {}, "两仟零壹拾贰年壹拾月贰拾捌日"),
    ("date", datetime.date(2012, 10, 28), {"style": "bank"}, "贰零壹贰年零壹拾月贰拾捌日"),
    ("date", datetime.date(2013, 2, 10), {"style": "bank", "year": "whole"}, "两仟零壹拾叁年零贰月零壹拾日"),
    ("date", datetime.datetime(2024, 5, 9, 23, 59), {"year": "digits"}, "贰零贰肆年伍月玖日"),
    ("date", "0000-00-00", {"style": "bank"}, "零年零零月零零日"),
    ("time", datetime.time(12, 30, 45), {}, "拾贰时叁拾分肆拾伍秒"),
    ("time", datetime.time(12, 30, 45, 999999), {"style": 2}, "十二点三十分四十五秒"),
    ("time", datetime.time(20, 0, 1), {"seconds": False}, "贰拾时零分"),
    ("time", "10:10", {"style": 2}, "十点十分"),
    ("amount", Decimal("1234.56"), {}, "壹仟贰佰叁拾肆元伍角陆分"),
    ("amount", Decimal("10.5"), {}, "壹拾元零伍角整"),
    ("amount", Decimal("0.05"), {}, "伍分"),
    ("amount", Decimal("-0.001"), {"round": True}, "负零元整"),
    ("amount", Decimal("0.995"), {"round": True}, "壹元整"),
    ("amount", Decimal("1.23500"), {"round": True}, "壹元贰角肆分"),
    ("amount", Decimal("1.230000"), {}, "壹元贰角叁分"),
    ("amount", Decimal("1E+3"), {}, "壹仟元整"),
    ("amount", 100010, {}, "壹拾万零壹拾元整"),
    ("amount", 107000, {"guarded": True}, "壹拾万零柒仟元整"),
    ("amount", Decimal("1234.56"), {"script": "traditional"}, "壹仟貳佰參拾肆元伍角陸分"),
    ("number", 10**12, {"script": "traditional"}, "壹兆"),
    ("number", 1010, {"case": "lower"}, "一千零一十"),
    ("digits", "2012", {"case": "lower"}, "二〇一二"),
    ("date", datetime.date(2026, 12, 21), {"case": "lower", "year": "digits"}, "二〇二六年十二月二十一日"),
    # Lower case writes the year digit by digit unless told otherwise, as official documents do.
    ("date", datetime.date(2012, 10, 28), {"case": "lower"}, "二〇一二年十月二十八日"),
    ("date", datetime.date(2000, 1, 1), {"case": "lower", "script": "traditional"}, "二〇〇〇年一月一日"),
    ("date", datetime.date(2012, 10, 28), {"case": "lower", "year": "whole"}, "两千零一十二年十月二十八日"),
    ("date", datetime.date(2012, 10, 28), {"style": "bank", "script": "traditional"}, "貳零壹貳年零壹拾月貳拾捌日"),
    ("time", datetime.time(12, 30), {"seconds": False, "script": "traditional"}, "拾貳時參拾分"),
    ("time", datetime.time(12, 30, 45), {"case": "lower"}, "十二时三十分四十五秒"),
    ("amount", Decimal("100001000.5"), {"guarded": True}, "壹亿零壹仟元零伍角整"),
    ("amount", "-922337203685477.5808", {"round": True}, "负玖佰贰拾贰万叁仟叁佰柒拾贰亿零叁佰陆拾捌万伍仟肆佰柒拾柒元伍角捌分"),
]


@pytest.mark.parametrize("call, value, options, text", EXAMPLES)
def test_worked_examples(call, value, options, text):
    assert getattr(cndigits, call)(value, **options) == text


def test_the_oracle_agrees_with_the_worked_examples():
    assert speller.number(2010, liang=True, short_tens=True) == "两仟零拾"
    assert speller.number(10**16 + 10**8) == "壹兆零壹亿"
    assert speller.amount(-10) == "负零元整"
    assert speller.date(2013, 2, 10, bank=True) == "贰零壹叁年零贰月零壹拾日"
    assert speller.time(20, 0, 1, style=2) == "二十点零分一秒"


def test_whole_numbers_against_the_oracle():
    rng = random.Random(21)
    values = list(range(-1000, 100001)) + [10**k + d for k in range(20) for d in (-1, 0, 1)]
    values += [rng.randrange(-(8 * 10**18), 8 * 10**18 + 1) for _ in range(20000)]
    values += [rng.randrange(10**k) * 10 ** rng.randrange(12) for k in range(1, 8) for _ in range(2000)]
    for value in values:
        for liang, short in ((False, False), (True, False), (False, True), (True, True)):
            want = speller.number(value, liang=liang, short_tens=short)
            if not want:
                continue
            assert cndigits.number(value, liang=liang, short_tens=short) == want, (value, liang, short)


def test_figures_come_as_people_write_them():
    assert cndigits.amount(Decimal("0.9900")) == "玖角玖分"  # no caution where nothing is rounded
    assert cndigits.amount("¥1,234.50") == "壹仟贰佰叁拾肆元伍角整"
    assert cndigits.date("2012/10/28", style="bank") == "贰零壹贰年零壹拾月贰拾捌日"
    assert cndigits.time("9时5分7秒") == "玖时伍分柒秒"
    # Blanks around a value are no part of it, as on the command line; the
    # positions count them.
    assert cndigits.amount(" 12 ") == "壹拾贰元整"
    assert cndigits.amount("\u300012\u00a0") == "壹拾贰元整"
    assert cndigits.number("\t2012 ") == "贰仟零壹拾贰"
    assert cndigits.date(" 2012-10-28") == "两仟零壹拾贰年壹拾月贰拾捌日"
    assert cndigits.read(" 壹拾元整\u3000") == Decimal("10.00")
    assert cndigits.check(" 12 ", " 壹拾贰元整 ") is True
    for call, value, position in [("amount", " 1x", 3), ("read", "\u3000壹x", 3), ("number", "  1 2", 4)]:
        with pytest.raises(cndigits.ReadError) as raised:
            getattr(cndigits, call)(value)
        assert raised.value.position == position, (call, value)
    with pytest.raises(cndigits.ReadError) as raised:
        cndigits.check(" 1", " 壹x元整")
    assert (raised.value.field, raised.value.position) == ("text", 3)


def test_amounts_against_the_oracle():
    rng = random.Random(5)
    scaled = list(range(-20000, 20001))
    scaled += [rng.randrange(-(2**63), 2**63) for _ in range(20000)]
    scaled += [rng.randrange(10**k) * 10**4 + rng.choice((0, 50, 49, 5000, 100, 9950)) for k in range(1, 15) for _ in range(500)]
    for s in scaled:
        figure = Decimal(s).scaleb(-4)
        assert cndigits.amount(figure, round=True) == speller.amount(s), figure


def test_every_day_and_every_second_against_the_oracle():
    # Every day of the years that matter on cheques, every 101st day of the rest of 0001..9999.
    first, last = datetime.date(1, 1, 1).toordinal(), datetime.date(9999, 12, 31).toordinal()
    busy = range(datetime.date(1950, 1, 1).toordinal(), datetime.date(2051, 1, 1).toordinal())
    for ordinal in sorted(set(busy) | set(range(first, last + 1, 101)) | {last}):
        day = datetime.date.fromordinal(ordinal)
        for bank in (False, True):
            style = "bank" if bank else "normal"
            assert cndigits.date(day, style=style) == speller.date(day.year, day.month, day.day, bank), day
    for s in range(86400):
        t = datetime.time(s // 3600, s // 60 % 60, s % 60)
        for style in (1, 2):
            assert cndigits.time(t, style=style) == speller.time(t.hour, t.minute, t.second, style), t


@pytest.mark.parametrize("call, value", [
    ("amount", 1.5), ("amount", True), ("amount", None), ("amount", [1]),
    ("number", 2012.0), ("number", True), ("number", Decimal(1)),
    ("date", 20121028), ("time", 123045), ("digits", 314), ("read", b"\xe5\xa3\xb9"),
])
def test_values_of_the_wrong_type_are_refused(call, value):
    with pytest.raises(TypeError):
        getattr(cndigits, call)(value)


@pytest.mark.parametrize("call, value, position", [
    ("amount", "1.23456", 7),          # a fifth decimal that is not 0
    ("amount", Decimal("1.23456"), 7),
    ("amount", "1 2", 2),
    ("amount", "１２３x", 4),           # positions count characters, not bytes
    ("amount", "0,500", 2),            # a first group of 0: a decimal comma, not thousands
    ("amount", "00,123", 3),
    ("number", "0,500", 2),
    ("date", "20121028x", 9),
    ("date", "20121028年", 9),
    ("date", "20121028-5", 9),
    ("amount", "1e3", 2),
    ("amount", Decimal("NaN"), 1),
    ("amount", "922337203685477.5808", 1),
    ("number", 8 * 10**18 + 1, 1),
    ("number", -(2**63) - 1, 1),
    ("number", "12x", 3),
    ("digits", "12 3", 3),
    ("date", "2013-02-29", 9),
    ("time", "24:00", 1),
])
def test_figures_that_do_not_read_raise_read_error(call, value, position):
    with pytest.raises(cndigits.ReadError) as raised:
        getattr(cndigits, call)(value)
    assert isinstance(raised.value, ValueError)
    assert raised.value.position == position
    assert str(raised.value) == f"position {position}: {raised.value.reason}"


def test_options_outside_their_values_are_refused():
    with pytest.raises(ValueError):
        cndigits.date(datetime.date(2012, 1, 1), style="cheque")
    with pytest.raises(ValueError):
        cndigits.date(datetime.date(2012, 1, 1), year=4)
    with pytest.raises(ValueError):
        cndigits.time(datetime.time(1, 2), style=3)
    with pytest.raises(TypeError):
        cndigits.number(1, liang=1)
    with pytest.raises(ValueError):
        cndigits.read("壹", as_="money")
    with pytest.raises(ValueError):
        cndigits.read("壹兆", script="hongkong")
    with pytest.raises(ValueError):
        cndigits.check(1, "壹元整", script="lower")
    # Combinations the rules do not write: lower-case money or bank dates,
    # guarded traditional amounts, time style 2 in other characters.
    for call, value, options in [
        ("amount", 1, {"script": "lower"}),
        ("amount", 1, {"guarded": True, "script": "traditional"}),
        ("date", datetime.date(2012, 1, 1), {"style": "bank", "case": "lower"}),
        ("time", datetime.time(1, 2), {"style": 2, "script": "traditional"}),
        ("number", 1, {"case": "title"}),
    ]:
        with pytest.raises(ValueError):
            getattr(cndigits, call)(value, **options)


@pytest.mark.parametrize("text, as_, value", [
    ("负壹拾", None, -10),
    ("壹兆叁仟億", None, 1300000000000),  # Hong Kong's 叁 among traditional characters
    ("港幣壹佰元零伍分", None, Decimal("100.05")),
    ("新臺幣壹萬元整", None, Decimal("10000.00")),
    ("两仟零壹拾贰", None, 2012),
    ("人民币壹佰圆正", None, Decimal("100.00")),
    ("伍分", "amount", Decimal("0.05")),
    ("贰零壹贰年零壹拾月贰拾捌日", None, datetime.date(2012, 10, 28)),
    ("十二点三十分四十五秒", None, datetime.time(12, 30, 45)),
    ("拾贰时叁拾分", None, datetime.time(12, 30)),
    # A decimal keeps every digit as written; 点 with 分 stays a time.
    ("壹仟点零壹零", None, Decimal("1000.010")),
    ("十三點五", None, Decimal("13.5")),
    ("壹拾", "decimal", Decimal("10")),
    ("十二点三十分", None, datetime.time(12, 30)),
])
def test_read_gives_python_values(text, as_, value):
    got = cndigits.read(text, as_=as_)
    assert got == value and type(got) is type(value)
    if type(value) is Decimal:
        assert str(got) == str(value)  # every digit as written, 1000.010 not 1000.01


@pytest.mark.parametrize("text, position, reason", [
    ("壹拾元零零伍角整", 5, "two 零 in a row"),
    ("壹元〇肆分", 3, "〇 may not stand in an amount (write 零)"),
    ("贰零贰陆年〇壹月〇壹日", 6, "〇 may not stand before a month or a day (the bank style writes 零)"),
    ("壹元两角", 3, "两 may not stand here (write 贰)"),
    ("壹\x1a元整", 2, "unknown character U+001A (Ctrl-Z)"),  # named by its code point, as the command line does
    ("壹\u200b元整", 2, "unknown character U+200B (zero-width space)"),
    ("壹拾捌兆肆仟肆佰陆拾柒万肆仟肆佰零柒亿叁仟柒佰零玖万伍仟伍佰壹拾柒元整", 1, "the amount is beyond the Currency range"),
])
def test_read_refuses_with_the_position_and_the_reason(text, position, reason):
    with pytest.raises(cndigits.ReadError) as raised:
        cndigits.read(text)
    assert (raised.value.position, raised.value.reason, raised.value.caution) == (position, reason, False)


def test_read_refuses_what_no_python_value_holds():
    with pytest.raises(cndigits.ReadError):
        cndigits.read("壹拾元整", as_="number")
    with pytest.raises(cndigits.ReadError):
        cndigits.read("零年零月零日")  # a day before 0001-01-01: no datetime.date holds it


def test_written_texts_read_back_as_their_values():
    rng = random.Random(7)
    for _ in range(5000):
        value = Decimal(rng.randrange(-(10**16), 10**16)).scaleb(-2)
        assert cndigits.read(cndigits.amount(value)) == value
        n = rng.randrange(-(10**15), 10**15)
        assert cndigits.read(cndigits.number(n, liang=True, short_tens=True)) == n


def test_check():
    assert cndigits.check(Decimal("10.50"), "壹拾元零伍角整") is True
    assert cndigits.check("10.504", "壹拾元零伍角整") is True
    assert cndigits.check(10, "壹拾元零伍角整") is False
    with pytest.raises(cndigits.ReadError) as raised:
        cndigits.check(10, "壹拾元零零伍角整")
    assert (raised.value.field, raised.value.position) == ("text", 5)
    with pytest.raises(cndigits.ReadError) as raised:
        cndigits.check("1x", "壹元整")
    assert (raised.value.field, raised.value.position) == ("amount", 2)
    with pytest.raises(TypeError):
        cndigits.check(1.0, "壹元整")
    assert cndigits.check(10000, "拾壹万元整") is False  # another amount, caution or not
    # A sign dropped or added is another amount.
    assert cndigits.check(-5, "伍元整") is False
    assert cndigits.check(5, "负伍元整") is False
    assert cndigits.check(Decimal("-0.004"), "负零元整") is True


# (call, arguments, options, position, what the error holds besides)
CAUTIONS = [
    ("read", ("壹兆",), {}, 2, {"value": 10**16}),
    ("read", ("拾壹万元整",), {}, 1, {"value": Decimal("110000.00")}),
    ("read", ("负捌佰兆",), {"as_": "number"}, 4, {"value": -8 * 10**18}),
    ("check", (Decimal("110000"), "拾壹万元整"), {}, 1, {"same": True, "field": "text"}),
    ("amount", (Decimal("0.995"),), {}, 5, {"text": "壹元整"}),
    ("amount", (Decimal("1.23500"),), {}, 5, {"text": "壹元贰角肆分"}),
    ("amount", ("1.2349",), {}, 5, {"text": "壹元贰角叁分"}),
]


@pytest.mark.parametrize("call, args, options, position, found", CAUTIONS)
def test_a_caution_raises_unless_it_is_accepted(call, args, options, position, found):
    with pytest.raises(cndigits.ReadError) as raised:
        getattr(cndigits, call)(*args, **options)
    error = raised.value
    assert error.caution is True and error.position == position
    assert str(error) == f"position {position}: caution: {error.reason}"
    for name, value in found.items():
        assert getattr(error, name) == value, name
    # Accepted: a fraction of a fen with round=True, the others with lenient=True.
    accept = {"round": True} if call == "amount" else {"lenient": True}
    want = found["text"] if call == "amount" else found["same"] if call == "check" else found["value"]
    assert getattr(cndigits, call)(*args, **options, **accept) == want


def test_every_caution_raises_not_only_the_first_of_a_loop():
    # A warning is shown once per place in the code; a caution is raised every time.
    raised = 0
    for yuan in range(100000, 100300):
        text = cndigits.amount(yuan).replace("壹拾", "拾", 1)  # 壹拾万… with the 壹 taken off
        with pytest.raises(cndigits.ReadError) as error:
            cndigits.check(yuan, text)
        raised += error.value.caution and error.value.same
        assert cndigits.check(yuan, text, lenient=True) is True
    assert raised == 300


def test_the_accepting_options_are_flags():
    for call, args, option in [("read", ("壹兆",), "lenient"), ("check", (1, "壹元整"), "lenient"),
                               ("amount", (1,), "round")]:
        with pytest.raises(TypeError):
            getattr(cndigits, call)(*args, **{option: 1})


@pytest.mark.parametrize("call, args, field, position, reason", [
    # os.fsdecode's surrogate escape of a byte that is not UTF-8: that byte, where it stands.
    ("read", (os.fsdecode(b"\xe5\xa3\xb9\xff"),), None, 2, "byte 0xFF does not decode"),
    ("amount", ("1\udcff",), None, 2, None),
    ("number", ("\udce512",), None, 1, None),
    ("check", ("1", "壹\udcff元整"), "text", 2, "byte 0xFF does not decode"),
    ("check", ("1\udcff", "壹元整"), "amount", 2, None),
    # Any other lone surrogate is no character.
    ("read", ("壹\ud800元整",), None, 2, "unexpected U+D800: a lone surrogate is no character"),
    ("date", ("2012-10-2\udfff",), None, 10, "unexpected U+DFFF: a lone surrogate is no character"),
    ("check", ("1", "\udc00"), "text", 1, "unexpected U+DC00: a lone surrogate is no character"),
])
def test_surrogates_are_refused_where_they_stand(call, args, field, position, reason):
    with pytest.raises(cndigits.ReadError) as raised:
        getattr(cndigits, call)(*args)
    assert (raised.value.field, raised.value.position) == (field, position)
    if reason:
        assert raised.value.reason == reason


@pytest.mark.parametrize("value, position, reason", [
    (Decimal("1E+999999999999999999"), 1, "out of range"),
    (Decimal("-1E+100000000"), 1, "out of range"),
    (Decimal("1E-100000000"), 7, "more than four decimal places"),
    (Decimal("-12.34E-999999999999999999"), 8, "more than four decimal places"),
    (Decimal("123456789.0000000000000000000000000001"), 15, "more than four decimal places"),
    pytest.param(10**5000, 1, "out of range", id="10**5000"),  # past Python's own 4300 digits of int to str
    pytest.param(-(10**5000), 1, "out of range", id="-10**5000"),
    (Decimal("NaN"), 1, "empty value"),
    (float("nan"), 1, "empty value"),  # an empty pandas cell
])
def test_amounts_beyond_any_range_are_refused_without_writing_their_digits(value, position, reason):
    with pytest.raises(cndigits.ReadError) as raised:
        cndigits.amount(value)
    assert raised.value.position == position
    assert raised.value.reason.startswith(reason)
    with pytest.raises(cndigits.ReadError) as raised:
        cndigits.check(value, "壹元整")
    assert raised.value.field == "amount"


def test_exponents_that_make_small_figures_are_written():
    assert cndigits.amount(Decimal("0E-999999999999999999")) == "零元整"
    assert cndigits.amount(Decimal("0E+999999999999999999")) == "零元整"
    assert cndigits.amount(Decimal("-0E-5")) == "零元整"
    assert cndigits.amount(Decimal("12300000000000E-13")) == "壹元贰角叁分"
    assert cndigits.amount(Decimal("1.2E+5")) == "壹拾贰万元整"
    assert cndigits.check(Decimal("1050E-2"), "壹拾元零伍角整") is True
    for whole in (10**5000, -(10**5000)):
        with pytest.raises(cndigits.ReadError) as raised:
            cndigits.number(whole)
        assert raised.value.position == 1


def test_time_style_is_the_int_1_or_2():
    for style in (2.0, 1.0, True, "2", None):
        with pytest.raises(ValueError):
            cndigits.time(datetime.time(12, 30), style=style)


def test_an_empty_cell_is_told_as_such():
    with pytest.raises(cndigits.ReadError) as raised:
        cndigits.amount(float("nan"))
    assert "empty" in raised.value.reason and "float" not in raised.value.reason
    for call in ("amount", "read", "number"):
        with pytest.raises(cndigits.ReadError) as raised:
            getattr(cndigits, call)("")
        assert raised.value.reason == "empty value"


@pytest.mark.parametrize("locale", ["zh_CN.GBK", "de_DE.ISO-8859-1"])
def test_answers_are_utf8_whatever_the_locale(locale):
    # The process's locale is the user's (Python sets it at start): the
    # answers must not change with it, time style two included.
    script = (
        "import cndigits, locale; locale.setlocale(locale.LC_ALL, '');"
        "print(ascii([cndigits.time('12:30:45', style=2), cndigits.time('10:10', style=2),"
        " cndigits.amount('1234.56'), cndigits.date('2012-10-28', case='lower'),"
        f" str(cndigits.read({ascii('十二点三十分')})), cndigits.number(2012, liang=True)]))"
    )
    env = dict(os.environ, LC_ALL=locale)
    got = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, encoding="utf-8",
                         errors="replace", check=False)
    assert got.returncode == 0, got.stderr
    assert got.stdout.strip() == ascii(["十二点三十分四十五秒", "十点十分", "壹仟贰佰叁拾肆元伍角陆分",
                                        "二〇一二年十月二十八日", "12:30:00", "两仟零壹拾贰"])


def test_a_build_without_wheel_says_what_it_needs():
    # A Python without the wheel module (pyenv's under --no-build-isolation;
    # here this one without its site folders) stops at once, naming what to
    # install, rather than with setuptools' "invalid command 'bdist_wheel'".
    setup = pathlib.Path(__file__).resolve().parents[1] / "setup.py"
    got = subprocess.run([sys.executable, "-S", str(setup), "dist_info"], cwd=setup.parent,
                         capture_output=True, encoding="utf-8", errors="replace", check=False)
    assert got.returncode != 0
    assert "needs the Python module 'wheel'" in got.stderr
    assert "python3-wheel" in got.stderr and "pip install setuptools wheel pybind11" in got.stderr
