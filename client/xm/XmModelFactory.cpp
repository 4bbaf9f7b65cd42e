/*
 * Builds and releases models by driving the managers' make slots in a fixed order: ready the slot,
 * fill it, take the result out. When filling fails the slot is emptied, so the taking step finds
 * nothing and the load returns null. Both model loads end in Finish, which adds the materials or
 * gives the whole object back. The object holds its material group and parts manager through raw
 * pointers, so ownership passes by release() once an assign has succeeded, and ReleaseModel undoes
 * it.
 */
#include "client/xm/XmModelFactory.h"

#include "client/xm/XmFileBase.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/XmMaterialManager.h"
#include "client/xm/XmMotionSE.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/XmSoundManager.h"
#include "qn/file/QnPath.h"

namespace {

// The slot's object taken out with its materials: a state combiner, or a material group it cannot do
// without.
std::unique_ptr<CXm3DObject> Finish(CXmObjectManager& objects, const char16_t* materialPath,
                                    uint8_t prefetch) {
    std::unique_ptr<CXm3DObject> object = objects.TakeMakeObject();
    if (!object) return nullptr;
    object->SetTexturePrefetch(prefetch);
    // A path that passes the RSB check is only stored by name; no material group is built for such
    // an object.
    if (CXmCheckFilePath(materialPath, u"RSB") == 0) {
        object->stateCombiner = materialPath;
        return object;
    }
    std::unique_ptr<CXmMaterialGroup> group;
    if (CXmMaterialManager* materials = CXmRootManager::GetInstance().MaterialManager()) {
        materials->MakeReady();
        // The analysis works on the current element, so an object without elements fails here and
        // is released below.
        bool made = object->ElementCount() > 0 && materials->MakeAnalyzeMaterial(object->GetCurrentDET());
        if (made && materialPath) made = materials->MakeLoadMaterial(materialPath);
        if (!made) materials->ReleaseMakeObject();
        group = materials->TakeMakeObject();
    }
    // Until the assign succeeds the group still belongs to the local pointer, so a refusal can
    // release group and object separately.
    if (!group || !object->AssignMaterialGroup(group.get(), 1)) {
        XmReleaseMaterialGroup(group);
        objects.ReleaseObject(object);
        return nullptr;
    }
    group.release();  // the object's now; ReleaseModel gives it back
    return object;
}

}  // namespace

namespace ModelFactory {

std::unique_ptr<CXm3DObject> LoadModel(const char16_t* modelPath, const char16_t* materialPath,
                                       uint8_t prefetch) {
    CXmObjectManager* objects = XmObjects();
    if (!objects) return nullptr;
    objects->MakeReady(0);
    if (!objects->MakeLoadObjectData(modelPath)) objects->ReleaseMakeObject();
    return Finish(*objects, materialPath, prefetch);
}

std::unique_ptr<CXmHumanObject> LoadHumanModel(int32_t sex, const char16_t* materialPath, uint8_t prefetch) {
    CXmObjectManager* objects = XmObjects();
    if (!objects) return nullptr;
    objects->MakeReady(1);
    if (!objects->MakeWearManager() || !objects->MakeHumanObjectData(sex)) objects->ReleaseMakeObject();
    std::unique_ptr<CXm3DObject> object = Finish(*objects, materialPath, prefetch);
    // ReleaseModel empties the pointer, so the cast below sees either a real human object or null.
    if (object && !dynamic_cast<CXmHumanObject*>(object.get())) ReleaseModel(object);
    return std::unique_ptr<CXmHumanObject>(static_cast<CXmHumanObject*>(object.release()));
}

bool ReleaseModel(std::unique_ptr<CXm3DObject>& object) {
    CXmObjectManager* objects = XmObjects();
    if (!object || !objects) return false;
    // The group comes off before the object is released, since the object keeps only a raw pointer
    // to it.
    std::unique_ptr<CXmMaterialGroup> group(object->TakeMaterialGroup());
    XmReleaseMaterialGroup(group);
    objects->ReleaseObject(object);
    return object == nullptr;
}

bool ReleaseHumanModel(std::unique_ptr<CXm3DObject>& object) {
    return object && object->GetClassType() == 1 && ReleaseModel(object);
}

bool AssignPartsManager(CXm3DObject& object, int32_t classType) {
    CXmObjectManager* objects = XmObjects();
    if ((classType != 8 && classType != 9) || !objects) return false;
    CXmPartsLinkManager* present = object.TakePartsManager();
    // The present manager goes before the new one is made, so a failure further down leaves the
    // object with none.
    objects->ReleasePartsManager(present);
    std::unique_ptr<CXmPartsLinkManager> manager = objects->MakePartsManager(object, classType);
    if (!manager || !object.AssignPartsManager(manager.get())) return false;
    manager.release();  // the object's; the object manager releases it with the object
    return true;
}

std::unique_ptr<CXmMotionSEManager> LoadMotionSEList(const char16_t* name) {
    CXmSoundManager* sounds = XmGetSoundManager();
    if (!sounds) return nullptr;
    sounds->MakeReady();
    // An invalid name skips the load and keeps the fresh manager; a failed load empties the slot.
    if (QnIsValidString(name) != 0 && !sounds->MakeLoadSEList(name)) sounds->ReleaseMakeObject();
    return sounds->TakeMakeObject();
}

bool ReleaseMotionSEList(std::unique_ptr<CXmMotionSEManager>& manager) {
    if (!manager) return false;
    if (CXmSoundManager* sounds = XmGetSoundManager())
        sounds->ReleaseMotionSEManager(manager);
    else
        manager.reset();
    return true;
}

}  // namespace ModelFactory
