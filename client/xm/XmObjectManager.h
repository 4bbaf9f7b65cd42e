#pragma once

#include <memory>

#include "client/xm/Xm3DObject.h"
#include "client/xm/XmElementManager.h"
#include "client/xm/XmHumanData.h"
#include "client/xm/XmPicking.h"
#include "client/xm/XmWearData.h"

// The manager of model building: the element cache, the human catalogue, the wear list, the picker, and
// the level-of-detail bias every 3D object's rule reads (0: finest levels everywhere, 1: coarsest). The
// library's root holds it once the library has started.
class CXmObjectManager {
  public:
    CXmObjectManager() = default;
    virtual ~CXmObjectManager() { Release(); }
    CXmObjectManager(const CXmObjectManager&) = delete;
    CXmObjectManager& operator=(const CXmObjectManager&) = delete;

    // Makes every member afresh; 1.
    int32_t Initialize();
    // Every member emptied and gone; the bias 1.
    void Release();
    // A bias outside [0, 1] is reported and not taken.
    void SetLODBias(float bias);
    virtual float GetLODBias() const { return lodBias_; }

    CXmElementManager* ElementManager() const { return elements_.get(); }
    CXmHumanDataManager* HumanDataManager() const { return humans_.get(); }
    CXmWearDataManager* WearDataManager() const { return wear_.get(); }
    CXmPickingChecker* PickingChecker() const { return picking_.get(); }
    // Another checker in the picker's place (a scripted one in the HUD's tests); the old one goes.
    void SetPickingChecker(std::unique_ptr<CXmPickingChecker> checker) { picking_ = std::move(checker); }

    // The make sequence: one object at a time is built in the make slot. Class type 0 is a 3D object, 1 a
    // human object.
    bool MakeReady(int32_t classType);
    // An ".XOBJ" file's levels, or the path as the one model.
    bool MakeLoadObjectData(const char16_t* path);
    bool MakeHumanObjectData(int32_t sex);
    // A human wear manager for the human object, its body, head and wig at 0.
    bool MakeWearManager();
    void ReleaseMakeObject() { ReleaseObject(making_); }
    std::unique_ptr<CXm3DObject> TakeMakeObject() { return std::move(making_); }
    // Its human structure and parts manager gone with it.
    void ReleaseObject(std::unique_ptr<CXm3DObject>& object);
    // Class type 8: a parts link manager, 9: a human wear manager, for the object; none otherwise.
    std::unique_ptr<CXmPartsLinkManager> MakePartsManager(CXm3DObject& object, int32_t classType);
    void ReleasePartsManager(CXmPartsLinkManager*& manager);

  private:
    std::unique_ptr<CXmElementManager> elements_;
    std::unique_ptr<CXmHumanDataManager> humans_;
    std::unique_ptr<CXmWearDataManager> wear_;
    std::unique_ptr<CXmPickingChecker> picking_;
    std::unique_ptr<CXm3DObject> making_;
    float lodBias_ = 1.0f;
};

// The root's object manager; null before the library has started.
CXmObjectManager* XmObjects();
// Its bias; 1 before the library has started.
float XmGetLODBias();
