#!/usr/bin/env python3
"""cndigits amount --csv against Python's csv module, on generated files.

Files are written by csv.writer with every dialect a spreadsheet uses
(delimiters ',' ';' tab, CR LF and LF line ends, minimal and full quoting),
with quotes, delimiters and line ends inside fields, empty fields, a
byte-order mark or not, and a last record with or without its line end.
The expected output is built record by record from the writer's own bytes
(the record kept exactly, one field added before its line end), and the
output is read back with csv.reader: every record is the input record plus
the amount's text.

    csv_against_python.py PROGRAM
"""
import csv
import io
import random
import subprocess
import sys

# Amounts and their texts (worked examples of amount spelling), in the forms
# people write them; None: the field does not convert.
AMOUNTS = [
    ("0", "零元整"), ("0.01", "壹分"), ("0.1", "壹角整"), ("0.55", "伍角伍分"), ("1", "壹元整"),
    ("10", "壹拾元整"), ("10.5", "壹拾元零伍角整"), ("10.05", "壹拾元零伍分"), ("11.05", "壹拾壹元零伍分"),
    ("100.1", "壹佰元零壹角整"), ("101.1", "壹佰零壹元壹角整"), ("1234.56", "壹仟贰佰叁拾肆元伍角陆分"),
    ("1,234.56", "壹仟贰佰叁拾肆元伍角陆分"), ("¥2,000.02", "贰仟元零贰分"), ("100010", "壹拾万零壹拾元整"),
    ("1000000.25", "壹佰万元零贰角伍分"), ("99,999,999.99", "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"),
    ("100000000", "壹亿元整"), ("-5.2", "负伍元贰角整"), ("-0.05", "负伍分"), (" 人民币1,000,000 ", "壹佰万元整"),
    ("１２３４．５６", "壹仟贰佰叁拾肆元伍角陆分"), ("1234.56元", "壹仟贰佰叁拾肆元伍角陆分"),
    ("12x", None), ("1,23", None), ("1\n2", None),
    ("", ""), (" ", ""), ("\u3000", ""),  # a blank cell (a debit or credit column) gives a blank field
]
CAUTIONED = [("1.235", "壹元贰角肆分"), ("0.995", "壹元整")]  # a fraction of a fen: written, with a caution
TEXT = ['a', 'b c', 'x,y', 'say "hi"', '"', '', ' ', 'line\nbreak', 'cr\r\nlf', ';', '\t', '账户', '１２', "it's"]


def expected_record(writer_bytes, row, terminator, delimiter, extra):
    """The writer's bytes of row with one field before its line end."""
    buffer = io.StringIO()
    csv.writer(buffer, delimiter=delimiter, lineterminator=terminator, quoting=writer_bytes).writerow(row)
    raw = buffer.getvalue()
    assert raw.endswith(terminator)
    return raw[: -len(terminator)] + delimiter + extra + terminator


def header_field(name, delimiter):
    buffer = io.StringIO()
    csv.writer(buffer, delimiter=delimiter, lineterminator="\n", quoting=csv.QUOTE_MINIMAL).writerow(
        [name + "（大写）", "x"])
    return buffer.getvalue()[: -len(delimiter + "x\n")]


def one_file(rng, program, number):
    delimiter = rng.choice([",", ";", "\t"])
    terminator = rng.choice(["\r\n", "\n"])
    quoting = rng.choice([csv.QUOTE_MINIMAL, csv.QUOTE_ALL])
    header = rng.random() < 0.5
    bom = rng.random() < 0.3
    open_end = rng.random() < 0.3
    width = rng.randint(1, 5)
    column = rng.randrange(width)
    names = ["名称", "a,b", 'q"t', "amount", "x y"][:width]
    rows, texts, bad_lines, caution_lines = [], [], [], []
    line = 2 if header else 1
    for _ in range(rng.randint(1, 40)):
        row = [rng.choice(TEXT) for _ in range(width)]
        if rng.random() < 0.1:
            value, text = rng.choice(CAUTIONED)
            caution_lines.append(line)
        else:
            value, text = rng.choice(AMOUNTS)
            if text is None:
                bad_lines.append(line)
        row[column] = value
        if width == 1 and value == "" and quoting == csv.QUOTE_MINIMAL:
            row[column] = " "  # a lone empty field is a blank line, which holds no record
        rows.append(row)
        texts.append(text or "")
        buffer = io.StringIO()
        csv.writer(buffer, delimiter=delimiter, lineterminator=terminator, quoting=quoting).writerow(row)
        line += buffer.getvalue().count("\n")

    source, expected = io.StringIO(), []
    writer = csv.writer(source, delimiter=delimiter, lineterminator=terminator, quoting=quoting)
    if header:
        writer.writerow(names)
        expected.append(expected_record(quoting, names, terminator, delimiter, header_field(names[column], delimiter)))
    for row, text in zip(rows, texts):
        writer.writerow(row)
        expected.append(expected_record(quoting, row, terminator, delimiter, text))
    data, want = source.getvalue(), "".join(expected)
    if open_end:
        data, want = data[: -len(terminator)], want[: -len(terminator)]
    if bom:
        data, want = "\ufeff" + data, "\ufeff" + want

    args = [program, "amount", "--csv", names[column] if header and rng.random() < 0.7 else str(column + 1)]
    if header:
        args.append("--header")
    if delimiter != ",":
        args += ["--delimiter", "tab" if delimiter == "\t" else delimiter]
    run = subprocess.run(args, input=data.encode("utf-8"), capture_output=True, check=False)
    where = f"file {number} ({' '.join(args[1:])}, terminator {terminator!r}, quoting {quoting}, bom {bom})"
    errors = run.stderr.decode("utf-8")
    status = 2 if bad_lines else 4 if caution_lines else 0
    problems = []
    if run.returncode != status:
        problems.append(f"exit status {run.returncode}, expected {status}")
    if run.stdout != want.encode("utf-8"):
        problems.append(f"output differs:\n  got  {run.stdout!r}\n  want {want.encode('utf-8')!r}")
    reported = sorted(int(m.split(",")[0]) for m in errors.split("cndigits: line ")[1:])
    if reported != sorted(bad_lines + caution_lines):
        problems.append(f"lines reported {reported}, expected {sorted(bad_lines + caution_lines)}:\n{errors}")
    for message in errors.splitlines():
        if f", column {column + 1}, position " not in message and "the record has" not in message:
            problems.append(f"message without its column: {message}")
    # Read back by an independent reader: every record is its input record plus the text.
    got = list(csv.reader(io.StringIO(run.stdout.decode("utf-8").removeprefix("\ufeff"), newline=""),
                          delimiter=delimiter))
    want_rows = ([names + [names[column] + "（大写）"]] if header else []) + [r + [t] for r, t in zip(rows, texts)]
    if got != want_rows:
        problems.append("records read back differ")
    if problems:
        print(f"FAIL {where}\n  input: {data!r}\n  " + "\n  ".join(problems))
        return False
    return True


def main():
    program = sys.argv[1]
    rng = random.Random(16)
    failed = sum(not one_file(rng, program, n) for n in range(300))
    print(f"300 files, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
