"""Reads Belmira's window over the AT-SPI bus as a screen reader does and checks what it gets.

Usage: read_over_atspi.py HOMEPAGE OPENED
where OPENED is the file to which the stand-in opener writes each address it is given.

The window is the only frame, none of its objects is one; every focusable control and every
button has a name; the two spin boxes are spin buttons without parts, with their value and
bounds, and setting a value reads back, clamped like typing; the keyboard focus lands on the spin
button itself; the two radio buttons form a named group; the number box's text has its font's
attributes; the Font Style button is named with the words of "Define Style:", the label beside
it, and has no label to weigh against its name; the link is a link, alone in the
status bar, whose text is what it shows, where it shows it, and whose action hands HOMEPAGE to
the opener.
"""

import sys
import time
import urllib.parse

import pyatspi
from gi.repository import GLib

HOMEPAGE, OPENED = sys.argv[1], sys.argv[2]
DIGITS = "Number of digits:"
ENTRIES = "Save a list of random numbers with entries:"
MODE = "Mode"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
    return ok


def wait_until(condition, seconds=5.0):
    """Runs the event loop, which delivers AT-SPI events, until condition() holds."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while GLib.MainContext.default().iteration(False):
            pass
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    return condition()


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name == "belmira"), None)


def describe(obj):
    return f"{obj.getRoleName()} '{obj.name}'"


def opened():
    try:
        with open(OPENED, encoding="utf-8") as file:
            return file.read().splitlines()
    except FileNotFoundError:
        return []


app = wait_until(application, 10)
if not app:
    sys.exit("FAIL: Belmira did not appear on the accessibility bus")
window = wait_until(lambda: next((w for w in app if w.getState().contains(pyatspi.STATE_ACTIVE)),
                                 None))
if not window:
    sys.exit("FAIL: Belmira's window did not become active")
everything = pyatspi.findAllDescendants(window, lambda obj: True)

# A screen reader speaks a control by its name: none may be without one.
for obj in everything:
    named = obj.getState().contains(pyatspi.STATE_FOCUSABLE) or obj.getRole() in (
        pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SPIN_BUTTON,
        pyatspi.ROLE_LINK)
    check(not named or obj.name.strip(), f"a {obj.getRoleName()} has no name")


# Orca takes the nearest frame above the focus for the window: only the window itself is one.
check(window.getRole() == pyatspi.ROLE_FRAME,
      f"the window is a {window.getRoleName()}, not a frame")
for obj in everything:
    check(obj.getRole() != pyatspi.ROLE_FRAME, f"{describe(obj)} under the window is a frame")


def find(role, name):
    found = [obj for obj in everything if obj.getRole() == role and obj.name == name]
    check(len(found) == 1, f"{len(found)} objects with role {role} and name '{name}', not 1")
    return found[0] if found else None


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


spins = {}
for name, value, low, high in ((DIGITS, 1, 1, 9), (ENTRIES, 10, 1, 999)):
    spin = spins[name] = find(pyatspi.ROLE_SPIN_BUTTON, name)
    if not spin:
        continue
    reading = spin.queryValue()
    check((reading.currentValue, reading.minimumValue, reading.maximumValue) == (value, low, high),
          f"'{name}' reads {reading.currentValue} in {reading.minimumValue} to "
          f"{reading.maximumValue}, not {value} in {low} to {high}")
    check(text_of(spin) == str(value), f"'{name}' shows '{text_of(spin)}'")
    # One control, as a stock spin box: its arrow buttons are no objects of their own.
    check(spin.childCount == 0, f"'{name}' holds {[describe(child) for child in spin]}")

entries = spins.get(ENTRIES)
if entries:
    for wanted, shown in ((25, "25"), (5000, "999")):
        entries.queryValue().currentValue = wanted
        check(wait_until(lambda: text_of(entries) == shown, 2),
              f"setting {wanted} left '{text_of(entries)}' in the entries box, not {shown}")
        check(entries.queryValue().currentValue == int(shown),
              f"setting {wanted} reads back {entries.queryValue().currentValue}")

    # The focus event, which a screen reader speaks, names the spin button itself.
    focused = []
    listener = lambda event: event.detail1 and focused.append(event.source)
    pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
    entries.queryComponent().grabFocus()
    check(wait_until(lambda: any(source == entries for source in focused)),
          "focusing the entries box reported "
          f"{[describe(source) for source in focused] or 'no focus'}, not the spin button")
    check(entries.getState().contains(pyatspi.STATE_FOCUSED), "the entries box is not focused")
    pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")

# The two mode buttons form one group of their own, named as a group box would be; the
# window's look has no box for it.
modes = [find(pyatspi.ROLE_RADIO_BUTTON, name)
         for name in ("Specify range:", "Specify number of digits:")]
if all(modes):
    group = modes[0].parent
    check(group.getRole() == pyatspi.ROLE_PANEL and group.name == MODE,
          f"the radio buttons lie in {describe(group)}, not in the panel '{MODE}'")
    check([child for child in group] == modes and modes[1].parent == group,
          f"the group '{group.name}' holds {[describe(child) for child in group]}, "
          "not the two radio buttons")
    check(group.parent == window, f"the group lies in {describe(group.parent)}")

# The number box's text has the attributes of its font, which Orca's font command reads.
number = find(pyatspi.ROLE_TEXT, "Random number")
if number:
    run = number.queryText().getAttributes(0)[0]  # "name:value;name:value"
    attributes = dict(part.split(":", 1) for part in run.split(";") if ":" in part)
    for key in ("family-name", "size", "fg-color", "bg-color"):
        check(attributes.get(key), f"the number box's text has no {key}: {attributes}")

# The words of the label beside the Font Style button are part of its name: Orca 48 speaks only
# one of a name and a label it finds alike, and would drop the caption.
style_button = find(pyatspi.ROLE_PUSH_BUTTON, "Define Style: Font Style")
if style_button:
    labels = [relation.getTarget(i).name for relation in style_button.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
              for i in range(relation.getNTargets())]
    check(labels == [], f"the Font Style button is labelled by {labels} besides its name")

host = urllib.parse.urlsplit(HOMEPAGE).hostname
link = find(pyatspi.ROLE_LINK, host)
if link:
    # The status bar's one child, which Orca 48 reads by its text.
    bar = link.parent
    check(bar.getRole() == pyatspi.ROLE_STATUS_BAR and bar.childCount == 1,
          f"the link lies in {describe(bar)} of {bar.childCount} children, not alone in the "
          "status bar")
    check(text_of(link) == host, f"the link's text is '{text_of(link)}'")
    box = link.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    first = link.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    check(box.x <= first[0] and first[0] + first[2] <= box.x + box.width and first[2] > 0,
          f"the link's first character lies at {first}, not in the link at {box}")
    action = link.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if check("Press" in names, f"the link's actions are {names}"):
        action.doAction(names.index("Press"))
        check(wait_until(lambda: opened(), 5) == [HOMEPAGE],
              f"the link's action opened {opened()}, not {HOMEPAGE}")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
if failures:
    sys.exit(1)
print(f"{len(everything)} objects read; spin buttons, focus and link as expected")
