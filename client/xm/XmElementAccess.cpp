/*
 * Hands out draw elements, animation elements and frame copies, and takes them back. Elements come
 * from the element manager when there is one and are otherwise created and destroyed directly;
 * frame copies need the manager. A wear frame is built from two models, an item hung into a copy
 * of an attach model's tree, so it goes back through XmReleaseWearFrame, which takes the two apart
 * again. The remaining functions set materials by name pattern and strip shaders from a frame
 * tree.
 */
#include "client/xm/XmElementAccess.h"

#include <string>

#include "client/xm/ObjectTree.h"
#include "client/xm/XmFileBase.h"
#include "client/xm/XmMaterialGroup.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "platform/text/CheckedFormat.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnPath.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr uint32_t kNoMaterial = 0xFFFFFFFF;
constexpr uint32_t kLastClothIndex = 10;
constexpr const char* kLocator = "EDITIONAL_LOCATOR";

CXmElementManager* Elements() { return XmObjects() ? XmObjects()->ElementManager() : nullptr; }
CXmHumanDataManager* Humans() { return XmObjects() ? XmObjects()->HumanDataManager() : nullptr; }

bool UsablePath(const char16_t* path) { return CXmCheckFilePath(path, nullptr) == 0; }

// The item's model for the sex (sex 0: DET name 1, other: DET name 2) under the sex's folder.
bool WornModelPath(const CXmWearData& wear, int32_t sex, std::u16string& path) {
    // Humans() is not tested here: both callers do so first.
    const std::u16string* folder = Humans()->GetBaseSexPath(sex);
    return folder && XmJoinDataPath(*folder, sex == 0 ? wear.detName1 : wear.detName2, path);
}

void ApplyDefaultMaterials(tagQNF_FRAME* frame, const CXmWearData& wear) {
    // The position in the list is the cloth number, so the id at position 3 goes to "cloth03".
    // Positions above 10 are refused by ApplyClothParts and skipped.
    for (uint32_t i = 0; i < wear.defaultMaterialIds.size(); ++i)
        ApplyClothParts(frame, wear.defaultMaterialIds[i], i);
}

}  // namespace

// The choice between manager and direct creation is made again at release, so an element must be
// released while the same choice still holds.
tagQNF_DRAWELEMENT* XmAcquireDrawElement(const char16_t* path) {
    if (!UsablePath(path)) return nullptr;
    if (CXmElementManager* elements = Elements()) return elements->GetDrawElement(path);
    return XmDrawElementOps::Create(path);
}

bool XmReleaseDrawElement(tagQNF_DRAWELEMENT** element) {
    if (!element || !*element) return false;
    if (CXmElementManager* elements = Elements())
        elements->ReturnDrawElement(*element);
    else
        XmDrawElementOps::Destroy(*element);
    // Answers whether the caller's pointer ended up null.
    return *element == nullptr;
}

tagQNF_ANIMELEMENT* XmAcquireAnimElement(const char16_t* path) {
    if (!UsablePath(path)) return nullptr;
    if (CXmElementManager* elements = Elements()) return elements->GetAnimElement(path);
    return XmAnimElementOps::Create(path);
}

bool XmReleaseAnimElement(tagQNF_ANIMELEMENT** element) {
    if (!element || !*element) return false;
    if (CXmElementManager* elements = Elements())
        elements->ReturnAnimElement(*element);
    else
        XmAnimElementOps::Destroy(*element);
    return *element == nullptr;
}

tagQNF_FRAME* XmAcquireFrame(const char16_t* path, const char16_t* frameName, uint8_t withChild,
                             uint8_t convertSkin, uint8_t prefetch) {
    CXmElementManager* elements = Elements();
    // Unlike whole elements, a frame has no direct way of being made, so without a manager the
    // answer is null.
    if (!elements || !UsablePath(path) || QnIsValidString(frameName) == 0) return nullptr;
    return elements->DuplicateFrame(path, frameName, withChild, convertSkin, prefetch);
}

bool XmReleaseFrame(tagQNF_FRAME** frame) {
    CXmElementManager* elements = Elements();
    return frame && *frame && elements && elements->ReleaseFrame(*frame) != 0;
}

tagQNF_FRAME* XmAcquireBodyFrame(const char16_t* path, int32_t bodyFrameIndex) {
    CXmElementManager* elements = Elements();
    if (!elements || !Humans()) return nullptr;
    const char16_t* name = CXmHumanDataManager::GetBodyFrameName(bodyFrameIndex);
    // Copies the body frame with its children and with skin conversion, without prefetching
    // textures.
    return name ? elements->DuplicateFrame(path, name, 1, 1, 0) : nullptr;
}

tagQNF_FRAME* XmAcquireWornItemFrame(const CXmWearData& wear, int32_t sex) {
    CXmElementManager* elements = Elements();
    if (sex < 0 || sex > 1 || !elements || !Humans()) return nullptr;
    // Falls back to the other sex's model: for sex 1 with only DET name 1 present, modelSex is 0.
    // WornModelPath then takes both folder and name from sex 0, so the two always match.
    const int32_t modelSex = wear.HasDetName(sex) ? sex : wear.HasDetName(1 - sex) ? 1 - sex : -1;
    std::u16string path;
    if (modelSex < 0 || !WornModelPath(wear, modelSex, path)) return nullptr;
    tagQNF_FRAME* frame =
        elements->DuplicateFrame(path.c_str(), wear.pickupName.c_str(), 1, wear.skinnedMesh ? 1 : 0, 0);
    if (frame) ApplyDefaultMaterials(frame, wear);
    return frame;
}

tagQNF_FRAME* XmAcquireWearFrame(uint32_t wearId, uint8_t prefetch) {
    CXmWearDataManager* wearList = XmObjects() ? XmObjects()->WearDataManager() : nullptr;
    const CXmWearData* wear = wearList ? wearList->GetWearData(wearId) : nullptr;
    return wear ? XmMakeWearFrame(*wear, prefetch) : nullptr;
}

// Builds the item first, then borrows the shared attach model, copies the tree below its root and
// hangs the item in it. Each failure after the item exists gives back what has been taken so far.
// On success the attach model stays borrowed until XmReleaseWearFrame returns it.
tagQNF_FRAME* XmMakeWearFrame(const CXmWearData& wear, uint8_t prefetch) {
    CXmElementManager* elements = Elements();
    CXmHumanDataManager* humans = Humans();
    if (!elements || !humans || wear.attachDetName.empty() || humans->ItemAttachDataPath().empty())
        return nullptr;
    // No sex is asked for here, so sex 0's model is preferred and sex 1's is used only when that
    // is absent.
    const int32_t modelSex = wear.HasDetName(0) ? 0 : wear.HasDetName(1) ? 1 : -1;
    std::u16string model, attach;
    if (modelSex < 0 || !WornModelPath(wear, modelSex, model) ||
        !XmJoinDataPath(humans->ItemAttachDataPath(), wear.attachDetName, attach))
        return nullptr;
    tagQNF_FRAME* item = elements->DuplicateFrame(model.c_str(), wear.pickupName.c_str(), 1, 0, prefetch);
    if (!item) return nullptr;
    ApplyDefaultMaterials(item, wear);
    tagQNF_DRAWELEMENT* attachModel = elements->GetSharedDrawElement(attach.c_str());
    CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
    tagQNF_FRAME* top = attachModel && attachModel->root ? attachModel->root->firstChild : nullptr;
    if (!top || !hierarchy) {
        // The model may have loaded without a usable root or child, or the hierarchy may be
        // absent; only a model actually held is returned.
        if (attachModel) elements->ReturnSharedDrawElement(attachModel);
        elements->ReleaseFrame(item);
        return nullptr;
    }
    // Done before the item is hung in, so only the item loses its shaders and the attach model's
    // frames keep theirs.
    XmClearFrameShaders(item);
    // Attach models hold their locator frame under the root's first child; the item hangs on it. The
    // copy lives in the attach model's storage, so the model stays held until the copy is released.
    tagQNF_FRAME* copy = hierarchy->DuplicateFrame(top, 1, nullptr);
    // A copy without a child offers no frame to hang the item on. It is deleted before the attach
    // model is returned, because its storage belongs to that model.
    if (!copy->firstChild) {
        DeleteObjectTree(copy);
        elements->ReturnSharedDrawElement(attachModel);
        elements->ReleaseFrame(item);
        return nullptr;
    }
    copy->firstChild->SetLastChild(item);
    return copy;
}

bool XmReleaseWearFrame(tagQNF_FRAME** frame) {
    if (!frame || !*frame) return false;
    tagQNF_FRAME* locator = (*frame)->FindFrame(kLocator);
    // Without the locator nothing is released and the caller's frame stays as it was.
    if (!locator) return false;
    tagQNF_FRAME* item = locator->firstChild;
    // The item has to leave the tree first, or DeleteObjectTree would delete it along with the
    // copy; it goes back to the element manager separately below.
    if (item) item->Detach();
    // Read before the tree is deleted, since the frame is gone afterwards.
    tagQNF_DRAWELEMENT* attachModel = (*frame)->element;
    DeleteObjectTree(*frame);
    if (CXmElementManager* elements = Elements(); elements && attachModel)
        elements->ReturnSharedDrawElement(attachModel);
    // The answer is the item's: with nothing under the locator it is false, though the copy has
    // been deleted.
    return XmReleaseFrame(&item);
}

bool ApplyClothParts(tagQNF_FRAME* frame, uint32_t materialId, uint32_t clothIndex) {
    // Tested before the cloth number, so "no material" succeeds for any number and changes
    // nothing.
    if (materialId == kNoMaterial) return true;
    if (clothIndex > kLastClothIndex) return false;
    // Two digits with a leading zero: 3 gives "cloth03" and 10 gives "cloth10".
    const std::u16string pattern = platform::FormatDataText(u"cloth%02d", {clothIndex});
    XmSetMaterialIndex(frame, materialId, pattern.c_str(), u"AD2", true);
    return true;
}

bool ApplyWigParts(tagQNF_FRAME* frame, uint32_t materialId) {
    if (materialId != kNoMaterial) XmSetMaterialIndex(frame, materialId, u"Wig", u"AD2", true);
    return true;
}

bool XmClearFrameShaders(tagQNF_FRAME* frame) {
    if (!frame) return true;
    for (tagQNF_MESH& mesh : frame->meshes) {
        for (tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
            attribute.AssignVertexShader(nullptr, 0);
            attribute.AssignPixelShader(nullptr, 0);
        }
    }
    // Walks the children of the given frame, each with its own subtree; siblings of the frame
    // first passed in are not touched.
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
        XmClearFrameShaders(child);
    return true;
}
