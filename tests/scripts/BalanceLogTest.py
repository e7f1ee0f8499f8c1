"""The balance scripts' log parser on a real run's log and on the endings it tells apart."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import balance_log  # noqa: E402

# Lines as the game writes them; each case is a log and what the parser must make of it.
CASES = [
    ("won, later endings ignored",
     ["[   0.000 s] [info] campaign level 0 in scene 'square rounder env'",
      "[   1.500 s] [info] the player took 12 damage from 'Soldier', 88 hit points left",
      "[   2.067 s] [info] mission won: the success sequence follows in 5 s",
      "[   2.067 s] [info] success ignored: the mission is already ending in success",
      "[   3.000 s] [info] mission lost: the failure sequence follows in 5 s"],
     dict(won=True, end=2.067, damage=12, down=None, ending=balance_log.WON)),
    ("the clock ran out, then the failure sequence",
     ["[  50.000 s] [info] the player took 4 damage, 96 hit points left",
      "[ 100.017 s] [info] mission lost: time is up",
      "[ 103.017 s] [info] mission lost: the failure sequence follows in 5 s"],
     dict(won=False, end=100.017, damage=4, down=None, ending=balance_log.TIME_UP)),
    ("lost without dying (an objective)",
     ["[  10.000 s] [info] mission lost: the failure sequence follows in 5 s"],
     dict(won=False, end=10.0, damage=0, down=None, ending=balance_log.LOST)),
    ("down, revived, and the level still won",
     ["[   5.000 s] [info] the player took 120 damage from 'Soldier', -20 hit points left",
      "[   5.000 s] [info] the player is down: revival offered",
      "[   9.000 s] [info] the player is down: revival offered",
      "[  20.500 s] [info] mission won: the success sequence follows in 5 s"],
     dict(won=True, end=20.5, damage=120, down=5.0, ending=balance_log.WON)),
    ("blocked damage is not taken; unstamped lines and other levels of line",
     ["[   1.000 s] [info] the player blocked 30 damage from 'Soldier' down to 6",
      "[   1.000 s] [info] the player took 6 damage from 'Soldier', 94 hit points left",
      "terminate called after throwing an instance of 'std::bad_alloc'",
      "[   2.000 s] [warning] the player took 2.5 damage, 91.5 hit points left",
      "[   3.000 s] [info] autopilot: the mission won: not a line of the game's ending"],
     dict(won=False, end=None, damage=8.5, down=None, ending=balance_log.UNFINISHED)),
    ("an empty log", [], dict(won=False, end=None, damage=0, down=None, ending=balance_log.UNFINISHED)),
]


class BalanceLogTest(unittest.TestCase):
    def test_endings(self):
        for name, lines, want in CASES:
            with self.subTest(name):
                r = balance_log.parse_lines(line + "\n" for line in lines)
                self.assertEqual(want, dict(won=r.won, end=r.end, damage=r.damage, down=r.down, ending=r.ending))

    def test_a_real_run_where_the_player_died(self):
        r = balance_log.parse_file(os.path.join(ROOT, "tests", "fixtures", "balance-arcade-died-log.txt"))
        self.assertEqual((False, 73.95, 745, 69.65, balance_log.DIED), (r.won, r.end, r.damage, r.down, r.ending))
        # The line balance-quick tables, as its awk reading wrote it.
        self.assertEqual("0|73.950|745|69.650", r.quick_line())

    def test_quick_line_of_a_run_without_an_ending(self):
        self.assertEqual("0||0|", balance_log.RunResult().quick_line())


if __name__ == "__main__":
    unittest.main()
