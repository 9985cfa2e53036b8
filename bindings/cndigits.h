/*
 * cndigits.h: the daxie converter for C (C99 or later) and for anything that
 * calls C: numbers, digit strings, dates, times of day and money amounts
 * written in Chinese financial numerals (零壹贰叁肆伍陆柒捌玖 with 拾佰仟万亿兆
 * and 元角分整), and such texts read back to their values.
 *
 * Link with -lcndigits (pkg-config cndigits). Every call:
 *
 *  - takes and gives UTF-8 text, NUL-terminated, whatever the locale: the
 *    answer is the same under any LC_CTYPE, LC_NUMERIC or LC_COLLATE;
 *  - takes its values as figure texts, exactly as the command-line tool
 *    cndigits takes them ("1234.56", "1,234.56", "¥10", "2012-10-28",
 *    "2012/10/28", "12:30:45", "9时5分"), read exactly, never through
 *    floating point; blanks around a value (space, tab, U+00A0, U+3000)
 *    are no part of it, and a position counts them;
 *  - is thread-safe: it keeps nothing from one call to the next, locks
 *    nothing and may run on any number of threads at once;
 *  - never lets a C++ exception out, never aborts, and reads no file, no
 *    environment variable and no locale.
 *
 * The writing calls and cn_read answer as snprintf does: the answer goes
 * into buf (size bytes, NUL included) and the call returns the length of the
 * whole answer in bytes, NUL not counted. When that length is size or more,
 * the buffer was too small: call again with length + 1 bytes. Unlike
 * snprintf, a buffer too small receives no part of the answer, only an empty
 * string (when size > 0): a cut amount would be another amount. buf may be
 * NULL when size is 0, to ask for the length alone. CN_MAX_TEXT bytes hold
 * every answer but those whose length follows the given text's (cn_digits,
 * cn_number of a figure with a point, cn_read of a decimal), for which three
 * bytes for each byte given, plus one, suffice.
 *
 * A refusal returns -1 and, when status is not NULL, fills it: a code
 * (CN_ERR_...), the 1-based character of the given text where it goes wrong
 * (characters are code points; a byte that is not UTF-8 counts as one) and a
 * message in English. A caution (the text reads, but one writer's text is
 * not daxie's: 兆 without a 万亿 group, an amount's bare 拾, a fraction of a
 * fen rounded) is a flag on an answer that stands: the call returns its
 * length as usual and sets status->caution, with the position and the
 * message of the caution. A caution is never a plain answer: with status
 * NULL, a call that would give one returns -1 instead.
 */
#ifndef CNDIGITS_H
#define CNDIGITS_H

#include <stddef.h>

#if defined(__GNUC__)
#define CN_API __attribute__((visibility("default")))
#else
#define CN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define CNDIGITS_VERSION_MAJOR 1
#define CNDIGITS_VERSION_MINOR 0

/* Bytes that hold a writing call's or cn_read's answer, NUL included (but see above). */
#define CN_MAX_TEXT 512

/* Bytes of cn_status.message, NUL included. */
#define CN_MESSAGE_SIZE 256

/* Options, or-ed together. A call refuses an option it does not take, as the
 * command-line tool refuses it (CN_ERR_OPTION). */
/* clang-format off */
#define CN_TRADITIONAL  0x0001u /* traditional characters: 貳參陸萬億負兩點時, 10^12 as 兆, 10^16 as 京 (every call) */
#define CN_LOWER        0x0002u /* everyday numerals 一二三 with 十百千: 一千零一十 (number, digits, date, time) */
#define CN_LIANG        0x0004u /* number: 2000 to 2999 begin with 两: 两仟零壹拾贰 */
#define CN_SHORT_TENS   0x0008u /* number: a 1 before 拾 at the front or after a zero is not written: 拾万 */
#define CN_GUARDED      0x0010u /* amount: every 零 the cheque rules allow: 壹拾万零柒仟元整 (simplified only) */
#define CN_BANK         0x0020u /* date: the bank style, 零 before months 1, 2, 10 and days 1-10, 20, 30 */
#define CN_YEAR_WHOLE   0x0040u /* date: the year as a whole number (the normal style's own) */
#define CN_YEAR_DIGITS  0x0080u /* date: the year digit by digit (the bank style's own) */
#define CN_STYLE2       0x0100u /* time: style two, everyday numerals with 点: 十二点三十分 */
/* clang-format on */

/* Refusal codes (cn_status.code). */
#define CN_OK 0
#define CN_ERR_ARGUMENT 1 /* a NULL text, or buf NULL with size > 0 */
#define CN_ERR_OPTION 2   /* an option the call does not take, or two that exclude each other */
#define CN_ERR_INVALID 3  /* the figure or text does not read */
#define CN_ERR_RANGE 4    /* it reads, but the value is past what can be written or held */
#define CN_ERR_MEMORY 5   /* the library could not get the memory it needed */
#define CN_ERR_INTERNAL 6 /* a fault of the library itself; the message says what */

/* What cn_read reads a text as, and what it found (cn_read's kind). */
#define CN_AS_ANY 0 /* as the text's marks say: 时 点 秒 a time, 年 a date, 元 角 分 整 an amount, else a number */
#define CN_AS_NUMBER 1  /* a whole number: -10 */
#define CN_AS_AMOUNT 2  /* an amount, two decimals or four: 10.00, 0.0050 */
#define CN_AS_DATE 3    /* 2012-10-28 (0000-00-00 for 零年零月零日) */
#define CN_AS_TIME 4    /* 12:30:45, or 12:30 when the text has no seconds */
#define CN_AS_DECIMAL 5 /* a decimal, its digits as written: 13.50 */

/* cn_check's answers: the tool's exit statuses for check. */
#define CN_SAME 0       /* the text reads, with no caution, as the amount to the fen */
#define CN_OTHER 1      /* the text reads as another amount */
#define CN_UNREADABLE 2 /* the text does not read as an amount (status says where and why) */
#define CN_CAUTION 4    /* the text reads as the amount, but with a caution (status says it) */

/* What went wrong, or the caution an answer came with. */
typedef struct cn_status {
  int code;                      /* CN_OK, or a CN_ERR_... code */
  int caution;                   /* 1: the answer stands, with the caution told by position and message */
  size_t position;               /* 1-based character of the given text; 0 when no character is at fault */
  char message[CN_MESSAGE_SIZE]; /* UTF-8, NUL-terminated; "" when there is nothing to tell */
} cn_status;

/* A whole number with place and group units: "2012" gives 贰仟零壹拾贰,
 * "-10" 负壹拾, "1,234,567" and full-width digits as written. A figure with a
 * decimal point is written with every digit kept: "13.50" gives 壹拾叁点伍零.
 * Up to 8000000000000000000 (捌佰兆) in magnitude. Options: CN_TRADITIONAL,
 * CN_LOWER, CN_LIANG, CN_SHORT_TENS. */
CN_API int cn_number(const char* figure, unsigned options, char* buf, size_t size, cn_status* status);

/* One numeral per digit, 点 for '.': "2012" gives 贰零壹贰, "3.14" 叁点壹肆;
 * lower case writes 0 as 〇. Options: CN_TRADITIONAL, CN_LOWER. */
CN_API int cn_digits(const char* text, unsigned options, char* buf, size_t size, cn_status* status);

/* A calendar date, year first ("2012-10-28", "2012/10/28", "2012年10月28日",
 * "0000-00-00"): 两仟零壹拾贰年壹拾月贰拾捌日, and with CN_BANK
 * 贰零壹贰年零壹拾月贰拾捌日; with CN_LOWER 二〇一二年十月二十八日 (the year
 * digit by digit, as official documents write it, unless CN_YEAR_WHOLE).
 * Options: CN_BANK, CN_YEAR_WHOLE or CN_YEAR_DIGITS, CN_TRADITIONAL, CN_LOWER
 * (not with CN_BANK). */
CN_API int cn_date(const char* figure, unsigned options, char* buf, size_t size, cn_status* status);

/* A time of day ("12:30:45", "12:30", "9时5分7秒"): 拾贰时叁拾分肆拾伍秒, and
 * with CN_STYLE2 十二点三十分四十五秒; the seconds only when the figure has
 * them. Options: CN_STYLE2 (alone), CN_TRADITIONAL, CN_LOWER. */
CN_API int cn_time(const char* figure, unsigned options, char* buf, size_t size, cn_status* status);

/* A money amount to the fen, with up to four decimals ("1234.56",
 * "¥1,234.56", "1234.56元"): 壹仟贰佰叁拾肆元伍角陆分. A third or fourth
 * decimal other than 0 is rounded to the fen, halves away from zero, with a
 * caution. Options: CN_GUARDED or CN_TRADITIONAL. */
CN_API int cn_amount(const char* figure, unsigned options, char* buf, size_t size, cn_status* status);

/* Reads a written text back into the figure the calls above take: 壹仟贰佰叁拾肆元伍角陆分
 * gives "1234.56", 贰零壹贰年零壹拾月贰拾捌日 "2012-10-28", 十二点三十分
 * "12:30". as: CN_AS_...; kind, when not NULL, receives what the text was
 * read as. Options: CN_TRADITIONAL (a 兆 in a text of neither script's own
 * characters is 10^12, as traditional texts write it). */
CN_API int cn_read(const char* text, int as, unsigned options, char* buf, size_t size, int* kind, cn_status* status);

/* Whether text is written as the amount figure (both brought to the fen):
 * CN_SAME, CN_OTHER, CN_UNREADABLE or CN_CAUTION; status, when not NULL,
 * says why for the last three (CN_OTHER: "the text reads 1234.50, not
 * 1234.56", or the caution the other amount was read with). -1 (status says why) when the amount figure
 * does not read or an argument is wrong. Options: CN_TRADITIONAL, as for
 * cn_read. An auditor's loop over many rows goes on past every answer. */
CN_API int cn_check(const char* amount, const char* text, unsigned options, cn_status* status);

/* "1.0.0": the library's version. */
CN_API const char* cn_version(void);

#ifdef __cplusplus
}
#endif

#endif /* CNDIGITS_H */
