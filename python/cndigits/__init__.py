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
with .position (the 1-based character) and .reason. Figures are taken as
people write them too (1,234.56, ¥10, 2012/10/28, 9时5分).
"""

import datetime as _datetime
import decimal as _decimal
import warnings as _warnings

from . import _cndigits

__all__ = ["number", "digits", "date", "time", "amount", "read", "check", "numbers", "amounts", "dates", "times",
           "ReadError", "Caution"]


class ReadError(ValueError):
    """A figure or text that does not read, or a value that cannot be written."""

    def __init__(self, position, reason, field=None, index=None):
        where = "" if index is None else f"value {index}: "
        super().__init__(f"{where}position {position}: {reason}")
        self.position = position
        self.reason = reason
        #: check only: "amount" or "text", the argument at fault
        self.field = field
        #: the batch calls only: the place of the value in the batch
        self.index = index


class Caution(UserWarning):
    """A text that reads, but may be meant otherwise (a 兆 that other writers use for 10^12)."""

    def __init__(self, position, reason):
        super().__init__(f"position {position}: {reason}")
        self.position = position
        self.reason = reason


def _answer(got, stacklevel=3):
    if type(got) is str:
        return got
    if type(got[0]) is str:  # written, with a caution: a fraction of a fen rounded
        _warnings.warn(Caution(got[1], got[2]), stacklevel=stacklevel)
        return got[0]
    raise ReadError(*got)


def _flag(value, name):
    if type(value) is not bool:
        raise TypeError(f"{name} must be True or False, not {type(value).__name__}")
    return value


def _whole(value, what):
    if type(value) is int:
        return str(value)
    if isinstance(value, int) and not isinstance(value, bool):
        return str(int(value))
    if isinstance(value, str):
        return value
    raise TypeError(f"{what}() takes an int or a str of digits, not {type(value).__name__}")


def _amount_figure(value):
    if isinstance(value, str):
        return value
    if isinstance(value, _decimal.Decimal):
        if not value.is_finite():
            raise ReadError(1, f"{value} is no amount")
        text = format(value, "f")
        whole, point, fraction = text.partition(".")
        if len(fraction) > 4 and not fraction[4:].strip("0"):
            text = whole + "." + fraction[:4]  # trailing zeros beyond the fourth place change nothing
        return text
    if isinstance(value, int) and not isinstance(value, bool):
        return str(int(value))
    if isinstance(value, float):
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


def number(value, *, liang=False, short_tens=False, script="simplified", case="upper"):
    """2012 -> '贰仟零壹拾贰'. liang: 2000..2999 begin with 两; short_tens: 10 -> '拾';
    script 'traditional' (貳參, 兆 10^12); case 'lower' (一千零一十)."""
    figure = str(value) if type(value) is int else _whole(value, "number")
    if type(liang) is not bool or type(short_tens) is not bool:
        _flag(liang, "liang"), _flag(short_tens, "short_tens")
    got = _cndigits.number(figure, liang, short_tens, _forms(script, case, "number"))
    if type(got) is str:
        return got
    return _answer(got)


def digits(value, *, script="simplified", case="upper"):
    """'3.14' -> '叁点壹肆': one numeral per digit or point; lower case writes 0 as 〇."""
    if not isinstance(value, str):
        raise TypeError(f"digits() takes a str, not {type(value).__name__}")
    return _answer(_cndigits.digits(value, _forms(script, case, "digits")))


_YEARS = {None: 0, "whole": 1, "digits": 2}


def date(value, *, style="normal", year=None, script="simplified", case="upper"):
    """A datetime.date (or 'YYYY-MM-DD') in style 'normal' or 'bank'; year 'whole' or
    'digits' (by default whole in the normal style, digit by digit in the bank style)."""
    if style not in ("normal", "bank"):
        raise ValueError(f"unknown style {style!r}: 'normal' or 'bank'")
    if year not in _YEARS:
        raise ValueError(f"unknown year {year!r}: 'whole' or 'digits'")
    figure = _date_figure(value)
    forms = _forms(script, case, "the bank style", lower=style != "bank")
    return _answer(_cndigits.date(figure, style == "bank", _YEARS[year], forms))


def _date_figure(value):
    if isinstance(value, _datetime.date):  # a datetime too: its calendar date
        return f"{value.year:04d}-{value.month:02d}-{value.day:02d}"
    if isinstance(value, str):
        return value
    raise TypeError(f"date() takes a datetime.date or a str, not {type(value).__name__}")


def time(value, *, style=1, seconds=True, script="simplified", case="upper"):
    """A datetime.time (or 'HH:MM:SS', 'HH:MM') in style 1 (拾贰时叁拾分肆拾伍秒) or 2
    (十二点三十分四十五秒); seconds=False leaves them out. Seconds are truncated."""
    if style not in (1, 2) or type(style) is bool:
        raise ValueError(f"unknown style {style!r}: 1 or 2")
    figure = _time_figure(value, seconds)
    forms = _forms(script, case, "time")
    if style == 2 and forms:
        raise ValueError("time style 2 has its own characters; script and case are for style 1")
    return _answer(_cndigits.time(figure, style == 2, forms))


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


def amount(value, *, guarded=False, script="simplified"):
    """Decimal('1234.56') (or '1234.56', or an int of yuan) -> '壹仟贰佰叁拾肆元伍角陆分',
    brought to the fen halves away from zero; up to four decimals, never a float.
    guarded: with every 零 the cheque rules allow (107000 -> '壹拾万零柒仟元整')."""
    if type(guarded) is not bool:
        _flag(guarded, "guarded")
    forms = 0 if script == "simplified" else _forms(script, "upper", "money")
    if forms and guarded:
        raise ValueError("the guarded style is written in simplified characters only")
    if type(value) is _decimal.Decimal:
        # A Decimal's own text is the figure in the common case (1234.56); when it
        # is not (1E+3, 1.230000), the figure is made exactly and read again.
        got = _cndigits.amount(str(value), guarded, forms)
        if type(got) is str:
            return got
    return _answer(_cndigits.amount(_amount_figure(value), guarded, forms))


_KINDS = ("number", "amount", "date", "time", "decimal")


def read(text, as_=None):
    """Reads a text back: an int, a Decimal, a datetime.date or a datetime.time, by
    as_ ('number', 'amount', 'date', 'time', 'decimal': a Decimal with every digit
    as written) or by the text's marks. A caution is
    a warning of class Caution."""
    if not isinstance(text, str):
        raise TypeError(f"read() takes a str, not {type(text).__name__}")
    if as_ is not None and as_ not in _KINDS:
        raise ValueError(f"unknown kind {as_!r}: one of {', '.join(_KINDS)}")
    got = _cndigits.read(text, as_ or "")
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
    if len(got) > 2:
        _warnings.warn(Caution(got[2], got[3]), stacklevel=2)
    return result


def check(amount, text):
    """True when text reads as amount (both to the fen), False when it reads as
    another; ReadError (with .field 'amount' or 'text') when either does not read.
    A text that reads with a caution (a bare 拾) gives a warning of class Caution."""
    if not isinstance(text, str):
        raise TypeError(f"check() takes a str as text, not {type(text).__name__}")
    got = _cndigits.check(_amount_figure(amount), text)
    if type(got) is bool:
        return got
    if type(got[0]) is bool:  # read with a caution
        _warnings.warn(Caution(got[1], got[2]), stacklevel=2)
        return got[0]
    raise ReadError(got[1], got[2], field=got[0])


# --- Many values at once ---------------------------------------------------

_ON_ERROR = ("raise", "empty")


def _batch(got, on_error):
    """The list of a batch call: every text as the single call gives it. A value
    whose single call raises raises that error here, naming its index (ReadError
    with .index, a TypeError's message led by it), or gives "" with
    on_error="empty"; a value whose single call warns (a fraction of a fen) warns
    likewise, with its index, and gives the text."""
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
                raise ReadError(item.position, item.reason, item.field, index) from item
            if isinstance(item, TypeError):
                raise TypeError(f"value {index}: {item}") from item
            raise item
        if type(item[0]) is str:  # written, with a caution
            warning = Caution(item[1], item[2])
            warning.args = (f"value {index}: {warning}",)
            warning.index = index
            _warnings.warn(warning, stacklevel=3)
            texts[index] = item[0]
        elif on_error == "empty":
            texts[index] = ""
        else:
            raise ReadError(item[0], item[1], index=index)
    return texts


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
    return _batch(_cndigits.numbers(values, liang, short_tens, forms, figure), _on_error(on_error))


def amounts(values, *, guarded=False, script="simplified", on_error="raise"):
    """amount() of every value of an iterable (Decimal, int or str; a pandas Series
    of them too), in one call: a list of the texts, each as amount() writes it.

        df['金额大写'] = cndigits.amounts(df['金额'])
    """
    _flag(guarded, "guarded")
    forms = 0 if script == "simplified" else _forms(script, "upper", "money")
    if forms and guarded:
        raise ValueError("the guarded style is written in simplified characters only")
    return _batch(_cndigits.amounts(values, guarded, forms, _amount_figure, _decimal.Decimal), _on_error(on_error))


def dates(values, *, style="normal", year=None, script="simplified", case="upper", on_error="raise"):
    """date() of every value of an iterable, in one call: a list of the texts."""
    if style not in ("normal", "bank"):
        raise ValueError(f"unknown style {style!r}: 'normal' or 'bank'")
    if year not in _YEARS:
        raise ValueError(f"unknown year {year!r}: 'whole' or 'digits'")
    forms = _forms(script, case, "the bank style", lower=style != "bank")
    got = _cndigits.dates(values, style == "bank", _YEARS[year], forms, _date_figure)
    return _batch(got, _on_error(on_error))


def times(values, *, style=1, seconds=True, script="simplified", case="upper", on_error="raise"):
    """time() of every value of an iterable, in one call: a list of the texts."""
    if style not in (1, 2) or type(style) is bool:
        raise ValueError(f"unknown style {style!r}: 1 or 2")
    _flag(seconds, "seconds")
    forms = _forms(script, case, "time")
    if style == 2 and forms:
        raise ValueError("time style 2 has its own characters; script and case are for style 1")
    got = _cndigits.times(values, style == 2, seconds, forms, lambda value: _time_figure(value, seconds))
    return _batch(got, _on_error(on_error))
