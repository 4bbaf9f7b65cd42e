#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiClickArea.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "client/ui/widgets/UiRadioList.h"
#include "platform/window/WindowMessages.h"

namespace {

using platform::MakeLParam;
using uitest::Entry;
using uitest::NotifyWindow;

constexpr uint32_t kOptionFace = 7;
constexpr uint32_t kGroup = 60, kA = 61, kB = 62, kC = 63;

class UiRadioTest : public uitest::UiTest {
  protected:
    UiRadioTest() {
        // Options 30 x 16, unchecked and checked.
        AddFaces({Entry(kOptionFace, 0, 0, 0, 30, 16), Entry(kOptionFace, 0, 2, 0, 30, 16)});
        window_ = AddWindow<NotifyWindow>(0, 1, 100, 100, 300, 200);
        window_->Show(true);
    }
    // The group and A, B, C side by side at y 10 in the window (screen x 110, 140, 170), each with the
    // click sound.
    CUiRadioGroup* MakeGroup() {
        auto group = std::make_unique<CUiRadioGroup>();
        group->Create(window_, kGroup);
        auto* made = static_cast<CUiRadioGroup*>(window_->AddChild(std::move(group)));
        int16_t x = 10;
        for (uint32_t id : {kA, kB, kC}) {
            auto button = std::make_unique<CUiRadioButton>();
            button->Create(window_, made, 1, id, kOptionFace, u"", x, 10, 0, 0);
            button->SetSoundByName(u"click.wav");
            made->AddMember(button.get());
            buttons_.push_back(static_cast<CUiRadioButton*>(window_->AddChild(std::move(button))));
            x = int16_t(x + 30);
        }
        return made;
    }
    bool Sounding(const CUiRadioButton* b) const {
        return b->GetSound() && b->GetSound()->IsPlaying(reinterpret_cast<uintptr_t>(b));
    }
    std::vector<bool> Checks() const {
        std::vector<bool> checks;
        for (const CUiRadioButton* b : buttons_) checks.push_back(b->GetCheck());
        return checks;
    }

    NotifyWindow* window_ = nullptr;
    std::vector<CUiRadioButton*> buttons_;
};

TEST_F(UiRadioTest, AClickChecksOneMemberSilentlyUnchecksTheOthersAndOnlyItNotifies) {
    InstallAudio({"click.wav"});
    CUiRadioGroup* group = MakeGroup();
    EXPECT_EQ(group->GetChecked(), nullptr) << "none checked yet";
    group->Select(kA, false, false);
    buttons_[2]->SetCheck(true, false);  // two checked: the click must clear both
    window_->notices.clear();

    CUiRadioButton* checkedBeforeNotice = nullptr;
    window_->onNotice = [&](uint32_t sender, uint32_t code) {
        if (sender == kB && code == ui_notify::kCommand) checkedBeforeNotice = group->GetChecked();
    };
    EXPECT_EQ(Send(platform::WM_LBUTTONDOWN, 145, 115), 1);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(checkedBeforeNotice, buttons_[1]) << "the group has chosen before the window hears of it";
    EXPECT_EQ(window_->notices, (std::vector<NotifyWindow::Notice>{{kB, ui_notify::kCommand, 0}}))
        << "B alone notifies, the group does not";
    EXPECT_TRUE(Sounding(buttons_[1]));
    EXPECT_FALSE(Sounding(buttons_[0]));
    EXPECT_FALSE(Sounding(buttons_[2]));
    Send(platform::WM_LBUTTONUP, 145, 115);

    window_->notices.clear();
    EXPECT_EQ(buttons_[1]->MsgProc(platform::WM_LBUTTONDOWN, 0, MakeLParam(145, 115)), 1) << "taken";
    EXPECT_TRUE(window_->notices.empty()) << "the checked one notifies nobody";
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false}));

    window_->onNotice = nullptr;
    group->SelectAndNotify(kC, true);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(Sounding(buttons_[2])) << "C with its sound";
    EXPECT_EQ(window_->notices, (std::vector<NotifyWindow::Notice>{{kGroup, ui_notify::kCommand, 0}}))
        << "from the group";
    group->Select(999, false, false);
    EXPECT_EQ(group->GetChecked(), nullptr) << "an id no member has unchecks all";
}

TEST_F(UiRadioTest, AVerticalListStacksItsOptionsAndMovesThem) {
    auto made = std::make_unique<CUiRadioList>();
    made->Create(window_, 1 | CUiRadioList::kVertical, 70, kOptionFace, 10, 20, 0, 0);
    auto* list = static_cast<CUiRadioList*>(window_->AddChild(std::move(made)));
    for (uint32_t id : {71u, 72u, 73u}) ASSERT_TRUE(list->AddOption(id, u"x"));
    ASSERT_EQ(list->Members().size(), 3u);
    EXPECT_EQ(window_->FindChild(72), list->Members()[1]) << "the options are the window's children";
    auto ys = [&] {
        std::vector<int16_t> at;
        for (const CUiRadioButton* option : list->Members()) {
            EXPECT_EQ(option->GetRect().x, 10);
            at.push_back(option->GetRect().y);
        }
        return at;
    };
    list->Arrange();
    EXPECT_EQ(ys(), (std::vector<int16_t>{20, 36, 52}));
    list->SetPosition(10, 40);
    EXPECT_EQ(ys(), (std::vector<int16_t>{40, 56, 72}));

    CUiRadioList loose;
    loose.Create(nullptr, 1, 75, kOptionFace, 0, 0, 0, 0);
    EXPECT_FALSE(loose.AddOption(76, u"y")) << "without a window no option is made";
}

TEST_F(UiRadioTest, AClickAreaNotifiesAPressInsideAndSwallowsItOnlyWhenAsked) {
    auto commands = [&] {
        int count = 0;
        for (const NotifyWindow::Notice& n : window_->notices)
            count += n.sender == 80 && n.code == ui_notify::kCommand;
        return count;
    };
    for (const bool swallow : {true, false}) {
        SCOPED_TRACE(swallow ? "swallowing" : "passing on");
        window_->notices.clear();
        Manager().SetFocus(nullptr);
        CUiClickArea area;
        area.Create(window_, 1 | (swallow ? CUiClickArea::kSwallowPress : 0), 80, kUiNoSpriteSet, 200, 20, 30,
                    30);
        EXPECT_EQ(area.MsgProc(platform::WM_LBUTTONDOWN, 0, MakeLParam(300, 120)), swallow ? 1 : 0);
        EXPECT_EQ(commands(), 1);
        EXPECT_EQ(Manager().GetFocus() == &area, !swallow) << "passed on, the base handling focuses it";
        window_->notices.clear();
        EXPECT_EQ(area.MsgProc(platform::WM_LBUTTONDOWN, 0, MakeLParam(299, 120)), 0);
        EXPECT_EQ(commands(), 0) << "one pixel left is outside";
        area.SetEnabled(false);
        EXPECT_EQ(area.MsgProc(platform::WM_LBUTTONDOWN, 0, MakeLParam(300, 120)), 0);
        EXPECT_EQ(commands(), 0) << "disabled, it ignores presses";
    }
}

}  // namespace
