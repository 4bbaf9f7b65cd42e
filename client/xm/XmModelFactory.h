#pragma once

#include <cstdint>
#include <memory>

class CXm3DObject;
class CXmHumanObject;
class CXmMotionSEManager;

// How the rest of the client builds and releases models: the object manager's make sequence with the
// materials attached, and a model's motion sound effects through the sound manager. A model always leaves
// with either a state-combiner name or a material group.
namespace ModelFactory {

// A model from a ".DET" or ".XOBJ" path; its materials from an ".rsb" state combiner, or analysed into a
// group with an optional ".XMTG" replacement file.
std::unique_ptr<CXm3DObject> LoadModel(const char16_t* modelPath, const char16_t* materialPath,
                                       uint8_t prefetch);
std::unique_ptr<CXmHumanObject> LoadHumanModel(int32_t sex, const char16_t* materialPath, uint8_t prefetch);
// True when the pointer is empty afterwards.
bool ReleaseModel(std::unique_ptr<CXm3DObject>& object);
// False, the object kept, for anything but a human object.
bool ReleaseHumanModel(std::unique_ptr<CXm3DObject>& object);
// A fresh parts manager of class type 8 or 9 in place of the object's present one.
bool AssignPartsManager(CXm3DObject& object, int32_t classType);
// The motion SE manager of the list (an empty one for an invalid name; none when the list fails).
std::unique_ptr<CXmMotionSEManager> LoadMotionSEList(const char16_t* name);
bool ReleaseMotionSEList(std::unique_ptr<CXmMotionSEManager>& manager);

}  // namespace ModelFactory
