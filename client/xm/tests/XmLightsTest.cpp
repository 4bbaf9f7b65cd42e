/*
 * Checks light sets, the single lights in them and the manager that registers sets by ID, all
 * against a recording device. The device has to be installed first, because the number of slots
 * comes from the capabilities of the global graphics object. Lights enter a set by name and slot,
 * sets enter the manager by ID, and the manager then works on its own copy of one registered set,
 * the operate set.
 */
#include "client/xm/XmLights.h"

#include <gtest/gtest.h>

#include <memory>

#include "client/xm/tests/XmFixture.h"
#include "qn/graphics/QnGraphics.h"

namespace {

// A device that reports the given number of light slots.
class LightsTest : public xmtest::XmFileTest {
  protected:
    // The capabilities are set before the back end is moved into the graphics object, which owns
    // it from then on. The global is a plain pointer, so it must be pointed at the new object each
    // time one is made.
    void Device(uint32_t lights) {
        auto backEnd = std::make_unique<QnRecordingBackEnd>();
        backEnd->caps.maxActiveLights = lights;
        graphics = std::make_unique<CQnGraphics>(std::move(backEnd), 64, 64);
        QN::g_pGlobal->pGraphics = graphics.get();
    }
    // Adds i to the character '0', so it suits 0 to 9 only: 3 gives "L3".
    static std::u16string Name(int i) { return u"L" + std::u16string(1, char16_t(u'0' + i)); }
    std::unique_ptr<CQnGraphics> graphics;
};

TEST_F(LightsTest, ASetHoldsAsManyLightsAsTheDeviceHasSlotsUpToEight) {
    // Four device slots give a limit of 4, while twelve are cut to 8.
    for (const auto& [engine, limit] : {std::pair{4u, 4u}, {12u, 8u}}) {
        Device(engine);
        EXPECT_EQ(XmLightSlotLimit(), limit);
        CXmLightSet set;
        for (uint32_t i = 0; i < limit; ++i)
            ASSERT_NE(set.AddNew(Name(int(i)), uint16_t(i), nullptr), nullptr);
        reports.clear();
        // The name is new and slot 0 is within range, but the set already holds as many lights as
        // the limit allows.
        EXPECT_EQ(set.AddNew(u"extra", 0, nullptr), nullptr);
        EXPECT_EQ(reports.back().code, 10303);
    }
    CXmLightSet set;
    // The device of the last pass is still in place with a limit of 8, so valid slots run from 0
    // to 7.
    EXPECT_EQ(set.AddNew(u"high", 8, nullptr), nullptr) << "slot 8 even in an empty set";
    ASSERT_NE(set.AddNew(u"sun", 0, nullptr), nullptr);
    // A name may occur once in a set, even when the second light asks for another slot.
    EXPECT_EQ(set.AddNew(u"sun", 1, nullptr), nullptr);
    EXPECT_EQ(reports.back().line, u"CXmLightSet::AddData : LightName = sun\r\n");
}

TEST_F(LightsTest, LightsTakeTheirParametersAndMirrorTheirColours) {
    Device(8);
    D3DLIGHT9 parameters;
    parameters.Type = D3DLIGHT_POINT;
    parameters.Diffuse = {1, 0.5f, 0.25f, 1};
    parameters.Ambient = {0.1f, 0.1f, 0.1f, 0};
    // A length of 4 on purpose, so that the stored z of 1 shows the normalisation.
    parameters.Direction = {0, 0, 4};
    CXmLightSet set;
    CXmLightData* light = set.AddNew(u"lamp", 2, &parameters);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->slotIndex, 2);
    EXPECT_EQ(light->light.Direction.z, 1.0f) << "normalised";
    EXPECT_EQ(light->GetColor(1).y, 0.5f);
    EXPECT_EQ(light->GetColor(0).x, 0.1f);
    // Colour 0 is the ambient and 1 the diffuse one; an index out of range is reported and gives
    // zeros.
    EXPECT_EQ(light->GetColor(8).x, 0.0f);
    EXPECT_EQ(reports.back().line, u"CXmLightData::GetColor : Index = 8\r\n");
    EXPECT_EQ(set.GetLightData(u"lamp"), light);
    EXPECT_EQ(set.GetLightData(1u), nullptr);

    CXmLightData longer;
    longer.Assign(*light);
    // Written straight into the field, which bypasses the normalisation: length 9 against length
    // 1, in the same direction.
    longer.light.Direction = {0, 0, 9};
    EXPECT_TRUE(longer.Equals(*light)) << "directions compare by their way, not their length";
    const CXmLightData fresh;
    EXPECT_EQ(fresh.name, u"LIGHT");
    EXPECT_EQ(fresh.light.Type, D3DLIGHT_DIRECTIONAL);
}

TEST_F(LightsTest, TheManagerRegistersSetsOnceAndOperatesOnACopy) {
    Device(8);
    CXmLightManager manager;
    CXmLightSet day;
    day.id = 0;
    day.AddNew(u"sun", 0, nullptr);
    EXPECT_NE(manager.RegistSet(day), nullptr);
    CXmLightSet other;
    other.id = 0;
    other.AddNew(u"moon", 0, nullptr);
    EXPECT_EQ(manager.RegistSet(other), nullptr);
    EXPECT_NE(manager.FindSet(0)->GetLightData(u"sun"), nullptr) << "the first set of an ID stays";
    // An ID of -1 cannot be registered; it is also what the operate set shows after the manager's
    // release.
    other.id = -1;
    EXPECT_EQ(manager.RegistSet(other), nullptr);

    manager.SetOperateSet(0);
    EXPECT_EQ(manager.OperateSet().id, 0);
    // Different pointers for the same light name, so changes to the operate set do not reach the
    // registered one.
    EXPECT_NE(manager.OperateSet().GetLightData(u"sun"), manager.FindSet(0)->GetLightData(u"sun"))
        << "a copy";
    manager.SetOperateSet(5);
    EXPECT_EQ(reports.back().line, u"CXmLightManager::SetOperateSet : LightSetID = 5\r\n");
    EXPECT_EQ(manager.OperateSet().id, 0) << "an unknown ID keeps the operate set";
    manager.Release();
    EXPECT_EQ(manager.FindSet(0), nullptr);
    EXPECT_EQ(manager.OperateSet().id, -1);
}

}  // namespace
