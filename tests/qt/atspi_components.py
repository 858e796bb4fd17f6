#!/usr/bin/python3
"""The components ("Bileşenleri göster") as a screen reader meets them over AT-SPI.

The window is named, its description sums the run's series up and, as End
chooses the run's last month, reads every series at that month. Usage: atspi_components.py PROGRAM
"""

import sys

from atspi_harness import RESULTS, Session, check, failures, pump, wait_for

NAME = "Bileşenler"


def main():
    with Session(sys.argv[1]) as s:
        s.fill_fields()
        s.run_constant(3)
        results = s.find("list", RESULTS)
        wait_for(lambda: results.childCount == 3, "three result lines")
        s.click(results.getChildAtIndex(1))
        # The list's menu from the keyboard, its entry by its letter ("Bil&eşenleri göster").
        s.press("Menu")
        s.pyatspi.Registry.generateKeyboardEvent(ord("e"), None, s.pyatspi.KEY_SYM)
        pump(0.3)
        window = wait_for(lambda: next((w for w in s.app if w is not None and w.name == NAME),
                                       None), "the components' window")
        summary = window.description
        check(summary.startswith("1. hesaplama, 3 ay; Yağış en yüksek 0"),
              f"the description sums the run up: {summary!r}")
        check("; son ay, 3. ay: " in summary, f"and gives its last month: {summary!r}")
        s.press("End")
        wait_for(lambda: window.description.startswith("3. ay: "), "the third month read out")
        month = window.description
        check("; S 1500000 m³; G 150000 m³" in month, f"the stores at month 3: {month!r}")
        check(" m³/sn; Qs/2678400 " in month, f"the flows by their names: {month!r}")
        s.press("Escape")
        pump()
        s.end()
    if failures:
        raise SystemExit(f"{len(failures)} check(s) failed")
    print("All components checks passed")


if __name__ == "__main__":
    main()
