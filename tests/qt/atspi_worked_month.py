#!/usr/bin/python3
"""The worked month ("Ayın hesabını göster") as a screen reader meets it over AT-SPI.

A new month is spoken: the text's name carries it ("1. hesaplama, 3. ay") and
its change is sent as an event. Enter on "Sonraki ay ►" into the run's last
month greys the button, and the focus goes straight to the text, over no
other button. Usage: atspi_worked_month.py PROGRAM
"""

import sys

from atspi_harness import RESULTS, Events, Session, check, failures, nodes, pump, wait_for

NAME = "Ayın hesabı"
NEXT = "Sonraki ay ►"


def main():
    with Session(sys.argv[1]) as s:
        s.fill_fields()
        s.run_constant(3)
        results = s.find("list", RESULTS)
        wait_for(lambda: results.childCount == 3, "three result lines")
        s.click(results.getChildAtIndex(1))
        # The list's menu from the keyboard, its entry by its letter ("&Ayın hesabını göster").
        s.press("Menu")
        s.pyatspi.Registry.generateKeyboardEvent(ord("a"), None, s.pyatspi.KEY_SYM)
        pump(0.3)
        window = wait_for(lambda: next((w for w in s.app if w is not None
                                        and w.name.startswith(NAME)), None),
                          "the worked month's window")
        text = wait_for(lambda: next((n for n in nodes(window) if n.getRoleName() == "text"),
                                     None), "the worked month's text")
        check(text.name == f"{NAME}, 1. hesaplama, 2. ay", f"the text names its month: {text.name!r}")
        following = s.find("push button", NEXT)
        following.queryComponent().grabFocus()
        wait_for(lambda: following.getState().contains(s.pyatspi.STATE_FOCUSED),
                 "the focus on Sonraki ay")

        heard = Events(s, "object:property-change:accessible-name",
                       "object:state-changed:focused")
        s.press("Return")
        events = heard.take(1.0)
        heard.close()
        names = [e[1] for e in events
                 if e[0] == "object:property-change:accessible-name" and e[2] == "text"]
        check(f"{NAME}, 1. hesaplama, 3. ay" in names,
              f"the text's new name is sent with its month: {names} in {events}")
        focused = [(e[1], e[2]) for e in events
                   if e[0] == "object:state-changed:focused" and e[3] == 1]
        check(focused == [(text.name, "text")],
              f"the focus goes to the text alone, over no button: {focused}")
        check(not following.getState().contains(s.pyatspi.STATE_ENABLED),
              "Sonraki ay greys at the run's last month")
        check(window.name.startswith(NAME), f"the window keeps its name: {window.name!r}")
        pump()
        s.end()
    if failures:
        raise SystemExit(f"{len(failures)} check(s) failed")
    print("All worked month checks passed")


if __name__ == "__main__":
    main()
