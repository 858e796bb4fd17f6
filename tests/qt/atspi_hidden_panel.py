#!/usr/bin/python3
"""The chart's spin boxes and its hidden trial panel as a screen reader meets them.

Before "Deneme" is shown, none of the panel's controls is in the tree. Shown,
each spin box answers a word query at every offset (Orca's while reading by
word; Qt 6.4's own interface never returned one), an insertion past its text
appends (Qt's padded it with blanks) and one at a negative offset is refused.
Hidden again, the panel's controls leave the tree, and those a reader still
holds do nothing: "Alanlara aktar" writes no field, a spin box takes no value.
Usage: atspi_hidden_panel.py PROGRAM
"""

import sys

from atspi_harness import RESULTS, Session, check, failures, nodes, pump, wait_for

COPY_TO_FIELDS = "Alanlara aktar"
WORD_START = 1  # ATSPI_TEXT_BOUNDARY_WORD_START
INT_MAX = 2**31 - 1


def panel_controls(chart):
    return [n for n in nodes(chart) if n.getRoleName() == "spin button"
            or (n.getRoleName() == "push button" and n.name == COPY_TO_FIELDS)]


def box_text(spin):
    return spin.queryText().getText(0, -1)


def main():
    from gi.repository import Atspi
    # A call the program does not answer fails after 5 s instead of D-Bus's 25 s.
    Atspi.set_timeout(5000, 5000)
    with Session(sys.argv[1]) as s:
        s.fill_fields()
        s.run_constant(3)
        results = s.find("list", RESULTS)
        wait_for(lambda: results.childCount == 3, "three result lines")
        s.click(results.getChildAtIndex(0))
        s.press("Menu")
        s.pyatspi.Registry.generateKeyboardEvent(ord("h"), None, s.pyatspi.KEY_SYM)
        pump(0.3)
        chart = wait_for(lambda: next((w for w in s.app if w is not None
                                       and w.name == "Hidrograf"), None), "the chart's window")
        check(panel_controls(chart) == [],
              f"before Deneme no control of the panel is in the tree: {panel_controls(chart)}")
        trial = s.find("check box", "Deneme", "the chart's Deneme button")
        trial.queryAction().doAction(0)
        wait_for(lambda: "Deneme" in chart.description, "the trial in the chart's description")
        spin = wait_for(lambda: next((n for n in nodes(chart) if n.getRoleName() == "spin button"
                                      and n.name == "Katsayı1"), None), "the spin box Katsayı1")
        copy = s.find("push button", COPY_TO_FIELDS)

        # A word query at every offset, the end included, answers the word there.
        text = spin.queryText()
        shown = box_text(spin)
        for offset in range(len(shown) + 1):
            try:
                word, start, end = text.getTextAtOffset(offset, WORD_START)
            except Exception as error:  # no answer within the timeout
                check(False, f"the word at {offset} of {shown!r} is answered: {error}")
                break
            check(0 <= start <= end <= len(shown) and shown[start:end] == word,
                  f"the word at {offset} of {shown!r} lies in the text: {word!r} {start}..{end}")
        check(text.getTextAtOffset(len(shown), WORD_START)[0] == shown,
              f"at the end, the number just typed: {shown!r}")

        # Insertions: past the text they append, at a negative offset they are refused.
        edit = spin.queryEditableText()
        edit.insertText(-5, "9", 1)
        pump(0.2)
        check(box_text(spin) == shown, f"an insertion at -5 is refused: {box_text(spin)!r}")
        for offset in (1000, INT_MAX):
            before = box_text(spin)
            try:
                edit.insertText(offset, "9", 1)
            except Exception as error:
                check(False, f"an insertion at {offset} is answered: {error}")
            pump(0.2)
            after = box_text(spin)
            check(" " not in after and after == before + "9",
                  f"an insertion at {offset} appends, unpadded: {before!r} -> {after!r}")

        # A value set while shown counts; then the panel is hidden.
        field = s.find("text", "Katsayı1 :")
        spin.queryValue().currentValue = 0.4
        pump(0.3)
        check(spin.queryValue().currentValue == 0.4, "the shown box takes 0.4")
        trial.queryAction().doAction(0)
        wait_for(lambda: "Deneme" not in chart.description, "the trial gone from the description")
        check(panel_controls(chart) == [],
              f"hidden, no control of the panel is in the tree: {panel_controls(chart)}")
        field_before = field.queryText().getText(0, -1)
        action = copy.queryAction()
        for i in range(action.nActions):
            action.doAction(i)
        pump(0.5)
        check(field.queryText().getText(0, -1) == field_before,
              f"the hidden {COPY_TO_FIELDS!r} writes no field: "
              f"{field_before!r} -> {field.queryText().getText(0, -1)!r}")
        spin.queryValue().currentValue = 0.7
        spin.queryEditableText().insertText(0, "5", 1)
        pump(0.3)
        check(spin.queryValue().currentValue == 0.4,
              f"the hidden box takes no value: {spin.queryValue().currentValue}")
        s.end()
    if failures:
        raise SystemExit(f"{len(failures)} check(s) failed")
    print("All hidden panel checks passed")


if __name__ == "__main__":
    main()
