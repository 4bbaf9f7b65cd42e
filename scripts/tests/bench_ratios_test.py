#!/usr/bin/env python3
"""The ratio printout on results written here: a folder with every program's results, each measure at one
rate, and then the one change a case makes to it (a rate, a repetition, an error, a measure or a file
more or less), so that the line or the failure a case names is the only thing that differs."""
import importlib.util
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parent.parent / "bench_ratios.py"
_spec = importlib.util.spec_from_file_location("bench_ratios", SCRIPT)
ratios = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ratios)


def iteration(name, rate, **fields):
    """One run of a measure as the benchmark library writes it, counting items."""
    return {"name": name, "run_name": name, "run_type": "iteration", "items_per_second": rate,
            "real_time": 1.0, "cpu_time": 1.0, "time_unit": "ns", **fields}


def median(name, rate, **fields):
    return {"name": name + "_median", "run_name": name, "run_type": "aggregate", "aggregate_name": "median",
            "items_per_second": rate, "real_time": 1.0, "cpu_time": 1.0, "time_unit": "ns", **fields}


def every_measure_at_one_rate():
    """program -> measure -> its runs: every measure a line names, each run once at rate 1."""
    folder = {}
    for program, lines in ratios.PROGRAMS.items():
        runs = folder.setdefault(program, {})
        for line in lines:
            for name in [line["measure"], *line.get("baselines", [])]:
                runs[name] = [iteration(name, 1.0)]
            if "counter" in line:
                runs[line["measure"]][0][line["counter"]] = 1.0
    return folder


def printout(folder):
    with tempfile.TemporaryDirectory() as temp:
        for program, runs in folder.items():
            results = {"context": {"load_avg": [3.0, 2.0, 1.0]},
                       "benchmarks": [run for measure_runs in runs.values() for run in measure_runs]}
            (pathlib.Path(temp) / f"{program}.json").write_text(json.dumps(results))
        done = subprocess.run([sys.executable, str(SCRIPT), temp], capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def line_of(stdout, label):
    found = [line for line in stdout.splitlines() if label in line]
    assert len(found) == 1, f"{label!r} printed {len(found)} times"
    return found[0]


class Figures(unittest.TestCase):
    # (what the case shows, program, changed runs, label, the printed line's start, marked below its goal)
    CASES = [
        ("the slower of two baselines counts", "bench_framing",
         {"BM_FramedReceive/16/real_time": [iteration("BM_FramedReceive/16/real_time", 80.0)],
          "BM_RawReceiveOfTheSameBytes/16/real_time": [iteration("BM_RawReceiveOfTheSameBytes/16/real_time", 200.0)],
          "BM_CipherAloneOnTheSameBytes/16": [iteration("BM_CipherAloneOnTheSameBytes/16", 100.0)]},
         "framed receive 16 B bodies vs slower of raw recv and cipher alone", "   0.80 x      ", False),
        ("a rate under the goal is marked", "bench_framing",
         {"BM_FramedReceive/16/real_time": [iteration("BM_FramedReceive/16/real_time", 79.0)],
          "BM_RawReceiveOfTheSameBytes/16/real_time": [iteration("BM_RawReceiveOfTheSameBytes/16/real_time", 100.0)],
          "BM_CipherAloneOnTheSameBytes/16": [iteration("BM_CipherAloneOnTheSameBytes/16", 100.0)]},
         "framed receive 16 B bodies vs slower of raw recv and cipher alone", "   0.79 x      ", True),
        ("a time line reads the measure's time over the baseline's, at its bound", "bench_scheduler",
         {"BM_CreateAndDeleteTcb": [iteration("BM_CreateAndDeleteTcb", 20.0)],
          "BM_BareAllocationOfNodeAndWork": [iteration("BM_BareAllocationOfNodeAndWork", 30.0)]},
         "TCB create and delete", "   1.50 x time ", False),
        ("a time over its bound is marked", "bench_scheduler",
         {"BM_CreateAndDeleteTcb": [iteration("BM_CreateAndDeleteTcb", 19.0)],
          "BM_BareAllocationOfNodeAndWork": [iteration("BM_BareAllocationOfNodeAndWork", 30.0)]},
         "TCB create and delete", "   1.58 x time ", True),
        ("the median of the repetitions counts, not the first or the last", "bench_players",
         {"BM_PlayerTaskFrame/100": [iteration("BM_PlayerTaskFrame/100", 5.0), iteration("BM_PlayerTaskFrame/100", 8.5),
                                     iteration("BM_PlayerTaskFrame/100", 9.0), median("BM_PlayerTaskFrame/100", 8.5)],
          "BM_PlainLoopOverPlayers/100": [iteration("BM_PlainLoopOverPlayers/100", 10.0)]},
         "Player-task frame of 100 players vs plain loop of the same frame", "   0.85 x      ", False),
        ("a counter is printed as it is", "bench_masterdata",
         {"BM_LoadAllTables/70000/real_time": [iteration("BM_LoadAllTables/70000/real_time", 1.0,
                                                         **{"peak/files": 1.39})]},
         "master-data peak over the files' bytes, 70000 rows", "   1.39 x      ", False),
        ("a counter over its bound is marked", "bench_masterdata",
         {"BM_LoadAllTables/70000/real_time": [iteration("BM_LoadAllTables/70000/real_time", 1.0,
                                                         **{"peak/files": 1.6})]},
         "master-data peak over the files' bytes, 70000 rows", "   1.60 x      ", True),
    ]

    def test_every_line_is_printed_from_a_complete_folder(self):
        code, stdout, stderr = printout(every_measure_at_one_rate())
        self.assertEqual((code, stderr), (0, ""))
        self.assertTrue(stdout.startswith("load average over one minute as the programs began: 3.0 to 3.0"))
        for lines in ratios.PROGRAMS.values():
            for line in lines:
                self.assertIn(line["label"], stdout)

    def test_figures(self):
        for shows, program, runs, label, start, below in self.CASES:
            with self.subTest(shows):
                folder = every_measure_at_one_rate()
                folder[program].update(runs)
                code, stdout, stderr = printout(folder)
                self.assertEqual((code, stderr), (0, ""))
                printed = line_of(stdout, label)
                self.assertTrue(printed.startswith(start), printed)
                self.assertEqual(printed.endswith("BELOW GOAL"), below, printed)


class Failures(unittest.TestCase):
    def assertFailsSaying(self, folder, *words):
        code, _, stderr = printout(folder)
        self.assertEqual(code, 1)
        for word in words:
            self.assertIn(word, stderr)

    def test_a_measure_that_stopped_with_an_error(self):
        stopped = {"name": "BM_PlayerTaskFrame/1000", "run_name": "BM_PlayerTaskFrame/1000", "run_type": "iteration",
                   "error_occurred": True, "error_message": "the poses differ"}
        ran = iteration("BM_PlayerTaskFrame/1000", 1.0)
        for shows, runs in [("its only run", [stopped]), ("one of its repetitions", [ran, stopped, ran])]:
            with self.subTest(shows):
                folder = every_measure_at_one_rate()
                folder["bench_players"]["BM_PlayerTaskFrame/1000"] = runs
                self.assertFailsSaying(folder, "BM_PlayerTaskFrame/1000 stopped: the poses differ",
                                       "Player-task frame of 1000 players vs plain loop of the same frame")

    def test_a_line_whose_measure_is_not_in_the_results(self):
        folder = every_measure_at_one_rate()
        del folder["bench_patch"]["BM_OpenSslMd5OfTheSameBytes"]
        self.assertFailsSaying(folder, "BM_OpenSslMd5OfTheSameBytes is not in its results")

    def test_a_measure_no_line_names(self):
        folder = every_measure_at_one_rate()
        folder["bench_cipher"]["BM_NewCipher/80"] = [iteration("BM_NewCipher/80", 1.0)]
        self.assertFailsSaying(folder, "bench_cipher: BM_NewCipher/80 ran but no line here")

    def test_a_program_without_results(self):
        folder = every_measure_at_one_rate()
        del folder["bench_movie"]
        self.assertFailsSaying(folder, "bench_movie: no results")

    def test_results_of_a_program_without_lines(self):
        folder = every_measure_at_one_rate()
        folder["bench_new"] = {"BM_New": [iteration("BM_New", 1.0)]}
        self.assertFailsSaying(folder, "bench_new: results, but no lines here")

    def test_a_line_whose_measures_count_different_things(self):
        folder = every_measure_at_one_rate()
        lost_its_count = iteration("BM_Memcpy/80", 1.0)
        del lost_its_count["items_per_second"]
        folder["bench_cipher"]["BM_Memcpy/80"] = [lost_its_count]
        self.assertFailsSaying(folder, "BM_BlowfishKeptSchedule/80 counts items, BM_Memcpy/80 counts rounds",
                               "Blowfish 80 B vs memcpy of the same bytes")

    def test_a_missing_counter(self):
        folder = every_measure_at_one_rate()
        folder["bench_masterdata"]["BM_LoadAllTables/42000/real_time"][0].pop("peak/files")
        self.assertFailsSaying(folder, "counter peak/files is not in its results")


if __name__ == "__main__":
    unittest.main()
