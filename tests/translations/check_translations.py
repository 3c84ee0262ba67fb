#!/usr/bin/env python3
"""Checks that every translation is finished and keeps what the program fills in or reads.

For each .ts file given: no message is unfinished or empty, each translation has the same
placeholders (%1..%9) as its source, the same count of access key markers ('&' before a letter),
and the same line breaks at its ends. Prints one line per fault and exits with 1 if any.
"""
import re
import sys
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%[1-9]")
ACCESS_KEY = re.compile(r"&(?!&)\w")


def faults_of(path):
    root = ET.parse(path).getroot()
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            text = translation.text if translation is not None and translation.text else ""
            where = f"{path}: {name}: {source[:60]!r}"
            if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
                yield f"{where}: not finished"
                continue
            if not text.strip():
                yield f"{where}: empty"
                continue
            if set(PLACEHOLDER.findall(source)) != set(PLACEHOLDER.findall(text)):
                yield f"{where}: placeholders {PLACEHOLDER.findall(text)} for {PLACEHOLDER.findall(source)}"
            if len(ACCESS_KEY.findall(source)) != len(ACCESS_KEY.findall(text)):
                yield f"{where}: access keys {text!r}"
            for edge, pick in (("start", lambda t: t[: len(t) - len(t.lstrip())]),
                               ("end", lambda t: t[len(t.rstrip()):])):
                if pick(source) != pick(text):
                    yield f"{where}: blanks at the {edge} differ"


def main(paths):
    faults = [fault for path in paths for fault in faults_of(path)]
    for fault in faults:
        print(fault)
    return 1 if faults or not paths else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
