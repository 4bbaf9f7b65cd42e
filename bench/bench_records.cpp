// Serialize and Deserialize of a coordinate list of 1,000 players through the
// record mechanism, against hand-written raw field writes and reads of the
// same bytes with the archive as the baseline. Both reads are also set against
// the pointer codec reading the same fields from the same bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/PointerCodec.h"
#include "client/protocol/CoordinateRecords.h"

namespace {

// Fills a list with made-up players and times writing it in two ways and reading it back in three.
// CheckedStream supplies the bytes for every benchmark and ends the process if the record
// mechanism and the raw writes disagree, so no timing is taken on differing formats. RawWrite,
// RawRead and PointerRead each spell out the same field order by hand; a change to the record's
// fields has to be made in all three.
constexpr int kPlayers = 1000;

// Values vary with the index so that entries differ: player 7 gets Coord (70, -7, 21), ActionState
// 7 and TeamID 1, while player 8 wraps to ActionState 0. Fields not set here, PlayerCID among
// them, keep what the constructors give them.
KQ_PlayerCoordDataList MakeList() {
    KQ_PlayerCoordDataList list;
    for (int i = 0; i < kPlayers; ++i) {
        KQ_PlayerCoordData player;
        player.Coord.x = i * 10;
        player.Coord.y = -i;
        player.Coord.z = i * 3;
        // The index stops at 999, so the narrowing to 16 bits loses nothing; a much larger
        // kPlayers (above 32,768) would wrap here.
        player.Rotate.y = static_cast<std::int16_t>(i);
        player._player_id = 100000 + i;
        player._vehicleID = 5000 + i;
        player.ActionState = static_cast<std::uint16_t>(i & 7);
        player.TeamID = i / 5;
        list.List.push_back(player);
    }
    list.optionInfo = 1;
    return list;
}

// Writes code and count, then the players, then optionInfo and PlayerCID, and stops at the first
// write that fails. The field widths of one player add up to 48 bytes: 12 for Coord, 6 for Rotate
// and 30 for the rest.
bool RawWrite(serializer& out, const KQ_PlayerCoordDataList& list) {
    if (!out.WriteUInt16(list.code) || !out.WriteCount(static_cast<std::uint32_t>(list.List.size())))
        return false;
    for (const KQ_PlayerCoordData& p : list.List) {
        if (!(out.WriteInt32(p.Coord.x) && out.WriteInt32(p.Coord.y) && out.WriteInt32(p.Coord.z) &&
              out.WriteInt16(p.Rotate.x) && out.WriteInt16(p.Rotate.y) && out.WriteInt16(p.Rotate.z) &&
              out.WriteUInt32(p._player_id) && out.WriteUInt16(p._machine_id) &&
              out.WriteUInt16(p._cluster_id) && out.WriteUInt32(p._vehicleID) &&
              out.WriteUInt32(p._vehicleTmpID) && out.WriteUInt8(p.Rank) && out.WriteUInt8(p.KindOfPlayer) &&
              out.WriteUInt16(p.ActionState) && out.WriteUInt8(p.PlayerState) &&
              out.WriteUInt8(p.Nationality) && out.WriteUInt32(p.SumCheckOfEquip) &&
              out.WriteUInt32(p.TeamID)))
            return false;
    }
    // The order here is clusterID before machineID, the reverse of the player entries above, where
    // the machine comes first. Both readers follow the same switch.
    const KQ_PlayerCID& cid = list.PlayerCID;
    return out.WriteUInt32(list.optionInfo) && out.WriteUInt32(cid.userID) && out.WriteUInt32(cid.playerID) &&
           out.WriteUInt16(cid.Cluster.clusterID) && out.WriteUInt16(cid.Cluster.machineID) &&
           out.WriteUInt32(cid.Cluster.socketID);
}

// Mirrors RawWrite field by field. On a failed read it returns false at once, and the list keeps
// the players read up to then.
bool RawRead(serializer& in, KQ_PlayerCoordDataList& list) {
    std::uint32_t count = 0;
    if (!in.ReadUInt16(list.code)) return false;
    // The benchmark reads into one list over and over; without this the list would grow by 1,000
    // players in each iteration.
    list.List.clear();
    if (!in.ReadSequenceCount(count, 1)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        KQ_PlayerCoordData p;
        if (!(in.ReadInt32(p.Coord.x) && in.ReadInt32(p.Coord.y) && in.ReadInt32(p.Coord.z) &&
              in.ReadInt16(p.Rotate.x) && in.ReadInt16(p.Rotate.y) && in.ReadInt16(p.Rotate.z) &&
              in.ReadUInt32(p._player_id) && in.ReadUInt16(p._machine_id) && in.ReadUInt16(p._cluster_id) &&
              in.ReadUInt32(p._vehicleID) && in.ReadUInt32(p._vehicleTmpID) && in.ReadUInt8(p.Rank) &&
              in.ReadUInt8(p.KindOfPlayer) && in.ReadUInt16(p.ActionState) && in.ReadUInt8(p.PlayerState) &&
              in.ReadUInt8(p.Nationality) && in.ReadUInt32(p.SumCheckOfEquip) && in.ReadUInt32(p.TeamID)))
            return false;
        list.List.push_back(p);
    }
    KQ_PlayerCID& cid = list.PlayerCID;
    return in.ReadUInt32(list.optionInfo) && in.ReadUInt32(cid.userID) && in.ReadUInt32(cid.playerID) &&
           in.ReadUInt16(cid.Cluster.clusterID) && in.ReadUInt16(cid.Cluster.machineID) &&
           in.ReadUInt32(cid.Cluster.socketID);
}

// Number is called alike for every field, so the field's own type selects what is read, where
// RawRead names the width in each call. Changing a field's type in the record therefore changes
// this reader without any edit here.
bool PointerRead(PointerReader& in, KQ_PlayerCoordDataList& list) {
    std::uint32_t count = 0;
    if (!in.Number(list.code) || !in.Count(count)) return false;
    list.List.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        KQ_PlayerCoordData p;
        if (!(in.Number(p.Coord.x) && in.Number(p.Coord.y) && in.Number(p.Coord.z) && in.Number(p.Rotate.x) &&
              in.Number(p.Rotate.y) && in.Number(p.Rotate.z) && in.Number(p._player_id) &&
              in.Number(p._machine_id) && in.Number(p._cluster_id) && in.Number(p._vehicleID) &&
              in.Number(p._vehicleTmpID) && in.Number(p.Rank) && in.Number(p.KindOfPlayer) &&
              in.Number(p.ActionState) && in.Number(p.PlayerState) && in.Number(p.Nationality) &&
              in.Number(p.SumCheckOfEquip) && in.Number(p.TeamID)))
            return false;
        list.List.push_back(p);
    }
    KQ_PlayerCID& cid = list.PlayerCID;
    return in.Number(list.optionInfo) && in.Number(cid.userID) && in.Number(cid.playerID) &&
           in.Number(cid.Cluster.clusterID) && in.Number(cid.Cluster.machineID) &&
           in.Number(cid.Cluster.socketID);
}

// The baseline must produce the record's bytes, or the comparison means nothing.
serialbuffer CheckedStream(const KQ_PlayerCoordDataList& list) {
    serialbuffer viaRecord;
    serialbuffer viaRaw;
    serializer out;
    out.BeginWrite(viaRaw);
    // The tests run left to right: both buffers are filled before they are compared, and a failed
    // write aborts just as a difference does.
    if (!list.Serialize(viaRecord) || !RawWrite(out, list) || viaRecord.Bytes() != viaRaw.Bytes())
        std::abort();
    return viaRecord;
}

void BM_RecordSerialize(benchmark::State& state) {
    const KQ_PlayerCoordDataList list = MakeList();
    serialbuffer buffer = CheckedStream(list);
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.Serialize(buffer));
        benchmark::DoNotOptimize(buffer.Data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.Size()));
}

void BM_RawFieldWrites(benchmark::State& state) {
    const KQ_PlayerCoordDataList list = MakeList();
    serialbuffer buffer = CheckedStream(list);
    for (auto _ : state) {
        // Each iteration starts with an emptied buffer and a new serializer, so after the loop the
        // buffer holds one stream and its size can stand for the bytes of each iteration.
        buffer.Clear();
        serializer out;
        out.BeginWrite(buffer);
        benchmark::DoNotOptimize(RawWrite(out, list));
        benchmark::DoNotOptimize(buffer.Data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.Size()));
}

void BM_RecordDeserialize(benchmark::State& state) {
    const serialbuffer stream = CheckedStream(MakeList());
    KQ_PlayerCoordDataList read;
    for (auto _ : state) {
        // Deserialize works on a buffer that is not const, so each iteration reads from a fresh
        // copy and the stream stays whole. The copy is made inside the timed loop and counts in
        // the result.
        serialbuffer in = stream;
        benchmark::DoNotOptimize(read.Deserialize(in));
        benchmark::DoNotOptimize(read.List.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size()));
}

void BM_RawFieldReads(benchmark::State& state) {
    const serialbuffer stream = CheckedStream(MakeList());
    KQ_PlayerCoordDataList read;
    for (auto _ : state) {
        // The same copy as in BM_RecordDeserialize, which keeps the two read figures comparable.
        serialbuffer in = stream;
        serializer s;
        s.BeginRead(in);
        benchmark::DoNotOptimize(RawRead(s, read));
        benchmark::DoNotOptimize(read.List.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size()));
}

// The pointer codec reading the same fields, each checked against the end, into the same list.
void BM_PointerCodecReads(benchmark::State& state) {
    const serialbuffer stream = CheckedStream(MakeList());
    KQ_PlayerCoordDataList read;
    {
        PointerReader in(stream.Data(), stream.Data() + stream.Size());
        serialbuffer again;
        // Checked once before timing: what the pointer codec read is written out again through the
        // record and must give the original bytes, so a skipped or misplaced field that alters a
        // value ends the run.
        if (!PointerRead(in, read) || !read.Serialize(again) || again.Bytes() != stream.Bytes()) std::abort();
    }
    for (auto _ : state) {
        // The reader takes only the two ends of the stream, so unlike the other two read
        // benchmarks this one pays for no buffer copy; part of any difference in time comes from
        // that.
        PointerReader in(stream.Data(), stream.Data() + stream.Size());
        benchmark::DoNotOptimize(PointerRead(in, read));
        benchmark::DoNotOptimize(read.List.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size()));
}

BENCHMARK(BM_RecordSerialize);
BENCHMARK(BM_RawFieldWrites);
BENCHMARK(BM_RecordDeserialize);
BENCHMARK(BM_RawFieldReads);
BENCHMARK(BM_PointerCodecReads);

}  // namespace
