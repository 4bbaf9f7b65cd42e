// The UI's files from untrusted bytes: face files through the loader into the face registry, layout files
// into the layout registry and sprite-sheet files into a sheet. Whatever loads, our writers write to bytes
// that load the same.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/files/UiSpriteSheet.h"
#include "fuzz/FuzzTarget.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnMemoryFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "serial/serializer.h"

namespace {

// The entries as the loader reads them, in file order; false where the loader fails.
bool ReadAll(const std::vector<uint8_t>& bytes, std::vector<CUiFaceEntry>& entries) {
    serialbuffer buffer(bytes.data(), bytes.size());
    serializer in;
    uint32_t count = 0;
    // The order matters: the header stands before the count, and the short circuit leaves the
    // count unread once an earlier step has failed.
    if (!in.BeginRead(buffer) || !UiReadFaceHeader(in) || !in.ReadUInt32(count)) return false;
    // The count comes from the file and may be as large as 0xFFFFFFFF. Nothing is reserved for it:
    // entries grow one at a time and the first failed read ends the loop. On false, the entries
    // read so far stay in the vector, so callers must go by the result.
    for (uint32_t i = 0; i < count; ++i) {
        CUiFaceEntry entry;
        if (!UiReadFaceEntry(in, entry)) return false;
        entries.push_back(entry);
    }
    return true;
}

// The list borrows its pointers from the registry, which must stay alive until the bytes are
// written. These bytes also serve as the form in which two registries are compared.
std::vector<uint8_t> WriteRegistry(const CUiLayoutRegistry& registry) {
    std::vector<const CUiLayout*> layouts;
    for (const auto& [id, layout] : registry.Layouts()) layouts.push_back(layout.get());
    return UiWriteLayoutFile(layouts);
}

void CheckLayouts(QnMemoryFileSystem& files, const std::vector<uint8_t>& bytes) {
    files.AddFile("layouts.lbd", bytes);
    CUiLayoutRegistry registry;
    // A refused file is a valid outcome, so the check ends here without aborting.
    if (!CUiLayoutLoader().Load(registry, u"layouts.lbd")) return;
    const std::vector<uint8_t> written = WriteRegistry(registry);
    // The name is used again, so testing the written bytes depends on this call putting them in
    // place of the input.
    files.AddFile("layouts.lbd", written);
    CUiLayoutRegistry again;
    // The second result is compared with the first written bytes, not with the input, which need
    // not be laid out as the writer would do it.
    if (!CUiLayoutLoader().Load(again, u"layouts.lbd") || WriteRegistry(again) != written) std::abort();
}

// Same round trip as for layouts, but a sheet is one object and goes to the writer directly.
void CheckSheet(QnMemoryFileSystem& files, const std::vector<uint8_t>& bytes) {
    files.AddFile("sheet.sbd", bytes);
    CUiSpriteSheet sheet;
    if (!CUiSpriteSheetLoader().Load(sheet, u"sheet.sbd")) return;
    const std::vector<uint8_t> written = UiWriteSpriteSheetFile(sheet);
    files.AddFile("sheet.sbd", written);
    CUiSpriteSheet again;
    if (!CUiSpriteSheetLoader().Load(again, u"sheet.sbd") || UiWriteSpriteSheetFile(again) != written)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tagQN_GLOBAL block;
    // Only the pointer is saved, since a whole local block takes the place of the global one;
    // putting the pointer back undoes every change below.
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    CQnPath paths;
    block.pFileSystem = &files;
    block.pFile = &factory;
    block.pPath = &paths;
    {
        // The inner scope makes the graphics objects go before the file services and while the
        // global pointer still leads to this block.
        CQnGraphics graphics(std::make_unique<QnRecordingBackEnd>(), 64, 64);
        block.pGraphics = &graphics;
        CQnDraw2D drawer(graphics);
        tagQN_SPRITESET sprites(graphics, drawer);
        block.pSpriteSet = &sprites;
        const std::vector<uint8_t> bytes(data, data + size);
        files.AddFile("faces.fbd", bytes);
        CUiFaceTree tree;
        const bool loaded = CUiFaceLoader().Load(tree, u"faces.fbd");
        // The registry is built even when the load failed, so whatever a broken file left in the
        // tree goes through this step too.
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());
        std::vector<CUiFaceEntry> entries;
        // Both readers must agree on whether the bytes are a face file; a file only one of them
        // takes is an abort.
        if (ReadAll(bytes, entries) != loaded) std::abort();
        if (loaded) {
            const std::vector<uint8_t> written = UiWriteFaceFile(entries);
            std::vector<CUiFaceEntry> again;
            if (!ReadAll(written, again) || again != entries || UiWriteFaceFile(again) != written)
                std::abort();
        }
        // The same bytes go to all three readers, with no byte to pick one, so the seeds are plain
        // files.
        CheckLayouts(files, bytes);
        CheckSheet(files, bytes);
        // The manager outlives a single call, so it is destroyed here to keep this input's faces
        // from reaching the next one, and while the graphics objects still exist.
        CUiManager::DestroyInstance();
    }
    QN::g_pGlobal = saved;
    return 0;
}

// Files our writers made: a nine-part face, a face over two states, an empty face file; a layout of every
// node kind and an empty one; a sheet of each sprite kind with a text, and an empty one.
std::vector<std::string> KqFuzzSeeds() {
    auto entry = [](uint32_t face, uint32_t type, uint16_t state, uint32_t piece, int16_t size) {
        CUiFaceEntry e;
        e.faceId = face;
        e.frameType = type;
        e.state = state;
        e.piece = piece;
        e.texture = u"SPRITE/window.dds";
        e.textureWidth = e.textureHeight = 64;
        e.width = e.height = size;
        e.colour = 0xFFFFFFFF;
        return e;
    };
    std::vector<CUiFaceEntry> nine;
    for (uint32_t piece = 0; piece < 9; ++piece) nine.push_back(entry(2200, 3, 0, piece, 8));
    // State 2 is left out, which gives the face a gap between its states.
    const std::vector<CUiFaceEntry> states = {entry(10, 0, 0, 0, 16), entry(10, 0, 1, 0, 16),
                                              entry(10, 0, 3, 0, 16)};
    std::vector<std::string> seeds;
    // The empty list gives a file whose count is 0, so the entry loop in ReadAll never runs.
    for (const auto& entries : {nine, states, std::vector<CUiFaceEntry>{}}) {
        const std::vector<uint8_t> bytes = UiWriteFaceFile(entries);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    CUiLayout every;
    every.id = 249;
    every.windowName = u"Every kind";
    every.soundSets[1].sound1 = u"KQSE01035.rsr";
    for (uint32_t kind = 2; kind <= 19; ++kind) {
        // Each kind from 2 to 19 must be one that yields a node, because the result is used
        // without a null check.
        std::unique_ptr<CUiLayoutNode> node = UiMakeLayoutNode(kind);
        node->id = kind;
        node->text = u"text";
        // The cast gives null for other kinds, so only radio lists receive options.
        if (auto* list = dynamic_cast<CUiRadioListNode*>(node.get()))
            list->options = {{1, u"one"}, {2, u"two"}};
        every.children.push_back(std::move(node));
    }
    const CUiLayout empty;
    // The layouts are borrowed, so both must outlive this loop.
    for (const auto& layouts :
         {std::vector<const CUiLayout*>{&every, &empty}, std::vector<const CUiLayout*>{}}) {
        const std::vector<uint8_t> bytes = UiWriteLayoutFile(layouts);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    CUiSpriteSheet sheet;
    sheet.name = u"SPRITE_ERROR";
    for (uint32_t kind = 0; kind <= 3; ++kind) {
        UiSheetSprite e;
        e.texture = u"SPRITE/window.dds";
        e.sourceWidth = e.sourceHeight = 16;
        // The box is larger than the 16 by 16 source, so the two sizes differ for each kind.
        e.boxWidth = e.boxHeight = 40;
        e.kind = kind;
        sheet.sprites.push_back(e);
    }
    sheet.texts.push_back({u"Error", 10, 20, 0, 12, 0xFFFFFFFF, u"caption"});
    CUiSpriteSheet emptySheet;
    for (const CUiSpriteSheet* s : {&sheet, &emptySheet}) {
        const std::vector<uint8_t> bytes = UiWriteSpriteSheetFile(*s);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    // Seven seeds in all: three face files, two layout files and two sheets.
    return seeds;
}
