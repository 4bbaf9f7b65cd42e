/*
 * Builds a small but complete character set-up in memory for tests that dress a human object. The
 * constructor writes the models of both sexes, then the catalogue and texture list that name them,
 * loads both, and registers the wearable items. Dress then sends parts through the wear manager,
 * which works on the human object and finds the items through the scene's object manager. The IDs
 * and names in these steps depend on each other and must be changed together.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "client/xm/XmHumanObject.h"
#include "client/xm/XmPartsLink.h"
#include "client/xm/tests/XmSceneFixture.h"
#include "tests/support/AssetLibraryFiles.h"

namespace xmtest {

// Wear IDs, which Dress takes in its items; the constructor registers these three.
constexpr uint32_t kCoat = 100, kHelmet = 101, kHood = 102;
constexpr int32_t kItemColour = 6;

// The models of a character of either sex (her structure lacks "TOUCH_opt_hand_R"), the catalogue naming
// them, three wearable items, and a human object with its wear manager.
class HumanTest : public XmSceneTest {
  protected:
    explicit HumanTest(std::unique_ptr<QnDeviceBackEnd> backEnd = std::make_unique<QnRecordingBackEnd>(),
                       uint32_t width = 800, uint32_t height = 600)
        : XmSceneTest(std::move(backEnd), width, height) {
        for (const std::string sex : {"male", "female"}) {
            std::vector<QnModelFrame> skeleton{SquareFrame("skel", -1)};
            for (const char* attach : {"EDITIONAL_OBJECT", "TOUCH_opt_chest_back", "TOUCH_opt_hand_R",
                                       "TOUCH_opt_hand_L", "TOUCH_head"}) {
                // Leaves her without this frame, so a test can try attaching to a frame that the
                // skeleton lacks.
                if (sex == "female" && std::string(attach) == "TOUCH_opt_hand_R") continue;
                skeleton.push_back(SquareFrame(attach, 0));
            }
            AddModel("OBJECT/" + sex + "/skel.DET", skeleton);
            std::vector<QnModelFrame> body{SquareFrame("body", -1)};
            for (const char* part :
                 {"p_body_neck", "p_body_chest", "p_body_ab", "p_body_crotch", "p_body_legUpper",
                  "p_body_legFore", "p_body_foot", "p_body_armUpper", "p_body_armFore", "p_body_hand"})
                body.push_back(SquareFrame(part, 0, "Mtr_SKN_BODY_pSkin01"));
            AddModel("OBJECT/" + sex + "/body.DET", body);
            AddModel("OBJECT/" + sex + "/head.DET",
                     {SquareFrame("headroot", -1), SquareFrame("face", 0, "Mtr_SKN_HEAD_pSkin01"),
                      SquareFrame("TOUCH_CAP", 1)});
            // The wig needs both frames: the catalogue's pickup name is "hair", and the capped
            // look-up asks for "hair_CAP".
            AddModel("OBJECT/" + sex + "/wig.DET",
                     {SquareFrame("wigroot", -1), SquareFrame("hair", 0, "Wig_AD2"),
                      SquareFrame("hair_CAP", 0, "Wig_AD2")});
            for (const char* item : {"coat", "helmet", "hood"})
                AddModel("OBJECT/" + sex + "/" + item + ".DET",
                         {SquareFrame("itemroot", -1), SquareFrame(item, 0, "cloth00_AD2")});
        }
        // The numbers here return in Dress: body 1, head 2, wig 3, and 4 for the skin in the
        // texture list. Renumbering a record means changing Dress as well.
        testsupport::HumanDataFixture data;
        data.structures = {{0, u"skel.DET", u"skel.DET"}};
        data.bodyParts = {{1, u"body.DET", u"body.DET"}};
        data.headParts = {{2, u"head.DET", u"head.DET", 1, u"face"}};
        data.wigParts = {{3, u"wig.DET", u"wig.DET", 1, u"hair"}};
        data.malePath = u"OBJECT/male";
        data.femalePath = u"OBJECT/female";
        files.AddFile("DATA/HumanData.XOHD", testsupport::WriteHumanDataFile(data));
        files.AddFile("DATA/HumanTexture.xoht",
                      testsupport::WriteHumanTextureList({{4, u"skin_body_m.dds", u"skin_head_m.dds",
                                                           u"skin_body_f.dds", u"skin_head_f.dds"}}));
        // The files must be added before these loads. EXPECT is used because the ASSERT macros
        // cannot stand in a constructor.
        EXPECT_TRUE(objects->HumanDataManager()->LoadData(u"DATA/HumanData.XOHD", 1));
        EXPECT_TRUE(objects->HumanDataManager()->LoadTextureList(u"DATA/HumanTexture.xoht"));
        CXmWearDataManager& list = *objects->WearDataManager();
        // Helmet and hood influence the same part, the head, and differ in category, 4 against 3.
        for (const auto& [id, name, influence, category] :
             {std::tuple{kCoat, u"coat", uint32_t(kXmInfluenceChest | kXmInfluenceArm), 11u},
              {kHelmet, u"helmet", uint32_t(kXmInfluenceHead), 4u},
              {kHood, u"hood", uint32_t(kXmInfluenceHead), 3u}}) {
            // This local hides the member of the same name, the wear manager, until the end of the
            // loop body.
            CXmWearData wear;
            wear.wearId = id;
            // One name serves both sexes, since either folder holds a file called that.
            wear.detName1 = std::u16string(name) + u".DET";
            wear.pickupName = name;
            wear.influencePartsMask = influence;
            wear.wearCategory = category;
            wear.attachPartsFlags = 0x7F;
            list.AddWearData(wear);
        }
    }

    struct Item {
        uint32_t id;
        int32_t attach;
    };
    // One batch: body 1 with skin 4, head 2, wig 3 of colour 5, and the items.
    void Dress(std::initializer_list<Item> items) {
        // The order matters: clear, add the parts, and apply once at the end so they go in as one
        // batch.
        wear.ClearParts();
        wear.AddParts(1, 4, kXmAttachBody);
        wear.AddParts(2, 0, kXmAttachHead);
        wear.AddParts(3, 5, kXmAttachWig);
        for (const Item& item : items) wear.AddParts(int32_t(item.id), kItemColour, item.attach);
        wear.ApplyParts();
    }

    CXmHumanObject human;
    // Declared after the human object because it takes its address, and so destroyed before it.
    // The item list is fetched through a function at the time of the call, not stored as a
    // pointer.
    CXmHumanWearManager wear{&human, [this] { return objects->WearDataManager(); }};
};

}  // namespace xmtest
