/*
 * Deletes frame subtrees through the hierarchy and reads counted UTF-16 strings from little-endian
 * bytes.
 */
#include "client/xm/ObjectTree.h"

#include <vector>

#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"

bool DeleteObjectTree(tagQNF_FRAME*& frame) {
    if (!frame) return false;
    for (tagQNF_FRAME* child = frame->firstChild; child;) {
        tagQNF_FRAME* next = child->nextSibling;
        DeleteObjectTree(child);
        child = next;
    }
    if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy) hierarchy->DeleteFrame(frame);
    frame = nullptr;
    return true;
}

int ReadCountedString(tagQN_FILE* file, uint32_t maximum, std::u16string& text) {
    uint8_t bytes[4];
    if (!file || !file->Read(bytes, 4)) return 0;
    // The bytes 03 00 00 00 give 3 whatever the host's byte order. The cast keeps a top byte of
    // 0x80 or more from being shifted into the sign bit of an int.
    const uint32_t count = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t(bytes[3]) << 24;
    if (count == 0 || count > maximum) return 0;
    std::vector<uint8_t> units(2 * size_t(count));
    uint32_t read = 0;
    file->Read(units.data(), uint32_t(units.size()), &read);
    // A count of 3 needs 6 bytes, so a read of 5 fails here.
    if (read != units.size()) return 0;
    text.assign(count, u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = char16_t(units[2 * i] | units[2 * i + 1] << 8);
    return 1;
}
