"""Puts the page together as one file that works opened from disk: the
template with its style, the emscripten module's JavaScript, the view, the
WebAssembly in base64 (a block of text the page's script compiles as the page
is read), and the pictures as data addresses.

    python3 make_page.py TEMPLATE CSS GLUE VIEW WASM ICON HOUSE BANNER OUT"""

import base64
import sys

template, css, glue, view, wasm, icon, house, banner, out = sys.argv[1:]


def text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def data(path, kind):
    with open(path, "rb") as f:
        return f"data:{kind};base64," + base64.b64encode(f.read()).decode("ascii")


with open(wasm, "rb") as f:
    packed = base64.b64encode(f.read()).decode("ascii")
page = text(template)
for key, value in (
    ("@PAGE_CSS@", text(css)),
    ("@WASM_BASE64@", packed),
    ("@ICON@", data(icon, "image/png")),
    ("@HOUSE@", data(house, "image/png")),
    ("@BANNER@", data(banner, "image/jpeg")),
    ("@PAGE_GLUE@", text(glue)),
    ("@PAGE_VIEW@", text(view)),
):
    page = page.replace(key, value)
with open(out, "w", encoding="utf-8") as f:
    f.write(page)
