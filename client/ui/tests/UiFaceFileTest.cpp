/*
 * Checks the face file format from raw bytes up to the sprite registry. The loader turns a file
 * into tree entries keyed by face, state and piece, and the tree builds the registry whose faces
 * hold the pieces that controls draw. The first tests set reader and writer against each other and
 * against damaged bytes. The later ones look at what duplicate keys, failed files and refused
 * texture names leave in the registry, and at what a control sees once the registry is cleared. A
 * file has a fixed order: magic, version, count, then the entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/tests/UiTestFixture.h"
#include "serial/serializer.h"

namespace {

using uitest::Entry;
using uitest::UiTest;

// The bytes of a header with the magic and version given, and the count.
std::vector<uint8_t> Header(std::string_view magic, uint32_t version, uint32_t count) {
    // The bytes are taken after End has closed the writing. A two-letter magic gives 11 bytes: 3
    // for the magic with its length byte, 4 for the version and 4 for the count.
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    out.WriteString(magic);
    out.WriteUInt32(version);
    out.WriteUInt32(count);
    out.End();
    return buffer.Bytes();
}

class UiFaceFileTest : public UiTest {
  protected:
    // The file name is the same on each call, so a test that loads several times relies on the
    // newer bytes taking the place of the older ones. The tree belongs to the caller, who can look
    // at what a failed load left in it.
    bool Load(CUiFaceTree& tree, const std::vector<uint8_t>& bytes) {
        files.AddFile("faces.fbd", bytes);
        return CUiFaceLoader().Load(tree, u"faces.fbd");
    }
};

// Fixes the byte layout independently of the writer, which a write-and-read test could not do: a
// mistake made alike in both directions would cancel out there. Numbers are stored high byte
// first, so 0, 0, 1, 2 is 0x0102, while the texture's UTF-16 units are stored low byte first.
TEST_F(UiFaceFileTest, AHandWrittenFileReadsAsItsDescriptionSays) {
    // "WF", version 1, one entry: face 0x0102, type 3, state 2, piece 5, texture "ab", then the numbers.
    const std::vector<uint8_t> bytes = {
        0x82, 'W',  'F',  0,    0, 0, 1, 0,  0, 0,  1,            // magic, version, count
        0,    0,    1,    2,    0, 0, 0, 3,  0, 2,  0, 0,  0, 5,  // face, frame type, state, piece
        0x82, 'a',  0,    'b',  0,                                // texture (UTF-16 units)
        0,    64,   0,    32,   0, 8, 0, 16, 0, 12, 0, 10,        // texture size, source, size
        0xFF, 0x11, 0x22, 0x33, 0, 0, 0, 1,  0, 0,  0, 1,         // colour, draw flags, flags
        0xFF, 0xFE, 0,    3,    0, 4, 0, 9,                       // offsets, right margin, extra
        0xEE};                                                    // ignored after the data
    CUiFaceTree tree;
    ASSERT_TRUE(Load(tree, bytes));
    ASSERT_EQ(tree.Entries().size(), 1u);
    const CUiFaceEntry& e = tree.Entries().begin()->second;
    // The key leaves out the frame type 3: it is made of face, state and piece, in that order.
    EXPECT_EQ(tree.Entries().begin()->first, (CUiFaceTree::Key{0x102, 2, 5}));
    EXPECT_EQ(e.texture, u"ab");
    EXPECT_EQ(e.textureWidth, 64);
    EXPECT_EQ(e.sourceY, 16);
    EXPECT_EQ(e.height, 10);
    EXPECT_EQ(e.colour, 0xFF112233u);
    // The offsets are signed 16-bit numbers: 0xFF, 0xFE is 0xFFFE, which reads as -2.
    EXPECT_EQ(e.offsetX, -2);
    EXPECT_EQ(e.extra, 9);
    // The 0xEE byte is dropped before comparing, because the writer ends after the last entry.
    std::vector<uint8_t> withoutTail(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(UiWriteFaceFile({e}), withoutTail) << "the writer writes the same bytes";
}

TEST_F(UiFaceFileTest, WrongMagicOrVersionIsRefusedAndCountZeroLoads) {
    struct Case {
        const char* magic;
        uint32_t version;
        bool loads;
    };
    // "W" and "WFX" show that the whole magic must match, not just a common beginning, and
    // versions 0 and 2 that neither an older nor a newer number passes. The first case is a bare
    // header, which is a valid file without entries.
    for (const Case& c : {Case{"WF", 1, true},
                          {"W", 1, false},
                          {"WFX", 1, false},
                          {"WL", 1, false},
                          {"WF", 2, false},
                          {"WF", 0, false}}) {
        CUiFaceTree tree;
        EXPECT_EQ(Load(tree, Header(c.magic, c.version, 0)), c.loads) << c.magic << " " << c.version;
        EXPECT_TRUE(tree.Entries().empty());
    }
    CUiFaceTree tree;
    // The magic is whole here, but only two of the four version bytes follow it.
    EXPECT_FALSE(Load(tree, {0x82, 'W', 'F', 0, 0})) << "a short version";
    EXPECT_FALSE(CUiFaceLoader().Load(tree, u"missing.fbd"));
    EXPECT_FALSE(CUiFaceLoader().Load(tree, nullptr));
}

// Reads with the serializer functions instead of the loader, so that the entries stay in a vector
// in file order and can be compared one by one with what was written.
TEST_F(UiFaceFileTest, AFileReadWritesBackTheSameBytes) {
    std::vector<CUiFaceEntry> entries = uitest::NinePart(7, 8);
    // Cut to 16 bits, 0x10000 would become piece 0.
    entries.push_back(Entry(9, 0, 3, 0x10000, 20, 30, 0x80FFFFFF));  // a piece beyond 16 bits is kept whole
    entries.back().texture = u"窓/face.dds";
    const std::vector<uint8_t> bytes = UiWriteFaceFile(entries);
    serialbuffer buffer(bytes.data(), bytes.size());
    serializer in;
    ASSERT_TRUE(in.BeginRead(buffer));
    ASSERT_TRUE(UiReadFaceHeader(in));
    uint32_t count = 0;
    ASSERT_TRUE(in.ReadUInt32(count));
    // The writer's count is checked from both sides: a count too small would leave bytes for
    // Remaining to report, and one too large would make an entry read fail.
    std::vector<CUiFaceEntry> read(count);
    for (CUiFaceEntry& e : read) ASSERT_TRUE(UiReadFaceEntry(in, e));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read, entries);
    EXPECT_EQ(UiWriteFaceFile(read), bytes);
}

// A load that returns false may still have filled part of the tree. Entries go in one at a time as
// they are read, so callers must go by the result and not by whether the tree is empty.
TEST_F(UiFaceFileTest, TheCountSizesNothingAndReadingStopsAtTheFirstFailedEntry) {
    std::vector<uint8_t> bytes = UiWriteFaceFile({Entry(1, 0, 0, 0, 4, 4), Entry(1, 0, 0, 1, 4, 4)});
    // Bytes 7 to 10 hold the count, after 3 bytes of magic and 4 of version. The load then fails
    // when it looks for a third entry.
    for (size_t i = 7; i < 11; ++i) bytes[i] = 0xFF;  // the count: 4,294,967,295 entries claimed, two there
    CUiFaceTree tree;
    EXPECT_FALSE(Load(tree, bytes));
    EXPECT_EQ(tree.Entries().size(), 2u) << "the entries read before the failure stay";
    // An entry ends with its right margin and its extra number, two bytes each, so the cut takes
    // all of the extra and half of the margin.
    bytes.resize(bytes.size() - 3);  // the second entry cut short
    CUiFaceTree cut;
    EXPECT_FALSE(Load(cut, bytes));
    EXPECT_EQ(cut.Entries().size(), 1u) << "the cut entry is not added";
}

// The first entry stored under a key stays. Both files carry face 100, state 0, piece 0, and the
// common one's red 10 x 10 picture is kept over the blue 99 x 99 one.
TEST_F(UiFaceFileTest, TheCommonFileWinsAndTheFactionFileAddsItsOwnKeys) {
    files.AddFile("resource/DATA/DAT_0003/FACE_COMMON.FBD",
                  UiWriteFaceFile({Entry(100, 0, 0, 0, 10, 10, 0xFFFF0000), Entry(100, 0, 0, 1, 4, 10)}));
    files.AddFile("resource/DATA/DAT_0003/FACE_VORN.FBD",
                  UiWriteFaceFile({Entry(100, 0, 0, 0, 99, 99, 0xFF0000FF), Entry(100, 0, 1, 0, 12, 12),
                                   Entry(200, 2, 0, 0, 5, 5)}));
    ASSERT_TRUE(UiLoadFacePass(UiGameFaceFile(0)));
    const CUiFaceRegistry& registry = Manager().GetFaceRegistry();
    const CUiSpriteSet* face = registry.Find(100);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->FindPiece(0, 0), nullptr);
    EXPECT_EQ(face->FindPiece(0, 0)->colour, 0xFFFF0000u) << "the common picture";
    EXPECT_EQ(face->FindPiece(0, 0)->width, 10);
    // FindPiece takes the piece first and the state second, the reverse of the order in Entry, so
    // this asks for piece 0 of state 1.
    ASSERT_NE(face->FindPiece(0, 1), nullptr) << "the faction-only key";
    EXPECT_EQ(face->FindPiece(0, 1)->width, 12);
    // Of the five entries in the two files, one repeats a key and one belongs to face 200, which
    // leaves three for face 100.
    EXPECT_EQ(face->PieceCount(), 3u);
    ASSERT_NE(registry.Find(200), nullptr);
    EXPECT_EQ(registry.Find(200)->GetFrameType(), 2u);
    EXPECT_EQ(face->FindPiece(0, 4), nullptr) << "a state the face lacks";
    EXPECT_FALSE(face->HasState(4));
    EXPECT_EQ(std::u16string(UiGameFaceFile(1)), kFaceTsFile);
}

// Face 5 is put in beforehand so that an empty registry proves it was cleared. The common file is
// good, yet its face 100 is missing as well: one refused file keeps the whole pass from building.
TEST_F(UiFaceFileTest, AFailedFileLeavesTheRegistryEmpty) {
    AddFaces({Entry(5, 0, 0, 0, 4, 4)});
    files.AddFile("resource/DATA/DAT_0003/FACE_COMMON.FBD", UiWriteFaceFile({Entry(100, 0, 0, 0, 10, 10)}));
    files.AddFile("resource/DATA/DAT_0003/LOGON_FACE.FBD", Header("WF", 2, 0));
    EXPECT_FALSE(UiLoadFacePass(kFaceLogonFile));
    EXPECT_EQ(Manager().GetFaceRegistry().Size(), 0u) << "cleared, and not built";
}

// Entries are ordered by state and then by piece, whatever order they were added in. Here that is
// (0, 5), (0, 6), (1, 0), so the face takes type 3 from (0, 5). The other two entries keep their
// pieces although their types differ.
TEST_F(UiFaceFileTest, TheLowestEntryOfAFaceGivesItsFrameType) {
    CUiFaceTree tree;
    tree.AddEntry(Entry(300, 2, 1, 0, 4, 4));  // read first, but (1, 0) is not the lowest key
    tree.AddEntry(Entry(300, 3, 0, 5, 4, 4));
    tree.AddEntry(Entry(300, 4, 0, 6, 4, 4));
    tree.BuildRegistry(Manager().GetFaceRegistry());
    ASSERT_NE(Manager().GetFaceRegistry().Find(300), nullptr);
    EXPECT_EQ(Manager().GetFaceRegistry().Find(300)->GetFrameType(), 3u);
    EXPECT_EQ(Manager().GetFaceRegistry().Find(300)->PieceCount(), 3u);
}

// Guards against two keys sharing one place. With nine pieces to a frame, an index of state x 9 +
// piece would put (1, 0) and (0, 9) both at 9; their widths 12 and 15 tell them apart.
TEST_F(UiFaceFileTest, EachPieceIsFoundUnderItsOwnStateAndPieceOnly) {
    struct Key {
        uint16_t state;
        uint16_t piece;
    };
    // The frame's pieces of the first states and keys beyond them, each told apart by its width.
    const Key added[] = {{0, 0}, {0, 8}, {1, 0}, {7, 8}, {8, 0}, {0, 9}, {300, 2}};
    std::vector<CUiFaceEntry> entries;
    for (size_t i = 0; i < std::size(added); ++i)
        entries.push_back(Entry(500, 3, added[i].state, added[i].piece, int16_t(10 + i), 4));
    AddFaces(entries);
    const CUiSpriteSet* face = Manager().GetFaceRegistry().Find(500);
    ASSERT_NE(face, nullptr);
    for (size_t i = 0; i < std::size(added); ++i) {
        const CUiSpritePiece* found = face->FindPiece(added[i].piece, added[i].state);
        ASSERT_NE(found, nullptr) << "state " << added[i].state << ", piece " << added[i].piece;
        EXPECT_EQ(found->width, int16_t(10 + i))
            << "state " << added[i].state << ", piece " << added[i].piece;
    }
    // These lie next to stored keys or share a state or piece number with one, so a lookup that
    // matched only half of the key would find something.
    for (const Key absent : {Key{0, 1}, Key{7, 7}, Key{9, 0}, Key{1, 9}, Key{300, 1}})
        EXPECT_EQ(face->FindPiece(absent.piece, absent.state), nullptr)
            << "state " << absent.state << ", piece " << absent.piece;
}

// A refused name costs only its own piece, not the face. A name may also leave the root from
// inside: a/../../face.dds goes down one folder and up two, ending above where it began.
TEST_F(UiFaceFileTest, TextureNamesStayUnderTheResourceRoot) {
    std::vector<CUiFaceEntry> entries;
    const std::u16string names[] = {u"../face.dds", u"/etc/face.dds", u"c:face.dds", u"a/../../face.dds", u"",
                                    u"ok/face.dds"};
    uint32_t piece = 0;
    for (const std::u16string& name : names) {
        // Pieces are numbered in the order of the names, so the last name is piece 5.
        entries.push_back(Entry(400, 3, 0, piece++, 4, 4));
        entries.back().texture = name;
    }
    AddFaces(entries);
    const CUiSpriteSet* face = Manager().GetFaceRegistry().Find(400);
    ASSERT_NE(face, nullptr) << "the face exists without its refused pieces";
    EXPECT_EQ(face->PieceCount(), 1u);
    ASSERT_NE(face->FindPiece(5, 0), nullptr) << "the plain relative name";
    for (const QnGraphicsEvent& event : graphics->Events())
        EXPECT_EQ(event.name.find(u".."), std::u16string::npos) << "no texture asked for outside the root";
}

// Follows one control through the loss and return of its face. The control is not told about the
// clearing, yet it must stop handing out the deleted sprite set by itself.
TEST_F(UiFaceFileTest, ClearingTheRegistryDeletesTheSpritesAndControlsLetGo) {
    AddFaces({Entry(500, 0, 0, 0, 30, 20)});
    const int32_t sprite = SpriteOf(500, 0);
    ASSERT_GE(sprite, 0);
    CUiControl control;
    control.Create(nullptr, 0, 1, 500, u"", 10, 10, 0, 0);
    EXPECT_EQ(control.GetRect().width, 30) << "a single picture gives a 0 size its own";
    EXPECT_EQ(control.GetRect().height, 20);
    Manager().GetFaceRegistry().Clear();
    EXPECT_EQ(sprites->GetSpriteTexture(sprite), nullptr) << "the sprite went with its face";
    EXPECT_EQ(control.GetSpriteSet(), nullptr) << "the old face is not used";
    // Drawing without a sprite set is allowed and leaves no record for the old sprite.
    control.Draw();
    EXPECT_TRUE(SpriteRecords(sprite).empty());
    // The face has to be in the registry again before the refresh, which looks it up by the id the
    // control was created with.
    AddFaces({Entry(500, 0, 0, 0, 30, 20)});
    control.RefreshSpriteSet();
    ASSERT_NE(control.GetSpriteSet(), nullptr) << "looked up again";
}

}  // namespace
