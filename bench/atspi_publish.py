#!/usr/bin/python3
"""Runs of the real program while a screen reader listens, or while none does.

Starts the program on a display and accessibility bus of its own (as the
AT-SPI tests do), fills the form over AT-SPI and, for each run of MONTHS
months (one after the other, in the same list), answers the month prompt and
waits until the last row is on screen. With --listen a client listens to
object:children-changed, as screen readers do. Prints, per run, the
program's CPU time (every thread, from /proc/PID/task/*/schedstat) and wall
time from the prompt's Tamam to the last row, the resident memory the run
added, and the children-changed events heard.
Usage: dbus-run-session -- atspi_publish.py PROGRAM [--listen] MONTHS...
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "qt"))
from atspi_harness import FIELDS, RESULTS, Events, Session, nodes, wait_for  # noqa: E402


def cpu_seconds(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total / 1e9


def resident_bytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


def main():
    args = [a for a in sys.argv[2:] if a != "--listen"]
    listen = "--listen" in sys.argv[2:]
    runs = [int(a) for a in args] or [1000000]
    with Session(sys.argv[1]) as s:
        s.fill_fields()
        results = s.find("list", RESULTS)
        events = Events(s, "object:children-changed") if listen else None
        pid = s.program.pid
        fields = {name for name, _ in FIELDS}
        total = 0
        print(f"listener of object:children-changed: {'yes' if listen else 'no'}")
        for months in runs:
            s.find("push button", "Her AY SABİT Yağış Değeri İçin HESAPLA").queryAction().doAction(0)
            entry = wait_for(lambda: next((n for n in nodes(s.app) if n.getRoleName() == "text"
                                           and n.name not in fields), None), "the month prompt")
            entry.queryEditableText().setTextContents(str(months))
            ok = s.find("push button", "Tamam")
            if events:
                events.take(0.2)
            rss = resident_bytes(pid)
            cpu = cpu_seconds(pid)
            started = time.monotonic()
            ok.queryAction().doAction(0)
            total += months

            def last_shown():
                count = results.childCount
                return count > 0 and results.getChildAtIndex(count - 1).name.startswith(
                    f" {months}. AY ")
            wait_for(last_shown, f"the run of {months} months", seconds=600)
            wall = time.monotonic() - started
            used = cpu_seconds(pid) - cpu
            heard = len(events.take(0.5)) if events else 0
            added = resident_bytes(pid) - rss
            print(f"run of {months} months (list {total} rows): CPU {used:.3f} s, wall {wall:.3f} s,"
                  f" RSS +{added / 1e6:.1f} MB, children-changed events heard {heard}")
        if events:
            events.close()
        s.end()


if __name__ == "__main__":
    main()
