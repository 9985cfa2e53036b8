"""Chinese financial numerals (大写数字: 零壹贰叁肆伍陆柒捌玖 拾佰仟万亿兆, 元角分整)
for cheques and invoices, written and read back by daxie's converter.

    >>> import cndigits, datetime
    >>> from decimal import Decimal
    >>> cndigits.amount(Decimal('1234.56'))
    '壹仟贰佰叁拾肆元伍角陆分'
    >>> cndigits.date(datetime.date(2012, 10, 28), style='bank')
    '贰零壹贰年零壹拾月贰拾捌日'
    >>> cndigits.read('壹拾元零伍角整')
    Decimal('10.50')

Amounts are exact: Decimal, int or a decimal str, never float. A value
that does not read, or cannot be written, raises ReadError (a ValueError)
with .position (the 1-based character) and .reason. A value that reads but
may be meant otherwise (a caution: a fraction of a fen, a 兆 that other
writers use for 10^12, a bare 拾 in an amount) raises ReadError too, with
.caution True, unless the caller accepts it: round=True for the fraction of
a fen, lenient=True for the others. Figures are taken as people write them
(1,234.56, ¥10, 2012/10/28, 9时5分), blanks around them ignored.
"""

import datetime as _datetime
import decimal as _decimal
import math as _math

from . import _cndigits

__all__ = ["number", "digits", "date", "time", "amount", "read", "check", "numbers", "amounts", "dates", "times",
           "ReadError"]


class ReadError(ValueError):
    """A figure or text that does not read, a value that cannot be written, or
    (with .caution True) one that reads but may be meant otherwise."""

    def __init__(self, position, reason, field=None, caution=False, index=None):
        where = "" if index is None else f"value {index}: "
        super().__init__(f"{where}position {position}: {'caution: ' if caution else ''}{reason}")
        self.position = position
        self.reason = reason
        #: check only: "amount" or "text", the argument at fault
        self.field = field
        #: True for a caution: the value read (.value), the text written (.text)
        #: or check's answer (.same) stand on the error
        self.caution = caution
        #: the batch calls only: the place of the value in the batch
        self.index = index


def _caution(position, reason, field=None, **found):
    error = ReadError(position, reason, field, caution=True)
    for name, value in found.items():
        setattr(error, name, value)
    return error


def _flag(value, name):
    if type(value) is not bool:
        raise TypeError(f"{name} must be True or False, not {type(value).__name__}")
    return value


# A whole number past this many digits is beyond every range the converter
# writes; its own text is never made (Python refuses ints past 4300 digits).
_LONG = 10**40


def _int_figure(value):
    """An int as its figure; one past any range as a figure refused alike."""
    if -_LONG < value < _LONG:
        return str(value)
    return ("-" if value < 0 else "") + "9" * 41


def _whole(value, what):
    if isinstance(value, int) and not isinstance(value, bool):
        return _int_figure(int(value))
    if isinstance(value, str):
        return value
    raise TypeError(f"{what}() takes an int or a str of digits, not {type(value).__name__}")


def _empty(what):
    return ReadError(1, f"empty value: {what} (an empty cell, as pandas reads one)")


def _decimal_figure(value):
    """A Decimal as the figure of its exact value, the exponent handled
    arithmetically: 1E+999999999999999999 is out of range and 0E-999999999999999999
    is 0 without a digit string of that length."""
    if not value.is_finite():
        if value.is_nan():
            raise _empty("NaN")
        raise ReadError(1, f"{value} is no amount")
    sign, digits, exponent = value.as_tuple()
    if not any(digits):
        return "-0" if sign else "0"
    # Zeros at the end of the decimals change nothing.
    end = len(digits)
    while exponent < 0 and digits[end - 1] == 0:
        end -= 1
        exponent += 1
    digits = digits[:end]
    minus = "-" if sign else ""
    whole = len(digits) + exponent  # digits before the point
    if whole > 40:
        return minus + "9" * 41  # out of range, as such a figure is told
    if exponent < -4:
        # A digit past the fourth decimal: the figure is refused at its fifth decimal.
        text = "".join(map(str, digits))
        head, fraction = (text[:whole], text[whole:]) if whole > 0 else ("0", "0" * min(-whole, 4) + text)
        return minus + head + "." + fraction[:4] + "1"
    return format(_decimal.Decimal((sign, digits, exponent)), "f")


def _amount_figure(value):
    if isinstance(value, str):
        return value
    if isinstance(value, _decimal.Decimal):
        return _decimal_figure(value)
    if isinstance(value, int) and not isinstance(value, bool):
        return _int_figure(int(value))
    if isinstance(value, float):
        if _math.isnan(value):
            raise _empty("NaN")
        raise TypeError("amount() takes a Decimal, an int or a str, never a float: "
                        "a float cannot hold every amount exactly")
    raise TypeError(f"amount() takes a Decimal, an int or a str, not {type(value).__name__}")


def _forms(script, case, what, lower=True):
    """The characters: script 'simplified' or 'traditional', case 'upper' or 'lower'."""
    if script == "simplified" and case == "upper":
        return 0
    if script not in ("simplified", "traditional"):
        raise ValueError(f"unknown script {script!r}: 'simplified' or 'traditional'")
    if case not in ("upper", "lower"):
        raise ValueError(f"unknown case {case!r}: 'upper' or 'lower'")
    if case == "lower" and not lower:
        raise ValueError(f"{what} is written in upper case only")
    return (1 if script == "traditional" else 0) | (2 if case == "lower" else 0)


def _written(got):
    if type(got) is str:
        return got
    raise ReadError(*got)


def number(value, *, liang=False, short_tens=False, script="simplified", case="upper"):
    """2012 -> '贰仟零壹拾贰'. liang: 2000..2999 begin with 两; short_tens: 10 -> '拾';
    script 'traditional' (貳參, 兆 10^12); case 'lower' (一千零一十)."""
    figure = _int_figure(value) if type(value) is int else _whole(value, "number")
    if type(liang) is not bool or type(short_tens) is not bool:
        _flag(liang, "liang"), _flag(short_tens, "short_tens")
    got = _cndigits.number(figure, liang, short_tens, _forms(script, case, "number"))
    if type(got) is str:
        return got
    raise ReadError(*got)


def digits(value, *, script="simplified", case="upper"):
    """'3.14' -> '叁点壹肆': one numeral per digit or point; lower case writes 0 as 〇."""
    if not isinstance(value, str):
        raise TypeError(f"digits() takes a str, not {type(value).__name__}")
    return _written(_cndigits.digits(value, _forms(script, case, "digits")))


_YEARS = {None: 0, "whole": 1, "digits": 2}


def date(value, *, style="normal", year=None, script="simplified", case="upper"):
    """A datetime.date (or 'YYYY-MM-DD') in style 'normal' or 'bank'; year 'whole' or
    'digits' (by default digit by digit in the bank style and in lower case, as
    official documents write it: 二〇一二年, whole otherwise)."""
    if style not in ("normal", "bank"):
        raise ValueError(f"unknown style {style!r}: 'normal' or 'bank'")
    if year not in _YEARS:
        raise ValueError(f"unknown year {year!r}: 'whole' or 'digits'")
    figure = _date_figure(value)
    forms = _forms(script, case, "the bank style", lower=style != "bank")
    return _written(_cndigits.date(figure, style == "bank", _YEARS[year], forms))


def _date_figure(value):
    if isinstance(value, _datetime.date):  # a datetime too: its calendar date
        return f"{value.year:04d}-{value.month:02d}-{value.day:02d}"
    if isinstance(value, str):
        return value
    raise TypeError(f"date() takes a datetime.date or a str, not {type(value).__name__}")


def time(value, *, style=1, seconds=True, script="simplified", case="upper"):
    """A datetime.time (or 'HH:MM:SS', 'HH:MM') in style 1 (拾贰时叁拾分肆拾伍秒) or 2
    (十二点三十分四十五秒); seconds=False leaves them out. Seconds are truncated."""
    _style(style)
    figure = _time_figure(value, seconds)
    forms = _forms(script, case, "time")
    if style == 2 and forms:
        raise ValueError("time style 2 has its own characters; script and case are for style 1")
    return _written(_cndigits.time(figure, style == 2, forms))


def _style(style):
    if type(style) is not int or style not in (1, 2):
        raise ValueError(f"unknown style {style!r}: the int 1 or 2")


def _time_figure(value, seconds):
    if isinstance(value, _datetime.datetime):
        value = value.time()
    if isinstance(value, _datetime.time):
        figure = f"{value.hour:02d}:{value.minute:02d}"
        if _flag(seconds, "seconds"):
            figure += f":{value.second:02d}"
        return figure
    if isinstance(value, str):
        return value
    raise TypeError(f"time() takes a datetime.time or a str, not {type(value).__name__}")


def amount(value, *, guarded=False, script="simplified", round=False):
    """Decimal('1234.56') (or '1234.56', or an int of yuan) -> '壹仟贰佰叁拾肆元伍角陆分';
    up to four decimals, never a float. guarded: with every 零 the cheque rules
    allow (107000 -> '壹拾万零柒仟元整'). A fraction of a fen (Decimal('0.995'))
    raises a caution, a ReadError with .caution True and the text rounded to the
    fen, halves away from zero, in .text; round=True gives that text instead."""
    if type(guarded) is not bool or type(round) is not bool:
        _flag(guarded, "guarded"), _flag(round, "round")
    forms = 0 if script == "simplified" else _forms(script, "upper", "money")
    if forms and guarded:
        raise ValueError("the guarded style is written in simplified characters only")
    got = None
    if type(value) is _decimal.Decimal:
        # A Decimal's own text is the figure in the common case (1234.56); when it
        # is not (1E+3, 1.230000), the figure is made exactly and read again.
        got = _cndigits.amount(str(value), guarded, forms)
        if type(got) is str:
            return got
        if type(got[0]) is int:
            got = None
    if got is None:
        got = _cndigits.amount(_amount_figure(value), guarded, forms)
    if type(got) is str:
        return got
    if type(got[0]) is str:  # written to the fen, with a caution
        if round:
            return got[0]
        raise _caution(got[1], got[2], text=got[0])
    raise ReadError(*got)


_KINDS = ("number", "amount", "date", "time", "decimal")


def _read_script(script):
    """read's and check's script: True for 'traditional', whose units the text is read in."""
    if script not in ("simplified", "traditional"):
        raise ValueError(f"unknown script {script!r}: 'simplified' or 'traditional'")
    return script == "traditional"


def read(text, as_=None, *, lenient=False, script="simplified"):
    """Reads a text back: an int, a Decimal, a datetime.date or a datetime.time, by
    as_ ('number', 'amount', 'date', 'time', 'decimal': a Decimal with every digit
    as written) or by the text's marks. A text that reads with a caution (壹兆,
    which other writers use for 10^12; a bare 拾 in an amount) raises a ReadError
    with .caution True and the value in .value; lenient=True gives the value.
    script='traditional' reads the units as traditional texts write them (兆 10^12),
    whatever the characters, as `cndigits read --script traditional` does."""
    if not isinstance(text, str):
        raise TypeError(f"read() takes a str, not {type(text).__name__}")
    if as_ is not None and as_ not in _KINDS:
        raise ValueError(f"unknown kind {as_!r}: one of {', '.join(_KINDS)}")
    _flag(lenient, "lenient")
    got = _cndigits.read(text, as_ or "", _read_script(script))
    if type(got[0]) is int:
        raise ReadError(*got)
    kind, value = got[0], got[1]
    if kind == "number":
        result = int(value)
    elif kind in ("amount", "decimal"):
        result = _decimal.Decimal(value)
    elif kind == "date":
        if value == "0000-00-00":
            raise ReadError(1, "零年零月零日 stands for a day before 0001-01-01, which datetime.date cannot hold")
        result = _datetime.date.fromisoformat(value)
    else:
        parts = [int(p) for p in value.split(":")]
        result = _datetime.time(*parts)
    if len(got) > 2 and not lenient:
        raise _caution(got[2], got[3], value=result)
    return result


def check(amount, text, *, lenient=False, script="simplified"):
    """True when text reads as amount (both to the fen), False when it reads as
    another, caution or not; ReadError (with .field 'amount' or 'text') when either
    does not read. A text that reads as the amount only with a caution (a bare 拾:
    拾壹万元整) raises a ReadError with .caution and .same True; lenient=True gives True.
    script='traditional': the text's units as read() takes them."""
    if not isinstance(text, str):
        raise TypeError(f"check() takes a str as text, not {type(text).__name__}")
    _flag(lenient, "lenient")
    traditional = _read_script(script)
    try:
        figure = _amount_figure(amount)
    except ReadError as error:
        error.field = "amount"
        raise
    got = _cndigits.check(figure, text, traditional)
    if type(got) is bool:
        return got
    if type(got[0]) is bool:  # read with a caution: never a plain yes
        if lenient or not got[0]:
            return got[0]
        raise _caution(got[1], got[2], field="text", same=True)
    raise ReadError(got[1], got[2], field=got[0])


# --- Many values at once ---------------------------------------------------

_ON_ERROR = ("raise", "empty")


def _batch(got, on_error, round=False):
    """The list of a batch call: every text as the single call gives it. A value
    whose single call raises raises that error here, naming its index (ReadError
    with .index, a TypeError's message led by it), or gives "" with
    on_error="empty"; a value written with a caution (a fraction of a fen) is
    such a value too, unless round=True takes its text."""
    if type(got) is list:
        return got
    texts, odd = got
    for index in odd:
        item = texts[index]
        if isinstance(item, BaseException):
            if on_error == "empty" and isinstance(item, (TypeError, ValueError)):
                texts[index] = ""
                continue
            if isinstance(item, ReadError):
                raise ReadError(item.position, item.reason, item.field, item.caution, index) from item
            if isinstance(item, TypeError):
                raise TypeError(f"value {index}: {item}") from item
            raise item
        if type(item[0]) is str and round:  # written to the fen, as asked
            texts[index] = item[0]
        elif on_error == "empty":
            texts[index] = ""
        elif type(item[0]) is str:  # written with a caution: never a plain answer
            error = ReadError(item[1], item[2], caution=True, index=index)
            error.text = item[0]
            raise error
        else:
            raise ReadError(item[0], item[1], index=index)
    return texts


def _values(values, what):
    """The values of a batch call: any iterable but a str or bytes, whose characters are no values.
    A pandas Series (or Index) iterates calling back into Python for every value;
    its tolist() gives the same values, in the same order, in one call."""
    if isinstance(values, (str, bytes, bytearray)):
        raise TypeError(f"{what}() takes an iterable of values, not a {type(values).__name__}")
    if type(values).__module__.startswith("pandas.") and hasattr(values, "tolist"):
        return values.tolist()
    return values


def _on_error(on_error):
    if on_error not in _ON_ERROR:
        raise ValueError(f"unknown on_error {on_error!r}: 'raise' or 'empty'")
    return on_error


def numbers(values, *, liang=False, short_tens=False, script="simplified", case="upper", on_error="raise"):
    """number() of every value of an iterable (a list, a pandas Series, a numpy
    array...), in one call: a list of the texts. A value that number() refuses
    raises its error with the value's index, or, on_error="empty", gives ""."""
    _flag(liang, "liang"), _flag(short_tens, "short_tens")
    forms = _forms(script, case, "number")
    figure = lambda value: _whole(value, "number")  # noqa: E731 (ints and strs the extension takes itself)
    return _batch(_cndigits.numbers(_values(values, "numbers"), liang, short_tens, forms, figure), _on_error(on_error))


def amounts(values, *, guarded=False, script="simplified", round=False, on_error="raise"):
    """amount() of every value of an iterable (Decimal, int or str; a pandas Series
    of them too), in one call: a list of the texts, each as amount() writes it. A
    fraction of a fen raises its caution with the value's index, unless round=True.

        df['金额大写'] = cndigits.amounts(df['金额'])
    """
    _flag(guarded, "guarded"), _flag(round, "round")
    forms = 0 if script == "simplified" else _forms(script, "upper", "money")
    if forms and guarded:
        raise ValueError("the guarded style is written in simplified characters only")
    got = _cndigits.amounts(_values(values, "amounts"), guarded, forms, _amount_figure, _decimal.Decimal)
    return _batch(got, _on_error(on_error), round)


def dates(values, *, style="normal", year=None, script="simplified", case="upper", on_error="raise"):
    """date() of every value of an iterable, in one call: a list of the texts."""
    if style not in ("normal", "bank"):
        raise ValueError(f"unknown style {style!r}: 'normal' or 'bank'")
    if year not in _YEARS:
        raise ValueError(f"unknown year {year!r}: 'whole' or 'digits'")
    forms = _forms(script, case, "the bank style", lower=style != "bank")
    got = _cndigits.dates(_values(values, "dates"), style == "bank", _YEARS[year], forms, _date_figure)
    return _batch(got, _on_error(on_error))


def times(values, *, style=1, seconds=True, script="simplified", case="upper", on_error="raise"):
    """time() of every value of an iterable, in one call: a list of the texts."""
    _style(style)
    _flag(seconds, "seconds")
    forms = _forms(script, case, "time")
    if style == 2 and forms:
        raise ValueError("time style 2 has its own characters; script and case are for style 1")
    got = _cndigits.times(_values(values, "times"), style == 2, seconds, forms, lambda value: _time_figure(value, seconds))
    return _batch(got, _on_error(on_error))
