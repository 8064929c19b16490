#!/usr/bin/env python3
"""The contract between the page's markup, script and style, read from the built page.

Every id that the markup refers to (for, aria-labelledby, aria-describedby, and a
window's data-opening) is an element's; the script and the style sheets name no element
by its id, which make_page makes from the widgets' names, but by the roles and numbers it
writes into the page (data-window, data-opening, data-action, data-statement, data-tick,
data-panel, data-focus, data-lines) and by the templates' classes; and every such role and class they ask for is one the page gives.

    check_page_contract.py <site folder> <the site's source folder, web/site>
"""
import re
import sys
from html.parser import HTMLParser
from pathlib import Path

REFERENCES = ("for", "aria-labelledby", "aria-describedby", "aria-controls", "data-opening")


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.ids = set()
        self.references = []  # (attribute, id)
        self.attributes = {}  # data-* name -> values given
        self.classes = set()

    def handle_starttag(self, tag, attrs):
        for name, value in attrs:
            if name == "id":
                self.ids.add(value)
            elif name == "class":
                self.classes.update((value or "").split())
            elif name in REFERENCES:
                self.references += [(name, one) for one in (value or "").split()]
            if name.startswith("data-"):
                self.attributes.setdefault(name, set()).add(value)


def main(site, source):
    page = Page()
    page.feed((Path(site) / "index.html").read_text(encoding="utf-8"))
    problems = [f"{name}={target!r} names no element"
                for name, target in page.references if target not in page.ids]

    script = (Path(source) / "quelvane.js").read_text(encoding="utf-8")
    sheets = {name: (Path(source) / name).read_text(encoding="utf-8")
              for name in ("page.css", "design.css")}
    # Comments say what they like; the code is what counts.
    script_code = re.sub(r"//[^\n]*", "", script)
    literals = set(re.findall(r'"([^"\\\n]*)"|`([^`]*)`', script_code))
    literals = {part for pair in literals for part in pair if part}
    for literal in literals:
        for word in re.findall(r"[A-Za-z_][\w-]*", literal):
            if word in page.ids:
                problems.append(f"quelvane.js names the element {word!r} by its id")
    if re.search(r"getElementById|\$\(", script_code):
        problems.append("quelvane.js looks elements up by id")
    for name, sheet in sheets.items():
        code = re.sub(r"/\*.*?\*/", "", sheet, flags=re.S)
        for selector in re.findall(r"#([A-Za-z_][\w-]*)", code):
            if selector in page.ids:
                problems.append(f"{name} selects the element {selector!r} by its id")

    # Each role the script or the style asks for is in the page.
    asked = [(where, attribute, value)
             for where, code in [("quelvane.js", script_code), *sheets.items()]
             for attribute, value in re.findall(r"\[(data-[\w-]+)=([\w-]+)\]", code)]
    asked += [("quelvane.js", "data-" + attribute, value) for attribute, value in
              re.findall(r"(window|action)Of?\(\"([\w-]+)\"\)", script_code)]
    asked += [("quelvane.js", "data-" + re.sub("([A-Z])", r"-\1", key).lower(), None)
              for key in re.findall(r"\.dataset\.(\w+)\b(?!\s*=[^=])", script_code)]
    # Each class they select is one the page's elements have: the script's in the
    # selectors it queries with, the sheets' in their rules (less strings and pictures).
    selected = [("quelvane.js", name) for query in re.findall(
        r"(?:querySelector(?:All)?|closest|matches)\(\s*[\"`]([^\"`]*)[\"`]", script_code)
        for name in re.findall(r"\.([A-Za-z_][\w-]*)", query)]
    for name, sheet in sheets.items():
        code = re.sub(r"/\*.*?\*/|url\([^)]*\)|\"[^\"]*\"|'[^']*'", "", sheet, flags=re.S)
        selected += [(name, one) for one in re.findall(r"\.([A-Za-z_][\w-]*)", code)]
    problems += [f"{where} selects the class {name!r}, which no element of the page has"
                 for where, name in selected if name not in page.classes]

    for where, attribute, value in asked:
        given = page.attributes.get(attribute, set())
        if not given or (value is not None and value not in given):
            problems.append(f"{where} asks for [{attribute}{'=' + value if value else ''}],"
                            " which the page does not give")

    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print(f"PASS: {len(page.references)} references resolve; the script and the style "
              f"sheets name no element by id, and ask only for the {len(asked)} roles and "
              f"{len({name for _, name in selected})} classes given")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
