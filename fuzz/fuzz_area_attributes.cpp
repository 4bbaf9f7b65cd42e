// The area attribute file "ara0001.ADI" read into the area table, then the table driven through its zones:
// every pair kept names one of the eight actions, a leave never runs more than eight, a failed read
// attaches nothing, and what was read writes back to the bytes of its records.
#include <cstdlib>
#include <string>
#include <vector>

#include "client/world/coords/AreaTable.h"
#include "fuzz/FuzzTarget.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "tests/support/AreaAttributeFiles.h"

namespace {

// Runs on across zones and inputs without a reset, so Drive compares differences and not totals.
int calls = 0;

int Count(int phase, int, int, int) {
    if (phase != AreaTable::kEnter && phase != AreaTable::kLeave) std::abort();
    ++calls;
    return 0;
}

// Needs a table whose attributes are attached, since zones without them are skipped.
void Drive(AreaTable& table) {
    // Every kind gets the same callback, and the last argument alternates between 0 and 1 so that
    // both values are exercised.
    for (std::int32_t kind = 0; kind < AdiRecord::kKinds; ++kind)
        table.SetAreaAction(kind, Count, static_cast<std::uint8_t>(kind % 2));
    const tagQN_3DVECTOR places[] = {
        {16597.0f, -14947.0f, 0.0f}, {16601.0f, -14947.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    std::vector<AdiPair> pairs;
    for (const auto& zone : table.Zones()) {
        if (!zone->attributes) continue;
        for (const AdiPair& pair : zone->attributes->Pairs()) {
            if (pair.kind < 0 || pair.kind >= AdiRecord::kKinds) std::abort();
        }
        AdiRecord::Kinds kinds{};
        if (zone->attributes->CollectKinds(kinds) > AdiRecord::kKinds) std::abort();
        // The answer has to be true exactly when the zone's record holds pairs.
        if (table.GetAreaAttributes(zone->id, pairs, AreaTable::kAllKinds) !=
            !zone->attributes->Pairs().empty())
            std::abort();
        table.SetCurrentArea(zone->id);
        for (const tagQN_3DVECTOR& place : places) {
            const int before = calls;
            if (table.UpdateCurrentArea(place) != 1) continue;
            const AdiRecord* entered = table.GetCurrentArea()->attributes;
            // A move may run one leave call per kind plus one enter call per pair of the area
            // entered: with three pairs that is 8 + 3 = 11, and with no attributes 8.
            const int most = AdiRecord::kKinds + (entered ? static_cast<int>(entered->Pairs().size()) : 0);
            if (calls - before > most) std::abort();
        }
        // Calls made here fall outside the difference measured above, so they are not charged to a
        // move.
        table.FlushDeferredActions();
    }
}

// Works from the pairs the table kept, not from the input. A row of kind 8 or 255 in the first
// file is therefore absent from the second, and the comparison is between two tables.
std::vector<testsupport::AdiRecordRows> RecordsOf(const AreaTable& table) {
    std::vector<testsupport::AdiRecordRows> records;
    for (const auto& adi : table.Records()) {
        testsupport::AdiRecordRows record{static_cast<std::uint16_t>(adi->Id()), {}};
        for (const AdiPair& pair : adi->Pairs())
            record.pairs.push_back(
                {static_cast<std::uint8_t>(pair.kind), static_cast<std::uint32_t>(pair.value)});
        records.push_back(record);
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QnMemoryFileSystem files;
    files.AddFile("ara0001.ADI", std::vector<std::uint8_t>(data, data + size));
    CQnFile factory(files);
    tagQN_FILE* file = factory.CreateFileObject(u"ara0001.ADI", kQnGenericRead, kQnOpenExisting, 0, 1);
    // The file was added just above, so failing to open it is an error of the harness and not of
    // the input.
    if (!file) std::abort();
    AreaTable table;
    const int read = table.ReadAdi(*file);
    factory.DeleteFileObject(file);
    // A refused input is a normal outcome. The zones are checked before AttachAttributes could
    // give them anything.
    if (read != 1) {
        for (const auto& zone : table.Zones()) {
            if (zone->attributes) std::abort();
        }
        return 0;
    }
    // Must follow a successful read and come before Drive, which would otherwise find no zone to
    // work on.
    table.AttachAttributes();
    // Read again from what was read: the same records.
    files.AddFile("again.ADI", testsupport::WriteAdiFile(RecordsOf(table)));
    tagQN_FILE* again = factory.CreateFileObject(u"again.ADI", kQnGenericRead, kQnOpenExisting, 0, 1);
    AreaTable copy;
    // The null test comes first because the next operand dereferences the pointer. Equal sizes
    // also let the loop below index both tables.
    if (!again || copy.ReadAdi(*again) != 1 || copy.Records().size() != table.Records().size()) std::abort();
    for (std::size_t i = 0; i < copy.Records().size(); ++i) {
        if (copy.Records()[i]->Id() != table.Records()[i]->Id() ||
            copy.Records()[i]->Pairs() != table.Records()[i]->Pairs())
            std::abort();
    }
    factory.DeleteFileObject(again);
    Drive(table);
    return 0;
}

std::vector<std::string> KqFuzzSeeds() {
    // Besides an empty file, the sets cover IDs out of order, a record without pairs, nine pairs
    // in one record, a value of all ones, kinds outside the eight (8 and 255) and an ID used
    // twice.
    const std::vector<std::vector<testsupport::AdiRecordRows>> files = {
        {},
        {{1, {{0, 11}, {0, 12}, {5, 13}}}, {2, {{4, 21}, {0, 22}, {4, 23}}}},
        {{40, {{1, 100}, {0, 101}, {1, 102}}}, {3, {{1, 300}}}, {1, {}}},
        {{2, {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}}},
         {47, {{7, 0xFFFFFFFF}}}},
        {{1, {{8, 1}, {0, 2}, {255, 3}}}, {1, {{6, 2}, {3, 7}}}},
    };
    std::vector<std::string> seeds;
    for (const auto& records : files) {
        const std::vector<std::uint8_t> bytes = testsupport::WriteAdiFile(records);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}
