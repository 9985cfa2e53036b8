/*
 * CREATE EXTENSION cndigits: Chinese financial numerals in PostgreSQL.
 *
 * Plain C over the library's C interface (cndigits.h): ereport leaves a
 * function by longjmp, which would skip C++ destructors, so no C++ frame is
 * ever on the stack when this module raises. Every call of the library comes
 * back with an answer or a status; only then does the module decide what to
 * raise.
 *
 * Values reach the library as the figure text the command-line tool takes:
 * numeric through its own text, so it stays exact; dates as YYYY-MM-DD;
 * times as HH:MM:SS. Texts are converted between the database's encoding and
 * UTF-8 at the edge, so a database in EUC_CN answers as one in UTF-8, and the
 * positions in messages count characters, which do not change in the
 * conversion.
 *
 * Errors:
 *   22P02  a text that does not read, or reads only with a caution (a bare 拾
 *          in an amount, a 兆 with no 万亿 group after it): the character
 *          where it goes wrong and why, in the detail;
 *   22003  a value past the range: an amount beyond ±922337203685477.5807, a
 *          number beyond ±8×10^18, a date outside 0001-01-01 to 9999-12-31,
 *          24:00:00, NaN and the infinities; and an amount with a fraction
 *          of a fen (see cn_amount);
 *   22023  an unknown style.
 */
#include "postgres.h"

#include <inttypes.h>
#include <string.h>

#include "datatype/timestamp.h"
#include "fmgr.h"
#include "lib/stringinfo.h"
#include "mb/pg_wchar.h"
#include "utils/builtins.h"
#include "utils/date.h"
#include "utils/datetime.h"
#include "utils/numeric.h"

#include "cndigits.h"

PG_MODULE_MAGIC;

/* The module is built with hidden visibility and PGDLLEXPORT made to mean
 * visible (CMakeLists.txt). PostgreSQL 15's PG_FUNCTION_INFO_V1 marks a
 * function's info record but not the function, so each function is marked
 * PGDLLEXPORT where it is defined. */

/* The texts the library writes are a few dozen characters; a longer one is
 * asked for again with the length the first call gave. */
#define SHORT_TEXT CN_MAX_TEXT

/* An argument in UTF-8, converted from the database's encoding (a text of
 * PostgreSQL holds no NUL, so the C string is all of it). */
typedef struct Utf8Arg {
  const char* given; /* as the database holds it, for messages */
  const char* utf8;
} Utf8Arg;

static Utf8Arg utf8_arg(text* t) {
  Utf8Arg a;
  char* given = text_to_cstring(t);
  a.given = given;
  a.utf8 = pg_server_to_any(given, (int)strlen(given), PG_UTF8);
  return a;
}

/* A UTF-8 text of the library as a text of the database. The library writes
 * valid UTF-8 only, so a UTF-8 database takes it as it is. */
static text* server_text(const char* utf8, size_t length) {
  const char* s;
  if (GetDatabaseEncoding() == PG_UTF8) return cstring_to_text_with_len(utf8, (int)length);
  s = pg_any_to_server(utf8, (int)length, PG_UTF8);
  return cstring_to_text_with_len(s, s == utf8 ? (int)length : (int)strlen(s));
}

/* A UTF-8 text in the database's encoding, or NULL when that encoding cannot
 * hold one of its characters. */
static const char* converted_or_null(const char* utf8) {
  MemoryContext context = CurrentMemoryContext;
  const char* volatile converted = NULL;
  PG_TRY();
  { converted = pg_any_to_server(utf8, (int)strlen(utf8), PG_UTF8); }
  PG_CATCH();
  {
    MemoryContextSwitchTo(context);
    FlushErrorState();
  }
  PG_END_TRY();
  return converted;
}

/* The library's message in the database's encoding, for a detail line. In a
 * database whose encoding cannot hold one of its characters, every
 * character beyond ASCII is written as U+XXXX, so a message never fails to
 * be shown. */
static const char* server_message(const char* utf8) {
  const char* converted;
  StringInfoData out;
  const unsigned char* p;
  if (GetDatabaseEncoding() == PG_UTF8) return utf8;
  converted = converted_or_null(utf8);
  if (converted != NULL) return converted;
  initStringInfo(&out);
  for (p = (const unsigned char*)utf8; *p; p += pg_utf_mblen(p)) {
    if (*p < 0x80)
      appendStringInfoChar(&out, (char)*p);
    else
      appendStringInfo(&out, "U+%04X", (unsigned)utf8_to_unicode(p));
  }
  return out.data;
}

/* The detail line of a status: the character at fault, when there is one, and why. */
static int detail(const cn_status* status, const char* prefix) {
  if (status->position == 0) return errdetail("%s%s.", prefix, server_message(status->message));
  return errdetail("Character %zu: %s%s.", status->position, prefix, server_message(status->message));
}

/* Raises the refusal in status, for an argument given as given: a text
 * (quoted in the message) or a figure of a number, a date or a time. */
static void pg_attribute_noreturn() refuse(const cn_status* status, const char* what, const char* given) {
  const bool text = strncmp(what, "written", 7) == 0 || strcmp(what, "digit string") == 0;
  const char* shown = text ? psprintf("\"%s\"", given) : given;
  if (status->code == CN_ERR_RANGE)
    ereport(ERROR, (errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE), errmsg("%s %s is out of range", what, shown),
                    detail(status, "")));
  if (status->code == CN_ERR_INVALID)
    ereport(ERROR,
            (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION), errmsg("invalid %s: %s", what, shown), detail(status, "")));
  if (status->code == CN_ERR_MEMORY) ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
  /* An option or an argument the module passed wrong, or a fault of the library. */
  elog(ERROR, "cndigits refused %s \"%s\" (code %d): %s", what, given, status->code, status->message);
}

/* Raises the caution in status as a refusal: a caution is never a plain answer. */
static void pg_attribute_noreturn() refuse_caution(const cn_status* status, const char* what, const char* given) {
  ereport(ERROR, (errcode(ERRCODE_INVALID_TEXT_REPRESENTATION),
                  errmsg("%s \"%s\" reads only with a caution", what, given), detail(status, "caution: "),
                  errhint("cn_check_status() tells such a text from the others without stopping at it.")));
}

/* One writing call of the library: figure in, text out. */
typedef int (*Writer)(const char* figure, unsigned options, char* out, size_t size, cn_status* status);

/* What the writer gives for figure, as a text of the database; raises what it refuses. */
static text* written(Writer write, const char* figure, unsigned options, const char* what, const char* given) {
  char buffer[SHORT_TEXT];
  cn_status status;
  int n = write(figure, options, buffer, sizeof buffer, &status);
  char* out = buffer;
  if (n < 0) refuse(&status, what, given);
  if ((size_t)n >= sizeof buffer) {
    out = palloc((size_t)n + 1);
    n = write(figure, options, out, (size_t)n + 1, &status);
    if (n < 0) refuse(&status, what, given);
  }
  if (status.caution) refuse_caution(&status, what, given);
  return server_text(out, (size_t)n);
}

/* What the library reads from a text, as the figure the tool prints
 * (10.00, 2012-10-28, 12:30:45, 1000.010); raises what it refuses or cautions. */
static char* read_figure(Utf8Arg a, int kind, const char* what) {
  char buffer[SHORT_TEXT];
  cn_status status;
  char* out;
  int n = cn_read(a.utf8, kind, 0u, buffer, sizeof buffer, NULL, &status);
  if (n < 0) refuse(&status, what, a.given);
  if (status.caution) refuse_caution(&status, what, a.given);
  if ((size_t)n < sizeof buffer) return pstrdup(buffer);
  /* A decimal's figure has as many digits as its text: asked for again with room for all of them. */
  out = palloc((size_t)n + 1);
  n = cn_read(a.utf8, kind, 0u, out, (size_t)n + 1, NULL, &status);
  if (n < 0) refuse(&status, what, a.given);
  if (status.caution) refuse_caution(&status, what, a.given);
  return out;
}

/* A numeric as the figure text of an amount: its own digits, exactly, with
 * the zeros after the fourth decimal left out (numeric(12,6) writes
 * 1.230000). NaN and the infinities are no amount. */
static char* amount_figure(Numeric value, const char* function) {
  char* figure;
  char* point;
  size_t end;
  if (numeric_is_nan(value) || numeric_is_inf(value))
    ereport(ERROR, (errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE),
                    errmsg("%s takes an amount, not %s", function,
                           DatumGetCString(DirectFunctionCall1(numeric_out, NumericGetDatum(value))))));
  figure = DatumGetCString(DirectFunctionCall1(numeric_out, NumericGetDatum(value)));
  point = strchr(figure, '.');
  if (point != NULL) {
    end = strlen(figure);
    while (end > (size_t)(point - figure) + 1 && figure[end - 1] == '0') end--;
    if (end == (size_t)(point - figure) + 1) end--; /* no decimals left: no point */
    figure[end] = '\0';
  }
  return figure;
}

/* The amount rounded to the fen, halves away from zero (numeric's round()),
 * as the amount is written. */
static Numeric to_the_fen(Numeric value) {
  return DatumGetNumeric(DirectFunctionCall2(numeric_round, NumericGetDatum(value), Int32GetDatum(2)));
}

/*
 * cn_amount(amount numeric, guarded boolean DEFAULT false) → text
 *
 * A fraction of a fen (1234.565) is refused with 22003, at its first digit,
 * and the hint names the amount rounded to the fen: an amount is written to
 * the fen, and a money column whose values have a third decimal holds data
 * that its user should see before a cheque is written from it. Rounding is
 * then the query's own, visible choice: cn_amount(round(x, 2)) (round()
 * takes halves away from zero, as the tool does).
 */
PG_FUNCTION_INFO_V1(pg_cn_amount);
PGDLLEXPORT Datum pg_cn_amount(PG_FUNCTION_ARGS) {
  Numeric value = PG_GETARG_NUMERIC(0);
  const bool guarded = PG_GETARG_BOOL(1);
  char* figure = amount_figure(value, "cn_amount");
  const char* point = strchr(figure, '.');
  if (point != NULL && strlen(point + 1) > 2) {
    /* The fraction of a fen begins at the third decimal, as the tool says it. */
    const size_t begins = (size_t)(point - figure) + 3;
    char* rounded = DatumGetCString(DirectFunctionCall1(numeric_out, NumericGetDatum(to_the_fen(value))));
    ereport(ERROR, (errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE), errmsg("amount %s has a fraction of a fen", figure),
                    errdetail("Character %zu: amounts are written to the fen.", begins + 1),
                    errhint("Round it in the query: cn_amount(round(amount, 2)) writes %s.", rounded)));
  }
  PG_RETURN_TEXT_P(written(cn_amount, figure, guarded ? CN_GUARDED : 0u, "amount", figure));
}

/* cn_number(value bigint) → text: numbers are written up to 8×10^18 in magnitude. */
PG_FUNCTION_INFO_V1(pg_cn_number);
PGDLLEXPORT Datum pg_cn_number(PG_FUNCTION_ARGS) {
  char figure[24];
  snprintf(figure, sizeof figure, "%" PRId64, (int64_t)PG_GETARG_INT64(0));
  PG_RETURN_TEXT_P(written(cn_number, figure, 0u, "number", figure));
}

/* cn_digits(digits text) → text: one numeral per digit, 点 for '.'. */
PG_FUNCTION_INFO_V1(pg_cn_digits);
PGDLLEXPORT Datum pg_cn_digits(PG_FUNCTION_ARGS) {
  Utf8Arg a = utf8_arg(PG_GETARG_TEXT_PP(0));
  PG_RETURN_TEXT_P(written(cn_digits, a.utf8, 0u, "digit string", a.given));
}

/* cn_date(day date, style text DEFAULT 'normal') → text; style 'normal' or 'bank'. */
PG_FUNCTION_INFO_V1(pg_cn_date);
PGDLLEXPORT Datum pg_cn_date(PG_FUNCTION_ARGS) {
  const DateADT day = PG_GETARG_DATEADT(0);
  const char* style = text_to_cstring(PG_GETARG_TEXT_PP(1));
  unsigned flags;
  int year, month, mday;
  char figure[16];
  if (strcmp(style, "normal") == 0)
    flags = 0u;
  else if (strcmp(style, "bank") == 0)
    flags = CN_BANK;
  else
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE), errmsg("unknown date style \"%s\"", style),
                    errhint("The style is 'normal' or 'bank'.")));
  if (DATE_NOT_FINITE(day))
    ereport(ERROR, (errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE), errmsg("cn_date takes a day, not infinity")));
  j2date(day + POSTGRES_EPOCH_JDATE, &year, &month, &mday);
  if (year < 1 || year > 9999)
    ereport(ERROR,
            (errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE),
             errmsg("date %s is out of range", DatumGetCString(DirectFunctionCall1(date_out, DateADTGetDatum(day)))),
             errdetail("Dates are written from 0001-01-01 to 9999-12-31.")));
  snprintf(figure, sizeof figure, "%04d-%02d-%02d", year, month, mday);
  PG_RETURN_TEXT_P(written(cn_date, figure, flags, "date", figure));
}

/* cn_time(at time, style integer DEFAULT 1) → text; style 1 (拾贰时叁拾分肆拾伍秒)
 * or 2 (十二点三十分四十五秒). A fraction of a second is left out, as a clock shows it. */
PG_FUNCTION_INFO_V1(pg_cn_time);
PGDLLEXPORT Datum pg_cn_time(PG_FUNCTION_ARGS) {
  const TimeADT at = PG_GETARG_TIMEADT(0);
  const int32 style = PG_GETARG_INT32(1);
  int64 seconds;
  char figure[16];
  if (style != 1 && style != 2)
    ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE), errmsg("unknown time style %d", style),
                    errhint("The style is 1 or 2.")));
  if (at < 0 || at >= USECS_PER_DAY)
    ereport(ERROR, (errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE), errmsg("time 24:00:00 is out of range"),
                    errdetail("Times are written from 00:00:00 to 23:59:59.")));
  seconds = at / USECS_PER_SEC;
  snprintf(figure, sizeof figure, "%02d:%02d:%02d", (int)(seconds / 3600), (int)(seconds / 60 % 60),
           (int)(seconds % 60));
  PG_RETURN_TEXT_P(written(cn_time, figure, style == 2 ? CN_STYLE2 : 0u, "time", figure));
}

/* cn_read_amount(written text) → numeric, with two decimals. */
PG_FUNCTION_INFO_V1(pg_cn_read_amount);
PGDLLEXPORT Datum pg_cn_read_amount(PG_FUNCTION_ARGS) {
  char* figure = read_figure(utf8_arg(PG_GETARG_TEXT_PP(0)), CN_AS_AMOUNT, "written amount");
  PG_RETURN_DATUM(
      DirectFunctionCall3(numeric_in, CStringGetDatum(figure), ObjectIdGetDatum(InvalidOid), Int32GetDatum(-1)));
}

/* cn_read_number(written text) → numeric: a whole number, or, with a 点
 * (點), a decimal with every digit it is written with (壹仟点零壹零 is
 * 1000.010). */
PG_FUNCTION_INFO_V1(pg_cn_read_number);
PGDLLEXPORT Datum pg_cn_read_number(PG_FUNCTION_ARGS) {
  Utf8Arg a = utf8_arg(PG_GETARG_TEXT_PP(0));
  const bool point = strstr(a.utf8, "点") != NULL || strstr(a.utf8, "點") != NULL;
  char* figure = read_figure(a, point ? CN_AS_DECIMAL : CN_AS_NUMBER, "written number");
  PG_RETURN_DATUM(
      DirectFunctionCall3(numeric_in, CStringGetDatum(figure), ObjectIdGetDatum(InvalidOid), Int32GetDatum(-1)));
}

/* cn_read_date(written text) → date. 零年零月零日 is a day before 0001-01-01, past the range. */
PG_FUNCTION_INFO_V1(pg_cn_read_date);
PGDLLEXPORT Datum pg_cn_read_date(PG_FUNCTION_ARGS) {
  Utf8Arg a = utf8_arg(PG_GETARG_TEXT_PP(0));
  char* figure = read_figure(a, CN_AS_DATE, "written date");
  int year, month, mday;
  if (sscanf(figure, "%d-%d-%d", &year, &month, &mday) != 3 || year < 1)
    ereport(ERROR, (errcode(ERRCODE_NUMERIC_VALUE_OUT_OF_RANGE), errmsg("written date \"%s\" is out of range", a.given),
                    errdetail("%s stands for a day before 0001-01-01.", figure)));
  PG_RETURN_DATEADT(date2j(year, month, mday) - POSTGRES_EPOCH_JDATE);
}

/* cn_read_time(written text) → time. */
PG_FUNCTION_INFO_V1(pg_cn_read_time);
PGDLLEXPORT Datum pg_cn_read_time(PG_FUNCTION_ARGS) {
  char* figure = read_figure(utf8_arg(PG_GETARG_TEXT_PP(0)), CN_AS_TIME, "written time");
  int hour = 0, minute = 0, second = 0;
  if (sscanf(figure, "%d:%d:%d", &hour, &minute, &second) < 2) elog(ERROR, "cndigits read the time as \"%s\"", figure);
  PG_RETURN_TIMEADT((((int64)hour * 60 + minute) * 60 + second) * USECS_PER_SEC);
}

/* The answer of a check, as the tool's exit statuses 0, 1, 2 and 4. An
 * unreadable text is an answer, not an error, so that an audit over many
 * rows goes on; an amount past the range is the caller's error. */
static int check(PG_FUNCTION_ARGS) {
  Numeric amount = PG_GETARG_NUMERIC(0);
  Utf8Arg a = utf8_arg(PG_GETARG_TEXT_PP(1));
  char* figure = amount_figure(to_the_fen(amount), "cn_check");
  cn_status status;
  int answer = cn_check(figure, a.utf8, 0u, &status);
  if (answer < 0) refuse(&status, "amount", figure);
  return answer;
}

/* cn_check(amount numeric, written text) → boolean: true only when the text
 * reads, with no caution, as the amount to the fen. */
PG_FUNCTION_INFO_V1(pg_cn_check);
PGDLLEXPORT Datum pg_cn_check(PG_FUNCTION_ARGS) { PG_RETURN_BOOL(check(fcinfo) == CN_SAME); }

/* cn_check_status(amount numeric, written text) → 'same', 'other', 'unreadable' or 'caution'. */
PG_FUNCTION_INFO_V1(pg_cn_check_status);
PGDLLEXPORT Datum pg_cn_check_status(PG_FUNCTION_ARGS) {
  switch (check(fcinfo)) {
    case CN_SAME:
      PG_RETURN_TEXT_P(cstring_to_text("same"));
    case CN_OTHER:
      PG_RETURN_TEXT_P(cstring_to_text("other"));
    case CN_UNREADABLE:
      PG_RETURN_TEXT_P(cstring_to_text("unreadable"));
    default:
      PG_RETURN_TEXT_P(cstring_to_text("caution"));
  }
}
