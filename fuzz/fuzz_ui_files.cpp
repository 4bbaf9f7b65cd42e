// Face files, read from untrusted bytes through the loader and into the face registry. Whatever entries a
// file gives, the writer writes them to bytes that read back as the same entries.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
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
    if (!in.BeginRead(buffer) || !UiReadFaceHeader(in) || !in.ReadUInt32(count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        CUiFaceEntry entry;
        if (!UiReadFaceEntry(in, entry)) return false;
        entries.push_back(entry);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tagQN_GLOBAL block;
    tagQN_GLOBAL* saved = QN::g_pGlobal;
    QN::g_pGlobal = &block;
    QnMemoryFileSystem files;
    CQnFile factory(files);
    CQnPath paths;
    block.pFileSystem = &files;
    block.pFile = &factory;
    block.pPath = &paths;
    {
        CQnGraphics graphics(std::make_unique<QnRecordingBackEnd>(), 64, 64);
        block.pGraphics = &graphics;
        CQnDraw2D drawer(graphics);
        tagQN_SPRITESET sprites(graphics, drawer);
        block.pSpriteSet = &sprites;
        const std::vector<uint8_t> bytes(data, data + size);
        files.AddFile("faces.fbd", bytes);
        CUiFaceTree tree;
        const bool loaded = CUiFaceLoader().Load(tree, u"faces.fbd");
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());
        std::vector<CUiFaceEntry> entries;
        if (ReadAll(bytes, entries) != loaded) std::abort();
        if (loaded) {
            const std::vector<uint8_t> written = UiWriteFaceFile(entries);
            std::vector<CUiFaceEntry> again;
            if (!ReadAll(written, again) || again != entries || UiWriteFaceFile(again) != written)
                std::abort();
        }
        CUiManager::DestroyInstance();
    }
    QN::g_pGlobal = saved;
    return 0;
}

// Files our writer made: a nine-part face, a face over two states, and an empty file.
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
    const std::vector<CUiFaceEntry> states = {entry(10, 0, 0, 0, 16), entry(10, 0, 1, 0, 16),
                                              entry(10, 0, 3, 0, 16)};
    std::vector<std::string> seeds;
    for (const auto& entries : {nine, states, std::vector<CUiFaceEntry>{}}) {
        const std::vector<uint8_t> bytes = UiWriteFaceFile(entries);
        seeds.emplace_back(bytes.begin(), bytes.end());
    }
    return seeds;
}
