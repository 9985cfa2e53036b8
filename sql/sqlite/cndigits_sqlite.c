/*
 * The SQLite loadable extension cndigits.so (entry point
 * sqlite3_cndigits_init, which SQLite derives from the file name):
 *
 *   SELECT load_extension('/usr/lib/sqlite3/cndigits');   -- or .load in the shell
 *   SELECT cn_amount(1234.56);                             -- 壹仟贰佰叁拾肆元伍角陆分
 *
 * Plain C over the library's C interface (cndigits.h). It includes
 * sqlite3ext.h and never links libsqlite3: the API comes with the call that
 * loads it, so it runs in whichever SQLite loads it.
 *
 * Values are taken as their text, as the command-line tool takes them: an
 * INTEGER as its digits, a TEXT as written (1,234.56, ¥10, 2012/10/28,
 * 9时5分), and a REAL as the text SQLite gives it (1234.56; SQLite writes
 * a REAL with 15 significant digits, and from 10^11 up, where those no
 * longer hold every decimal of an amount, as many as read back as the same
 * double: see real_text). Money is best kept as TEXT. A NULL argument gives NULL. A value that does not read is an
 * error naming the function, the 1-based character and why; so is a caution
 * (an amount with a fraction of a fen, a bare 拾, a 兆 with no 万亿 group
 * after it), since a caution is never a plain answer. cn_check and
 * cn_check_status answer for every text, so an audit goes on past the
 * altered ones.
 */
#define _POSIX_C_SOURCE 200809L /* newlocale, uselocale */

#include <locale.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <sqlite3ext.h>

#include "cndigits.h"

SQLITE_EXTENSION_INIT1

/* The texts the library writes are a few dozen characters; a longer one is
 * asked for again with the length the first call gave. */
#define SHORT_TEXT CN_MAX_TEXT

/* Sets the error "FUNCTION: position N: MESSAGE". A caution is refused too:
 * "caution: " before its message, and for an amount the fraction of a fen
 * said as the refusal it is here (the library's message says it rounds). */
static void fail(sqlite3_context* context, const char* function, const cn_status* status) {
  const int caution = status->code == CN_OK && status->caution;
  const int fen = caution && strcmp(function, "cn_amount") == 0;
  const char* why = fen ? "a fraction of a fen: amounts are written to the fen" : status->message;
  char* message = status->position == 0
                      ? sqlite3_mprintf("%s: %s", function, why)
                      : sqlite3_mprintf("%s: position %llu: %s%s", function, (unsigned long long)status->position,
                                        caution && !fen ? "caution: " : "", why);
  if (message == NULL) {
    sqlite3_result_error_nomem(context);
    return;
  }
  sqlite3_result_error(context, message, -1);
  sqlite3_free(message);
}

/* The character count of the first length bytes of a UTF-8 text: the
 * 1-based position of the character after them, less one. */
static size_t characters(const char* text, size_t length) {
  size_t n = 0, i;
  for (i = 0; i < length; i++)
    if (((unsigned char)text[i] & 0xC0u) != 0x80u) n++;
  return n;
}

/* Bytes of the text of a REAL: a sign, 17 digits, a point and an exponent. */
#define REAL_TEXT 32

/* The text of a REAL of 10^11 or more in magnitude whose 15 significant
 * digits, SQLite's own text of it, do not read back as the same double.
 * From 10^11 up those 15 digits no longer reach the fourth decimal, and from
 * 10^13 not even the fen: 12345678901234.56 would be 12345678901234.6,
 * another amount, and a fraction of a fen would be rounded away unseen. Such
 * a REAL is taken as the shortest text of 16 or 17 digits that reads back as
 * it, as it was typed. Below 10^11 the 15 digits hold every decimal an amount
 * has, and SQLite's text is taken as it is (0.1 + 0.2 is 0.3). The point is
 * '.' whatever the host program's LC_NUMERIC. NULL when SQLite's text is the
 * one to take. */
static const char* real_text(double real, char (*out)[REAL_TEXT]) {
  locale_t c, host;
  int digits;
  if (!(real >= 1e11 || real <= -1e11) || real - real != 0.0) return NULL; /* small, NaN or infinite */
  c = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
  if (c == (locale_t)0) return NULL;
  host = uselocale(c);
  for (digits = 15; digits < 17; digits++) {
    snprintf(*out, sizeof *out, "%.*g", digits, real);
    if (strtod(*out, NULL) == real) break;
  }
  if (digits == 17) snprintf(*out, sizeof *out, "%.17g", real);
  uselocale(host);
  freelocale(c);
  return digits == 15 ? NULL : *out;
}

/* The argument's text (UTF-8); NULL for a NULL argument, and NULL with the
 * error set for a text that holds a NUL, which the library's C strings would
 * cut short (壹拾元整 NUL 伍角 must not read as 壹拾元整). *failed says which.
 * A REAL's text may be written into real. */
static const char* text_of(sqlite3_context* context, const char* function, sqlite3_value* value, int* failed,
                           char (*real)[REAL_TEXT]) {
  const char* text;
  size_t length;
  if (sqlite3_value_type(value) == SQLITE_NULL) return NULL;
  if (sqlite3_value_type(value) == SQLITE_FLOAT && (text = real_text(sqlite3_value_double(value), real)) != NULL)
    return text;
  text = (const char*)sqlite3_value_text(value);
  if (text == NULL) {
    sqlite3_result_error_nomem(context);
    *failed = 1;
    return NULL;
  }
  length = (size_t)sqlite3_value_bytes(value);
  if (strlen(text) != length) {
    char* message = sqlite3_mprintf("%s: position %llu: unexpected U+0000 (NUL)", function,
                                    (unsigned long long)characters(text, strlen(text)) + 1);
    sqlite3_result_error(context, message ? message : function, -1);
    sqlite3_free(message);
    *failed = 1;
    return NULL;
  }
  return text;
}

/* One writing call of the library: figure in, text out. */
typedef int (*Writer)(const char* figure, unsigned options, char* out, size_t size, cn_status* status);

/* Sets the result to what the writer gives for the figure, or the error. */
static void write_result(sqlite3_context* context, const char* function, Writer write, const char* figure,
                         unsigned options) {
  char buffer[SHORT_TEXT];
  cn_status status;
  int n = write(figure, options, buffer, sizeof buffer, &status);
  if (n >= 0 && status.caution) n = -1;
  if (n < 0) {
    fail(context, function, &status);
  } else if ((size_t)n < sizeof buffer) {
    sqlite3_result_text(context, buffer, n, SQLITE_TRANSIENT);
  } else {
    char* out = sqlite3_malloc(n + 1);
    if (out == NULL) {
      sqlite3_result_error_nomem(context);
      return;
    }
    n = write(figure, options, out, (size_t)n + 1, &status);
    if (n < 0 || status.caution)
      fail(context, function, &status);
    else
      sqlite3_result_text(context, out, n, sqlite3_free);
    if (n < 0 || status.caution) sqlite3_free(out);
  }
}

/* An option word: the second argument as one of two words, or the error.
 * Returns 0 or 1 for the words, -1 after setting the error, and 2 for NULL. */
static int option(sqlite3_context* context, const char* function, sqlite3_value* value, const char* off,
                  const char* on) {
  const char* word;
  if (sqlite3_value_type(value) == SQLITE_NULL) return 2;
  word = (const char*)sqlite3_value_text(value);
  if (word != NULL && off != NULL && strcmp(word, off) == 0) return 0;
  if (word != NULL && strcmp(word, on) == 0) return 1;
  {
    char* message = off != NULL ? sqlite3_mprintf("%s: unknown option '%s': '%s' or '%s'", function, word, off, on)
                                : sqlite3_mprintf("%s: unknown option '%s': '%s'", function, word, on);
    sqlite3_result_error(context, message ? message : function, -1);
    sqlite3_free(message);
  }
  return -1;
}

/* A writing function of one value and an option: the option's flags come
 * from options(), which returns -1 after setting the error or for a NULL
 * option (then the result stays NULL). */
static void write_one(sqlite3_context* context, const char* function, Writer write, sqlite3_value* value, int options) {
  int failed = 0;
  char real[REAL_TEXT];
  const char* figure;
  if (options < 0) return;
  figure = text_of(context, function, value, &failed, &real);
  if (figure != NULL) write_result(context, function, write, figure, (unsigned)options);
}

/* cn_amount(x [, 'guarded']) */
static void sqlite_cn_amount(sqlite3_context* context, int argc, sqlite3_value** argv) {
  int options = 0;
  if (argc > 1) {
    const int guarded = option(context, "cn_amount", argv[1], NULL, "guarded");
    options = guarded == 1 ? (int)CN_GUARDED : -1;
  }
  write_one(context, "cn_amount", cn_amount, argv[0], options);
}

/* cn_number(x) */
static void sqlite_cn_number(sqlite3_context* context, int argc, sqlite3_value** argv) {
  (void)argc;
  write_one(context, "cn_number", cn_number, argv[0], 0);
}

/* cn_digits(text) */
static void sqlite_cn_digits(sqlite3_context* context, int argc, sqlite3_value** argv) {
  (void)argc;
  write_one(context, "cn_digits", cn_digits, argv[0], 0);
}

/* cn_date(text [, 'normal' | 'bank']) */
static void sqlite_cn_date(sqlite3_context* context, int argc, sqlite3_value** argv) {
  int options = 0;
  if (argc > 1) {
    const int bank = option(context, "cn_date", argv[1], "normal", "bank");
    options = bank == 0 ? 0 : bank == 1 ? (int)CN_BANK : -1;
  }
  write_one(context, "cn_date", cn_date, argv[0], options);
}

/* cn_time(text [, 1 | 2]) */
static void sqlite_cn_time(sqlite3_context* context, int argc, sqlite3_value** argv) {
  int options = 0;
  if (argc > 1) {
    /* 2 or '2', as SQLite compares them; not 2.5. */
    const int type = sqlite3_value_numeric_type(argv[1]);
    const sqlite3_int64 style = type == SQLITE_INTEGER ? sqlite3_value_int64(argv[1]) : 0;
    if (type == SQLITE_NULL) return;
    if (style != 1 && style != 2) {
      sqlite3_result_error(context, "cn_time: the style is 1 or 2", -1);
      return;
    }
    options = style == 2 ? (int)CN_STYLE2 : 0;
  }
  write_one(context, "cn_time", cn_time, argv[0], options);
}

/* cn_read(text): the figure that `cndigits read` prints for the text. */
static void sqlite_cn_read(sqlite3_context* context, int argc, sqlite3_value** argv) {
  int failed = 0;
  char real[REAL_TEXT];
  const char* text = text_of(context, "cn_read", argv[0], &failed, &real);
  char buffer[SHORT_TEXT];
  cn_status status;
  int n;
  (void)argc;
  if (text == NULL) return;
  n = cn_read(text, CN_AS_ANY, 0u, buffer, sizeof buffer, NULL, &status);
  if (n < 0 || status.caution) {
    fail(context, "cn_read", &status);
  } else if ((size_t)n < sizeof buffer) {
    sqlite3_result_text(context, buffer, n, SQLITE_TRANSIENT);
  } else {
    /* A decimal's figure has as many digits as its text: asked for again with room for all of them. */
    char* out = sqlite3_malloc(n + 1);
    if (out == NULL) {
      sqlite3_result_error_nomem(context);
      return;
    }
    n = cn_read(text, CN_AS_ANY, 0u, out, (size_t)n + 1, NULL, &status);
    if (n < 0 || status.caution) {
      fail(context, "cn_read", &status);
      sqlite3_free(out);
    } else {
      sqlite3_result_text(context, out, n, sqlite3_free);
    }
  }
}

/* The check of amount against text, or -1 with the result set (NULL for a
 * NULL argument, the error for an amount that does not read). */
static int check(sqlite3_context* context, const char* function, sqlite3_value** argv) {
  int failed = 0;
  char real[2][REAL_TEXT];
  const char* amount = text_of(context, function, argv[0], &failed, &real[0]);
  const char* text = failed ? NULL : text_of(context, function, argv[1], &failed, &real[1]);
  cn_status status;
  int answer;
  if (amount == NULL || text == NULL) return -1;
  answer = cn_check(amount, text, 0u, &status);
  if (answer < 0) fail(context, function, &status);
  return answer;
}

/* cn_check(amount, text): 1 when the text reads, with no caution, as the amount to the fen; else 0. */
static void sqlite_cn_check(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const int answer = check(context, "cn_check", argv);
  (void)argc;
  if (answer >= 0) sqlite3_result_int(context, answer == CN_SAME);
}

/* cn_check_status(amount, text): 'same', 'other', 'unreadable' or 'caution'. */
static void sqlite_cn_check_status(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const int answer = check(context, "cn_check_status", argv);
  const char* word = "caution";
  (void)argc;
  if (answer < 0) return;
  if (answer == CN_SAME) word = "same";
  if (answer == CN_OTHER) word = "other";
  if (answer == CN_UNREADABLE) word = "unreadable";
  sqlite3_result_text(context, word, -1, SQLITE_STATIC);
}

/* The entry point, the one symbol the extension exports. */
#ifdef _WIN32
#define CNDIGITS_SQLITE_EXPORT __declspec(dllexport)
#else
#define CNDIGITS_SQLITE_EXPORT __attribute__((visibility("default")))
#endif
CNDIGITS_SQLITE_EXPORT int sqlite3_cndigits_init(sqlite3* db, char** error, const sqlite3_api_routines* api);

CNDIGITS_SQLITE_EXPORT int sqlite3_cndigits_init(sqlite3* db, char** error, const sqlite3_api_routines* api) {
  static const struct {
    const char* name;
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
  } functions[] = {
      {"cn_amount", 1, sqlite_cn_amount},
      {"cn_amount", 2, sqlite_cn_amount},
      {"cn_number", 1, sqlite_cn_number},
      {"cn_digits", 1, sqlite_cn_digits},
      {"cn_date", 1, sqlite_cn_date},
      {"cn_date", 2, sqlite_cn_date},
      {"cn_time", 1, sqlite_cn_time},
      {"cn_time", 2, sqlite_cn_time},
      {"cn_read", 1, sqlite_cn_read},
      {"cn_check", 2, sqlite_cn_check},
      {"cn_check_status", 2, sqlite_cn_check_status},
  };
  size_t i;
  SQLITE_EXTENSION_INIT2(api);
  for (i = 0; i < sizeof functions / sizeof functions[0]; i++) {
    int rc = sqlite3_create_function(db, functions[i].name, functions[i].arguments,
                                     SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, NULL, functions[i].function,
                                     NULL, NULL);
    if (rc != SQLITE_OK) {
      if (error != NULL) *error = sqlite3_mprintf("cndigits: cannot register %s", functions[i].name);
      return rc;
    }
  }
  return SQLITE_OK;
}
