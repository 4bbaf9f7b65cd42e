// The model object's model-set file ("VER01.00"): the 3D object's files, the part file, the thruster keys,
// the motion sounds, the collision and camera values, the attach points, the sub-object slots, the
// equipment entries and the machine's movement.
#include "client/core/GameState.h"
#include "client/model/ModelFileReader.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/TransformAnimation.h"
#include "client/model/objdata/ObjectFactory.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmModelFactory.h"
#include "client/xm/XmMotionSE.h"
#include "qn/file/QnFile.h"

namespace {

// Fills a model object from a binary file read front to back in a single pass. LoadModelSet gives
// ReadModelFile a callback that checks the version and then runs ReadModelSet, which puts a reader
// over the body for ReadBody. ReadBody clears the object, then loads each named file soon after
// reading its name, so its reads must keep the order of the fields in the file. A bad string, path
// or load ends it at once, while plain numbers rest on the reader's Ok state at the end.
constexpr std::u16string_view kVersion = u"VER01.00";
constexpr uint32_t kMaxString = 128;
// Names held in 32-unit fields with their terminator; the part and key files' paths in 128-unit buffers.
constexpr uint32_t kMaxFieldName = 31;
constexpr size_t kMaxShortPath = 127;
constexpr float kKilometresPerHour = 0.27777779f;
constexpr float kDegrees = 0.017453292f;
constexpr float kThrusterEmitterValue = 0.125f;
constexpr tagQN_3DVECTOR kThrusterOffset{0, 0, 7.0f};
// The least a named record takes: its number and an empty name. Fits is given this size so that a
// count too large for the data is refused before resize allocates for it.
constexpr size_t kNamedRecordBytes = 4 + 4;

// A string of 1 to 128 units (0 to 128 when optional); longer, or longer than the field, fails.
bool String(QnByteReader& in, bool optional, std::u16string& out, uint32_t field = kMaxString) {
    // A field limit can only tighten the general one: 31 stays 31, while 200 would still be cut to
    // 128.
    return ReadCountedName(in, std::min(field, kMaxString), optional, out);
}

}  // namespace

int ModelObject::LoadModelSet(const char16_t* path) {
    return ReadModelFile(
        path, [this](tagQN_FILE* file) { return CheckModelSetVersion(file) && ReadModelSet(file); });
}

int ModelObject::CheckModelSetVersion(tagQN_FILE* file) const {
    return CheckModelFileVersion(file, kVersion);
}

int ModelObject::ReadModelSet(tagQN_FILE* file) {
    if (!file) return 0;
    QnByteReader in = ModelFileBody(*file);
    return ReadBody(in) && in.Ok() ? 1 : 0;
}

bool ModelObject::ReadBody(QnByteReader& in) {
    GameState* state = FindGameState();
    Clear();
    const ObjectFactory* factory = FindObjectFactory();
    std::u16string header, modelFile, materialFile, partFile, keyFile, soundList;
    // Both strings go into the same variable and are dropped; reading them only brings the reader
    // to value_.
    if (!String(in, false, header) || !String(in, false, header)) return false;
    value_ = in.U32();
    in.U32();
    if (!String(in, false, name_, kMaxFieldName) || !String(in, false, modelFile) ||
        !String(in, true, materialFile))
        return false;

    std::u16string modelPath, materialPath;
    if (!JoinObjectPath(modelFile, kModelPathLimit, modelPath) ||
        (!materialFile.empty() && !JoinObjectPath(materialFile, kModelPathLimit, materialPath)))
        return false;
    object_ =
        ModelFactory::LoadModel(modelPath.c_str(), materialFile.empty() ? nullptr : materialPath.c_str(), 0);
    if (!object_) return false;
    object_->SetOwner(this);
    ModelFactory::AssignPartsManager(*object_, 8);

    std::u16string partPath, keyPath;
    // The factory is tested once, before its first use; the later calls through it rely on this
    // return.
    if (!factory || !String(in, false, partFile) || !JoinObjectPath(partFile, kMaxShortPath, partPath))
        return false;
    SetMotionTable(factory->NewElementTable());
    if (!MotionTable()->Load(partPath.c_str())) return false;

    if (!String(in, false, keyFile) || !JoinObjectPath(keyFile, kMaxShortPath, keyPath)) return false;
    transformKeys_ = factory->NewTransformAnimation();
    transformKeys_->gameState = state;
    if (!transformKeys_->Load(keyPath.c_str())) return false;
    transformKeys_->Bind(GetCurrentDET());
    transformKeys_->SetEmitterValue(kThrusterEmitterValue);
    transformKeys_->SetOffset(kThrusterOffset);

    if (!String(in, true, soundList)) return false;
    motionSE_ = ModelFactory::LoadMotionSEList(soundList.c_str());
    if (!motionSE_) return false;

    radiusScale_ = in.F32();
    targetCount = in.U32();
    // Braced initialisers are evaluated left to right, so the first number in the file becomes the
    // first member. Two reads as ordinary function arguments would have no such fixed order.
    cameraRange_ = {in.U16(), in.U16()};

    const uint32_t points = in.U32();
    if (!in.Fits(points, kNamedRecordBytes)) return false;
    attachPoints_.resize(points);
    for (ModelAttachPoint& point : attachPoints_) {
        point.value = in.I32();
        if (!String(in, true, point.name, kMaxFieldName)) return false;
        point.frame = BindFrame(point.name, point.idHigh, point.idLow);
    }
    const uint32_t slots = in.U32();
    if (!in.Fits(slots, kNamedRecordBytes)) return false;
    slots_.resize(slots);
    for (SubObjectSlot& slot : slots_) {
        slot.mask = in.U32();
        if (!String(in, true, slot.name, kMaxFieldName)) return false;
        slot.frame = BindFrame(slot.name, slot.idHigh, slot.idLow);
    }

    equipment_ = factory->NewSubObjectSet();
    if (!equipment_->Read(in)) return false;
    equipment_->gameState = state;
    equipment_->owner = this;

    gaitSpeeds_[0] = in.F32();
    gaitSpeeds_[1] = in.F32();
    // This word and the one after the loop are read and dropped; without these reads the following
    // floats would be taken from the wrong place.
    in.U32();
    for (uint32_t i = 2; i < kGaitSpeeds; ++i) gaitSpeeds_[i] = in.F32();
    in.U32();
    for (float& parameter : movement_) parameter = in.F32();
    // Kilometres per hour become metres per second, so 72 is stored as 20. The indices follow the
    // order of the floats in the file.
    for (const uint32_t p : {1, 4, 6, 7}) movement_[p] *= kKilometresPerHour;
    for (const uint32_t p : {9, 10}) movement_[p] *= kDegrees;
    // One test covers the numbers read above, none of which is checked on its own; loaded_ is set
    // only past this point.
    if (!in.Ok()) return false;

    hands_.assign(2, HandEntry{});
    bounds_ = {};
    loaded_ = true;
    return true;
}
