#!/usr/bin/python3
"""Drives the real program as a screen reader user would, over AT-SPI.

Run inside `dbus-run-session`: starts its own Xvfb and the accessibility
bus, starts the program on them, then finds every control by its accessible
name, types the inputs through the editable-text interface, presses the
buttons through the action interface, answers the month prompt the same way
and reads the result lines from the list. Usage: atspi_session.py PROGRAM
"""

import sys
import time

from atspi_harness import CONSTANT_RUN, FIELDS, RESULTS, Session, check, failures, nodes, wait_for

PROGRAM = sys.argv[1]
THIRD_LINE = " 3. AY   için debi (m3/sn) =  0.115"
COMMA_CUE = "“0,5” 0 olarak okunur; ondalık ayırıcı nokta olmalı: 0.5"
# Texts a screen reader reads by character, word and sentence: digits, a
# decimal comma, Turkish letters, an emoji and a letter with a combining accent.
BOUNDARY_TEXTS = ["12", "0,5", "abc def", "Yağış İçin", "1\U0001F600 2", "s\u0327a 0.5"]
BOUNDARY_TYPES = range(7)  # TEXT_BOUNDARY_CHAR to TEXT_BOUNDARY_LINE_END


def ask_every_boundary(node, where):
    """Asks the text at, before and after every offset for every boundary type,
    as a screen reader does while the user types; each answer within a second."""
    text = node.queryText()
    editable = node.queryEditableText()
    for sample in BOUNDARY_TEXTS:
        editable.setTextContents(sample)
        count = text.characterCount
        for boundary in BOUNDARY_TYPES:
            for offset in range(count + 1):
                for ask in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                    what = f"{where}: {ask.__name__}({offset}, {boundary}) on {sample!r}"
                    started = time.monotonic()
                    try:
                        got, start, end = ask(offset, boundary)
                    except Exception as error:  # a call that never returns times out here
                        check(False, f"{what} raised {error}")
                        return
                    check(time.monotonic() - started < 1.0, f"{what} answered within a second")
                    check(0 <= start <= end <= count, f"{what} gave the range {start}..{end}")
                    if ask == text.getTextAtOffset and offset < count:
                        check(start <= offset < end, f"{what}: {start}..{end} holds the offset")
        # The last word is there for a reader at the end of the text.
        got, start, end = text.getTextAtOffset(count, 1)
        check(end == count and got != "", f"{where}: the word at the end of {sample!r}: {got!r}")
    editable.setTextContents("")


def main():
    with Session(PROGRAM) as session:
        app = session.app

        def named(role, name):
            return session.named(role, name)

        fields = [session.find("text", name, f"field {name!r}") for name, _ in FIELDS]
        area = fields[0]
        area_text = area.queryEditableText()
        area_text.insertText(0, "0,5", len("0,5"))
        check(area.queryText().getText(0, -1) == "0,5", "the area field reads back what was typed")
        check(area.description == COMMA_CUE, f"the comma cue is the field's description: {area.description!r}")
        area_text.setTextContents("")
        check(area.description == "", "the cue goes with the comma")
        # An emoji and a zero-width joiner stay as typed.
        joined = "1\U0001F468\u200D\U0001F469\u200C2"
        area_text.insertText(0, joined, len(joined.encode("utf-16-le")) // 2)  # Qt counts UTF-16
        read_back = area.queryText().getText(0, -1)
        check(read_back == joined, f"an emoji and joiners read back whole: {read_back!r}")
        area_text.setTextContents("")
        ask_every_boundary(area, "the area field")
        for field, (_, value) in zip(fields, FIELDS):
            field.queryEditableText().insertText(0, value, len(value))
            check(field.queryText().getText(0, -1) == value, f"{field.name!r} holds {value!r}")

        named("push button", CONSTANT_RUN).queryAction().doAction(0)
        entry = wait_for(lambda: next((n for n in nodes(app) if n.getRoleName() == "text"
                                       and n not in fields), None), "the month prompt's entry")
        ask_every_boundary(entry, "the month prompt's entry")
        entry.queryEditableText().insertText(0, "3", 1)
        session.find("push button", "Tamam", "the prompt's Tamam button").queryAction().doAction(0)

        results = session.find("list", RESULTS, "the results list")
        wait_for(lambda: results.childCount == 3, "three result lines")
        lines = [results.getChildAtIndex(i).name for i in range(results.childCount)]
        check(lines[2] == THIRD_LINE, f"the third line reads {lines[2]!r}")
        check(all(line.startswith(f" {i + 1}. AY") for i, line in enumerate(lines)), f"lines {lines!r}")

        named("push button", "BİTİR").queryAction().doAction(0)
        check(session.program.wait(timeout=10) == 0, "BİTİR ends the program")
    if failures:
        raise SystemExit(f"{len(failures)} check(s) failed")
    print("All AT-SPI checks passed")


if __name__ == "__main__":
    main()
