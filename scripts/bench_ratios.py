#!/usr/bin/env python3
"""Prints one line per measure: its rate over its baseline's, both from the same run.

Reads the JSON files that scripts/bench writes (one per benchmark program). A ratio above 1
means the measure is faster than its baseline; with two baselines the slower one counts.
"""
import json
import os
import sys
from pathlib import Path

SIZES = ["16", "1024", "16384", "1048576"]
CIPHER_SIZES = ["80", "1024", "4096", "1048576"]
ITEM_ORDERS = ["name up", "name down", "kind group up", "kind group down"]

# (label, measure, baselines)
PAIRS = (
    [(f"framed receive {n} B bodies vs slower of raw recv and cipher alone", f"BM_FramedReceive/{n}/real_time",
      [f"BM_RawReceiveOfTheSameBytes/{n}/real_time", f"BM_CipherAloneOnTheSameBytes/{n}"]) for n in SIZES]
    + [(f"framed receive {n} B bodies vs raw recv deciphered in series", f"BM_FramedReceive/{n}/real_time",
        [f"BM_RawReceiveDecipheredInSeries/{n}/real_time"]) for n in SIZES]
    + [(f"framed send {n} B bodies vs slower of raw send in 64 KiB writes and cipher alone",
        f"BM_FramedSend/{n}/real_time",
        [f"BM_RawSendIn64KiBWrites/{n}/real_time", f"BM_CipherAloneOnTheSameBytes/{n}"])
       for n in SIZES]
    + [(f"framed send {n} B bodies vs raw send of one frame per call", f"BM_FramedSend/{n}/real_time",
        [f"BM_RawSendOfTheSameBytes/{n}/real_time"]) for n in SIZES]
    + [(f"Blowfish {n} B vs OpenSSL ECB", f"BM_BlowfishKeptSchedule/{n}", [f"BM_OpenSslEcbEncrypt/{n}"])
       for n in CIPHER_SIZES]
    + [(f"Blowfish {n} B vs OpenSSL block loop", f"BM_BlowfishKeptSchedule/{n}",
        [f"BM_OpenSslBlockLoopEncrypt/{n}"]) for n in CIPHER_SIZES]
    + [
        ("archive write vs pointer codec", "BM_ArchiveWrite", ["BM_PointerCodecWrite"]),
        ("archive read vs pointer codec", "BM_ArchiveRead", ["BM_PointerCodecRead"]),
        ("Serialize of 1,000 players vs raw field writes", "BM_RecordSerialize", ["BM_RawFieldWrites"]),
        ("Deserialize of 1,000 players vs raw field reads", "BM_RecordDeserialize", ["BM_RawFieldReads"]),
        ("Deserialize of 1,000 players vs the pointer codec", "BM_RecordDeserialize", ["BM_PointerCodecReads"]),
        ("raw field reads of 1,000 players vs the pointer codec", "BM_RawFieldReads", ["BM_PointerCodecReads"]),
        ("archive write vs memcpy of the stream", "BM_ArchiveWrite", ["BM_MemcpyBaseline"]),
        ("TemplateRead from disk vs raw read of the fields", "BM_TemplateReadTcbFromDisk/real_time",
         ["BM_RawReadOfTheSameFields/42000/real_time"]),
    ]
    + [(f"master-data load of {n} rows vs raw read of the fields", f"BM_LoadAllTables/{n}/real_time",
        [f"BM_RawReadOfTheSameFields/{n}/real_time"]) for n in ["42000", "70000", "280000", "1120000"]]
    + [("TemplateRead from memory vs raw read of the fields", "BM_TemplateReadTcb/real_time",
        ["BM_RawReadOfTheSameFields/42000/real_time"])]
    + [(f"scheduler {n} TCBs of one routine vs plain loop over one routine", f"BM_ExecuteAllTaskOfOneRoutine/{n}",
        [f"BM_PlainLoopOverOneRoutine/{n}"]) for n in ["100", "10000", "1000000"]]
    + [(f"scheduler {n} TCBs of one routine in the client's 26 tasks vs plain loop over one routine",
        f"BM_ExecuteAllTaskOfOneRoutineInTheClientsTasks/{n}", [f"BM_PlainLoopOverOneRoutine/{n}"])
       for n in ["100", "10000"]]
    + [(f"scheduler {n} TCBs of two alternating routines vs plain loop over the same two",
        f"BM_ExecuteAllTask/{n}", [f"BM_PlainLoopOverRoutines/{n}"]) for n in ["100", "10000", "1000000"]]
    + [(f"scheduler {n} TCBs of two alternating routines vs plain loop over one routine",
        f"BM_ExecuteAllTask/{n}", [f"BM_PlainLoopOverOneRoutine/{n}"]) for n in ["100", "10000", "1000000"]]
    + [(f"Player-task frame of {n} players vs plain loop", f"BM_PlayerTaskFrame/{n}", [f"BM_PlainLoopOverPlayers/{n}"])
       for n in ["100", "1000"]]
    + [(f"collision frame among {n} players vs a plain loop testing every sphere", f"BM_CollisionFrame/{n}",
        [f"BM_PlainSphereLoop/{n}"]) for n in ["100", "1000"]]
    + [("Player-task frame of 100 other Battle Frames vs plain loop", "BM_OtherBattleFramesFrame/100",
        ["BM_PlainLoopOverBattleFrames/100"])]
    + [(f"item table view sorted into {order} vs std::sort of the same rows", f"BM_ItemTableViewSort/{n}",
        [f"BM_StdSortOfTheSameRows/{n}"]) for n, order in enumerate(ITEM_ORDERS)]
    + [(f"masking a chat line with {words} vs a plain find loop", f"BM_Mask/{n}", [f"BM_PlainFindLoop/{n}"])
       for n, words in [(0, "no listed word"), (1, "ten listed words")]]
    + [(f"HUD frame of {n} players vs a plain loop of the same distances and projections", f"BM_HudFrame/{n}",
        [f"BM_PlainProjectionLoop/{n}"]) for n in ["100", "1000"]]
    + [("TCB create and delete vs bare allocation", "BM_CreateAndDeleteTcb", ["BM_BareAllocationOfNodeAndWork"]),
       ("one-shot TCBs (made, run once, deleted in a frame) vs bare allocation", "BM_OneShotTcbs/1000",
        ["BM_BareAllocationOfNodeAndWork"])]
    + [("draw calls through the recording device vs raw OpenGL through a pass-through program",
        "BM_RecordingDevice", ["BM_RawOpenGl"]),
       ("unlit draw calls through the OpenGL device vs raw OpenGL through a pass-through program",
        "BM_OpenGlDevice", ["BM_RawOpenGl"]),
       ("lit, fogged, textured draw calls through the OpenGL device vs raw OpenGL through a program for that state",
        "BM_OpenGlDeviceLitFoggedTextured", ["BM_RawOpenGlLitFoggedTextured"]),
       ("glyphs drawn through the glyph cache vs rendered each time", "BM_TextThroughTheGlyphCache",
        ["BM_GlyphsRenderedEachTime"]),
       ("a screen of text through the OpenGL device vs raw OpenGL drawing the same glyph quads from one atlas",
        "BM_OpenGlText/real_time", ["BM_RawOpenGlTextFromOneAtlas/real_time"]),
       ("collision sweeps on the grid vs every triangle", "BM_CollideGridMap", ["BM_CollideEveryTriangle"]),
       ("wide-key table look-ups vs std::unordered_map", "BM_WideKeyHashTableLookups", ["BM_UnorderedMapLookups"]),
       ("FindObject of 2,000 NPCs vs std::unordered_map", "BM_FindObject2000", ["BM_UnorderedMapFind2000"]),
       ("UpdateObjects over 2,000 NPCs vs a loop over std::unordered_map", "BM_UpdateObjects2000",
        ["BM_UnorderedMapUpdateLoop2000"]),
       ("1 km octree search among 100,000 placed objects vs a linear scan", "BM_OctreeSearch1Km",
        ["BM_LinearScan1Km"]),
       ("SplitAndRun of 10,000 command lines vs splitting them and finding the word in a std::map",
        "BM_RegistrySplitAndRun", ["BM_PlainSplitAndMap"]),
       ("100 muzzle flashes rendered vs a plain loop writing their vertices", "BM_MuzzleFlashRender",
        ["BM_PlainLoopWritingTheSameVertices"]),
       ("LOD choice and render of 2,000 objects vs a plain distance and sphere loop", "BM_LODChoiceAndRender",
        ["BM_PlainDistanceAndSphereLoop"]),
       ("SE invoker over 500 players vs std::partial_sort of their distances", "BM_SEPlayInvokerExecute",
        ["BM_PartialSortOfTheSameDistances"]),
       ("tracers writing 10,000 dots vs a plain loop writing the same points", "BM_TracerUpdateAndRender",
        ["BM_PlainLoopWritingTheSamePoints"]),
       ("BlendMotions of 200 three-channel models vs a plain loop setting the same track times",
        "BM_BlendMotions", ["BM_PlainTrackTimes"]),
       ("UpdateAndCullAll of 2,000 pool instances vs a plain loop culling the same boxes", "BM_UpdateAndCullAll",
        ["BM_PlainLoopCullingTheSameBoxes"]),
       ("HashFileMd5 of a 64 MiB file vs OpenSSL's MD5 of the same file in 64 KiB reads", "BM_HashFileMd5",
        ["BM_OpenSslMd5OfTheSameFileIn64KiBReads"]),
       ("HashFileMd5 of a 64 MiB file vs OpenSSL's MD5 of the same bytes in memory", "BM_HashFileMd5",
        ["BM_OpenSslMd5OfTheSameBytes"]),
       ("Compare of two 100,000-record lists in one order vs a plain loop over the records", "BM_Compare",
        ["BM_PlainLoopOverTheRecords"]),
       ("list box: 5,000 items added and sorted by text vs std::stable_sort of the same texts",
        "BM_ListBoxAddAndSort", ["BM_StableSortOfTheSameTexts"]),
       ("UI frame of 40 windows of 30 controls vs the 2D layer drawing the same sprites in the same order and clip",
        "BM_UiDrawAll", ["BM_Draw2DReplayOfTheSameSprites"]),
       ("UI frame of 40 windows of 30 controls vs a plain loop writing the same quads into one buffer",
        "BM_UiDrawAll", ["BM_PlainLoopWritingTheSameQuads"]),
       ("UpdateAll of 1,000 frame bullets vs a plain loop of the same moves", "BM_UpdateAll",
        ["BM_PlainLoopOfTheSameMoves"]),
       ("town part of 50 elements selected and submitted vs plain sphere tests", "BM_SelectAndSubmitTownPart",
        ["BM_PlainSphereTests"]),
       ("sample ground scene frame (terrain, town, two NPCs, one other player) vs the engine drawing the same "
        "vertex buffers directly", "BM_GroundSceneFrame", ["BM_EngineDrawingTheSameBuffers"]),
       ("UpdateTerrainBlocks over 841 blocks vs plain cache look-ups", "BM_UpdateTerrainBlocks",
        ["BM_PlainCacheLookups"]),
       ("terrain height queries vs a search of every block's planes", "BM_TerrainHeightQueries",
        ["BM_BruteForceHeightSearch"]),
       ("Movie::Update of 50 lights vs a plain loop placing the same lights", "BM_MovieUpdateOf50Lights",
        ["BM_PlainLoopPlacingTheSameLights"])]
)


UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def runs_per_second(run):
    """A measure that counts neither bytes nor items: its rounds per second, by the clock it was timed by."""
    clock = "real_time" if run.get("run_name", run.get("name", "")).endswith("/real_time") else "cpu_time"
    seconds = run.get(clock, 0) * UNIT_SECONDS.get(run.get("time_unit", "ns"), 1e-9)
    return 1.0 / seconds if seconds > 0 else None


def rates(folder):
    """Each measure's rate: the median of its repetitions when the run repeated them, else its one run;
    and the machine's load averages as each program began."""
    found, medians, loads = {}, {}, []
    for path in sorted(Path(folder).glob("*.json")):
        results = json.loads(path.read_text())
        if results.get("context", {}).get("load_avg"):
            loads.append(results["context"]["load_avg"])
        for run in results.get("benchmarks", []):
            rate = run.get("bytes_per_second") or run.get("items_per_second") or runs_per_second(run)
            if not rate:
                continue
            if run.get("run_type") == "aggregate":
                if run.get("aggregate_name") == "median":
                    medians[run["run_name"]] = rate
            else:
                found.setdefault(run.get("run_name", run["name"]), rate)
    found.update(medians)
    return found, loads


def main():
    found, loads = rates(sys.argv[1] if len(sys.argv) > 1 else "build/release/bench-results")
    if loads:
        one_minute = sorted(load[0] for load in loads)
        print(f"load average over one minute as the programs began: {one_minute[0]:.1f} to {one_minute[-1]:.1f}"
              f" on {os.cpu_count()} cores")
    for label, measure, baselines in PAIRS:
        if measure not in found or not all(b in found for b in baselines):
            continue
        limit = min(found[b] for b in baselines)
        print(f"{found[measure] / limit:6.2f} x  {label}")


if __name__ == "__main__":
    main()
