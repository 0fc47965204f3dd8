#!/usr/bin/env python3
"""Lists the characters the browser's glyph sheets hold: printable ASCII and
every other character written in the game's sources (its captions and the
texts it writes in both languages). The browser has no system fonts, so a
character missing here would show as nothing.

    scripts/web/glyph-chars.py           # writes web/glyph-chars.txt
    scripts/web/glyph-chars.py --check   # exit 1 when the file is out of date
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "web" / "glyph-chars.txt"


def characters():
    chars = {chr(c) for c in range(32, 127)}
    chars.add("\u25a1")  # the box shown for a character no sheet has
    for path in sorted((ROOT / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            chars.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 126)
    return "".join(sorted(chars))


def main():
    text = characters()
    if "--check" in sys.argv[1:]:
        if not OUT.exists() or OUT.read_text(encoding="utf-8") != text:
            print("web/glyph-chars.txt is out of date: run scripts/web/glyph-chars.py", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(text, encoding="utf-8")
    print(f"{OUT.relative_to(ROOT)}: {len(text)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
