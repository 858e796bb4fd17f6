#!/usr/bin/python3
"""The results list and the windows as a screen reader meets them over AT-SPI.

The main window is a frame; a publish of rows sends one children-changed
event, whatever the number of rows, and a list of a million rows hands out a
bounded number of children; clicking a row and moving in the list give the
row the focus; each row's description names its run and month. Usage: atspi_results_list.py PROGRAM
"""

import sys
import time

from atspi_harness import RESULTS, Events, Session, check, failures, pump, wait_for

MOST_CHILDREN = 1000  # the rows a large list hands out as children
FULL_LIST = 1000000  # the rows a list holds at most


def line(month, text):
    return text.startswith(f" {month}. AY ")


def list_events(events, kind):
    return [e for e in events if e[0].startswith(kind) and e[2] == "list"]


def focused_rows(events):
    return [e[1] for e in events if e[0] == "object:state-changed:focused" and e[3] == 1
            and e[2] == "list item"]


def main():
    with Session(sys.argv[1]) as s:
        frame = wait_for(lambda: next((w for w in s.app if w is not None
                                       and w.name == "Havza Modeli"), None), "the main window")
        check(frame.getRoleName() == "frame", f"the main window is a frame: {frame.getRoleName()}")
        s.fill_fields()
        results = s.find("list", RESULTS)

        # One event a reader can act on per publish, not one per row.
        changes = Events(s, "object:children-changed")
        s.run_constant(2000)
        wait_for(lambda: results.childCount > 0, "the rows of the first run")
        heard = list_events(changes.take(1.0), "object:children-changed")
        check(len(heard) == 1, f"a run of 2,000 months sends one children-changed event: {len(heard)}")
        check(results.childCount == MOST_CHILDREN,
              f"2,000 rows hand out {MOST_CHILDREN} children: {results.childCount}")
        last = results.getChildAtIndex(results.childCount - 1)
        check(line(2000, last.name), f"the last child is the last row, in view: {last.name!r}")

        # Clicking a row and moving in the list focus that row.
        focus = Events(s, "object:state-changed:focused")
        s.click(results.getChildAtIndex(results.childCount - 2))
        rows = focused_rows(focus.take())
        check(rows and line(1999, rows[-1]), f"a click focuses its row: {rows}")
        for key, month in (("Home", 1), ("Down", 2), ("Down", 3), ("Up", 2), ("End", 2000)):
            s.press(key)
            rows = focused_rows(focus.take())
            check(len(rows) == 1 and line(month, rows[0]),
                  f"{key} focuses the row of month {month}: {rows}")
        focus.close()

        # Two short runs more: each row described by its run and its month.
        s.run_constant(2)
        s.run_constant(1)
        wait_for(lambda: line(1, results.getChildAtIndex(results.childCount - 1).name)
                 and line(2, results.getChildAtIndex(results.childCount - 2).name),
                 "the rows of the short runs")
        short_rows = [results.getChildAtIndex(results.childCount - i) for i in (3, 2, 1)]
        described = [row.description for row in short_rows]
        check(described == ["2. hesaplama, 1. ay", "2. hesaplama, 2. ay", "3. hesaplama, 1. ay"],
              f"each row's description names its run and month: {described}")
        check(line(1, short_rows[0].name),
              f"the second run's first row keeps its own text: {short_rows[0].name!r}")
        changes.take(1.0)  # the short runs' events

        # A full list of a million rows: one event, and children in bounded number.
        long_run = FULL_LIST - 2000 - 3
        s.run_constant(long_run)
        wait_for(lambda: line(long_run, results.getChildAtIndex(results.childCount - 1).name),
                 "the rows of the long run", seconds=60)
        heard = list_events(changes.take(1.0), "object:children-changed")
        check(len(heard) == 1, f"a run of {long_run} months sends one children-changed event: {len(heard)}")
        started = time.monotonic()
        names = [results.getChildAtIndex(i).name for i in range(results.childCount)]
        print(f"enumerated {len(names)} children in {time.monotonic() - started:.2f} s")
        check(len(names) == MOST_CHILDREN, f"the long list hands out {len(names)} children")
        first = int(names[0].split(".")[0])
        check(all(line(first + i, n) for i, n in enumerate(names)),
              "the children are consecutive rows")
        check(line(long_run, names[-1]), f"the rows around the one in view: {names[-1]!r}")
        changes.close()
        pump()
        s.end()
    if failures:
        raise SystemExit(f"{len(failures)} check(s) failed")
    print("All results list checks passed")


if __name__ == "__main__":
    main()
