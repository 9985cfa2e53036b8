"""A pure-Python speller of the same rules as daxie's converter, written
place by place from the rules in docs/numeral-rules.md and sharing no code
with it: the tests' independent oracle, and the benchmark's reference."""

DIGITS = "零壹贰叁肆伍陆柒捌玖"
UNITS = "点拾佰仟万拾佰仟亿拾佰仟万拾佰仟兆拾佰仟"
LIMIT = 8 * 10**18


def number(value, liang=False, short_tens=False):
    """The whole-number speller; "" beyond 8×10^18 in magnitude."""
    magnitude = abs(value)
    if magnitude > LIMIT:
        return ""
    frame = str(magnitude).rjust(20, "0")
    out = []
    written = False
    above = None  # the digit of the place above; none for the top place
    last = None
    for index, char in enumerate(frame):
        d = 19 - index
        c = int(char)
        if c:
            if written and above == 0 and d % 4 != 3:
                out.append("零")
            written = True
            if not (short_tens and d % 4 == 1 and c == 1 and above == 0):
                out.append(DIGITS[c])
            if d > 0:
                out.append(UNITS[d])
            last = d
        elif d in (4, 8, 12, 16) and written:
            reach = 8 if d in (8, 16) else 4
            if last - d < reach:
                out.append(UNITS[d])
        above = c
    text = "".join(out) or "零"
    if liang and magnitude // 1000 == 2:
        text = "两" + text[1:]
    return ("负" if value < 0 else "") + text


def amount(scaled):
    """The amount speller on an amount in ten-thousandths of a yuan."""
    fen = (abs(scaled) + 50) // 100
    yuan, jiao, fen_digit = fen // 100, fen // 10 % 10, fen % 10
    text = number(yuan) + "元"
    if yuan > 0 and yuan % 10 == 0 and jiao != 0:
        text += "零"
    if yuan == 0 and (jiao or fen_digit):
        text = ""
    if jiao and not fen_digit:
        text += DIGITS[jiao] + "角整"
    elif jiao:
        text += DIGITS[jiao] + "角" + DIGITS[fen_digit] + "分"
    elif fen_digit:
        text += ("" if yuan == 0 else "零") + DIGITS[fen_digit] + "分"
    else:
        text += "整"
    return ("负" if scaled < 0 else "") + text


def date(year, month, day, bank=False, digit_by_digit_year=None):
    if digit_by_digit_year is None:
        digit_by_digit_year = bank
    text = "".join(DIGITS[int(c)] for c in str(year)) if digit_by_digit_year else number(year, liang=True)
    text += "年"
    if bank and (month <= 2 or month == 10):
        text += "零"
    text += number(month) + "月"
    if bank and (day < 10 or day % 10 == 0):
        text += "零"
    return text + number(day) + "日"


STYLE_TWO = dict(zip("壹贰叁肆伍陆柒捌玖拾时", "一二三四五六七八九十点"))


def time(hour, minute, second=None, style=1):
    text = number(hour, short_tens=True) + "时" + number(minute, short_tens=True) + "分"
    if second is not None:
        text += number(second, short_tens=True) + "秒"
    return text if style == 1 else "".join(STYLE_TWO.get(c, c) for c in text)
