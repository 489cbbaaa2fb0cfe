#!/usr/bin/env python3
"""Makes the built-in label stock in res/stock/ from Debian's glabels-data templates.

Taken: every full-size disc (a Label-cd of 100 mm or more across), and every CD or DVD inlet,
booklet, insert or case cover of the media category; the equiv names that point to them; and
the named paper sizes. Each template is copied as the data has it, file by file.

Usage: res/make_stock.py [TEMPLATES_DIR [OUT_DIR]]
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

SOURCE = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "/usr/share/libglabels-3.0/templates")
OUT = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else pathlib.Path(__file__).parent / "stock")

# Refused by the program's own checks, so not built in: its three discs overlap by 2.3 mm.
REFUSED = {"SheetLabels SL113"}

POINT = 25.4 / 72
UNITS = {"pt": POINT, "in": 25.4, "mm": 1.0, "cm": 10.0, "pc": 12 * POINT, "": POINT}
TEMPLATE = re.compile(r'<Template\b(?:[^>"]|"[^"]*")*?(?:/>|>.*?</Template>)', re.S)
COMMENT = re.compile(r"<!--.*?-->", re.S)
CASE_WORDS = re.compile(r"\b(inlet|booklet|insert|case|cover)\b", re.I)
MEDIA_WORDS = re.compile(r"\b(cd|dvd|jewel|slim\w*)\b", re.I)


def millimetres(text):
    number, unit = re.fullmatch(r"\s*([-+0-9.eE]+)\s*([a-z]*)\s*", text).groups()
    return float(number) * UNITS[unit]


def local(tag):
    return tag.split("}")[-1]


def wanted(template):
    name = f'{template.get("brand")} {template.get("part")}'
    if name in REFUSED:
        return False
    labels = [e for e in template if local(e.tag).startswith("Label-")]
    categories = {e.get("category") for e in template if local(e.tag) == "Meta"}
    description = template.get("_description") or template.get("description") or ""
    if labels and all(local(e.tag) == "Label-cd" for e in labels):
        return all(2 * millimetres(e.get("radius")) >= 100 for e in labels)
    if labels and all(local(e.tag) == "Label-rectangle" for e in labels):
        return ("media" in categories and CASE_WORDS.search(description) is not None
                and MEDIA_WORDS.search(description) is not None)
    return False


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    counts = {}
    for path in sorted(SOURCE.glob("*-templates.xml")):
        text = COMMENT.sub("", path.read_text(encoding="utf-8"))
        chunks = [(m.group(0), ET.fromstring(m.group(0))) for m in TEMPLATE.finditer(text)]
        taken = {(t.get("brand"), t.get("part")) for c, t in chunks
                 if t.get("equiv") is None and wanted(t)}
        kept = [c for c, t in chunks
                if (t.get("brand"), t.get("part") if t.get("equiv") is None else t.get("equiv"))
                in taken]
        if not kept:
            continue
        counts[path.name] = len(kept)
        body = "\n\n".join("  " + c for c in kept)
        (OUT / path.name).write_text(
            '<?xml version="1.0"?>\n<!-- Made by res/make_stock.py from glabels-data\'s '
            f"{path.name}. -->\n<Glabels-templates>\n\n{body}\n\n</Glabels-templates>\n",
            encoding="utf-8")
    (OUT / "paper-sizes.xml").write_bytes((SOURCE / "paper-sizes.xml").read_bytes())
    for name, count in counts.items():
        print(f"{name}: {count}")


if __name__ == "__main__":
    main()
