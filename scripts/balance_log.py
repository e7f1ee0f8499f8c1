"""What one headless run's log says about how the level went.

The game writes every line as "[  12.345 s] [info] message", the simulated seconds first.
A run is read from the game's own lines only:
  "mission won: ..."            the level is won (the first ending line decides)
  "mission lost: time is up"    the level clock ran out
  "mission lost: ..."           lost some other way: after "the player died", by dying
  "the player took N damage"    N counts towards the damage taken
  "the player is down: ..."     the first one is how long the player lasted

scripts/balance imports this; scripts/balance-quick runs it on one log
(python3 balance_log.py LOG) and reads back "won|end|damage|down".
"""

import re
import sys
from dataclasses import dataclass
from typing import Iterable, Optional

_STAMP = re.compile(r"^\[\s*(-?[0-9]+(?:\.[0-9]+)?) s\]\s*(?:\[[a-z]+\]\s*)?(.*)$")
_TOOK = re.compile(r"\bthe player took (-?[0-9]+(?:\.[0-9]+)?) damage\b")

# How a run ended, as the table writes it.
WON = "won"
TIME_UP = "time up"
DIED = "died"
LOST = "lost"
UNFINISHED = "unfinished"  # no ending line before the run's seconds ran out
ENDINGS = (WON, TIME_UP, DIED, LOST, UNFINISHED)


@dataclass
class RunResult:
    won: bool = False
    end: Optional[float] = None  # simulated seconds at the first ending line
    damage: float = 0.0
    down: Optional[float] = None  # simulated seconds when the player first went down
    ending: str = UNFINISHED

    def quick_line(self) -> str:
        """The "won|end|damage|down" line balance-quick tables."""
        return "%d|%s|%d|%s" % (self.won, _seconds(self.end), round(self.damage), _seconds(self.down))


def _seconds(t: Optional[float]) -> str:
    return "" if t is None else "%.3f" % t


def parse_lines(lines: Iterable[str]) -> RunResult:
    r = RunResult()
    died = False
    for raw in lines:
        m = _STAMP.match(raw.rstrip("\n"))
        if not m:
            continue  # a line the game did not stamp (a crash report, a shell message)
        t, text = float(m.group(1)), m.group(2)
        took = _TOOK.search(text)
        if took:
            r.damage += float(took.group(1))
        elif text.startswith("the player is down") and r.down is None:
            r.down = t
        elif text.startswith("the player died"):
            died = True
        elif r.end is None and text.startswith("mission won"):
            r.won, r.end, r.ending = True, t, WON
        elif r.end is None and text.startswith("mission lost"):
            r.end = t
            if text.startswith("mission lost: time is up"):
                r.ending = TIME_UP
            else:
                r.ending = DIED if died else LOST
    return r


def parse_file(path: str) -> RunResult:
    # A log cut off mid-character (a killed run) still reads.
    with open(path, encoding="utf-8", errors="replace") as f:
        return parse_lines(f)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: balance_log.py LOG")
    print(parse_file(sys.argv[1]).quick_line())
