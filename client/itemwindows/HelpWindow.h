#pragma once

#include <cstdint>
#include <memory>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/HelpTextReader.h"

class CUiEditBox;
// The in-game help (window 209): ten topic buttons (202 to 211), each captioned with its topic's name in
// the help files, and the read-only text field (200) that shows the chosen topic's page. The files are
// read once, on the first show; later shows keep the page shown.
class HelpWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 209;
    static constexpr std::uint32_t kTextField = 200;
    static constexpr std::uint32_t kFirstTopic = 202;
    static constexpr std::uint32_t kLastTopic = 211;

    HelpWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void Refresh() override { LoadHelp(); }
    // Hidden, and no window left active.
    void OnCancel() override;

    // The first time: the help files read, topic 202 checked and shown.
    void LoadHelp();
    // The page of the topic button's caption; an empty text for a caption the files lack.
    void ShowTopic(std::uint32_t topicButton);

  private:
    CUiEditBox* text_ = nullptr;
    std::unique_ptr<HelpTextReader> reader_;
};
