#!/usr/bin/python3
"""Prints the accessibility tree a screen reader sees of a running Pennaro, through AT-SPI.

Run the app with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus, with the AT-SPI
bus up (/usr/libexec/at-spi-bus-launcher --launch-immediately). Prints one line per shown
element (role and name, indented by depth), then every push button, check box, radio button,
combo box, text field, slider or page tab without a name; exits 1 when there is any.
  --app NAME    the application's name on the bus (default: pennaro)
  --press NAME  first press the shown element of that name (repeatable, in order), as a screen
                reader user would: e.g. --press Skip --press Expenses
  --quiet       print only the unnamed ones
"""
import argparse
import sys
import time

import pyatspi

NEEDS_NAME = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_LINK,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHART,
    pyatspi.ROLE_NOTIFICATION,
}


def walk(node, depth, out, where=()):
    try:
        if depth > 1 and not node.getState().contains(pyatspi.STATE_VISIBLE):
            return
        role, role_name, name = node.getRole(), node.getRoleName(), node.name or ""
        count = node.childCount
    except Exception as err:  # an element that went away while walking
        out.append((depth, None, "gone", str(err), where))
        return
    out.append((depth, role, role_name, name, where))
    inside = where + (f"{role_name} {name!r}" if name else role_name,)
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception as err:
            out.append((depth + 1, None, "gone", str(err), inside))
            continue
        if child is not None:
            walk(child, depth + 1, out, inside[-4:])


def press(node, name):
    """Does the first action of the first shown element named `name`; whether there was one."""
    try:
        if node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
            action = node.queryAction()
            if action.nActions > 0:
                action.doAction(0)
                return True
    except NotImplementedError:
        pass
    return any(press(node.getChildAtIndex(i), name) for i in range(node.childCount))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", default="pennaro")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--press", action="append", default=[])
    args = parser.parse_args()

    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    app = next((a for a in apps if a and (a.name or "").lower() == args.app.lower()), None)
    if app is None:
        names = ", ".join(repr(a.name) for a in apps if a)
        print(f"no application {args.app!r} on the bus (found: {names or 'none'})")
        return 2

    for name in args.press:
        if not press(app, name):
            print(f"nothing named {name!r} to press")
            return 2
        time.sleep(1.5)

    nodes = []
    walk(app, 0, nodes)
    if not args.quiet:
        for depth, _, role_name, name, _ in nodes:
            print(f"{'  ' * depth}{role_name}: {name}")
    unnamed = [n for n in nodes if n[1] in NEEDS_NAME and not n[3].strip()]
    buttons = sum(1 for n in nodes if n[1] == pyatspi.ROLE_PUSH_BUTTON)
    print(f"{len(nodes)} elements, {buttons} push buttons, {len(unnamed)} unnamed controls")
    for _, _, role_name, _, where in unnamed:
        print(f"UNNAMED {role_name} in {' > '.join(where)}")
    return 1 if unnamed else 0


if __name__ == "__main__":
    sys.exit(main())
