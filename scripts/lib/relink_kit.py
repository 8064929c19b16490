#!/usr/bin/python3
"""Packs the web program's own object files and the command that links them, so that a
user can link the program again with a changed Qt for WebAssembly, as the LGPL-3.0 lets
them: the site links Qt statically.

    relink_kit.py <build dir> <toolkit folder> <archive.tar.gz>

The command is the build's own link step, as Ninja runs it, with its response files read
in (the build keeps them with -d keeprsp; without them it links once more). Each of its
files that lies in the build folder goes into the archive; the toolkit's folder becomes
$QT."""

import os
import shlex
import subprocess
import sys
import tarfile
import tempfile
from pathlib import Path

TARGET = "app/quelvane.js"
SCRIPT = """#!/bin/sh
# Liga de novo o programa da web a um Qt para WebAssembly {version}, por exemplo um Qt
# modificado, compilado com as opções de scripts/web-toolkit:
#     QT=<pasta do Qt> sh religar.sh
# O resultado, objetos/app/quelvane.js e objetos/app/quelvane.wasm, toma o lugar dos
# arquivos de mesmo nome no site.
set -eu
: "${{QT:?QT deve ser a pasta do Qt para WebAssembly}}"
cd "$(dirname "$0")/objetos"
{command}
"""


def link_words(build):
    commands = subprocess.run(["ninja", "-C", str(build), "-t", "commands", TARGET],
                              check=True, capture_output=True, text=True).stdout
    words = shlex.split(commands.strip().splitlines()[-1])
    # CMake wraps the step as ": && <link> && :".
    while words and words[0] in (":", "&&"):
        words.pop(0)
    while words and words[-1] in (":", "&&"):
        words.pop()
    responses = [build / word[1:] for word in words if word.startswith("@")]
    if not all(response.is_file() for response in responses):
        # Linked without -d keeprsp: linked again, keeping them this time.
        (build / TARGET).unlink(missing_ok=True)
        subprocess.run(["ninja", "-C", str(build), "-d", "keeprsp", TARGET], check=True,
                       stdout=subprocess.DEVNULL)
    expanded = []
    for word in words:
        if word.startswith("@"):
            expanded += shlex.split((build / word[1:]).read_text())
        else:
            expanded.append(word)
    return expanded


def shell_word(word, qt):
    """A word of the command for sh, with the toolkit's folder in it as "$QT"."""
    parts = word.split(str(qt))
    return '"$QT"'.join(shlex.quote(part) if part else "" for part in parts) or "''"


def main(build, qt, archive):
    build, qt = Path(build).resolve(), Path(qt).resolve()
    words = link_words(build)
    with tempfile.TemporaryDirectory() as kit:
        objects = Path(kit, "objetos")
        (objects / Path(TARGET).parent).mkdir(parents=True)
        command = [Path(words[0]).name]
        for previous, word in zip(words, words[1:]):
            path = Path(word) if os.path.isabs(word) else build / word
            if previous == "-o":
                command.append(shlex.quote(word))
                continue
            if path.is_file() and path.resolve().is_relative_to(build):
                relative = path.resolve().relative_to(build)
                (objects / relative).parent.mkdir(parents=True, exist_ok=True)
                (objects / relative).write_bytes(path.read_bytes())
                command.append(shlex.quote(str(relative)))
                continue
            if str(build) in word:
                sys.exit(f"relink_kit: {word} is in the build folder but is no file there")
            command.append(shell_word(word, qt))
        version = qt.name.split("-")[1] if qt.name.startswith("qt-") else ""
        script = Path(kit, "religar.sh")
        script.write_text(SCRIPT.format(version=version, command=" ".join(command)))
        script.chmod(0o755)
        with tarfile.open(archive, "w:gz") as tar:
            for entry in sorted(Path(kit).rglob("*")):
                tar.add(entry, arcname=str(entry.relative_to(kit)), recursive=False)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
