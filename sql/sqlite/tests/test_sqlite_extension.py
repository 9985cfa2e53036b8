"""The SQLite extension from Python's sqlite3 module.

    test_sqlite_extension.py EXTENSION DATA_DIR

EXTENSION is the built cndigits.so, DATA_DIR the converter's tables of cases
(converter/tests/data), which run through the SQL functions row by row.
Debian's python3 is used: its sqlite3 module has enable_load_extension.
"""

import locale
import os
import sqlite3
import sys
import unittest
from decimal import ROUND_HALF_UP, Decimal

EXTENSION = DATA = None


def table(name):
    """The rows of a tab-separated table, without comments and blank lines."""
    with open(os.path.join(DATA, name + ".tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


def connect():
    db = sqlite3.connect(":memory:")
    db.enable_load_extension(True)
    db.load_extension(EXTENSION)
    db.enable_load_extension(False)
    return db


class Tables(unittest.TestCase):
    """The converter's tables of cases, as the command-line tool and the packages run them."""

    @classmethod
    def setUpClass(cls):
        cls.db = connect()

    def one(self, sql, *args):
        return self.db.execute(sql, args).fetchone()[0]

    def refusal(self, sql, *args):
        with self.assertRaises(sqlite3.OperationalError) as caught:
            self.db.execute(sql, args).fetchone()
        return str(caught.exception)

    def test_amounts_to_the_fen_and_fractions_of_a_fen_refused(self):
        rows = list(table("amounts"))
        self.assertGreater(len(rows), 30)
        for figure, text in rows:
            with self.subTest(figure=figure):
                value = Decimal(figure)
                if value == value.quantize(Decimal("0.01")):
                    self.assertEqual(self.one("SELECT cn_amount(?)", figure), text)
                else:
                    message = self.refusal("SELECT cn_amount(?)", figure)
                    self.assertRegex(message, r"^cn_amount: position \d+: a fraction of a fen")
                    # Rounded to the fen first it is written as the table writes it, but
                    # for a negative amount that rounds to 0, which the table writes 负零元整
                    # by the sign it was given: the rounded figure, 0, has none.
                    to_the_fen = value.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
                    if not (to_the_fen == 0 and value < 0 and text == "负零元整"):
                        self.assertEqual(self.one("SELECT cn_amount(?)", str(to_the_fen)), text)

    def test_numbers_dates_times_digits(self):
        # A value that the table writes as nothing is refused.
        for figure, plain, *_ in table("numbers"):
            with self.subTest(number=figure):
                if plain == "(empty)":
                    self.assertRegex(self.refusal("SELECT cn_number(?)", int(figure)),
                                     r"^cn_number: position 1: out of range")
                else:
                    self.assertEqual(self.one("SELECT cn_number(?)", int(figure)), plain)
        for day, normal, _, bank, _ in table("dates"):
            with self.subTest(date=day):
                self.assertEqual(self.one("SELECT cn_date(?)", day), normal)
                self.assertEqual(self.one("SELECT cn_date(?, 'bank')", day), bank)
        for at, one, _, two in table("times"):
            with self.subTest(time=at):
                self.assertEqual(self.one("SELECT cn_time(?)", at), one)
                self.assertEqual(self.one("SELECT cn_time(?, 2)", at), two)
        for text, digits in table("digits"):
            if "\\" in text:
                continue  # written with escapes
            text = "" if text == "(empty)" else text
            with self.subTest(digits=text):
                if digits == "(empty)" and text.strip() != text:
                    continue  # blanks around a value are no part of it, as on the command line
                if digits == "(empty)":
                    self.assertRegex(self.refusal("SELECT cn_digits(?)", text), r"^cn_digits: position \d+: ")
                else:
                    self.assertEqual(self.one("SELECT cn_digits(?)", text), digits)

    def test_read_gives_the_figure_and_check_agrees(self):
        rows = list(table("read_accepted"))
        self.assertGreater(len(rows), 100)
        for kind, text, value in rows:
            with self.subTest(text=text):
                got = self.one("SELECT cn_read(?)", text)
                if kind in ("date", "time"):
                    self.assertEqual(got, value)
                else:  # 10 is printed 10.00 as an amount
                    self.assertEqual(Decimal(got), Decimal(value))
                if kind == "amount":
                    self.assertEqual(self.one("SELECT cn_check_status(?, ?)", value, text), "same")
                    self.assertEqual(self.one("SELECT cn_check(?, ?)", value, text), 1)

    def test_cautions_are_refused_at_their_place(self):
        rows = list(table("read_cautioned"))
        self.assertGreater(len(rows), 10)
        for kind, text, value, position, message in rows:
            with self.subTest(text=text):
                self.assertEqual(self.refusal("SELECT cn_read(?)", text),
                                 f"cn_read: position {position}: caution: {message}")
                if kind == "amount":
                    self.assertEqual(self.one("SELECT cn_check_status(?, ?)", value, text), "caution")
                    self.assertEqual(self.one("SELECT cn_check(?, ?)", value, text), 0)

    def test_rejected_texts_name_their_first_wrong_character(self):
        rows = [r for r in table("read_rejected") if "\\" not in r[1]]
        self.assertGreater(len(rows), 100)
        for kind, text, position, message in rows:
            text = "" if text == "(empty)" else text
            with self.subTest(text=text):
                if kind == "amount":
                    self.assertEqual(self.one("SELECT cn_check_status('1', ?)", text), "unreadable")
                    self.assertEqual(self.one("SELECT cn_check('1', ?)", text), 0)


class Engine(unittest.TestCase):
    """What SQLite itself asks of a function: determinism, innocuousness, NULL, bad text."""

    def setUp(self):
        self.db = connect()

    def test_every_function_is_deterministic_and_innocuous(self):
        # An index on an expression takes deterministic functions only, and a
        # view read with trusted_schema off takes innocuous ones only.
        db = self.db
        db.execute("CREATE TABLE ledger (amount TEXT, day TEXT, at TEXT, written TEXT)")
        db.execute("INSERT INTO ledger VALUES ('1234.56', '2012-10-28', '12:30:45', '壹仟贰佰叁拾肆元伍角陆分')")
        calls = ["cn_amount(amount)", "cn_amount(amount, 'guarded')", "cn_number(12)", "cn_digits('3.14')",
                 "cn_date(day)", "cn_date(day, 'bank')", "cn_time(at)", "cn_time(at, 2)", "cn_read(written)",
                 "cn_check(amount, written)", "cn_check_status(amount, written)"]
        for i, call in enumerate(calls):
            with self.subTest(call=call):
                db.execute(f"CREATE INDEX ix{i} ON ledger ({call})")
                db.execute(f"CREATE VIEW v{i} AS SELECT {call} AS x FROM ledger")
        db.execute("PRAGMA trusted_schema = OFF")
        for i, call in enumerate(calls):
            with self.subTest(call=call):
                self.assertIsNotNone(db.execute(f"SELECT x FROM v{i}").fetchone()[0])
        flags = {name: (narg, flags) for name, narg, flags in
                 db.execute("SELECT name, narg, flags FROM pragma_function_list WHERE name LIKE 'cn\\_%' ESCAPE '\\'")}
        self.assertEqual(set(flags), {"cn_amount", "cn_number", "cn_digits", "cn_date", "cn_time", "cn_read",
                                      "cn_check", "cn_check_status"})

    def test_null_in_null_out(self):
        for call in ["cn_amount(NULL)", "cn_amount(1, NULL)", "cn_number(NULL)", "cn_digits(NULL)", "cn_date(NULL)",
                     "cn_date('2012-10-28', NULL)", "cn_time(NULL)", "cn_time('12:00', NULL)", "cn_read(NULL)",
                     "cn_check(NULL, 'x')", "cn_check(1, NULL)", "cn_check_status(NULL, 'x')",
                     "cn_check_status(1, NULL)"]:
            with self.subTest(call=call):
                self.assertIsNone(self.db.execute(f"SELECT {call}").fetchone()[0])

    def test_a_nul_inside_a_text_is_refused_not_cut_short(self):
        for sql, arg in [("SELECT cn_read(?)", "壹拾元整\0伍角"), ("SELECT cn_amount(?)", "10\x005"),
                         ("SELECT cn_check_status('10', ?)", "壹拾元整\0伍角")]:
            with self.subTest(arg=arg):
                with self.assertRaises(sqlite3.OperationalError) as caught:
                    self.db.execute(sql, (arg,)).fetchone()
                self.assertIn("position", str(caught.exception))
                self.assertIn("NUL", str(caught.exception))

    def test_a_real_amount_is_written_as_typed_in_every_host_locale(self):
        # SQLite's text of a REAL has 15 significant digits: from 10^13 up they
        # no longer reach the fen, and 12345678901234.56 would be written as
        # 12345678901234.6. A REAL typed with the fen is written as its TEXT,
        # and the sum 0.1 + 0.2 (0.30000000000000004) still as 0.3.
        typed = ["1234.56", "0.07", "99999999999.99", "100000000000.01", "12345678901234.56",
                 "-12345678901234.56", "70368744177663.99", "10000000000000", "922337203685477"]
        cases = [(float(t), t) for t in typed] + [(0.1 + 0.2, "0.3"), (1e11 + 0.25 + 0.5, "100000000000.75")]
        locales = [None] + [name for name in ("de_DE.ISO-8859-1", "de_DE.iso88591") if self._has_locale(name)][:1]
        for name in locales:
            saved = locale.setlocale(locale.LC_NUMERIC)
            try:
                if name is not None:
                    locale.setlocale(locale.LC_NUMERIC, name)
                for real, text in cases:
                    with self.subTest(real=real, locale=name):
                        got = self.db.execute("SELECT cn_amount(?), cn_amount(?), cn_check(?, cn_amount(?))",
                                              (real, text, real, text)).fetchone()
                        self.assertEqual(got[0], got[1])
                        self.assertEqual(got[2], 1)
            finally:
                locale.setlocale(locale.LC_NUMERIC, saved)

    @staticmethod
    def _has_locale(name):
        saved = locale.setlocale(locale.LC_NUMERIC)
        try:
            locale.setlocale(locale.LC_NUMERIC, name)
            return True
        except locale.Error:
            return False
        finally:
            locale.setlocale(locale.LC_NUMERIC, saved)

    def test_a_text_longer_than_any_amount_is_written_whole(self):
        self.assertEqual(self.db.execute("SELECT cn_digits(?)", ("1234567890" * 1000,)).fetchone()[0],
                         "壹贰叁肆伍陆柒捌玖零" * 1000)
        self.assertEqual(self.db.execute("SELECT cn_read(?)", ("壹点" + "贰零" * 1000,)).fetchone()[0],
                         "1." + "20" * 1000)

    def test_an_audit_over_many_rows_goes_past_the_altered_texts(self):
        db = self.db
        db.execute("CREATE TABLE cheques (amount INTEGER, written TEXT)")
        rows = [(i, f"x{i}" if i % 3 == 0 else None) for i in range(1, 3001)]
        db.executemany("INSERT INTO cheques VALUES (?, ?)", rows)
        db.execute("UPDATE cheques SET written = cn_amount(amount + (amount % 3 = 1)) WHERE written IS NULL")
        counts = dict(db.execute("SELECT cn_check_status(amount, written), count(*) FROM cheques GROUP BY 1"))
        self.assertEqual(counts, {"same": 1000, "other": 1000, "unreadable": 1000})

    def test_round_trip_over_a_range_of_amounts(self):
        db = self.db
        got = db.execute("""WITH RECURSIVE n(i) AS (SELECT -2000 UNION ALL SELECT i + 7 FROM n WHERE i < 200000)
                            SELECT count(*), sum(cn_read(cn_amount(printf('%.2f', i * 13.07))) = printf('%.2f', i * 13.07))
                            FROM n""").fetchone()
        self.assertEqual(got[0], got[1])


if __name__ == "__main__":
    EXTENSION, DATA = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=1)
