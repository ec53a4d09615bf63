#!/usr/bin/python3
"""Prints the accessibility tree of a running program as screen readers see it
over AT-SPI: one line a node, "role|name|description" (a line break in a text
as \n), indented two blanks a level. Waits up to 10 s for the program (named by its executable) to show.
Usage: accessibility_tree.py PROGRAM_NAME"""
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


def main():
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
