"""The package against the command-line tool's table of invocations
(tools/cndigits/tests/invocations.tsv): every row whose command line has a
call in the package is made through the package, value by value, and must
give what the program printed, the same error at the same character, and the
same caution. Rows the package has no call for (help, version, CSV, the
locale's or another encoding) are left out."""

import codecs
import datetime
import pathlib
import re

import pytest

import cndigits

TABLE = pathlib.Path(__file__).resolve().parents[2] / "tools" / "cndigits" / "tests" / "invocations.tsv"


def unescape(cell):
    """A cell's bytes (\\n, \\t, \\r and \\xHH escapes) as text; None when they are not UTF-8."""
    if cell == "(empty)":
        return ""
    raw = re.sub(rb"\\x([0-9a-fA-F]{2})", lambda m: bytes([int(m.group(1), 16)]), cell.encode())
    raw = raw.replace(b"\\n", b"\n").replace(b"\\t", b"\t").replace(b"\\r", b"\r")
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return None


def rows():
    for number, line in enumerate(TABLE.read_text(encoding="utf-8").split("\n"), 1):
        if line and not line.startswith("#"):
            name, _, _, args, given, output, errors, status = line.split("\t")
            yield pytest.param(number, args.split(" ") if args != "(empty)" else [], unescape(given), output,
                               "" if errors == "(empty)" else errors, int(status), id=f"{number} {name}")


def translate(args, given, output):
    """(command, options, values), or the reason the row is left out."""
    if unescape(output) is None or given is None:
        return "bytes that are not UTF-8"
    if output == "(full)":
        return "no output to fill"
    if not args or args[0] in ("--locale", "--encoding") or args[0].startswith("--encoding="):
        return "the encoding is the command line's"
    if any(re.match(r"--(csv|header|delimiter|help|version)", a) for a in args):
        return "the command line's own"
    command, rest = args[0], list(args[1:])
    if command not in ("number", "digits", "date", "time", "amount", "read", "check"):
        return "no such call"
    options, values, ended = {}, [], False
    while rest:
        arg = rest.pop(0)
        if ended or not arg.startswith("--"):
            values.append(arg)
            continue
        if arg == "--":
            ended = True
            continue
        name, _, value = arg.partition("=")
        take = (lambda: value) if value else (lambda: rest.pop(0) if rest else "")
        if name in ("--liang", "--short-tens", "--guarded"):
            options[name[2:].replace("-", "_")] = True
        elif name == "--style":
            style = take()
            options["style"] = int(style) if command == "time" and style.isdigit() else style
        elif name in ("--year", "--script", "--case"):
            options[name[2:]] = take()
        elif name == "--as":
            options["as_"] = take()
        else:
            options[name[2:].replace("-", "_")] = True  # no such option: the call refuses it
    if not values and command != "check":
        # Each line as the program reads it: a byte-order mark at the start and
        # the CR of a CR LF dropped; the blanks around it are the package's to take.
        lines = given.removeprefix("\ufeff").split("\n")
        if lines[-1] == "":
            lines.pop()
        values = [line.removesuffix("\r") for line in lines]
    return command, options, values


def reported(errors, k):
    """What the program's standard error says of value K (1-based; 0 for check's):
    (position or None, caution, reason pattern), or None."""
    m = re.search(r"(?:line|argument|TEXT|AMOUNT) ?(\d*),? position (\d+|\[0-9\]\+): (caution: )?(.*)$", errors)
    if not m or (m.group(1) and int(m.group(1)) != k):
        return None
    return int(m.group(2)) if m.group(2).isdigit() else None, bool(m.group(3)), re.compile(m.group(4).rstrip("$"))


def as_printed(value, want):
    """A reading as the program prints it."""
    if isinstance(value, datetime.date):
        return value.isoformat()
    if isinstance(value, datetime.time):
        # The program prints the seconds only when the text has them.
        return value.strftime("%H:%M:%S" if want.count(":") == 2 else "%H:%M")
    return str(value)


def raised(call, *args, **options):
    try:
        call(*args, **options)
    except cndigits.ReadError as error:
        return error
    pytest.fail(f"{args!r}: no ReadError")


def expect_report(error, report):
    position, _, reason = report
    if position is not None:
        assert error.position == position
    assert reason.match(error.reason), f"{error.reason!r} against /{reason.pattern}/"


@pytest.mark.parametrize("number, args, given, output, errors, status", list(rows()))
def test_the_package_gives_what_cndigits_prints(number, args, given, output, errors, status):
    plan = translate(args, given, output)
    if isinstance(plan, str):
        pytest.skip(plan)
    command, options, values = plan
    call = getattr(cndigits, command)
    if command == "check":
        if len(values) != 2:
            with pytest.raises(TypeError):
                call(*values)
            return
        if status in (0, 1):
            assert call(*values, **options) is (status == 0)
            return
        error = raised(call, *values, **options)
        report = reported(errors, 0)
        if status == 4:
            assert (error.caution, error.same, error.field) == (True, True, "text")
            expect_report(error, report)
            assert call(*values, lenient=True, **options) is True
            return
        assert error.field == ("amount" if status == 3 else "text")
        if report:
            expect_report(error, report)
        return
    if status == 3:
        # A command line the program refuses: the call refuses its options alike.
        with pytest.raises((TypeError, ValueError)):
            call(values[0] if values else "1", **options)
        return
    want = [line.removesuffix("\r") for line in unescape(output).removeprefix("\ufeff").split("\n")[:-1]]
    assert len(want) == len(values), "one output line per value"
    for k, (value, text) in enumerate(zip(values, want), 1):
        report = reported(errors, k)
        if command == "read" and text == "0000-00-00":
            continue  # 零年零月零日: no datetime.date holds it (the package says so)
        if report and report[1]:
            # A caution: never a plain answer; what was found stands on the error.
            error = raised(call, value, **options)
            assert error.caution
            expect_report(error, report)
            if command == "amount":
                assert error.text == text
                assert call(value, round=True, **options) == text
            else:
                assert as_printed(error.value, text) == text
                assert as_printed(call(value, lenient=True, **options), text) == text
            continue
        if text == "":
            error = raised(call, value, **options)
            if report:
                expect_report(error, report)
            continue
        if status == 4:
            # A row of cautions: this value may come with its own, the text or value as printed.
            got = call(value, **(dict(options, round=True) if command == "amount" else dict(options, lenient=True)))
        else:
            got = call(value, **options)
        assert as_printed(got, text) == text, value
