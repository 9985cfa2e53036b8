#!/usr/bin/env bash
# The manual page renders with man -l, without a warning from man or groff,
# and shows its sections.
set -euo pipefail
page=$1
command -v man >/dev/null || { echo "man is missing: run scripts/setup-debian.sh" >&2; exit 1; }
err=$(mktemp)
trap 'rm -f "$err"' EXIT
text=$(MANWIDTH=80 man --warnings=all -l "$page" 2>"$err")
if [ -s "$err" ]; then
  echo "man -l warned:" >&2
  cat "$err" >&2
  exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS DIAGNOSTICS "EXIT STATUS" EXAMPLES; do
  grep -q "^$section\$" <<<"$text" || { echo "the rendered page lacks its $section section" >&2; exit 1; }
done
grep -q '壹仟贰佰叁拾肆元伍角陆分' <<<"$text" || { echo "the numerals did not survive rendering" >&2; exit 1; }
