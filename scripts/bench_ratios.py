#!/usr/bin/env python3
"""Prints one line per measure: its ratio to its baseline's, both from the same run.

Reads the JSON files that scripts/bench writes (one per benchmark program). A ratio of rates reads
"above 1: the measure is faster than its baseline"; with two baselines the slower one counts. A
ratio of times (marked "time") reads the other way: the measure's time over its baseline's. A line
with a goal is marked when it misses it.

Every measure of every program that ran must be named by a line here, and every line's measures
must be in that program's results: anything else (a measure left out, a line naming a measure that
no longer exists, a measure that stopped with an error, a line whose measures count different things,
bytes, items or rounds) is listed at the end and the script fails.
"""
import json
import os
import sys
from pathlib import Path

SIZES = ["16", "1024", "16384", "1048576"]
CIPHER_SIZES = ["80", "1024", "4096", "1048576"]
SMALL_CIPHER_SIZES = ["80", "4096"]
TABLE_ROWS = ["42000", "70000", "280000", "1120000"]
ITEM_ORDERS = ["name up", "name down", "kind group up", "kind group down"]


def pair(label, measure, baselines, goal=None, reads="rate"):
    """A line: the measure's rate over the slower baseline's (reads="time": its time over the baseline's).
    The goal is (">=", bound) or ("<=", bound) on the printed figure."""
    return {"label": label, "measure": measure, "baselines": baselines, "goal": goal, "reads": reads}


def counter(label, measure, name, goal=None):
    """A line printing one of a measure's own counters, not a ratio of rates."""
    return {"label": label, "measure": measure, "counter": name, "goal": goal}


AT_LEAST_0_8 = (">=", 0.8)

PROGRAMS = {
    "bench_framing":
        [pair(f"framed receive {n} B bodies vs slower of raw recv and cipher alone", f"BM_FramedReceive/{n}/real_time",
              [f"BM_RawReceiveOfTheSameBytes/{n}/real_time", f"BM_CipherAloneOnTheSameBytes/{n}"], AT_LEAST_0_8)
         for n in SIZES]
        + [pair(f"framed receive {n} B bodies vs raw recv deciphered in series", f"BM_FramedReceive/{n}/real_time",
                [f"BM_RawReceiveDecipheredInSeries/{n}/real_time"]) for n in SIZES]
        + [pair(f"framed send {n} B bodies vs slower of raw send in 64 KiB writes and cipher alone",
                f"BM_FramedSend/{n}/real_time",
                [f"BM_RawSendIn64KiBWrites/{n}/real_time", f"BM_CipherAloneOnTheSameBytes/{n}"], AT_LEAST_0_8)
           for n in SIZES]
        + [pair(f"framed send {n} B bodies vs raw send of one frame per call", f"BM_FramedSend/{n}/real_time",
                [f"BM_RawSendOfTheSameBytes/{n}/real_time"]) for n in SIZES],
    "bench_cipher":
        [pair(f"Blowfish {n} B vs OpenSSL ECB", f"BM_BlowfishKeptSchedule/{n}", [f"BM_OpenSslEcbEncrypt/{n}"],
              (">=", 1.5) if n != "80" else None) for n in CIPHER_SIZES]
        + [pair(f"Blowfish {n} B vs OpenSSL block loop", f"BM_BlowfishKeptSchedule/{n}",
                [f"BM_OpenSslBlockLoopEncrypt/{n}"]) for n in CIPHER_SIZES]
        + [pair(f"Blowfish deciphering {n} B vs OpenSSL ECB deciphering", f"BM_BlowfishDecryptKeptSchedule/{n}",
                [f"BM_OpenSslEcbDecrypt/{n}"], (">=", 1.5) if n != "80" else None) for n in CIPHER_SIZES]
        + [pair(f"Blowfish {n} B, the key schedule derived every call, vs its schedule kept",
                f"BM_BlowfishScheduleEveryCall/{n}", [f"BM_BlowfishKeptSchedule/{n}"]) for n in SMALL_CIPHER_SIZES]
        + [pair(f"Blowfish {n} B vs memcpy of the same bytes", f"BM_BlowfishKeptSchedule/{n}", [f"BM_Memcpy/{n}"])
           for n in SMALL_CIPHER_SIZES]
        + [pair(f"packet scramble {n} B vs memcpy of the same bytes", f"BM_Scramble/{n}", [f"BM_Memcpy/{n}"])
           for n in SMALL_CIPHER_SIZES],
    "bench_serial": [
        pair("archive write vs pointer codec", "BM_ArchiveWrite", ["BM_PointerCodecWrite"], (">=", 0.72)),
        pair("archive read vs pointer codec", "BM_ArchiveRead", ["BM_PointerCodecRead"], (">=", 0.87)),
        pair("archive write vs memcpy of the stream", "BM_ArchiveWrite", ["BM_MemcpyBaseline"]),
    ],
    "bench_records": [
        pair("Serialize of 1,000 players vs raw field writes", "BM_RecordSerialize", ["BM_RawFieldWrites"],
             (">=", 0.9)),
        pair("Deserialize of 1,000 players vs raw field reads", "BM_RecordDeserialize", ["BM_RawFieldReads"],
             (">=", 0.9)),
        pair("Deserialize of 1,000 players vs the pointer codec", "BM_RecordDeserialize", ["BM_PointerCodecReads"]),
        pair("raw field reads of 1,000 players vs the pointer codec", "BM_RawFieldReads", ["BM_PointerCodecReads"]),
    ],
    "bench_masterdata":
        [pair(f"master-data load of {n} rows vs raw read of the fields", f"BM_LoadAllTables/{n}/real_time",
              [f"BM_RawReadOfTheSameFields/{n}/real_time"], AT_LEAST_0_8) for n in TABLE_ROWS]
        + [counter(f"master-data peak over the files' bytes, {n} rows", f"BM_LoadAllTables/{n}/real_time",
                   "peak/files", ("<=", 1.5)) for n in TABLE_ROWS]
        + [pair("TemplateRead from memory vs raw read of the fields", "BM_TemplateReadTcb/real_time",
                ["BM_RawReadOfTheSameFields/42000/real_time"]),
           pair("TemplateRead from disk vs raw read of the fields", "BM_TemplateReadTcbFromDisk/real_time",
                ["BM_RawReadOfTheSameFields/42000/real_time"], (">=", 0.67))],
    "bench_scheduler":
        [pair(f"scheduler {n} TCBs of one routine vs plain loop over one routine", f"BM_ExecuteAllTaskOfOneRoutine/{n}",
              [f"BM_PlainLoopOverOneRoutine/{n}"], (">=", bound))
         for n, bound in [("100", 0.77), ("10000", 0.77), ("1000000", 0.5)]]
        + [pair(f"scheduler {n} TCBs of one routine in the client's 26 tasks vs plain loop over one routine",
                f"BM_ExecuteAllTaskOfOneRoutineInTheClientsTasks/{n}", [f"BM_PlainLoopOverOneRoutine/{n}"])
           for n in ["100", "10000"]]
        + [pair(f"scheduler {n} TCBs of two alternating routines vs plain loop over the same two",
                f"BM_ExecuteAllTask/{n}", [f"BM_PlainLoopOverRoutines/{n}"]) for n in ["100", "10000", "1000000"]]
        + [pair(f"scheduler {n} TCBs of two alternating routines vs plain loop over one routine",
                f"BM_ExecuteAllTask/{n}", [f"BM_PlainLoopOverOneRoutine/{n}"]) for n in ["100", "10000", "1000000"]]
        + [pair("TCB create and delete: its time over a bare allocation's of node and work area",
                "BM_CreateAndDeleteTcb", ["BM_BareAllocationOfNodeAndWork"], ("<=", 1.5), reads="time"),
           pair("one-shot TCBs (made, run once, deleted in a frame): their time over a bare allocation's",
                "BM_OneShotTcbs/1000", ["BM_BareAllocationOfNodeAndWork"], ("<=", 1.5), reads="time")],
    "bench_players":
        [pair(f"Player-task frame of {n} players vs plain loop of the same frame", f"BM_PlayerTaskFrame/{n}",
              [f"BM_PlainLoopOverPlayers/{n}"], AT_LEAST_0_8) for n in ["100", "1000"]]
        + [pair(f"Player-task frame of {n} players vs plain loop of the pose updates alone", f"BM_PlayerTaskFrame/{n}",
                [f"BM_PlainPoseUpdatesOverPlayers/{n}"]) for n in ["100", "1000"]],
    "bench_player_collision":
        [pair(f"collision frame among {n} players vs a plain loop testing every sphere", f"BM_CollisionFrame/{n}",
              [f"BM_PlainSphereLoop/{n}"]) for n in ["100", "1000"]],
    "bench_bf_others": [
        pair("Player-task frame of 100 other Battle Frames vs plain loop", "BM_OtherBattleFramesFrame/100",
             ["BM_PlainLoopOverBattleFrames/100"]),
    ],
    "bench_item_views":
        [pair(f"item table view sorted into {order} vs std::sort of the same rows", f"BM_ItemTableViewSort/{n}",
              [f"BM_StdSortOfTheSameRows/{n}"]) for n, order in enumerate(ITEM_ORDERS)],
    "bench_word_filter":
        [pair(f"masking a chat line with {words} vs a plain find loop", f"BM_Mask/{n}", [f"BM_PlainFindLoop/{n}"])
         for n, words in [(0, "no listed word"), (1, "ten listed words")]],
    "bench_hud":
        [pair(f"HUD frame of {n} players vs a plain loop of the same distances and projections", f"BM_HudFrame/{n}",
              [f"BM_PlainProjectionLoop/{n}"]) for n in ["100", "1000"]],
    "bench_device": [
        pair("draw calls through the recording device vs raw OpenGL through a pass-through program",
             "BM_RecordingDevice", ["BM_RawOpenGl"]),
        pair("unlit draw calls through the OpenGL device vs raw OpenGL through a pass-through program",
             "BM_OpenGlDevice", ["BM_RawOpenGl"], AT_LEAST_0_8),
        pair("lit, fogged, textured draw calls through the OpenGL device vs raw OpenGL through a program for that "
             "state", "BM_OpenGlDeviceLitFoggedTextured", ["BM_RawOpenGlLitFoggedTextured"], AT_LEAST_0_8),
    ],
    "bench_text": [
        pair("glyphs drawn through the glyph cache vs rendered each time", "BM_TextThroughTheGlyphCache",
             ["BM_GlyphsRenderedEachTime"]),
        pair("a screen of text through the OpenGL device vs raw OpenGL drawing the same glyph quads from one atlas",
             "BM_OpenGlText/real_time", ["BM_RawOpenGlTextFromOneAtlas/real_time"], AT_LEAST_0_8),
    ],
    "bench_collision": [
        pair("collision sweeps on the grid vs every triangle", "BM_CollideGridMap", ["BM_CollideEveryTriangle"]),
    ],
    "bench_assets": [
        pair("wide-key table look-ups vs std::unordered_map", "BM_WideKeyHashTableLookups",
             ["BM_UnorderedMapLookups"]),
        pair("LOD choice and render of 2,000 objects vs a plain distance and sphere loop", "BM_LODChoiceAndRender",
             ["BM_PlainDistanceAndSphereLoop"]),
    ],
    "bench_npc": [
        pair("FindObject of 2,000 NPCs vs std::unordered_map", "BM_FindObject2000", ["BM_UnorderedMapFind2000"]),
        pair("UpdateObjects over 2,000 NPCs vs a loop over std::unordered_map", "BM_UpdateObjects2000",
             ["BM_UnorderedMapUpdateLoop2000"]),
    ],
    "bench_octree": [
        pair("1 km octree search among 100,000 placed objects vs a linear scan", "BM_OctreeSearch1Km",
             ["BM_LinearScan1Km"]),
    ],
    "bench_commands": [
        pair("SplitAndRun of 10,000 command lines vs splitting them and finding the word in a std::map",
             "BM_RegistrySplitAndRun", ["BM_PlainSplitAndMap"]),
    ],
    "bench_effects": [
        pair("100 muzzle flashes rendered vs a plain loop writing their vertices", "BM_MuzzleFlashRender",
             ["BM_PlainLoopWritingTheSameVertices"]),
        pair("tracers writing 10,000 dots vs a plain loop writing the same points", "BM_TracerUpdateAndRender",
             ["BM_PlainLoopWritingTheSamePoints"]),
    ],
    "bench_sound": [
        pair("SE invoker over 500 players vs std::partial_sort of their distances", "BM_SEPlayInvokerExecute",
             ["BM_PartialSortOfTheSameDistances"]),
    ],
    "bench_models": [
        pair("BlendMotions of 200 three-channel models vs a plain loop setting the same track times",
             "BM_BlendMotions", ["BM_PlainTrackTimes"]),
    ],
    "bench_pool": [
        pair("UpdateAndCullAll of 2,000 pool instances vs a plain loop culling the same boxes", "BM_UpdateAndCullAll",
             ["BM_PlainLoopCullingTheSameBoxes"]),
    ],
    "bench_patch": [
        pair("HashFileMd5 of a 64 MiB file vs OpenSSL's MD5 of the same file in 64 KiB reads", "BM_HashFileMd5",
             ["BM_OpenSslMd5OfTheSameFileIn64KiBReads"], (">=", 0.9)),
        pair("HashFileMd5 of a 64 MiB file vs OpenSSL's MD5 of the same bytes in memory", "BM_HashFileMd5",
             ["BM_OpenSslMd5OfTheSameBytes"]),
        pair("Compare of two 100,000-record lists in one order vs a plain loop over the records", "BM_Compare",
             ["BM_PlainLoopOverTheRecords"]),
    ],
    "bench_listbox": [
        pair("list box: 5,000 items added and sorted by text vs std::stable_sort of the same texts",
             "BM_ListBoxAddAndSort", ["BM_StableSortOfTheSameTexts"]),
    ],
    "bench_ui": [
        pair("UI frame of 40 windows of 30 controls vs the 2D layer drawing the same sprites in the same order and "
             "clip", "BM_UiDrawAll", ["BM_Draw2DReplayOfTheSameSprites"], AT_LEAST_0_8),
        pair("UI frame of 40 windows of 30 controls vs a plain loop writing the same quads into one buffer",
             "BM_UiDrawAll", ["BM_PlainLoopWritingTheSameQuads"], (">=", 0.5)),
    ],
    "bench_bullets": [
        pair("UpdateAll of 1,000 frame bullets vs a plain loop of the same moves", "BM_UpdateAll",
             ["BM_PlainLoopOfTheSameMoves"]),
    ],
    "bench_towns": [
        pair("town part of 50 elements selected and submitted vs plain sphere tests", "BM_SelectAndSubmitTownPart",
             ["BM_PlainSphereTests"]),
    ],
    "bench_ground_scene": [
        pair("sample ground scene frame (terrain, town, two NPCs, one other player) vs the engine drawing the same "
             "vertex buffers directly", "BM_GroundSceneFrame", ["BM_EngineDrawingTheSameBuffers"]),
    ],
    "bench_terrain": [
        pair("UpdateTerrainBlocks over 841 blocks vs plain cache look-ups", "BM_UpdateTerrainBlocks",
             ["BM_PlainCacheLookups"]),
        pair("terrain height queries vs a search of every block's planes", "BM_TerrainHeightQueries",
             ["BM_BruteForceHeightSearch"]),
    ],
    "bench_movie": [
        pair("Movie::Update of 50 lights vs a plain loop placing the same lights", "BM_MovieUpdateOf50Lights",
             ["BM_PlainLoopPlacingTheSameLights"]),
    ],
}

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def rate_of(run):
    """The run's rate and what it counts: its bytes, else its items, else its rounds."""
    for count in ("bytes", "items"):
        if run.get(f"{count}_per_second"):
            return run[f"{count}_per_second"], count
    return runs_per_second(run), "rounds"


def runs_per_second(run):
    """A measure that counts neither bytes nor items: its rounds per second, by the clock it was timed by."""
    clock = "real_time" if run.get("run_name", run.get("name", "")).endswith("/real_time") else "cpu_time"
    seconds = run.get(clock, 0) * UNIT_SECONDS.get(run.get("time_unit", "ns"), 1e-9)
    return 1.0 / seconds if seconds > 0 else None


class Results:
    """One program's measures: each one's rate, what it counts and its counters (the medians of its
    repetitions when the run repeated them, else its one run), the measures that stopped with an error, and
    the machine's load."""

    def __init__(self, path):
        results = json.loads(path.read_text())
        self.load = results.get("context", {}).get("load_avg")
        self.rates, self.counts, self.counters, self.errors = {}, {}, {}, {}
        medians = {}
        for run in results.get("benchmarks", []):
            name = run.get("run_name", run["name"])
            if run.get("error_occurred"):
                self.errors[name] = run.get("error_message", "stopped with an error")
                continue
            rate, count = rate_of(run)
            if not rate:
                continue
            if run.get("run_type") == "aggregate":
                if run.get("aggregate_name") == "median":
                    medians[name] = (rate, count, run)
            elif name not in self.rates:
                self.rates[name], self.counts[name], self.counters[name] = rate, count, run
        for name, (rate, count, run) in medians.items():
            self.rates[name], self.counts[name], self.counters[name] = rate, count, run
        # A measure that stopped in one repetition gives no figure, whatever the others gave.
        for name in self.errors:
            self.rates.pop(name, None)
            self.counters.pop(name, None)
            self.counts.pop(name, None)

    def names(self):
        return set(self.rates) | set(self.errors)

    def counted_differently(self, line):
        """Empty when the line's measures all count the same thing; else what each counts."""
        if "counter" in line:
            return ""
        names = [line["measure"], *line["baselines"]]
        if len({self.counts[name] for name in names}) == 1:
            return ""
        return ", ".join(f"{name} counts {self.counts[name]}" for name in names)


def missed(figure, goal):
    if goal is None:
        return False
    way, bound = goal
    return figure < bound if way == ">=" else figure > bound


def figure_of(line, results):
    """The line's figure, or the names it needs that the results lack."""
    if "counter" in line:
        run = results.counters.get(line["measure"])
        if run is None:
            return None, [line["measure"]]
        if line["counter"] not in run:
            return None, [f"{line['measure']}'s counter {line['counter']}"]
        return float(run[line["counter"]]), []
    lacking = [name for name in [line["measure"], *line["baselines"]] if name not in results.rates]
    if lacking:
        return None, lacking
    slowest = min(results.rates[b] for b in line["baselines"])
    rate = results.rates[line["measure"]]
    return (rate / slowest if line["reads"] == "rate" else slowest / rate), []


def describe(line):
    goal = line["goal"]
    reads = "time" if line.get("reads") == "time" else ""
    mark = f"  (goal {goal[0]} {goal[1]:g})" if goal else ""
    return f"{reads:4} {line['label']}{mark}"


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "build/release/bench-results")
    problems, below, printed, loads = [], [], [], []
    for program, lines in PROGRAMS.items():
        path = folder / f"{program}.json"
        if not path.exists():
            problems.append(f"{program}: no results ({path} is missing), so none of its {len(lines)} lines printed")
            continue
        results = Results(path)
        if results.load:
            loads.append(results.load[0])
        named = set()
        for line in lines:
            named.add(line["measure"])
            named.update(line.get("baselines", []))
            figure, lacking = figure_of(line, results)
            if lacking:
                for name in lacking:
                    why = results.errors.get(name)
                    problems.append(f"{program}: {name} " + (f"stopped: {why}" if why else "is not in its results")
                                    + f", so no figure for \"{line['label']}\"")
                continue
            counted = results.counted_differently(line)
            if counted:
                problems.append(f"{program}: {counted}, so no figure for \"{line['label']}\"")
                continue
            flag = "  BELOW GOAL" if missed(figure, line["goal"]) else ""
            if flag:
                below.append(line["label"])
            printed.append(f"{figure:7.2f} x {describe(line)}{flag}")
        for name in sorted(results.names() - named):
            problems.append(f"{program}: {name} ran but no line here sets it against a baseline")
    for path in sorted(folder.glob("*.json")):
        if path.stem not in PROGRAMS:
            problems.append(f"{path.stem}: results, but no lines here for the program")
    if loads:
        print(f"load average over one minute as the programs began: {min(loads):.1f} to {max(loads):.1f}"
              f" on {os.cpu_count()} cores")
    print("\n".join(printed))
    if below:
        print(f"{len(below)} line(s) below their goals")
    if problems:
        print("\nMEASURES WITHOUT A FIGURE:", file=sys.stderr)
        for problem in problems:
            print(f"  {problem}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
