#include "tests/support/SamplePlayerBodies.h"

#include <string>
#include <vector>

#include "client/xm/XmHumanData.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8.h"
#include "qn/formats/ModelFile.h"
#include "tests/support/AssetLibraryFiles.h"
#include "tests/support/ModelFiles.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/SampleGroundArea.h"

namespace testsupport {
namespace {

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

constexpr char16_t kMenFolder[] = u"resource/OBJECT/OBJ_0001", kWomenFolder[] = u"resource/OBJECT/OBJ_0002";
constexpr char16_t kStructure[] = u"sample_body.DET";
constexpr char16_t kMotionTable[] = u"sample_human.bin";
// The cap's attach frame comes with a head, which the sample body has none of.
constexpr int32_t kCapFrame = 1;
// The human model's attach points: the ground point (2), the body (7) and the upper body (9) the highest.
constexpr uint32_t kAttachPoints = 10;
// Attach point 0, the head, where a chat balloon rises: a frame of its own at the top of the box.
constexpr uint32_t kHeadAttachPoint = 0;
constexpr uint32_t kHeadFrameId = 0x00400000;

// The standing box, with the frames the body's worn items attach to under it.
std::string StructureModel(const SampleBody& body) {
    std::vector<QnModelFrame> frames = {
        SampleBoxFrame("sample_body", {0.0f, 0.0f, body.width, body.width, body.height, body.colour})};
    for (int32_t id = 0; id < int32_t(CXmHumanDataManager::kAttachFrameCount); ++id) {
        if (id == kCapFrame) continue;
        QnModelFrame attach;
        attach.name = platform::Utf16ToCp932(CXmHumanDataManager::GetAttachFrameName(id));
        attach.parent = 0;
        frames.push_back(attach);
    }
    QnModelFrame head;
    head.name = "sample_head";
    head.id = kHeadFrameId;
    head.parent = 0;
    head.local[11] = body.height;  // row-major, the translation in the last column
    frames.push_back(head);
    return ModelFileBytes(frames);
}

// A ground vehicle's control set.
constexpr uint16_t kGroundVehicle = 3;
// The machine's attach points, the ground point (2) the highest the movement needs.
constexpr uint32_t kMachineAttachPoints = 3;

// The machine's model set and its model, motion table and thruster keys beside it.
void AddMachine(SampleFiles& files) {
    const std::string folder = "resource/OBJECT/";
    files[folder + "sample_machine.DET"] = ModelFileBytes(
        {SampleBoxFrame("sample_machine", {0.0f, 0.0f, kSampleMachineWidth, kSampleMachineLength,
                                           kSampleMachineHeight, kSampleMachineColour})});
    files[folder + "sample_machine.bin"] = Bytes(WritePartFile({}));
    files[folder + "sample_machine.trf"] = Bytes(WriteTransformKeyFile({}));
    ModelSetFixture set;
    set.name = u"sample_machine";
    set.modelFile = u"sample_machine.DET";
    set.partFile = u"sample_machine.bin";
    set.keyFile = u"sample_machine.trf";
    for (uint32_t point = 0; point < kMachineAttachPoints; ++point)
        set.attachPoints.push_back({int32_t(point), u"sample_machine"});
    files[platform::Utf16ToUtf8(kSampleMachineModelSet)] = Bytes(WriteModelSet(set));
}

}  // namespace

void AddPlayerBodies(SampleFiles& files) {
    HumanDataFixture data;
    data.structures = {{0, kStructure, kStructure}};
    data.malePath = kMenFolder;
    data.femalePath = kWomenFolder;
    files[kSampleHumanDataFile] = Bytes(WriteHumanDataFile(data));
    files["resource/OBJECT/" + platform::Utf16ToUtf8(kMotionTable)] = Bytes(WritePartFile({}));
    for (const SampleBody& body : kSampleBodies) {
        files[body.structureFile] = StructureModel(body);
        HumanModelFileFixture model;
        model.sex = body.sex;
        model.partFile = kMotionTable;
        // Every attach point but the head's on the box's root, whose origin is the body's foot: the ground
        // point (2) among them, which the ground following stands on the ground.
        for (uint32_t point = 0; point < kAttachPoints; ++point)
            model.attachPoints.push_back(
                point == kHeadAttachPoint ? HumanModelFileFixture::AttachPoint{point, kHeadFrameId >> 16, 0}
                                          : HumanModelFileFixture::AttachPoint{point, 0, 0});
        files[body.modelFile] = Bytes(WriteHumanModelFile(model));
    }
    // The object data's link tables, without rows: the object data manager makes its model factory once
    // it has read them.
    IdLinkRowFixture machine;
    machine.modelId = kSampleMachineTemplate;
    machine.name = kSampleMachineModelSet;
    machine.category = kGroundVehicle;
    files["resource/OBJECT/IDLink.bin"] = Bytes(WriteIdLinkFile({machine}));
    AddMachine(files);
    for (const char* table : {"WeaponLink.bin", "EquipLink.bin"})
        files["resource/OBJECT/OBJ_0007/" + std::string(table)] = Bytes(WriteLinkFile({}));
}

}  // namespace testsupport
