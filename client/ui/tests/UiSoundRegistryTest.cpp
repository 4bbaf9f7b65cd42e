/*
 * Tests that asking the sound registry for a name creates an engine sound once and later answers
 * with the same pointer. The tests put sound files under the SE folder, ask the registry directly
 * or through a window, and compare pointers, slot and entry counts. The recording device's call
 * log tells a found sound from one made again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/UiSoundRegistry.h"
#include "client/ui/tests/UiTestFixture.h"

namespace {

class UiSoundRegistryTest : public uitest::UiTest {
  protected:
    // The sounds the engine made so far.
    static std::size_t Creations(const QnRecordingAudioDevice& device) {
        // The log holds calls as text, so creations are found by their prefix, whatever arguments
        // follow.
        return std::count_if(device.calls.begin(), device.calls.end(),
                             [](const std::string& call) { return call.starts_with("CreateBuffer"); });
    }
    // Widens byte by byte without decoding, so it fits ASCII names only.
    static std::u16string Wide(const std::string& name) { return {name.begin(), name.end()}; }

    CUiSoundRegistry& Registry() { return Manager().GetSoundRegistry(); }
};

TEST_F(UiSoundRegistryTest, TwoWindowsNamingOneSoundShareItAndItIsMadeOnce) {
    const QnRecordingAudioDevice& device = InstallAudio({"open.wav"});
    CUiWindow* first = AddWindow(0, 1, 0, 0, 50, 50);
    CUiWindow* second = AddWindow(0, 2, 60, 0, 50, 50);
    first->SetSound(1, u"open.wav");
    second->SetSound(1, u"open.wav");
    // Checked before the comparison, because two null sounds would compare equal too.
    ASSERT_NE(first->GetOpenSound(), nullptr);
    EXPECT_EQ(first->GetOpenSound(), second->GetOpenSound());
    EXPECT_EQ(Creations(device), 1u);
}

TEST_F(UiSoundRegistryTest, TheTableGrowsBySixteenWhenFullAndKeepsEveryName) {
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i) names.push_back("s" + std::to_string(i) + ".wav");
    QnRecordingAudioDevice& device = InstallAudio({});
    for (const std::string& n : names) files.AddFile("SE/" + n, testsupport::WavBytes({0, 0}, 1, 22050));
    EXPECT_EQ(Registry().SlotCount(), 0u);
    std::vector<tagQN_SOUND*> made;
    for (std::size_t i = 0; i < names.size(); ++i) {
        made.push_back(Registry().GetSound(Wide(names[i]).c_str()));
        ASSERT_NE(made.back(), nullptr);
        if (i == 0 || i == 15) {
            EXPECT_EQ(Registry().SlotCount(), 16u) << "the first name makes 16 slots, the 16th fills them";
        }
    }
    EXPECT_EQ(Registry().SlotCount(), 32u) << "the 17th name makes 32";
    EXPECT_EQ(Registry().EntryCount(), 17u);
    // Asking again after the growth from 16 to 32 slots shows that entries stored before it are
    // still found, with their old pointers.
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(Registry().GetSound(Wide(names[i]).c_str()), made[i]) << names[i];
    EXPECT_EQ(Creations(device), 17u) << "every name found again, none made twice";
}

TEST_F(UiSoundRegistryTest, NamesEqualInTheirFirst32UnitsAreToldApart) {
    const std::string stem(32, 'k');
    QnRecordingAudioDevice& device = InstallAudio({});
    for (const char* tail : {"1.wav", "2.wav"})
        files.AddFile("SE/" + stem + tail, testsupport::WavBytes({0, 0}, 1, 22050));
    // Both names are 37 units long and differ at the 33rd, so a comparison that stopped at 32
    // would answer the second request with the first sound.
    const std::u16string one = Wide(stem + "1.wav"), two = Wide(stem + "2.wav");
    tagQN_SOUND* first = Registry().GetSound(one.c_str());
    tagQN_SOUND* second = Registry().GetSound(two.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Registry().GetSound(two.c_str()), second);
    EXPECT_EQ(Registry().GetSound(one.c_str()), first);
    EXPECT_EQ(Creations(device), 2u);
}

TEST_F(UiSoundRegistryTest, AFailedCreationStoresNothingAndIsAskedAgain) {
    QnRecordingAudioDevice& device = InstallAudio({});
    EXPECT_EQ(Registry().GetSound(u"late.wav"), nullptr);
    EXPECT_EQ(Registry().EntryCount(), 0u);
    files.AddFile("SE/late.wav", testsupport::WavBytes({0, 0}, 1, 22050));
    tagQN_SOUND* late = Registry().GetSound(u"late.wav");
    EXPECT_NE(late, nullptr) << "asked again, the engine makes it now";
    EXPECT_EQ(Registry().EntryCount(), 1u);
    // One creation for two requests: the request without a file never reached the device.
    EXPECT_EQ(Creations(device), 1u);
}

TEST_F(UiSoundRegistryTest, OnlyPlainRelativeNamesAreOpened) {
    InstallAudio({"ok.wav"});
    // Lies beside the SE folder, where "../secret.wav" would lead, so a null answer means the name
    // was refused, not that the file was absent.
    files.AddFile("secret.wav", testsupport::WavBytes({0, 0}, 1, 22050));
    for (const char16_t* name :
         {u"../secret.wav", u"/secret.wav", u"C:secret.wav", u"", static_cast<const char16_t*>(nullptr)}) {
        EXPECT_EQ(Registry().GetSound(name), nullptr)
            << (name ? std::string(name, name + std::char_traits<char16_t>::length(name)) : "null");
    }
    EXPECT_EQ(Registry().EntryCount(), 0u);
    // A plain name still works, so the refusals above don't come from missing audio.
    EXPECT_NE(Registry().GetSound(u"ok.wav"), nullptr);
}

}  // namespace
