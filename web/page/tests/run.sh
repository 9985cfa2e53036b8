#!/usr/bin/env bash
# Installs puppeteer-core (package-lock.json beside this file) into the build
# folder once, then runs the page's tests in headless Chromium:
#
#   run.sh PAGE NPM_PACKAGE WORK RMB_PAGE    (ctest runs it; WORK is a folder of the build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1 package=$2 work=$3 rmb_page=$4
mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  (cd "$work" && npm ci --silent --no-audit --no-fund --ignore-scripts)
fi
RMB_PAGE=$rmb_page RMB_SCREENSHOT=$work/screenshot-rmb-web.png PICKER_KEYS=$here/../../../app/form/tests/data/picker_keys.tsv PAGE=$page CNDIGITS_PACKAGE=$package PAGE_TEST_MODULES=$work/node_modules PAGE_SCREENSHOT=$work/screenshot-web.png \
  exec node --test "$here/page.test.js" "$here/page_firefox.test.js" "$here/rmb.test.js"
