#!/usr/bin/python3
"""The chart's trial panel as a screen reader meets it over AT-SPI.

A run, its chart opened from the list's menu, the panel opened by the
chart's "Deneme" button: every spin box is named by its field's label, a
value set through the value interface redraws the trial, and the trial's
flow reaches the chart's description, in the summary and in the readout of
the month under the pointer. Usage: atspi_trial.py PROGRAM
"""

import sys

from atspi_harness import RESULTS, Session, check, failures, nodes, pump, wait_for

SPIN_NAMES = ["Havza Alanı (km2)", "Yağış (m3/m2/ay)", "Katsayı1", "Katsayı2", "Katsayı3",
              "Başlangıçta yüzeyde depolanmış su miktarı",
              "Başlangıçta yeraltında depolanmış su miktarı", "Ay sayısı"]


def main():
    with Session(sys.argv[1]) as s:
        s.fill_fields()
        s.run_constant(3)
        results = s.find("list", RESULTS)
        wait_for(lambda: results.childCount == 3, "three result lines")
        s.click(results.getChildAtIndex(0))
        # The list's menu from the keyboard, its entry by its letter ("&Hidrografı göster").
        s.press("Menu")
        s.pyatspi.Registry.generateKeyboardEvent(ord("h"), None, s.pyatspi.KEY_SYM)
        pump(0.3)
        chart = wait_for(lambda: next((w for w in s.app if w is not None
                                       and w.name == "Hidrograf"), None), "the chart's window")
        check("Deneme" not in chart.description,
              f"without the panel the description has no trial: {chart.description!r}")
        s.find("check box", "Deneme", "the chart's Deneme button").queryAction().doAction(0)
        wait_for(lambda: "Deneme" in chart.description, "the trial in the chart's description")

        spins = {}
        for name in SPIN_NAMES:
            spins[name] = wait_for(lambda n=name: next(
                (x for x in nodes(chart) if x.getRoleName() == "spin button" and x.name == n),
                None), f"the spin box {name!r}")
        check(len(spins) == 8, f"eight named spin boxes: {sorted(spins)}")
        check(spins["Katsayı1"].queryValue().currentValue == 0.2,
              "Katsayı1 starts at the run's 0.2")

        before = chart.description
        check(before.endswith("Deneme: 3 ay, en yüksek debi 0.115 m³/sn (3. ay)"),
              f"the summary names the trial: {before!r}")
        spins["Katsayı1"].queryValue().currentValue = 0.4
        after = wait_for(lambda: chart.description if chart.description != before else None,
                         "the description after a change")
        check(after.endswith("Deneme: 3 ay, en yüksek debi 0.227 m³/sn (3. ay)"),
              f"the trial's new peak reaches the description: {after!r}")

        # The readout of the month under the pointer holds the trial's flow.
        extents = chart.queryComponent().getExtents(s.pyatspi.DESKTOP_COORDS)
        s.pyatspi.Registry.generateMouseEvent(extents.x + extents.width // 4,
                                              extents.y + extents.height // 2, "abs")
        pump(0.5)
        readout = wait_for(lambda: chart.description if " ay: " in chart.description else None,
                           "the readout under the pointer")
        check("; Deneme " in readout, f"the readout names the trial's flow: {readout!r}")
        s.end()
    if failures:
        raise SystemExit(f"{len(failures)} check(s) failed")
    print("All trial checks passed")


if __name__ == "__main__":
    main()
