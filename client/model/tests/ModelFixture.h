#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/xm/tests/XmHumanFixture.h"
#include "tests/support/ModelFiles.h"
#include "tests/support/ObjectDataFiles.h"

namespace modeltest {

// Frame identifiers of the machine: (1, n) for its n-th frame.
constexpr uint32_t FrameId(uint32_t n) { return 0x10000 | n; }

// Slot masks: the stow slots of both sides come first, so that hand masks do not find them.
constexpr uint32_t kStowFirst = 0x10040000, kStowSecond = 0x20040000;
// Items: a first-hand gun, a stowable second-hand blade, a two-handed cannon and an item with no kind.
constexpr int32_t kGun = 100, kBlade = 200, kCannon = 300, kNoKindItem = 400;

// The asset library with the human data, a game state holding an object data manager whose weapon list
// knows the four items, and the files of a machine: its model (a root, a body, two hands, two stow points
// and a muzzle), part file, thruster keys and model set.
class ModelTest : public xmtest::HumanTest {
  protected:
    explicit ModelTest(std::unique_ptr<QnDeviceBackEnd> backEnd = std::make_unique<QnRecordingBackEnd>(),
                       uint32_t width = 800, uint32_t height = 600)
        : HumanTest(std::move(backEnd), width, height) {
        GameState& state = *GetGameState();
        state.objectDataManager = &objects;
        AddWeapons({{kGun, 0x10010000, u"gun.WEF"},
                    {kBlade, kStowable | 0x20010000, u"blade.WEF"},
                    {kCannon, 0x40010000, u"cannon.WEF"},
                    {kNoKindItem, kNoAttachKind | 0x10010000, u"plain.WEF"}},
                   {11, 12, 13, 14});
        std::vector<QnModelFrame> frames;
        const char* names[] = {"root", "body", "hand0", "hand1", "stow1", "stow2", "muzzle"};
        for (uint32_t n = 0; n < std::size(names); ++n) {
            QnModelFrame frame = xmtest::SquareFrame(names[n], n == 0 ? -1 : 0, n == 1 ? "metal" : "");
            frame.id = FrameId(n + 1);
            frames.push_back(frame);
        }
        AddModel("resource/OBJECT/machine.DET", frames);
        testsupport::PartFileFixture parts;
        parts.entries = {{.name = u"stand.AET"}};
        files.AddFile("resource/OBJECT/machine.bin", testsupport::WritePartFile(parts));
        testsupport::TransformKeyFileFixture keys;
        keys.tracks = {
            {.name = u"body", .lists = {{.setNumber = 0, .keys = {{.time = 0, .flameKind = -1}}}}}};
        files.AddFile("resource/OBJECT/machine.trf", testsupport::WriteTransformKeyFile(keys));
    }
    ~ModelTest() override {
        model.reset();
        DestroyGameState();
    }

    // Points 0 to 11, 11 the body; 7 to 10 name no frame. Slots: the stow points, then the hands.
    static testsupport::ModelSetFixture Machine() {
        testsupport::ModelSetFixture set;
        for (uint32_t i = 0; i < 12; ++i)
            set.attachPoints.push_back({int32_t(i), i >= 7 && i <= 10 ? u"none"
                                                    : i == 11         ? u"body"
                                                                      : u"muzzle"});
        set.attachPoints[3].name = u"missing";
        set.slots = {{int32_t(kStowFirst), u"stow1"},
                     {int32_t(kStowSecond), u"stow2"},
                     {int32_t(kFirstHandMask), u"hand0"},
                     {int32_t(kSecondHandMask), u"hand1"}};
        set.entryFlags = {0, kStowable, 0, 0};
        set.movement[9] = 90;
        set.movement[1] = 36;
        return set;
    }
    int Load(const testsupport::ModelSetFixture& set) {
        files.AddFile("resource/OBJECT/machine.set", testsupport::WriteModelSet(set));
        return model->LoadModelSet(u"resource/OBJECT/machine.set");
    }
    SubObjectSet& Equipment() { return *model->GetSubObjectSet(); }
    // The weapon list with a part file of each kind (a model whose grip takes every mask), and the object
    // data loaded over empty link tables.
    void AddWeapons(const std::vector<testsupport::WeaponListEntryFixture>& entries,
                    const std::vector<uint32_t>& kinds) {
        testsupport::AddEmptyLinkFiles(files);
        files.AddFile("resource/OBJECT/OBJ_0007/WeaponList.wlf", testsupport::WriteWeaponList(entries));
        AddModel("resource/OBJECT/OBJ_0007/part.DET",
                 {xmtest::SquareFrame("root", -1, ""), xmtest::SquareFrame("grip", 0, "metal")});
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::u16string& name = entries[i].fileName;
            files.AddFile("resource/OBJECT/OBJ_0007/" + std::string(name.begin(), name.end()),
                          testsupport::WriteWeaponPart({.weaponNumber = entries[i].number,
                                                        .kind = kinds[i],
                                                        .modelFile = u"part.DET",
                                                        .attachPoints = {{0xFFFFFFFF, u"grip"}}}));
        }
        ASSERT_TRUE(objects.Load());
    }
    // One of the object data manager's link readers over the file.
    bool ReadLinks(const char16_t* path, bool (ObjectDataManager::*read)(tagQN_FILE*)) {
        tagQN_FILE* link = file.CreateFileObject(path, kQnGenericRead, kQnOpenExisting, 0, 1);
        const bool ok = link && (objects.*read)(link);
        file.DeleteFileObject(link);
        return ok;
    }

    ObjectDataManager objects;
    std::unique_ptr<ModelObject> model = std::make_unique<ModelObject>();
};

}  // namespace modeltest
