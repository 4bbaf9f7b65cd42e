#pragma once

#include <array>
#include <cstdint>

#include "client/gamewindow/GameWindow.h"

class CUiButton;
class CUiRadioGroup;
class CUiRadioButton;

// The base of the eight option pages (201 to 208), which look like one window with eight tabs: each page
// is a window of its own with the shared frame (the tab radio group 200, the tabs 201 to 208, and the
// Default, Revert and OK buttons) and its own controls. Only one page is shown at a time; a tab puts the
// chosen page in the shown one's place. OK stores every page into the option settings, applies them and
// marks them changed (the option file is written when the game scene ends); Revert and Default change the
// controls of every page and store nothing. A page whose layout lacks a control it needs is incomplete:
// then its buttons only bind it again and its tabs do nothing.
class OptionPageWindow : public GameWindow {
  public:
    static constexpr std::int32_t kFirstPage = 201, kPageCount = 8;
    static constexpr std::uint32_t kTabGroup = 200;

    void Create() override;
    void OnAttached() override { BindPageTabs(); }
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;

    // The shown page hidden; or, with none shown, every page's values loaded and page 201 shown. The main
    // menu's option button calls it on page 201.
    void ToggleOptions();
    // The target page in this page's place, shown and active; this page hidden.
    void SwitchToPage(std::int32_t target);

    // Finds the eight pages, the three buttons, the tabs and the group, and checks the page's own tab.
    virtual void BindPageTabs();
    virtual void RevertValues() {}
    virtual void SetDefaults() {}
    virtual void StoreValues() {}
    // The shared members are there (and, on a page with controls, its own controls).
    virtual bool IsComplete() const;
    virtual void LoadValues() {}

  protected:
    struct FrameButtons {
        std::uint32_t defaults, revert, ok;
    };
    static constexpr FrameButtons kFrameButtons = {209, 210, 211};

    explicit OptionPageWindow(std::int32_t id, FrameButtons buttons = kFrameButtons)
        : GameWindow(id), buttonIds_(buttons) {}

    // The page with the id among the eight, or null.
    OptionPageWindow* Page(std::int32_t id) const;

  private:
    // Each of them binds the page first and stops when it is not complete.
    void Accept();
    void RevertAll();
    void DefaultAll();
    template <class Step>
    void OnEveryPage(Step step);

    FrameButtons buttonIds_;
    std::array<OptionPageWindow*, kPageCount> pages_{};
    std::array<CUiRadioButton*, kPageCount> tabs_{};
    CUiButton* defaults_ = nullptr;
    CUiButton* revert_ = nullptr;
    CUiButton* ok_ = nullptr;
    CUiRadioGroup* group_ = nullptr;
};

// The pages 204, 206, 207 and 208: the shared frame only.
template <std::int32_t PageId>
class OptionFramePage : public OptionPageWindow {
  public:
    static constexpr std::int32_t kId = PageId;
    OptionFramePage() : OptionPageWindow(PageId) {}
};
using OptionPage204 = OptionFramePage<204>;
using OptionPage206 = OptionFramePage<206>;
using OptionPage207 = OptionFramePage<207>;
using OptionPage208 = OptionFramePage<208>;
