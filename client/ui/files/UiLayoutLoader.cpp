/*
 * Joins the layout format's magic and version to the shared file framing and leaves the parsing of
 * the layouts to the registry.
 */
#include "client/ui/files/UiLayoutLoader.h"

#include "client/ui/files/UiDataFile.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "serial/serializer.h"

bool CUiLayoutLoader::Load(CUiLayoutRegistry& registry, const char16_t* fileName) {
    return UiReadDataFile(fileName, kUiLayoutMagic, kUiLayoutVersion,
                          [&](serializer& in) { return registry.ReadLayouts(in); });
}

// Every nation but 1, also 0 or a negative one, gets the VORN file.
const char16_t* UiGameLayoutFile(int32_t nation) { return nation == 1 ? kLayoutTsFile : kLayoutVornFile; }

std::vector<uint8_t> UiWriteLayoutFile(const std::vector<const CUiLayout*>& layouts) {
    return UiWriteDataFile(kUiLayoutMagic, kUiLayoutVersion, [&](serializer& out) {
        out.WriteUInt32(uint32_t(layouts.size()));
        // No class kind goes in front of a layout, unlike a child.
        for (const CUiLayout* layout : layouts) layout->Write(out);
    });
}
