/*
 * Carries an action on one page to all the option pages, which are found by id in the window
 * registry. A page that becomes shown binds itself and then has the others bind; commands are
 * acted on only while the page is complete. Opening loads the values and then shows the first
 * page, while OK stores, applies, marks the settings changed and closes.
 */
#include "client/sheetwindows/OptionPageWindow.h"

#include "client/core/OptionSettings.h"
#include "client/core/ShellPort.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"

void OptionPageWindow::Create() {
    // The layout has to be built first, because OnAttached looks up the controls it creates.
    CUiLayoutRegistry::GetInstance().BuildWindow(*this, static_cast<std::uint32_t>(Id()));
    OnAttached();
}

OptionPageWindow* OptionPageWindow::Page(std::int32_t id) const {
    return GameWindowRegistry::GetInstance().Find<OptionPageWindow>(id);
}

void OptionPageWindow::BindPageTabs() {
    // pages_ only serves the check in IsComplete; the loops over the pages look each one up
    // afresh.
    for (std::int32_t i = 0; i < kPageCount; ++i) pages_[i] = Page(kFirstPage + i);
    defaults_ = Bind<CUiButton>(buttonIds_.defaults);
    revert_ = Bind<CUiButton>(buttonIds_.revert);
    ok_ = Bind<CUiButton>(buttonIds_.ok);
    for (std::int32_t i = 0; i < kPageCount; ++i)
        tabs_[i] = Bind<CUiRadioButton>(static_cast<std::uint32_t>(kFirstPage + i));
    group_ = Bind<CUiRadioGroup>(kTabGroup);
    // Each page has its own tab group, so page 203 selects tab 203 in its copy.
    if (group_) group_->Select(static_cast<std::uint32_t>(Id()), false, false);
}

bool OptionPageWindow::IsComplete() const {
    for (std::int32_t i = 0; i < kPageCount; ++i)
        if (!pages_[i] || !tabs_[i]) return false;
    return defaults_ && revert_ && ok_;
}

template <class Step>
void OptionPageWindow::OnEveryPage(Step step) {
    for (std::int32_t i = 0; i < kPageCount; ++i)
        if (OptionPageWindow* page = Page(kFirstPage + i)) step(*page);
}

void OptionPageWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kShown && senderId == GetId()) {
        BindPageTabs();
        // OK, Revert and Default reach the controls of hidden pages as well, so those must be
        // bound too.
        OnEveryPage([](OptionPageWindow& page) { page.BindPageTabs(); });
    } else if (code == ui_notify::kCommand && IsComplete()) {
        const auto page = static_cast<std::int32_t>(senderId);
        // A tab's control id is the id of its page: 201 to 208 pass, and 209 is already the
        // Default button.
        if (page >= kFirstPage && page < kFirstPage + kPageCount)
            SwitchToPage(page);
        else if (senderId == buttonIds_.ok)
            Accept();
        else if (senderId == buttonIds_.revert)
            RevertAll();
        else if (senderId == buttonIds_.defaults)
            DefaultAll();
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void OptionPageWindow::Accept() {
    BindPageTabs();
    if (!IsComplete()) return;
    OnEveryPage([](OptionPageWindow& page) { page.StoreValues(); });
    ShellPort::Get().ApplyOptionSettings();
    GetOptionSettings()->changed = 1;
    // With a page shown, this takes the hiding branch and closes the options.
    ToggleOptions();
}

void OptionPageWindow::RevertAll() {
    BindPageTabs();
    if (!IsComplete()) return;
    OnEveryPage([](OptionPageWindow& page) { page.RevertValues(); });
}

void OptionPageWindow::DefaultAll() {
    BindPageTabs();
    if (!IsComplete()) return;
    OnEveryPage([](OptionPageWindow& page) { page.SetDefaults(); });
}

void OptionPageWindow::ToggleOptions() {
    bool anyShown = false;
    OnEveryPage([&](OptionPageWindow& page) {
        if (!page.IsShown()) return;
        anyShown = true;
        CUiManager::GetInstance().ActivateWindow(nullptr);
        page.ShowEx(false, true, true);
    });
    if (anyShown) return;
    // Hidden pages are loaded too, since OK stores them all; a page left out would write back the
    // control states of an earlier opening.
    OnEveryPage([](OptionPageWindow& page) { page.LoadValues(); });
    if (OptionPageWindow* first = Page(kFirstPage)) {
        CUiManager::GetInstance().ActivateWindow(first);
        first->ShowEx(true, true, true);
    }
}

void OptionPageWindow::SwitchToPage(std::int32_t target) {
    OptionPageWindow* page = Page(target);
    if (!page || page == this) return;
    // The new page takes over position and size before it is shown, so the window seems to stay
    // where it was moved.
    const UiRect place = GetScreenRect();
    page->SetPosition(place.x, place.y);
    page->SetSize(place.width, place.height);
    ShowEx(false, false, true);
    page->ShowEx(true, false, true);
    GameWindowRegistry::GetInstance().ActivateWindow(page);
}
