/*
 * Builds object data files in memory for tests: a test fills plain fixture structs, a writer puts
 * their fields into a QnByteWriter in file order, and the finished bytes come back as a vector.
 * Counts come from the vector sizes, except muzzleCount, which a test sets itself. The link,
 * weapon list and model list files put 16-bit counts before rows and texts; the weapon part file
 * uses 32-bit counts and WriteName32 for its names. The writers check nothing, so a fixture must
 * hold values that fit its layout.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qn/file/QnMemoryFileSystem.h"
#include "qn/formats/ByteStream.h"
#include "tests/support/ModelFiles.h"

// Writers of the object data's link, weapon list and weapon part files, written from their layouts.
namespace testsupport {

// The length counts UTF-16 units, not bytes, and no terminator follows. An empty text is just a
// zero count, and a text must stay within 65535 units for the count to match what is written.
inline void WriteText16(QnByteWriter& out, const std::u16string& text) {
    out.U16(uint16_t(text.size()));
    for (const char16_t unit : text) out.U16(unit);
}

// The defaults already make a usable row, so a test sets only the fields it is about.
struct IdLinkRowFixture {
    uint32_t modelId = 0;
    std::u16string name = u"model.set";
    uint16_t category = 1;
    uint32_t value = 0;
    std::u16string previewModel, previewSecond, previewPose;
};

// The three preview texts are written even when empty, as zero counts. A row of defaults thus
// takes 4 + 20 + 2 + 4 + 6 = 36 bytes, the 20 being the count and nine units of "model.set".
inline std::vector<uint8_t> WriteIdLinkFile(const std::vector<IdLinkRowFixture>& rows) {
    QnByteWriter out;
    out.U16(uint16_t(rows.size()));
    for (const IdLinkRowFixture& row : rows) {
        out.U32(row.modelId);
        WriteText16(out, row.name);
        out.U16(row.category);
        out.U32(row.value);
        for (const std::u16string* text : {&row.previewModel, &row.previewSecond, &row.previewPose})
            WriteText16(out, *text);
    }
    return out.Take();
}

// "WeaponLink.bin" and "EquipLink.bin".
struct LinkRowFixture {
    uint32_t key = 0;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
};

// The pair count belongs to each row, so a key may have no pairs. One row with two pairs gives 2 +
// 2 + 4 + 2 + 16 = 26 bytes.
inline std::vector<uint8_t> WriteLinkFile(const std::vector<LinkRowFixture>& rows, uint16_t version = 257) {
    QnByteWriter out;
    out.U16(version);
    out.U16(uint16_t(rows.size()));
    for (const LinkRowFixture& row : rows) {
        out.U32(row.key);
        out.U16(uint16_t(row.pairs.size()));
        for (const auto& [first, second] : row.pairs) {
            out.U32(first);
            out.U32(second);
        }
    }
    return out.Take();
}

// The three link files without rows, where the object data manager loads them.
inline void AddEmptyLinkFiles(QnMemoryFileSystem& files) {
    files.AddFile("resource/OBJECT/IDLink.bin", WriteIdLinkFile({}));
    files.AddFile("resource/OBJECT/OBJ_0007/WeaponLink.bin", WriteLinkFile({}));
    files.AddFile("resource/OBJECT/OBJ_0007/EquipLink.bin", WriteLinkFile({}));
}

// "WeaponList.wlf".
struct WeaponListEntryFixture {
    uint32_t number = 0;
    uint32_t attachFlags = 0;
    std::u16string fileName;
    uint8_t variantFlag = 0;
};

inline std::vector<uint8_t> WriteWeaponList(const std::vector<WeaponListEntryFixture>& entries) {
    QnByteWriter out;
    // This leading word comes before the count, so an empty list is four bytes, not two.
    out.U16(0);
    out.U16(uint16_t(entries.size()));
    for (const WeaponListEntryFixture& entry : entries) {
        out.U32(entry.number);
        out.U32(entry.attachFlags);
        WriteText16(out, entry.fileName);
        out.U8(entry.variantFlag);
    }
    return out.Take();
}

// A "WEF" file of version 100, 101 or 102.
struct WeaponPartFixture {
    uint32_t version = 102;
    std::u16string name = u"part";
    uint32_t weaponNumber = 0, kind = 0, flags = 0;
    std::u16string modelFile, secondFile;
    uint8_t frameLink = 0;
    std::vector<std::u16string> muzzleFrames;
    uint32_t muzzleCount = 0;
    bool muzzle = false;  // the present word
    uint32_t muzzleKind = 0;
    // Kind 0: the trail's first value, list and last three; kind 2: the two values and the three texts.
    uint32_t trailFirst = 0;
    std::vector<uint32_t> trailValues;
    uint32_t projectileValues[2] = {};
    std::vector<std::u16string> projectileTexts;  // none: the texts-present byte is 0
    uint32_t commonValues[5] = {};
    uint32_t effectValues[6] = {};
    std::vector<std::pair<uint32_t, std::u16string>> attachPoints;  // mask, frame name
};

// The order of the writes is the layout. The version decides which fields exist, and the muzzle
// block is left out whole when its present word is 0.
inline std::vector<uint8_t> WriteWeaponPart(const WeaponPartFixture& part) {
    QnByteWriter out;
    // The last digit comes from the version: 102 gives "VER01.02". The eight units go out bare,
    // without a length.
    const std::u16string tag = u"VER01.0" + std::u16string(1, char16_t(u'0' + part.version - 100));
    for (const char16_t unit : tag) out.U16(unit);
    WriteName32(out, part.name);
    out.U32(part.weaponNumber);
    out.U32(part.kind);
    out.U32(part.flags);
    WriteName32(out, part.modelFile);
    WriteName32(out, part.secondFile);
    // Version 100 has no such byte, so frameLink is dropped there whatever the fixture says.
    if (part.version > 100) out.U8(part.frameLink);
    out.U32(uint32_t(part.muzzleFrames.size()));
    for (const std::u16string& frame : part.muzzleFrames) WriteName32(out, frame);
    // Independent of the number of muzzle frames written above, so a test can make the two differ.
    out.U32(part.muzzleCount);
    out.U32(part.muzzle ? 1 : 0);
    if (part.muzzle) {
        out.U32(part.muzzleKind);
        const bool legacy = part.version < 102;
        // Below version 102 every kind but 2 has the trail block. Kind 1 thus writes a trail in
        // version 101, but in version 102 goes straight on to the common values.
        if (part.muzzleKind == 0 || (legacy && part.muzzleKind != 2)) {
            out.U32(part.trailFirst);
            out.U32(uint32_t(part.trailValues.size()));
            for (const uint32_t value : part.trailValues) out.U32(value);
            for (int i = 0; i < 3; ++i) out.U32(7);
        } else if (part.muzzleKind == 2) {
            out.U32(part.projectileValues[0]);
            out.U32(part.projectileValues[1]);
            // No count goes with the texts, only this byte, so a fixture gives either none or the
            // full three.
            out.U8(part.projectileTexts.empty() ? 0 : 1);
            for (const std::u16string& text : part.projectileTexts) WriteName32(out, text);
        }
        for (const uint32_t value : part.commonValues) out.U32(value);
        for (const uint32_t value : part.effectValues) out.U32(value);
        // Older versions end the muzzle block with three more words, fixed here because the
        // fixture has no fields for them.
        if (legacy) {
            out.U32(2);
            out.U32(9);
            out.U32(9);
        }
    }
    // Written with or without a muzzle block.
    out.U32(uint32_t(part.attachPoints.size()));
    for (const auto& [mask, frame] : part.attachPoints) {
        out.U32(mask);
        WriteName32(out, frame);
    }
    return out.Take();
}

// "ItemData.elt", the model list.
struct ModelListEntryFixture {
    uint32_t templateId = 0;
    std::u16string name, frameName, groundModel, spaceModel;
};

// Each entry is its id and four counted texts, in the order name, frame, ground, space. With all
// texts empty it takes 12 bytes.
inline std::vector<uint8_t> WriteModelList(const std::vector<ModelListEntryFixture>& entries) {
    QnByteWriter out;
    out.U16(uint16_t(entries.size()));
    for (const ModelListEntryFixture& entry : entries) {
        out.U32(entry.templateId);
        for (const std::u16string* text :
             {&entry.name, &entry.frameName, &entry.groundModel, &entry.spaceModel})
            WriteText16(out, *text);
    }
    return out.Take();
}

}  // namespace testsupport
