#!/usr/bin/python3
"""The program as a screen reader reaches it: over AT-SPI, through pyatspi.

Started by run_atspi_walk.sh under Xvfb, in a D-Bus session of its own with the AT-SPI bus. It
starts the program, waits for its windows to appear on the bus, and then, as a blind student
would: walks every page of the main window and both parts of the journal (every focusable,
showing node has a name, no two such nodes of a window share one), types and runs the coil test
and an experiment through EditableText and Action and reads the results from the captions'
names, and walks the journal with Tab key events from the table to its last control and round
again. It prints what it hears, line by line, and fails (exit status 1) on a keyboard trap, an
unnamed focus stop or a duplicate name.

    atspi_walk.py PROGRAM
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# Every wait is for a condition, with this limit.
TIMEOUT_S = 30
POLL_S = 0.05

failures = []


def say(line):
    print(line, flush=True)


def fail(message):
    failures.append(message)
    say("FAIL: " + message)


def wait_for(what, condition, timeout=TIMEOUT_S):
    """Waits until condition() gives something true, handling the bus's events meanwhile."""
    deadline = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while True:
        try:
            result = condition()
        except GLib.GError:
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("waited %d s for %s" % (timeout, what))
        while context.pending():
            context.iteration(False)
        time.sleep(POLL_S)


def states(node):
    return node.getState()


def showing(node):
    return states(node).contains(pyatspi.STATE_SHOWING)


def focusable(node):
    return states(node).contains(pyatspi.STATE_FOCUSABLE)


def walk(node):
    """Every node under `node` (itself included), depth first, in the order of its children."""
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def spoken(node):
    """What a screen reader says of a node: its name, its role, and its description."""
    text = "%s, %s" % (node.name or "(без назви)", node.getRoleName())
    try:
        value = node.queryValue()
        text += ", значення %s" % value.currentValue
    except NotImplementedError:
        pass
    if node.description:
        text += " — " + node.description
    return text


# Items of a table, a list or a tab list: named by their text and told apart by where they
# stand (row, column, header), so two may read alike.
ITEMS = (pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM)


def showing_nodes(node):
    """The showing nodes under `node`: what is under a node that is not showing is not either."""
    if not showing(node):
        return
    yield node
    for child in node:
        if child is not None:
            yield from showing_nodes(child)


def check_window(window, where):
    """Every focusable, showing node is named, and no two controls share a name."""
    seen = {}
    for node in showing_nodes(window):
        if not focusable(node):
            continue
        if not node.name:
            fail("%s: unnamed focus stop (%s)" % (where, node.getRoleName()))
        elif node.getRole() in ITEMS:
            continue
        elif node.name in seen:
            fail("%s: two focus stops named %r" % (where, node.name))
        else:
            seen[node.name] = node
    return seen


def find(window, name, role=None, must_show=True):
    for node in walk(window):
        if node.name == name and (role is None or node.getRole() == role):
            if not must_show or showing(node):
                return node
    return None


def named(window, name, role=None):
    node = wait_for("%r" % name, lambda: find(window, name, role))
    return node


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(names):
        if name.lower() in ("press", "click", "toggle"):
            action.doAction(i)
            return
    raise RuntimeError("%r (%s) has no press action: %r" % (node.name, node.getRoleName(), names))


def select_tab(window, title):
    tab = named(window, title, pyatspi.ROLE_PAGE_TAB)
    press(tab)
    # The tab shown is the selected one, or where the tab list keeps its focus.
    wait_for("the page %r" % title,
             lambda: tab.getState().contains(pyatspi.STATE_SELECTED) or
             tab.getState().contains(pyatspi.STATE_FOCUSED))


def type_into(node, text):
    editable = node.queryEditableText()
    editable.setTextContents(text)
    wait_for("%r to read %r" % (node.name, text),
             lambda: node.queryText().getText(0, -1) == text)


def focused(window):
    for node in showing_nodes(window):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


# The Tab key's keysym.
TAB = 0xFF09


class FocusListener:
    """The focus as AT-SPI reports it, from the focus events."""

    def __init__(self):
        self.node = None
        self.count = 0
        pyatspi.Registry.registerEventListener(self.changed, "object:state-changed:focused")

    def changed(self, event):
        if event.detail1:
            self.node = event.source
            self.count += 1


def tab_walk(window, listener, start, where):
    """Presses Tab from `start` until the focus comes back to it; the stops, in order."""
    stops = [start]
    names = [start.name]
    for _ in range(120):
        before = listener.count
        pyatspi.Registry.generateKeyboardEvent(TAB, None, pyatspi.KEY_SYM)
        try:
            wait_for("the focus to move on Tab", lambda: listener.count > before, timeout=10)
        except TimeoutError:
            fail("%s: Tab does not move the focus from %r (a keyboard trap)" % (where, names[-1]))
            return stops
        node = listener.node
        # A table is entered at a cell: the stop is the table the cell is in.
        if node.getRole() == pyatspi.ROLE_TABLE_CELL and node.parent is not None:
            node = node.parent
        if node.name == start.name and node.getRole() == start.getRole():
            return stops
        stops.append(node)
        names.append(node.name)
    fail("%s: Tab never came back to %r" % (where, start.name))
    return stops


# What a caption's name says before its value is shown.
NOT_YET = "ще не обчислено"


def tab_round(journal, listener, required):
    """Tab round the journal from where its focus is: every stop named, each once, `required`
    among them, and back to the start."""
    start = wait_for("the focus in the journal", lambda: focused(journal))
    say("\n== Журнал, Tab від «%s»" % start.name)
    stops = tab_walk(journal, listener, start, "journal")
    for stop in stops:
        say("  Tab: " + spoken(stop))
    stop_names = [s.name for s in stops]
    for name in required:
        if name not in stop_names:
            fail("journal: Tab round the window never reaches %r" % name)
    if len(set(stop_names)) != len(stop_names):
        fail("journal: Tab passes the same stop twice before it wraps: %r" % stop_names)
    for stop in stops:
        if not stop.name:
            fail("journal: an unnamed Tab stop (%s)" % stop.getRoleName())


def main():
    program = sys.argv[1]
    home = tempfile.mkdtemp(prefix="rezonans-atspi-")
    # A student's machine in the lab: Ukrainian regional settings, the decimal comma.
    env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb", HOME=home, LANG="uk_UA.UTF-8", LC_ALL="uk_UA.UTF-8", XDG_CONFIG_HOME=home + "/config",
               XDG_DATA_HOME=home + "/data", XDG_RUNTIME_DIR=home)
    log = open(os.path.join(home, "program.log"), "w+")
    # A program built for another processor runs through the emulator the tests run under.
    emulator = os.environ.get("REZONANS_TEST_EMULATOR", "").split()
    program_process = subprocess.Popen(emulator + [program], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        run(program_process)
    except (TimeoutError, RuntimeError, GLib.GError) as e:
        fail(str(e))
    finally:
        program_process.terminate()
        try:
            program_process.wait(10)
        except subprocess.TimeoutExpired:
            program_process.kill()
        log.seek(0)
        output = log.read()
        if output.strip():
            say("\nWhat the program logged:\n" + output)
        for warning in ("QAccessibleTable::cellAt", "QAccessible"):
            if warning in output:
                fail("the program logged %r" % warning)
                break
    if failures:
        say("\n%d failure(s)" % len(failures))
        return 1
    say("\nNo trap, no unnamed focus stop, no duplicate name.")
    return 0


def run(program_process):
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        if program_process.poll() is not None:
            raise RuntimeError("the program ended with %d" % program_process.returncode)
        for app in desktop:
            if app is not None and app.name == "rezonans" and app.childCount > 0:
                return app
        return None

    app = wait_for("the program on the AT-SPI bus", application)
    main_window = wait_for("the main window", lambda: app[0] if app.childCount else None)
    say("Вікно: %s" % spoken(main_window))
    if main_window.getRole() != pyatspi.ROLE_FRAME:
        fail("the main window is a %s, not a frame" % main_window.getRoleName())

    # Every page, as it is shown.
    pages = [n.name for n in walk(main_window) if n.getRole() == pyatspi.ROLE_PAGE_TAB]
    for title in pages:
        select_tab(main_window, title)
        say("\n== Сторінка «%s»" % title)
        for name, node in check_window(main_window, "page «%s»" % title).items():
            say("  " + spoken(node))

    # The coil test, typed and run through the interfaces a screen reader uses.
    select_tab(main_window, "Випробування котушки")
    say("\n== Випробування котушки: 2 А, 10 В на постійному струмі, OK")
    type_into(named(main_window, "Ік змінного струму, А"), "2")
    type_into(named(main_window, "Uк постійного струму, В"), "10")
    press(named(main_window, "OK", pyatspi.ROLE_PUSH_BUTTON))
    box = named(main_window, "Параметри котушки:")
    captions = wait_for("the nine coil results",
                        lambda: [c for c in box if c.name.startswith("резонансна ємність це рез, ")]
                        and all(NOT_YET not in c.name for c in box)
                        and list(box))
    for caption in captions:
        say("  " + spoken(caption))

    # The journal, its table still empty: Tab round the whole window, by key events as the
    # student presses them, from where the focus is when the journal opens.
    select_tab(main_window, "Дослідження резонансу струмів")
    listener = FocusListener()
    press(named(main_window, "Журнал", pyatspi.ROLE_PUSH_BUTTON))
    journal = wait_for("the journal window",
                       lambda: [w for w in app if w.name.startswith("Журнал лабораторної")])[0]
    say("\nВікно: %s" % spoken(journal))
    if journal.getRole() != pyatspi.ROLE_FRAME:
        fail("the journal is a %s, not a frame" % journal.getRoleName())
    tab_round(journal, listener, ("Таблиця дослідів", "Ємність конденсатора",
                                  "Ємність конденсатора, мкФ", "Позначати резонанс на графіках",
                                  "Вимірювання",
                                  "повний опір котушки індуктивності зет ка, 50 ом"))

    # An experiment at 2 мкФ.
    say("\n== Дослід: Uвх 200 В, С 2 мкФ, OK")
    capacitance = named(main_window, "С, мкФ")
    if capacitance.getRole() != pyatspi.ROLE_SPIN_BUTTON:
        fail("the capacitance is a %s, not a spin button" % capacitance.getRoleName())
    type_into(capacitance, "2")
    say("  " + spoken(capacitance))
    ok = [n for n in walk(main_window)
          if n.name == "OK" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)]
    press(ok[0])
    results = named(main_window, "Параметри електричного кола:")
    rows = wait_for("the fifteen results",
                    lambda: all(NOT_YET not in c.name for c in results) and list(results))
    for caption in rows:
        say("  " + spoken(caption))
    # The coil store under the set-up diagram is no field to type into, named or not.
    for node in showing_nodes(main_window):
        st = node.getState()
        if st.contains(pyatspi.STATE_EDITABLE) and not st.contains(pyatspi.STATE_FOCUSABLE):
            fail("an editable field the keyboard cannot reach shows: %r" % node.name)

    # The journal has the experiment's row, and its diagram says what it shows.
    table = named(journal, "Таблиця дослідів", pyatspi.ROLE_TABLE)
    wait_for("the experiment's row", lambda: table.queryTable().nRows >= 1)
    say("\n== Журнал: векторна діаграма")
    say("  " + spoken(named(journal, "Векторна діаграма і трикутники провідностей")))
    for part in ("Вимірювання", "Прилади", "Самоперевірка", "Протокол"):
        select_tab(journal, part)
        say("\n== Журнал, «%s»" % part)
        for name, node in check_window(journal, "journal «%s»" % part).items():
            say("  " + spoken(node))
    select_tab(journal, "Вимірювання")
    # With a row in it, the table is where a trap would be: Tab must leave it.
    tab_round(journal, listener, ("Таблиця дослідів", "Ємність конденсатора",
                                  "Очистити журнал…"))

    # The graphs: their pages shown, the charts named and described.
    press(named(main_window, "Відобразити результати досліду у вигляді графіків",
                pyatspi.ROLE_CHECK_BOX))
    settings = wait_for("the graph settings page",
                        lambda: [n.name for n in walk(main_window)
                                 if n.getRole() == pyatspi.ROLE_PAGE_TAB and n.name not in pages])
    select_tab(main_window, settings[0])
    for box in ("Графік струмів І, Ік, Іс.", "Графік cos ф.", "Графік кут ф."):
        press(named(main_window, box, pyatspi.ROLE_CHECK_BOX))
    # A sweep of the currents, stopped after some points: the chart says their ranges.
    start = named(main_window, "Графік 1", pyatspi.ROLE_PUSH_BUTTON)
    wait_for("«Графік 1» to be enabled", lambda: start.getState().contains(pyatspi.STATE_ENABLED))
    press(start)
    chart = wait_for("the currents' chart with points",
                     lambda: [n for n in walk(main_window)
                              if "Точок: " in n.description and
                              int(n.description.split("Точок: ")[1].split(".")[0]) >= 40])[0]
    settings = [n.name for n in walk(main_window)
                if n.getRole() == pyatspi.ROLE_PAGE_TAB and n.name not in pages]
    for title in settings:
        select_tab(main_window, title)
        say("\n== Сторінка «%s»" % title)
        for name, node in check_window(main_window, "page «%s»" % title).items():
            say("  " + spoken(node))
        for node in showing_nodes(main_window):
            if "Точок" in node.description:
                say("  " + spoken(node))


if __name__ == "__main__":
    sys.exit(main())
