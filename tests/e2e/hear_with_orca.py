"""Drives Belmira from the keyboard while Orca runs, and checks what Orca speaks at each step.

Usage: hear_with_orca.py ORCA_DEBUG_FILE WINDOW HOMEPAGE
where ORCA_DEBUG_FILE is Orca's debug file, written line by line, and WINDOW the X id of
Belmira's window. Orca notes each utterance there as a line "SPEECH OUTPUT: '...'"; a step
passes when what Orca says after its keys holds every wanted text and none of the unwanted.
Prints what Orca said at each step. Orca 43 (Debian 12) and Orca 48 (Debian 13) word a few
things otherwise, and split them otherwise into utterances: a control's name and role are
checked as said one after the other, in the words of the Orca that runs.
"""

import re
import subprocess
import sys
import time
import urllib.parse

import pyatspi
from orca import orca_platform

DEBUG_FILE, WINDOW, HOMEPAGE = sys.argv[1], sys.argv[2], sys.argv[3]
# The utterance, then the voice it is spoken in, if any: "SPEECH OUTPUT: 'text' {'established'...".
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?(?:\[?\{'.*)?$")
# Orca 48 echoes each key pressed, and notes it so: "SPEECH DISPATCHER: Speaking '-' as key".
# That echo is the key's name, not the program's text, and is left out of what is judged.
KEY_ECHO = re.compile(r"SPEECH DISPATCHER: Speaking '(.*)' as key$")
ENTRIES = "Save a list of random numbers with entries:"
# The Font Style button is named with the words of the label beside it, "Define Style:".
STYLE = "Define Style: Font Style"
# What the program says when typing is refused, the mode buttons' group, the save dialog's list
# and the error box's details, in its own words.
REFUSAL = "Only digits can be typed here."
GROUP = "Mode"
FILES = "Files"
DETAILS = "Details"
# The folder the program starts in (hear_with_orca.sh), which holds the folder "lists" with
# "old.txt" and "other.txt".
SAVE_FOLDER = "save"
ORCA = int(orca_platform.version.split(".")[0])
# Orca's word for the role: "push button" in 43 (Debian 12), "button" in 48 (Debian 13); the
# versions between were not tried.
BUTTON = "push button" if ORCA <= 43 else "button"

failures = []
heard = []  # every utterance so far
echoes = set()  # the places in `heard` of Orca's echoes of pressed keys
debug_file = open(DEBUG_FILE, encoding="utf-8", errors="replace")


def listen():
    for line in debug_file.readlines():
        echo = KEY_ECHO.search(line.rstrip("\n"))
        if echo and heard and heard[-1] == echo.group(1).strip():
            echoes.add(len(heard) - 1)
            continue
        found = SPOKEN.search(line)
        if found and found.group(1).strip():
            heard.append(found.group(1).strip())


def keys(*names):
    if names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "150", *names],
                       check=True)


def said(utterances, wanted):
    """A wanted text is part of an utterance; a callable judges them all."""
    return wanted(utterances) if callable(wanted) else any(wanted in u for u in utterances)


def step(what, presses, wanted, unwanted=(), seconds=6.0, quiet=1.0, start=None):
    """Presses the keys, then listens until every wanted text is heard and Orca has been quiet for
    `quiet` seconds, or `seconds` have passed. What was said before `start` does not count."""
    listen()
    start = len(heard) if start is None else start
    keys(*presses)
    deadline = time.monotonic() + seconds
    last, count = time.monotonic(), start
    while time.monotonic() < deadline:
        listen()
        if len(heard) != count:
            last, count = time.monotonic(), len(heard)
        done = all(said(heard[start:], w) for w in wanted)
        if done and time.monotonic() - last >= quiet:
            break
        time.sleep(0.05)
    print(f"{what}: {' | '.join(heard[start:]) or '(nothing)'}")
    now = [u for i, u in enumerate(heard) if i >= start and i not in echoes]
    for w in wanted:
        if not said(now, w):
            failures.append(f"{what}: Orca did not say {w.__doc__ if callable(w) else repr(w)}")
    for u in unwanted:
        if said(now, u):
            failures.append(f"{what}: Orca said {u.__doc__ if callable(u) else repr(u)}")
    return now


def control(name, role, value=None):
    """The name, then at once the role, as one utterance or two; the value, if asked for (a
    callable gives it as the program has it now), just before or just after the role."""
    def check(utterances):
        n, r = re.escape(name), re.escape(role)
        pattern = rf"{n}\.? {r}\b"
        if value is not None:
            shown = value() if callable(value) else value
            if not shown:
                return False
            v = re.escape(shown)
            pattern = rf"{n}\.? (?:{v}\.? {r}\b|{r}\.? {v}\b)"
        return re.search(rf"(?:^|[\s.]){pattern}", " ".join(utterances)) is not None
    check.__doc__ = f"'{name}' as a {role}" + ("" if value is None else " with its value")
    return check


def once(text):
    def check(utterances):
        return [u.rstrip(".") for u in utterances].count(text) == 1
    check.__doc__ = f"'{text}' exactly once"
    return check


def text_of(name, role=pyatspi.ROLE_TEXT):
    """The text of the program's text object of that name, in any of its windows."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "belmira":
            for obj in pyatspi.findAllDescendants(
                    app, lambda o: o.name == name and o.getRole() == role):
                text = obj.queryText()
                return text.getText(0, text.characterCount)
    return None


def number_box_text():
    return text_of("Random number")


def whole(name):
    """The whole text of the edit box `name`, as the value of a spoken utterance."""
    def check(utterances):
        shown = text_of(name)
        return bool(shown) and any(u.rstrip(".") == shown or u.startswith(shown + " ")
                                   for u in utterances)
    check.__doc__ = f"the whole text of '{name}'"
    return check


def list_of(name):
    """The list `name` with its current item, which the edit box above it shows."""
    def check(utterances):
        shown = text_of(name)
        return bool(shown) and control(name, "List with")(utterances) and \
            any(u.rstrip(".") == shown for u in utterances)
    check.__doc__ = f"the list '{name}' and its current item"
    return check


def chosen_writing_system():
    """Qt names a combo box by its chosen item."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "belmira":
            for box in pyatspi.findAllDescendants(
                    app, lambda o: o.getRole() == pyatspi.ROLE_COMBO_BOX):
                return box.name
    return None


def status_bar(text):
    def check(utterances):
        spoken = " ".join(utterances)
        return re.search(rf"\bstatus ?bar\b.*\b{re.escape(text)}\b", spoken) is not None
    check.__doc__ = f"the status bar with '{text}'"
    return check


def the_chosen_writing_system(utterances):
    """the writing system now chosen"""
    chosen = chosen_writing_system()
    return bool(chosen) and any(re.search(rf"\b{re.escape(chosen)}\b", u) for u in utterances)


def the_number(utterances):
    """the number now in the number box"""
    shown = number_box_text()
    return bool(shown) and any(shown in re.findall(r"-?\d+", u) for u in utterances)


def part_of_the_number(utterances):
    """only a part of the number as selected"""
    shown = number_box_text() or ""
    return any((m := re.fullmatch(r"(\d+) selected\.?", u)) and m.group(1) != shown
               for u in utterances)


def value(text):
    def check(utterances):
        return any(u.rstrip(".") == text or u.startswith(text + " ") for u in utterances)
    check.__doc__ = f"the value '{text}'"
    return check


def word(text):
    """`text` spoken as words of their own, in any utterance."""
    def check(utterances):
        return any(re.search(rf"(?:^|\W){re.escape(text)}(?:\W|$)", u) for u in utterances)
    check.__doc__ = repr(text)
    return check


def in_group(name, position, size):
    """A radio button's group by its name, and its place in it ("1 of 2")."""
    def check(utterances):
        return word(name)(utterances) and word(f"{position} of {size}")(utterances)
    check.__doc__ = f"the group '{name}' and '{position} of {size}'"
    return check


def line(text):
    """A line of flat review that reads `text`, and nothing else, as the window shows it."""
    def check(utterances):
        return any(" ".join(u.split()).rstrip(".") == text for u in utterances)
    check.__doc__ = f"the line '{text}'"
    return check


def spoken_selected(text):
    """`text` spoken as selected text ("old.txt selected"), in one utterance or two."""
    def check(utterances):
        return re.search(rf"{re.escape(text)}\W+selected\b", " ".join(utterances)) is not None
    check.__doc__ = f"'{text} selected'"
    return check


def shown_font(font):
    """The font `font` (family, style, size as the font dialog showed them), in Orca's words for
    text attributes: the family, the size in points, and "bold" for a bold style."""
    def check(utterances):
        if not font:
            return False
        spoken = " ".join(utterances)
        wanted = [re.escape(font["family"]), rf"\bsize\b\W+{re.escape(font['size'])}\b"]
        if "bold" in font["style"].lower():
            wanted.append(r"\bbold\b")
        return all(re.search(w, spoken, re.IGNORECASE) for w in wanted)
    check.__doc__ = "the font chosen in the font dialog"
    return check


host = urllib.parse.urlsplit(HOMEPAGE).hostname
in_range = control("Specify range:", "selected radio button")
in_digits = control("Specify number of digits:", "selected radio button")

subprocess.run(["xdotool", "windowactivate", "--sync", WINDOW], check=False)
# The window opened before this started: all Orca said since it started counts.
step("Window opens", [], start=0, wanted=["Belmira", in_range])
step("Tab to Min", ["Tab"], [control("Min:", "text", "0")], ["Specify range"])
# Typing takes digits only: a refused key beeps and says why, and the box keeps its text.
step("Type a minus into Min", ["minus"], [REFUSAL], [value("-0"), value("-")])
# Orca 43 still says "Text unselected" here: Qt's line edit drops its selection as the focus
# leaves it, and Orca speaks that for Min before the focus on Max.
step("Tab to Max", ["Tab"], [control("Max:", "text", "1000")], [value("100")])
step("Tab to Font Style", ["Tab"], [control(STYLE, BUTTON)])
step("Tab to Generate", ["Tab"], [control("Generate Random Number", BUTTON)])
step("Tab to the number box", ["Tab"], [control("Random number", "read only text")])
step("Tab to the entries box", ["Tab"], [control(ENTRIES, "spin button", "10")])
step("Up in the entries box", ["Up"], [once("11")], ["deleted"])
step("Down in the entries box", ["Down"], [once("10")], ["deleted"])
# PageUp and PageDown step by ten, as in a stock spin box.
step("PageUp in the entries box", ["Prior"], [once("20")], ["deleted"])
step("PageDown in the entries box", ["Next"], [once("10")], ["deleted"])
# Flat review reads the sentence the box stands in, as one control: no arrow buttons in it.
step("Flat review of the entries row", ["KP_Up"],
     [line("Save a list of random numbers with 10 entries:")], [word("Up"), word("Down")])
step("Tab to Save", ["Tab"], [control("Save list as text file", BUTTON)])
step("Back to Generate", ["shift+Tab", "shift+Tab", "shift+Tab"], ["Generate Random Number"])
step("Space on Generate", ["space"], [the_number])
step("Enter on Generate", ["Return"], [the_number])
step("Tab to the number box after it", ["Tab"], ["Random number", the_number], [part_of_the_number])
step("Back to Min", ["shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"], ["Min:"])
step("Where am I in Min", ["KP_Enter"], [control("Min:", "text", "0")], ["Specify range"])
step("Tab to Max", ["Tab"], ["Max:"])
step("Where am I in Max", ["KP_Enter"], [control("Max:", "text", "1000")],
     ["Specify range", "Min:"])
step("Title", ["Insert+KP_Enter"], ["Belmira"])
step("Status bar", ["Insert+KP_Enter", "Insert+KP_Enter"], [status_bar(host)])
# The two mode buttons are one group of two, by its name, as in a group box.
step("Back to the radio buttons", ["shift+Tab", "shift+Tab"], [in_range, in_group(GROUP, 1, 2)],
     ["of 13"])
step("Down on the radio buttons", ["Down"], [in_digits, word("2 of 2")], ["of 13"])
step("Tab to the digits box", ["Tab"], [control("Number of digits:", "spin button", "1")])
# An emptied box has no new value: it is not heard as its minimum, which stepping starts from.
# (Where-am-I still reads the minimum there: AT-SPI's value is a number, and Qt's bridge passes
# on neither a value's text nor a value that comes and goes.)
step("Empty the digits box", ["ctrl+a", "BackSpace"], [], [value("1")])
step("Up from the empty box", ["Up"], [once("2")])
step("Up again", ["Up"], [once("3")])
step("Down in the digits box", ["Down"], [once("2")])
step("PageUp in the digits box", ["Prior"], [once("9")])
step("PageDown in the digits box", ["Next"], [once("1")])
step("Back to the radio button", ["shift+Tab"], [in_digits])
step("Up on the radio buttons", ["Up"], [in_range, word("1 of 2")])
step("Tab to Min in range mode", ["Tab"], ["Min:"])

step("Open the font dialog", ["Tab", "Tab", "space"],
     ["Select Font", control("Font", "text"), whole("Font")])
step("Tab to the font list", ["Tab"], [list_of("Font")])
step("Tab to the style box", ["Tab"], [control("Font style", "text"), whole("Font style")])
step("Tab to the style list", ["Tab"], [list_of("Font style")])
step("Down in the style list", ["Down"], [whole("Font style")], ["Size", "List with"])
step("Tab to the size box", ["Tab"], [control("Size", "text"), whole("Size")])
step("Tab to the size list", ["Tab"], [list_of("Size")])
step("Tab to the colour", ["Tab", "Tab", "Tab"], [control("Color", BUTTON, "black")],
     ["#000000"])
step("Tab to the writing system", ["Tab"],
     [control("Writing System", "combo box", chosen_writing_system)])
# Another writing system refills the lists, which stay silent.
step("Down in the writing system", ["Down"], [the_chosen_writing_system], ["List with"])
# Cancel says nothing of the dialog it leaves ("DejaVu Sans selected").
family = text_of("Font") or "?"
step("Escape closes the dialog", ["Escape"], [control("Font Style", BUTTON)],
     [spoken_selected(family)])

# A bold font chosen for the number box, read back there with Orca's font command.
step("Open the font dialog again", ["space"], ["Select Font"])
step("To the style list", ["Tab", "Tab", "Tab"], [list_of("Font style")])
chosen = {}
for _ in range(12):
    if "bold" in (text_of("Font style") or "").lower():
        break
    step("Down to a bold style", ["Down"], [whole("Font style")])
for box, field in (("Font", "family"), ("Font style", "style"), ("Size", "size")):
    chosen[field] = text_of(box) or ""
step("OK takes the font", ["Return"], [control("Font Style", BUTTON)])
step("Tab to the number box with its new font", ["Tab", "Tab"], ["Random number"])
step("Orca+F in the number box", ["Insert+f"], [shown_font(chosen)])

# The save dialog, Belmira's own: the folder it shows, its list and its file type.
step("Tab to Save list", ["Tab", "Tab"], [control("Save list as text file", BUTTON)])
step("Open the save dialog", ["space"], ["Save As", control("File name:", "text")])
step("Tab to the file type", ["Tab"], [control("Files of type:", "combo box", "Text Files")])
# The list comes before the name field, as laid out: back past the name to it.
step("Back to the file list", ["shift+Tab", "shift+Tab"], [word(FILES), word("lists")])
step("Enter opens the folder", ["Return"], [word("lists")])
step("Where am I in it", ["KP_Enter"], [word("old.txt")])
# The name field follows the list without speaking from behind it ("other.txt selected").
step("Down in the list", ["Down"], [word("other.txt")], [spoken_selected("other.txt")])
step("Backspace goes up a folder", ["BackSpace"], [word(SAVE_FOLDER)])
step("Escape closes the save dialog", ["Escape"], [control("Save list as text file", BUTTON)])

def paste(text):
    """Puts `text` on the clipboard, for as long as the process returned runs."""
    clipboard = subprocess.Popen(["xclip", "-selection", "clipboard"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
    clipboard.stdin.write(text.encode())
    clipboard.stdin.close()
    return clipboard


# A pasted text that is no number: the error box speaks its message, and OK.
clipboard = paste("12abc")
try:
    step("Paste 12abc into Min", ["shift+Tab"] * 6 + ["ctrl+a", "ctrl+v"], [])
    step("Generate with it", ["Tab", "Tab", "Tab", "space"],
         ["alert", "12abc", "is not a valid integer value",
          control("OK", BUTTON)])
    step("OK closes the box", ["Return"], ["Generate Random Number"])
finally:
    clipboard.kill()
    clipboard.wait(timeout=5)

# A message too long for the box: its details open as a button that says so.
clipboard = paste("12abc " * 800)
try:
    step("Paste a long text into Min", ["shift+Tab"] * 3 + ["ctrl+a", "ctrl+v"], [])
    step("Generate with the long text", ["Tab", "Tab", "Tab", "space"],
         ["alert", control("OK", BUTTON)], seconds=10)
    # Orca 43 speaks the state between the name and the role ("Show Details… collapsed push
    # button").
    step("Tab to Show Details", ["Tab"], ["Show Details…", word(BUTTON), word("collapsed")])
    step("Show Details", ["space"], [word("expanded")], [word("collapsed")])
    step("Tab to the details", ["Tab"], [control(DETAILS, "read only text")])
    step("Back to Hide Details", ["shift+Tab"], ["Hide Details…"])
    step("Hide Details", ["space"], [word("collapsed")], [word("expanded")])
    step("Escape closes the box", ["Escape"], ["Generate Random Number"])
finally:
    clipboard.kill()
    clipboard.wait(timeout=5)

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
