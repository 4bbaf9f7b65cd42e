/*
 * Serializes four kinds of model files from plain fixture structs into byte vectors. Each file
 * writer walks its fixture in file order and puts most lists as a count followed by the records,
 * so a test sets the fields it cares about and leaves the rest at their defaults. The part,
 * transform-key and model-set files open with a version of eight 16-bit units and share
 * WriteName32 for their texts, while the human model file has no version and a shorter text
 * length. Values are not checked, so a fixture can also describe a malformed file.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qn/formats/ByteStream.h"

// Writers of the model layer's files, written from their layouts.
namespace testsupport {

// The length counts UTF-16 units, not bytes, and no terminator follows: "first" is written as 5
// and then ten bytes, 14 bytes in all.
inline void WriteName32(QnByteWriter& out, const std::u16string& text) {
    out.U32(uint32_t(text.size()));
    for (const char16_t unit : text) out.U16(unit);
}

struct PartEntryFixture {
    int32_t id = 0;
    std::u16string name = u"motion";
    float valueA = 0, valueB = 1;
    int32_t linked = -1;  // as in the file: 1-based, -1 none
};
struct PartPairFixture {
    int32_t id = 0;
    std::u16string name;
};
// The file holds no count of the pairs, and the writer puts out as many as the fixture lists
// without comparing them with lastPair. A test keeps the two in step itself; the defaults, 5 with
// an empty list, write just the two bytes of lastPair.
struct PartVariantFixture {
    uint16_t lastPair = 5;               // above 4: six pairs are written
    std::vector<PartPairFixture> pairs;  // five or six
};
struct PartVariantGroupFixture {
    int32_t type = 2;
    std::vector<PartVariantFixture> records;
};
struct PartSetFixture {
    int32_t id = 0;
    std::vector<PartVariantGroupFixture> variantGroups;
    uint32_t pairRecords = 0;  // name-pair records written with plain names
    uint32_t quadRecords = 0;
};
struct PartGroupFixture {
    int32_t partKind = 0;
    std::vector<PartSetFixture> sets;
};
struct PartFileFixture {
    std::u16string version = u"VER01.02";
    std::vector<PartEntryFixture> entries;
    std::vector<PartSetFixture> defaults;
    std::vector<PartGroupFixture> groups;
};

inline void WritePartSet(QnByteWriter& out, const PartSetFixture& set) {
    out.I32(set.id);
    out.U32(set.pairRecords);
    // These records have fixed contents, so a test chooses only how many there are; each takes 42
    // bytes: three numbers of 4, "first" in 14 and "second" in 16.
    for (uint32_t i = 0; i < set.pairRecords; ++i) {
        out.I32(1);
        out.I32(2);
        WriteName32(out, u"first");
        out.I32(3);
        WriteName32(out, u"second");
    }
    out.U32(uint32_t(set.variantGroups.size()));
    for (const PartVariantGroupFixture& group : set.variantGroups) {
        out.I32(group.type);
        out.U32(uint32_t(group.records.size()));
        for (const PartVariantFixture& record : group.records) {
            out.U16(record.lastPair);
            for (const PartPairFixture& pair : record.pairs) {
                out.I32(pair.id);
                WriteName32(out, pair.name);
            }
        }
    }
    out.U32(set.quadRecords);
    // Each record is one number and four id and name pairs, 4 + 4 * (4 + 12) = 68 bytes.
    for (uint32_t i = 0; i < set.quadRecords; ++i) {
        out.I32(9);
        for (int k = 0; k < 4; ++k) {
            out.I32(k);
            WriteName32(out, u"quad");
        }
    }
}

inline std::vector<uint8_t> WritePartFile(const PartFileFixture& file) {
    QnByteWriter out;
    // The version takes 16 bytes whatever the text's length: a shorter one is filled up with
    // zeros, a longer one is cut after eight units. "VER01.02" fills the field exactly, with no
    // terminator.
    for (size_t i = 0; i < 8; ++i) out.U16(i < file.version.size() ? file.version[i] : 0);
    out.U32(0);
    out.U32(0);
    out.U32(uint32_t(file.entries.size()));
    for (const PartEntryFixture& entry : file.entries) {
        out.I32(entry.id);
        WriteName32(out, entry.name);
        out.F32(entry.valueA);
        out.F32(entry.valueB);
        out.I32(entry.linked);
    }
    out.U32(uint32_t(file.defaults.size()));
    // Default sets have the same layout as the sets of a group, but no part kind stands before
    // them.
    for (const PartSetFixture& set : file.defaults) WritePartSet(out, set);
    out.U32(uint32_t(file.groups.size()));
    for (const PartGroupFixture& group : file.groups) {
        out.I32(group.partKind);
        out.U32(uint32_t(group.sets.size()));
        for (const PartSetFixture& set : group.sets) WritePartSet(out, set);
    }
    return out.Take();
}

// A transform-key file (".trf").
struct KeyFixture {
    float time = 0;
    int32_t flameKind = -1;
    int32_t loopSoundEntry = -1;
    uint32_t loopSoundSubIndex = 0;
    int32_t oneShotSoundEntry = -1;
    uint32_t oneShotSoundSubIndex = 0;
    float spinFactor = 1;
    float scaleFactor = 1;
};
struct KeyListFixture {
    int32_t setNumber = 0;  // as in the file: the motion's number
    std::vector<KeyFixture> keys;
};
struct TrackFixture {
    std::u16string name = u"thruster";
    int32_t valueA = 0, valueB = 0, valueC = 0;
    float baseScale[3] = {1, 1, 1};
    std::vector<KeyListFixture> lists;
};
struct TransformKeyFileFixture {
    std::u16string version = u"VER01.01";
    uint32_t soundCategory = 0, soundVariant = 0;
    std::vector<TrackFixture> tracks;
};

inline std::vector<uint8_t> WriteTransformKeyFile(const TransformKeyFileFixture& file) {
    QnByteWriter out;
    for (size_t i = 0; i < 8; ++i) out.U16(i < file.version.size() ? file.version[i] : 0);
    out.U32(file.soundCategory);
    out.U32(file.soundVariant);
    out.U32(uint32_t(file.tracks.size()));
    for (const TrackFixture& track : file.tracks) {
        WriteName32(out, track.name);
        out.I32(track.valueA);
        out.I32(track.valueB);
        out.I32(track.valueC);
        // Three floats with no count before them; the number of key lists comes straight after.
        for (const float scale : track.baseScale) out.F32(scale);
        out.I32(int32_t(track.lists.size()));
        for (const KeyListFixture& list : track.lists) {
            out.I32(list.setNumber);
            out.U32(uint32_t(list.keys.size()));
            for (const KeyFixture& key : list.keys) {
                out.F32(key.time);
                out.I32(key.flameKind);
                out.I32(key.loopSoundEntry);
                out.U32(key.loopSoundSubIndex);
                out.I32(key.oneShotSoundEntry);
                out.U32(key.oneShotSoundSubIndex);
                out.F32(key.spinFactor);
                out.F32(key.scaleFactor);
            }
        }
    }
    return out.Take();
}

// A model-set file ("VER01.00"). Names are written as they stand, so a test can write one of any length.
struct NamedRecordFixture {
    int32_t value = 0;  // an attach point's value, a slot's mask
    std::u16string name;
};
struct ModelSetFixture {
    std::u16string version = u"VER01.00";
    std::u16string header1 = u"header", header2 = u"header";
    uint32_t value = 0;
    std::u16string name = u"machine";
    std::u16string modelFile = u"machine.DET";
    std::u16string materialFile;
    std::u16string partFile = u"machine.bin";
    std::u16string keyFile = u"machine.trf";
    std::u16string soundList;
    float radiusScale = 1;
    // How many targets the machine locks on at once.
    uint32_t targetCount = 0;
    uint16_t cameraStart = 0, cameraEnd = 0;
    std::vector<NamedRecordFixture> attachPoints;
    std::vector<NamedRecordFixture> slots;
    std::vector<uint32_t> entryFlags;
    // Both arrays are of fixed size and are written without a count, so their lengths are part of
    // the file layout.
    float gaitSpeeds[6] = {};
    float movement[11] = {};
};

inline std::vector<uint8_t> WriteModelSet(const ModelSetFixture& file) {
    QnByteWriter out;
    for (size_t i = 0; i < 8; ++i) out.U16(i < file.version.size() ? file.version[i] : 0);
    WriteName32(out, file.header1);
    WriteName32(out, file.header2);
    out.U32(file.value);
    out.U32(0);
    // The order of this list is the order in the file; the names carry no tag, so swapping two of
    // them would put each text in the other's field.
    for (const std::u16string* name :
         {&file.name, &file.modelFile, &file.materialFile, &file.partFile, &file.keyFile, &file.soundList})
        WriteName32(out, *name);
    out.F32(file.radiusScale);
    out.U32(file.targetCount);
    out.U16(file.cameraStart);
    out.U16(file.cameraEnd);
    // Attach points and slots share one record layout, a number and a name, and each list has its
    // own count, which is written even when the list is empty.
    for (const std::vector<NamedRecordFixture>* records : {&file.attachPoints, &file.slots}) {
        out.U32(uint32_t(records->size()));
        for (const NamedRecordFixture& record : *records) {
            out.I32(record.value);
            WriteName32(out, record.name);
        }
    }
    out.U32(uint32_t(file.entryFlags.size()));
    for (const uint32_t flags : file.entryFlags) out.U32(flags);
    // The six speeds are split by a zero word after the second and followed by another after the
    // sixth. With the eleven movement values the tail is 19 words, 76 bytes.
    out.F32(file.gaitSpeeds[0]);
    out.F32(file.gaitSpeeds[1]);
    out.U32(0);
    for (size_t i = 2; i < 6; ++i) out.F32(file.gaitSpeeds[i]);
    out.U32(0);
    for (const float parameter : file.movement) out.F32(parameter);
    return out.Take();
}

// A human model file (".hmd").
struct HumanModelFileFixture {
    uint16_t sex = 0;
    std::u16string partFile = u"human.bin";
    struct AttachPoint {
        uint32_t id = 0, frameIdA = 0, frameIdB = 0;
    };
    std::vector<AttachPoint> attachPoints;
};

inline std::vector<uint8_t> WriteHumanModelFile(const HumanModelFileFixture& file) {
    QnByteWriter out;
    out.U16(file.sex);
    // The length here is 16 bits wide, so WriteName32 does not fit. With the defaults the file is
    // 30 bytes: 2 for the sex, 2 for the length, 18 for "human.bin", a zero word and a count of 0;
    // each attach point adds 12.
    out.U16(uint16_t(file.partFile.size()));
    for (const char16_t unit : file.partFile) out.U16(unit);
    out.U32(0);
    out.U32(uint32_t(file.attachPoints.size()));
    for (const HumanModelFileFixture::AttachPoint& point : file.attachPoints) {
        out.U32(point.id);
        out.U32(point.frameIdA);
        out.U32(point.frameIdB);
    }
    return out.Take();
}

}  // namespace testsupport
