#!/usr/bin/python3
"""The exercise as a blind student does it, heard through Orca.

    orca_exercise.py PROGRAM

Run by run_orca.sh inside an X server and a D-Bus session of its own. Orca speaks Ukrainian
through speech-dispatcher and espeak-ng; the program is driven by key events alone. After every
key it waits for what Orca must say (each wait bounded), prints the transcript of everything Orca
spoke, and fails when something was not spoken, or when Orca found the focus on a dead object,
or a focus stop was spoken without a name.
"""

import re
import sys

from orca_session import Session, Timeout

# Everything Orca says of the coil test's results (readings 100 В, 2 А, 50 Гц, 10 В, 1 А).
COIL_RESULTS = [
    "повний опір котушки індуктивності зет ка, 50 ом",
    "активний опір котушки індуктивності ер ка, 10 ом",
    "реактивний опір котушки індуктивності ікс ка, 48,99 ома",
    "повна провідність котушки індуктивності ігрек ка, 0,02 сименса",
    "активна провідність котушки індуктивності же ка, 0,004 сименса",
    "реактивна провідність котушки індуктивності бе ка, 0,02 сименса",
    "індуктивність котушки ел ка, 0,1559 генрі",
    "коефіцієнт потужності котушки косинус фі ка, 0,2",
    "резонансна ємність це рез, 64,97 мікрофарада",
]

# The experiment's fifteen results, by the names they are announced with; each unit in the
# form its number asks for ("2,4 ампера", "200 вольт").
EXPERIMENT_RESULTS = [
    r"струм у електричному колі і, [\d,]+ ампер[аи]?",
    r"струм котушки індуктивності і ка, [\d,]+ ампер[аи]?",
    r"струм конденсатора і ес, [\d,]+ ампер[аи]?",
    r"повна потужність електричного кола ес, [\d,]+ вольт-ампер[аи]?",
    r"активна потужність електричного кола пе, [\d,]+ ват[аи]?",
    r"реактивна потужність котушки ку ка, [\d,]+ вар[аи]?",
    r"реактивна потужність конденсатора ку ес, [\d,]+ вар[аи]?",
    r"реактивна потужність електричного кола ку, [\d,]+ вар[аи]?",
    r"реактивний опір конденсатора ікс це, [\d,]+ ом[аи]?",
    r"провідність конденсатора бе це, [\d,]+ сименс[аи]?",
    r"повний опір електричного кола зет, [\d,]+ ом[аи]?",
    r"повна провідність електричного кола ігрек, [\d,]+ сименс[аи]?",
    r"коефіцієнт потужності електричного кола косинус фі, [\d,]+",
    r"кут фі між векторами напруги і загального струму кут фі, -?[\d,]+ градус(ів|а|и)?",
    r"провідність котушки індуктивності бе ка, [\d,]+ сименс[аи]?",
]

# A focus stop spoken by its role alone.
BLANK_STOP = re.compile(r"^\s*(позначка|панель|заповнювач|полотно|невідомий|текст|"
                        r"кнопка обертання|звичайна кнопка)\.?\s*$")


def exercise(s):
    s.expect("Електротехніка електроніка та мікропроцесорна техніка рамка", 60,
             "the main window")

    # The coil test.
    s.keys("ctrl+Tab")
    s.expect("Випробування котушки вкладка сторінки")
    s.keys("Tab")
    s.expect("Завдання текст")
    s.keys("Tab")
    s.expect(r"Uк змінного струму, В текст")
    s.expect(r"^100 виділений", what="the field's whole text, its last digit too")
    s.keys("Tab")
    s.expect(r"Ік змінного струму, А текст")
    s.type("2")
    s.keys("Tab")
    s.expect(r"f, Гц текст")
    s.keys("Tab")
    s.expect(r"Uк постійного струму, В текст")
    s.type("10")
    s.keys("Tab")
    s.expect(r"Ік постійного струму, А текст")
    s.keys("Tab")
    s.expect("OK звичайна кнопка")
    s.keys("space")
    for result in COIL_RESULTS:
        s.expect(re.escape(result), 30, "the coil test's result «%s»" % result)

    # The experiment: a capacitance beyond the limit is put back to it, and said so.
    s.keys("ctrl+Tab")
    s.expect("Дослідження резонансу струмів вкладка сторінки")
    s.keys("Tab")
    s.expect("Завдання текст")
    s.keys("Tab")
    s.expect(r"Uвх, В 200 кнопка обертання", what="the voltage as a spin button")
    s.keys("Up")
    s.expect(r"^205$", what="the voltage stepped up")
    s.keys("Down")
    s.expect(r"^200$", what="the voltage stepped down")
    s.keys("Tab")
    s.expect(r"С, мкФ 1 кнопка обертання", what="the capacitance as a spin button")
    s.type("60")
    s.keys("Tab")
    s.expect("OK звичайна кнопка")
    s.expect(r"С, мкФ, 30", what="the capacitance put back to its limit")
    s.keys("shift+Tab")
    s.expect(r"С, мкФ 30 кнопка обертання")
    s.type("2")
    s.keys("Tab")
    s.expect("OK звичайна кнопка")
    s.keys("space")
    for result in EXPERIMENT_RESULTS:
        s.expect(result, 30, "the experiment's result «%s»" % result)

    # Flat review of the experiment page reaches its results, line by line up from the focus.
    s.keys("KP_Up")
    for _ in range(12):
        s.keys("KP_Home")
        line = " ".join(s.quiet())
        if re.search(r"I=[\d,]+\s?А", line):
            break
    else:
        raise Timeout("flat review did not reach the experiment's captions")
    flat_review_of_the_spin_edits(s)

    # The graphs: the settings page appears, a sweep of the currents, the chart by Tab.
    s.keys("Tab")
    s.expect("Abort звичайна кнопка")
    s.keys("Tab")
    s.expect("Відобразити результати досліду у вигляді графіків кнопка-прапорець")
    s.keys("space")
    s.expect("позначено")
    s.keys("ctrl+Tab")
    s.expect("Запитання вкладка сторінки")
    s.keys("ctrl+Tab")
    s.expect("Параметри графіків вкладка сторінки")
    s.keys("Tab")
    s.expect(r"С\(початкова\), мкФ 1 кнопка обертання")
    s.keys("Tab")
    s.expect(r"С\(кінцева\), мкФ 16 кнопка обертання")
    s.keys("Tab")
    s.expect("Крок зміни С")
    s.keys("Down")
    s.expect(r"^0,2$", what="the step's next value")
    s.keys("Up")
    s.expect(r"^0,1$", what="the step back")
    s.keys("Tab")
    s.expect("Графік струмів І, Ік, Іс. кнопка-прапорець не позначено")
    s.keys("space")
    s.expect("^позначено")
    tab_until(s, r"^Графік 1 звичайна кнопка", 12, "«Графік 1»")
    s.keys("space")
    s.expect(r"Графік залежності струмів .*: побудова почалася", 30, "the sweep's start")
    s.expect(r"Графік залежності струмів .*: побудову закінчено\. .*I від", 120,
             "the sweep's end with the chart's description")
    s.keys("Tab")
    s.expect(r"Графік залежності струмів .*Точок: \d+", what="the chart with its description")

    # The journal: its window, Tab round it to the phasor diagram, which speaks what it shows.
    s.keys("ctrl+j")
    s.expect(r"Журнал лабораторної роботи №1\.7 \(не збережено\) рамка", 30, "the journal window")
    # The coil box, line by line, each parameter by its name, its symbol as said and its unit in
    # words.
    tab_until(s, r"^повний опір котушки індуктивності зет ка, 50 ом позначка", 40,
              "the coil box's first line, by its quantity")
    s.keys("Tab")
    s.expect(r"^активний опір котушки індуктивності ер ка, 10 ом позначка",
             what="the coil box's next line")
    tab_until(s, r"^резонансна ємність це рез, 64,97 мікрофарада позначка", 12,
              "the coil box's resonance capacitance")
    s.keys("Tab")
    s.expect(r"^Резонанс струмів у цьому колі: ємність це нуль, 62,38 мікрофарада, бе ка на "
             r"омегу позначка", what="the circuit's resonance capacitance, its unit in words")
    tab_until(s, r"^Таблиця дослідів", 40, "the journal's table")
    journal_table(s)
    tab_until(s, r"^Векторна діаграма і трикутники провідностей", 40, "the phasor diagram")
    s.expect(r"U = 200 В", what="the phasor diagram's description")

    # «Прилади»: an accuracy class is heard as one, by its meter.
    tab_until(s, r"^Вимірювання список вкладок сторінки", 40, "the journal's tab strip",
              key="shift+Tab")
    s.keys("ctrl+Tab")
    s.expect("Прилади вкладка сторінки")
    s.keys("Tab")
    s.expect(r"^Клас точності: Вольтметр змінного струму \(котушка\) текст",
             what="the accuracy class by its column and meter")
    combo_box_of_the_instruments(s)
    diagram_list_of_the_protocol(s)


def flat_review_of_the_spin_edits(s):
    """Flat review, further up from the captions, reads the spin edits' values beside their
    labels: the voltage and the capacitance the experiment was made with."""
    heard = []
    for _ in range(12):
        s.keys("KP_Home")
        heard.append(" ".join(s.quiet()))
        if re.search(r"Uвх=\s*200 В", heard[-1]) and re.search(r"С\s*=\s*2 мкФ", heard[-1]):
            return
        if re.search(r"Uвх", heard[-1]):
            break
    raise Timeout("flat review did not read the spin edits' values: %r" % heard[-1:])


def combo_box_of_the_instruments(s):
    """«Похибки сумувати»: named, its role and its value on the focus; Down and Up say the
    value they chose."""
    # Back round the window's buttons, which stand between the page's last control and the tabs.
    tab_until(s, r"^Похибки сумувати:? (поле зі списком|розкривний список)", 12,
              "the combo box «Похибки сумувати»", key="shift+Tab")
    s.expect(r"граничні \(сума модулів внесків\)", what="the combo box's value on the focus")
    s.keys("Down")
    s.expect(r"^середньоквадратичні \(корінь із суми квадратів\)$", what="the value Down chose")
    s.keys("Up")
    s.expect(r"^граничні \(сума модулів внесків\)$", what="the value Up chose")
    # Ctrl+Tab from it goes on to the next page, and Orca follows.
    s.keys("ctrl+Tab")
    s.expect(r"Самоперевірка вкладка сторінки", what="the next page, from the combo box")


def diagram_list_of_the_protocol(s):
    """The protocol's list of diagrams: an item is said with its text and its tick, Space says
    the tick it gave, and the focus stays on a live item."""
    s.keys("ctrl+Tab")
    s.expect("Протокол вкладка сторінки")
    protocol_fields(s)
    s.keys("Tab")
    s.expect(r"^Досліди, діаграми яких є в протоколі", what="the protocol's list of diagrams")
    s.expect(r"^Дослід № 1: U = 200 В, C = 2 мкФ позначено", what="the item with its tick")
    s.keys("space")
    s.expect(r"^не позначено", what="the tick taken off")
    s.keys("space")
    s.expect(r"^позначено", what="the tick given again")
    s.keys("shift+Tab")
    s.expect(r"^Номер залікової книжки текст")
    s.keys("Tab")
    s.expect(r"^Дослід № 1: U = 200 В, C = 2 мкФ позначено", what="the same item, alive")


def protocol_fields(s):
    """The protocol's fields, empty as the student first meets them: each said by its name and
    role at its first Tab stop, and with its text once it has one."""
    fields = ("Прізвище та ім'я студента", "Група", "Адреса електронної пошти студента",
              "Викладач, який перевіряє роботу", "Номер залікової книжки")
    s.keys("Tab")
    s.expect(r"^%s текст" % re.escape(fields[0]), what="the empty student field")
    s.type("Іваненко")
    for name in fields[1:]:
        s.keys("Tab")
        s.expect(r"^%s текст" % re.escape(name), what="the empty field «%s»" % name)
    for _ in fields[1:]:
        s.keys("shift+Tab")
    s.expect(r"^%s текст" % re.escape(fields[0]), what="the student field again")
    s.expect(r"^Іваненко", what="the student field's whole text")
    for _ in fields[1:]:
        s.keys("Tab")
    s.expect(r"^%s текст" % re.escape(fields[-1]), what="the record book field again")


def journal_table(s):
    """The journal's table as a listener meets it, just entered by Tab: the experiment's row read
    in the order of the screen (the measured columns after U and C), the arrows along it, "where
    am I" counting the columns as the screen shows them, a measured value typed and taken, and one
    refused."""
    row = []
    while not row or not re.match(r"^3,877\.?$", row[-1]):
        row.append(s.expect(r".", what="the experiment's row, read up to I = 3,877"))
    measured = [i for i, line in enumerate(row) if line.startswith("I вим., А")]
    if not measured or not re.match(r"^2\.?$", row[measured[0] - 1]):
        raise Timeout("the row was not read as the screen shows it (I вим. after C): %r" % row)
    # Along the row from its first cell, each cell under its column's heading: the coil test's
    # number, U, C, then the measured I.
    for heading, cell in (("Котушка №", "1"), ("U, В", "200"), ("C, мкФ", "2"),
                          ("I вим., А", "I вим., А: не виміряно")):
        s.keys("Right")
        s.expect(r"^%s заголовок стовпчика %s\.?$" % (re.escape(heading), re.escape(cell)),
                 what="the next cell on the screen, %s" % heading)
    s.keys("KP_Enter")
    s.expect(r"стовпчик 5 з 23", what="where am I: the fifth column on the screen")
    # A reading typed into the cell and Enter: the journal's confirmation.
    s.type("3,9")
    s.keys("Return")
    s.expect(r"^виміряний струм і, дослід № 1: 3,9 ампера, прийнято",
             what="the reading typed into I вим. confirmed")
    # One the journal cannot take is refused with its reason.
    s.keys("Right")
    s.expect(r"^Iк вим\., А заголовок стовпчика", what="the next measured cell")
    s.type("4x")
    s.keys("Return")
    s.expect(r"^виміряний струм котушки і ка, дослід № 1: 4x, не прийнято: не число",
             what="a reading that is no number, typed into Iк вим., refused")


def tab_until(s, pattern, most, what, key="Tab"):
    """Presses Tab (or `key`) until Orca speaks a line matching `pattern`, at most `most`
    times."""
    for _ in range(most):
        s.keys(key)
        lines = s.quiet()
        for i, line in enumerate(lines):
            if re.search(pattern, line):
                s.unread = lines[i + 1:]
                return
    raise Timeout("Tab did not reach %s" % what)


# What Orca says of a key itself, not of where it leads.
KEY_ECHO = ("табуляція", "ліва Shift", "пробіл")


def key_by_key(transcript):
    """Each key pressed, with the lines Orca spoke after it, its echo of the key left out."""
    heard = []
    for line in transcript:
        if line.startswith("["):
            heard.append((line, []))
        elif heard and line.strip() and line.strip() not in KEY_ECHO:
            heard[-1][1].append(line.strip())
    return heard


def main():
    s = Session(sys.argv[1])
    failures = []
    try:
        s.start()
        exercise(s)
        s.quiet()
    except Timeout as e:
        failures.append(str(e))
    finally:
        s.stop()
    # The transcript is also kept beside the test's other output (build/tests/a11y/).
    with open("orca_transcript.txt", "w", encoding="utf-8") as f:
        f.write("\n".join(s.transcript) + "\n")
    print("What Orca spoke, key by key (also in orca_transcript.txt):")
    print("\n".join(s.transcript))
    log = s.log_text()
    for line in s.transcript:
        if BLANK_STOP.match(line):
            failures.append("a stop spoken by its role alone: %r" % line.strip())
    for key, said in key_by_key(s.transcript):
        if key in ("[Tab]", "[shift+Tab]") and not said:
            failures.append("a %s stop Orca said nothing of" % key)
    if "ZOMBIE" in log:
        failures.append("Orca found the focus on a dead object (ZOMBIE in its log)")
    if "Cannot generate presentation for: [DEAD]" in log:
        failures.append("Orca met a dead object")
    for line in s.program_output().splitlines():
        if "qt.accessibility" in line or "QAccessible" in line:
            failures.append("the program logged: %s" % line)
            break
    for f in failures:
        print("FAIL: " + f)
    if failures:
        print("work files kept in " + s.work)
        return 1
    print("\nEvery result, control and change was spoken.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
