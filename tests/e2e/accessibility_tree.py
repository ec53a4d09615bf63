#!/usr/bin/python3
"""Prints the accessibility tree of a running program as screen readers see it
over AT-SPI: one line a node, "role|name|description" (a line break in a text
as \n), indented two blanks a level. Waits up to 10 s for the program (named by its executable) to show.
With --announcements it prints instead, until it is ended, "role|name" of each object that starts
showing, as a screen reader hears of a window that comes up (an alert is read out then); the
first line, "listening", says that it is ready.
Usage: accessibility_tree.py PROGRAM_NAME [--focused | --announcements]"""
import sys
import time

import pyatspi


def one_line(text):
    return text.replace("\r", "").replace("\n", "\\n")


def walk(node, depth, out, focused_only):
    if not focused_only:
        out.append("%s%s|%s|%s" % ("  " * depth, node.getRoleName(), one_line(node.name), one_line(node.description)))
    elif node.getState().contains(pyatspi.STATE_FOCUSED):
        out.append("%s|%s" % (node.getRoleName(), one_line(node.name)))
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, depth + 1, out, focused_only)


def listen(program):
    def heard(event):
        try:
            source = event.source
            if event.detail1 and source.getApplication().name == program:
                print("%s|%s" % (source.getRoleName(), one_line(source.name)), flush=True)
        except Exception:  # an object gone before it was asked about
            pass

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")
    # As a reader does, so that the names asked are the current ones, not those cached.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
    print("listening", flush=True)
    pyatspi.Registry.start()
    return 0


def main():
    if "--announcements" in sys.argv[2:]:
        return listen(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(100):
        apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        apps = [app for app in apps if app is not None and app.name == sys.argv[1] and app.childCount > 0]
        if apps:
            out = []
            walk(apps[0], 0, out, "--focused" in sys.argv[2:])
            print("\n".join(out))
            return 0
        time.sleep(0.1)
    print("no program named %s on the accessibility bus" % sys.argv[1], file=sys.stderr)
    return 1


sys.exit(main())
