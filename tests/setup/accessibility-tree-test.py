#!/usr/bin/env python3
"""The settings dialog as a screen reader meets it: through the AT-SPI tree.

Run inside an X server and a private session bus (accessibility-tree-test.sh arranges both):

    accessibility-tree-test.py CANVASFALL

It starts "CANVASFALL /c" with Qt's AT-SPI bridge switched on, finds the dialog in the tree,
shows each page by pressing its tab through AT-SPI and checks what a screen reader would say of
every control that takes the focus on it: a name, one that is not merely the value the control
holds, the song buttons named by their song, and no access key used twice on one page.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

# A condition the tree does not meet within this long is a failure.
TIMEOUT_SECONDS = 30
POLL_SECONDS = 0.1

CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_TEXT,
}

# "Alt+O" as Qt reports an access key, "<Alt>o" as GTK programs do.
ACCESS_KEY = re.compile(r"(?:<Alt>|\bAlt\+)(\w)$", re.IGNORECASE)
SONG_BOX = re.compile(r"MIDI (\d+)$")

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def wait_for(what, condition):
    """Polls the tree until condition() returns something true, and returns that."""
    deadline = time.monotonic() + TIMEOUT_SECONDS
    while True:
        try:
            found = condition()
        except Exception:  # a node that went away while it was read: look again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            sys.exit("FAIL: no %s within %d s" % (what, TIMEOUT_SECONDS))
        time.sleep(POLL_SECONDS)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child


def descendants(node, skip_inside=()):
    for child in children(node):
        yield child
        if child.getRole() not in skip_inside:
            yield from descendants(child, skip_inside)


def has(node, state):
    return node.getState().contains(state)


def find_dialog(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in children(desktop):
        if application.get_process_id() != pid:
            continue
        for window in children(application):
            if window.getRole() == pyatspi.ROLE_DIALOG:
                tabs = [n for n in descendants(window) if n.getRole() == pyatspi.ROLE_PAGE_TAB]
                if len(tabs) >= 2:
                    return window
    return None


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(i): i for i in range(action.nActions)}


def access_keys(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return set()
    keys = set()
    for i in range(action.nActions):
        for binding in action.getKeyBinding(i).split(";"):
            match = ACCESS_KEY.search(binding.strip())
            if match:
                keys.add(match.group(1).upper())
    return keys


def values(node):
    """What the control holds, in the words it could be named by by mistake."""
    held = set()
    try:
        held.add("%g" % node.queryValue().currentValue)
    except NotImplementedError:
        pass
    try:
        text = node.queryText()
        held.add(text.getText(0, text.characterCount))
    except NotImplementedError:
        pass
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        # Any of its choices, not only the one shown now.
        held.update(item.name for item in descendants(node) if item.getRole() == pyatspi.ROLE_LIST_ITEM)
    held.discard("")
    return held


def showing_controls(dialog):
    # A combo box's list and its items are parts of the box, named and reached through it.
    return [
        node
        for node in descendants(dialog, skip_inside=(pyatspi.ROLE_COMBO_BOX,))
        if node.getRole() in CONTROL_ROLES
        and has(node, pyatspi.STATE_FOCUSABLE)
        and has(node, pyatspi.STATE_SHOWING)
    ]


def show_page(dialog, index):
    tabs = [n for n in descendants(dialog) if n.getRole() == pyatspi.ROLE_PAGE_TAB]
    tab = tabs[index]
    tab.queryAction().doAction(actions(tab)["Press"])
    pages = wait_for("layered pane", lambda: next(
        n for n in descendants(dialog) if n.getRole() == pyatspi.ROLE_LAYERED_PANE))
    # Qt marks no tab selected: the page shows once the stack of pages shows it and no other.
    wait_for(
        "page \"%s\" shown" % tab.name,
        lambda: [has(page, pyatspi.STATE_SHOWING) for page in children(pages)]
        == [i == index for i in range(pages.childCount)],
    )
    return tab.name


def check_page(dialog, page):
    controls = showing_controls(dialog)
    if len(controls) < 10:
        fail("%s: only %d controls take the focus" % (page, len(controls)))
    keys = {}
    for control in controls:
        described = "%s: %s \"%s\"" % (page, control.getRoleName(), control.name)
        if not control.name.strip():
            fail(described + " has no name")
        elif control.name in values(control):
            fail(described + " is named by the value it holds")
        for key in access_keys(control):
            if key in keys:
                fail("%s and \"%s\" share the access key %s" % (described, keys[key], key))
            else:
                keys[key] = control.name
    return controls


def check_song_buttons(controls):
    songs = {}
    for box, button in zip(controls, controls[1:]):
        match = SONG_BOX.match(box.name)
        if box.getRole() == pyatspi.ROLE_CHECK_BOX and match:
            songs[int(match.group(1))] = button
    if sorted(songs) != list(range(1, 11)):
        fail("the ten songs' boxes are not all there: %s" % sorted(songs))
    names = [button.name for button in songs.values()]
    for song, button in songs.items():
        if button.getRole() != pyatspi.ROLE_PUSH_BUTTON:
            fail("song %d: its box is followed by a %s, not its button" % (song, button.getRoleName()))
        elif not re.search(r"\b%d\b" % song, button.name) or names.count(button.name) > 1:
            fail("song %d: its button is named \"%s\", which does not name the song" % (song, button.name))


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        environment = dict(
            os.environ,
            HOME=home,
            XDG_CONFIG_HOME=os.path.join(home, "config"),
            XDG_DATA_HOME=os.path.join(home, "data"),
            XDG_RUNTIME_DIR=runtime,
            QT_QPA_PLATFORM="xcb",
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            LANG="C.UTF-8",
            LANGUAGE="",
        )
        environment.pop("LC_ALL", None)
        environment.pop("LC_MESSAGES", None)
        dialog_process = subprocess.Popen([program, "/c"], env=environment)
        try:
            dialog = wait_for("dialog in the AT-SPI tree", lambda: find_dialog(dialog_process.pid))
            pages = [n for n in descendants(dialog) if n.getRole() == pyatspi.ROLE_PAGE_TAB]
            song_pages = 0
            for index in range(len(pages)):
                page = show_page(dialog, index)
                controls = check_page(dialog, page)
                if any(SONG_BOX.match(c.name) for c in controls):
                    song_pages += 1
                    check_song_buttons(controls)
            if song_pages != 1:
                fail("the songs are on %d pages, not one" % song_pages)
            if len(pages) != 2:
                fail("the dialog has %d pages, not two" % len(pages))
        finally:
            dialog_process.terminate()
            dialog_process.wait(timeout=TIMEOUT_SECONDS)
    if failures:
        sys.exit(1)
    print("every control of both pages is named, the song buttons by their song, access keys distinct")


if __name__ == "__main__":
    main()
