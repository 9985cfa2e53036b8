/* Prints the amount of its argument in 大写, the financial numerals of a
 * cheque: amount 1234.56 prints 壹仟贰佰叁拾肆元伍角陆分. With -g, every 零
 * the cheque rules allow (壹拾万零柒仟元整).
 *
 *   cc -std=c99 amount.c $(pkg-config --cflags --libs cndigits) -o amount
 *
 * Exit status: 0 written, 2 the amount does not read (the message says at
 * which character), 4 written but rounded to the fen (a caution), 3 usage. */
#include <cndigits.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  unsigned options = 0;
  int first = 1;
  if (argc > 1 && strcmp(argv[1], "-g") == 0) {
    options = CN_GUARDED;
    first = 2;
  }
  if (argc != first + 1) {
    fprintf(stderr, "usage: amount [-g] AMOUNT (1234.56, ¥1,234.56, 1234.56元)\n");
    return 3;
  }
  char text[CN_MAX_TEXT];
  cn_status status;
  if (cn_amount(argv[first], options, text, sizeof text, &status) < 0) {
    fprintf(stderr, "amount: position %lu: %s\n", (unsigned long)status.position, status.message);
    return 2;
  }
  printf("%s\n", text);
  if (status.caution) {
    fprintf(stderr, "amount: position %lu: caution: %s\n", (unsigned long)status.position, status.message);
    return 4;
  }
  return 0;
}
