#pragma once

#include <cstdint>

class CUiFaceRegistry;
class CUiFaceTree;
class serializer;

// The face files of the client.
inline constexpr char16_t kFaceCommonFile[] = u"./resource/DATA/DAT_0003/FACE_COMMON.FBD";
inline constexpr char16_t kFaceLogonFile[] = u"./resource/DATA/DAT_0003/LOGON_FACE.FBD";
inline constexpr char16_t kFaceVornFile[] = u"./resource/DATA/DAT_0003/FACE_VORN.FBD";
inline constexpr char16_t kFaceTsFile[] = u"./resource/DATA/DAT_0003/FACE_TS.FBD";

// Reads face files into a face tree; made and dropped around one loading pass.
class CUiFaceLoader {
  public:
    // One whole file through the engine's file layer. False for a missing file, a wrong magic or
    // version, or a failed entry; the entries read before a failure stay in the tree.
    bool Load(CUiFaceTree& tree, const char16_t* fileName);
    // The count and the entries; stops at the first entry that fails. The count sizes nothing: a count
    // larger than the entries there simply ends in a failed read.
    bool ReadEntries(CUiFaceTree& tree, serializer& in);
    void BuildRegistry(CUiFaceRegistry& registry, const CUiFaceTree& tree);
};

// The faces of the game's in-game screens by the character's nation (1: TS).
const char16_t* UiGameFaceFile(int32_t nation);

// The face half of the loading pass: empties the UI manager's face registry, loads the common faces and
// then the scene's, and builds the registry only when both loaded. UiLoadScene (files/UiLoadingPass.h)
// goes on to the layout files.
bool UiLoadFacePass(const char16_t* sceneFaceFile);
