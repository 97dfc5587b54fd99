#!/usr/bin/env python3
"""Finishes the page that emcc wrote: puts in its style and the program's
icon, and its Content-Security-Policy, which allows exactly the page's own
style and script (by their hashes), the compiling of its WebAssembly and
images written into the style itself, and nothing that could reach the
network.

Usage: finish_page.py PAGE.html STYLE.css ICON.svg
"""

import base64
import hashlib
import re
import sys


def sha256(text):
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def only_element(pattern, page, what):
    found = re.findall(pattern, page, flags=re.S)
    if len(found) != 1:
        sys.exit("finish_page: expected one %s, found %d" % (what, len(found)))
    return found[0]


def main():
    page_path, style_path, icon_path = sys.argv[1:4]
    with open(page_path, encoding="utf-8") as f:
        page = f.read()
    with open(style_path, encoding="utf-8") as f:
        style = f.read()
    with open(icon_path, encoding="utf-8") as f:
        icon = only_element(r"(<svg\b.*?</svg>)", f.read(), "icon")
    if "QUENZAR_STYLE" not in page or "QUENZAR_CSP" not in page or "QUENZAR_ICON" not in page:
        sys.exit("finish_page: %s is not the page as emcc left it" % page_path)
    page = page.replace("QUENZAR_STYLE", style).replace("QUENZAR_ICON", icon)
    style_text = only_element(r"<style>(.*?)</style>", page, "style element")
    script_text = only_element(r"<script>(.*?)</script>", page, "script element")
    policy = ("default-src 'none'; script-src %s 'wasm-unsafe-eval'; style-src %s; "
              "img-src data:; base-uri 'none'; form-action 'none'"
              % (sha256(script_text), sha256(style_text)))
    page = page.replace("QUENZAR_CSP", policy)
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
