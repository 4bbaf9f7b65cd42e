// The update and version dialogs on the desktop back end, read back from their windows as pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "chrCommon/chrClock.h"
#include "chrCommon/chrInitialize.h"
#include "patch_lib/UpdateEvents.h"
#include "patch_lib/commonUtilFunc.h"
#include "patch_lib/patchList.h"
#include "platform/dialog/desktop/DesktopBackEnd.h"
#include "platform/dns/DnsQuery.h"
#include "tests/peers/DnsResponder.h"
#include "tests/peers/FtpPeer.h"
#include "tests/support/DesktopBoxes.h"
#include "tests/support/ListPaths.h"
#include "tests/support/Md5ListFiles.h"
#include "tests/support/TempFolder.h"
#include "updater_dll/calc_dl_speed.h"
#include "updater_dll/dialog_resources.h"
#include "updater_dll/global_data.h"
#include "updater_dll/module.h"
#include "updater_dll/patch_ini.h"
#include "updater_dll/show_info.h"
#include "updater_dll/update_callbacks.h"
#include "updater_dll/worker_box.h"

namespace updater {
namespace {

namespace fs = std::filesystem;

using platform::dialog::BackEnd;
using platform::dialog::Dialog;
using platform::dialog::DialogProcedure;
using platform::dialog::DialogTemplate;
using platform::dialog::Picture;
using platform::dialog::PixelRect;

constexpr std::uint32_t kInspect = platform::WM_USER + 100;
constexpr std::int32_t kInspected = 77;

// Runs each dialog on the desktop back end; once the dialog's own start is handled, the test sets it up,
// and on the next turn of its loop the test reads it back and ends it.
class Inspecting final : public BackEnd {
  public:
    explicit Inspecting(BackEnd& desktop) : desktop_(desktop) {}

    std::int32_t Run(const DialogTemplate& dialogTemplate, const DialogProcedure& procedure) override {
        return desktop_.Run(dialogTemplate, [&](Dialog& dialog, std::uint32_t message, std::uintptr_t wParam,
                                                std::intptr_t lParam) {
            if (message == kInspect) {
                inspect(dialog);
                dialog.End(kInspected);
                return true;
            }
            const bool handled = procedure(dialog, message, wParam, lParam);
            if (message == platform::WM_INITDIALOG) {
                if (setUp) setUp(dialog);
                dialog.Post(kInspect);
            }
            return handled;
        });
    }
    std::int32_t MessageBox(std::u16string_view text, std::u16string_view caption,
                            std::uint32_t type) override {
        return desktop_.MessageBox(text, caption, type);
    }

    std::function<void(Dialog&)> setUp, inspect;

  private:
    BackEnd& desktop_;
};

bool IsBarFill(std::uint32_t pixel) {
    const int red = int(pixel >> 16 & 0xFF), green = int(pixel >> 8 & 0xFF), blue = int(pixel & 0xFF);
    return green > 140 && red < 60 && blue < 90;
}

// Pixels of the rectangle clearly darker than the dialog's face: drawn text.
int DarkPixels(const Picture& picture, const PixelRect& rect) {
    int dark = 0;
    for (std::int32_t y = rect.y; y < rect.y + rect.height && y < picture.height; ++y)
        for (std::int32_t x = rect.x; x < rect.x + rect.width && x < picture.width; ++x)
            if ((picture.At(x, y) >> 8 & 0xFF) < 100) ++dark;
    return dark;
}

std::uint32_t CentreOf(const Picture& picture, const PixelRect& rect) {
    return picture.At(rect.x + 8, rect.y + 8) & 0xFFFFFF;
}

class DesktopDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        BackEnd* desktop = platform::dialog::DesktopBackEnd();
        ASSERT_NE(desktop, nullptr) << "no display";
        inspecting = std::make_unique<Inspecting>(*desktop);
        platform::dialog::InstallBackEnd(inspecting.get());
    }
    void TearDown() override { platform::dialog::InstallBackEnd(nullptr); }

    std::unique_ptr<Inspecting> inspecting;
};

// Every text of every template, in the dialogs' font, fits its control's rectangle on one line (a
// button's inside its edge).
TEST(DialogTemplates, EveryStaticTextAndButtonLabelShowsWhole) {
    const auto font = platform::dialog::DialogFont::Open(9);
    ASSERT_TRUE(font);
    platform::dialog::DialogPainter painter(*font);
    for (const DialogTemplate* dialogTemplate : {&UpdateDialogTemplate(), &VersionDialogTemplate()}) {
        for (const platform::dialog::ControlTemplate& control : dialogTemplate->controls) {
            using platform::dialog::ControlKind;
            if (control.text.empty() || control.kind == ControlKind::Icon ||
                control.kind == ControlKind::ProgressBar)
                continue;
            const PixelRect rect = painter.ToPixels(control.place);
            const bool button =
                control.kind == ControlKind::PushButton || control.kind == ControlKind::DefaultPushButton;
            const bool framed =
                control.kind == ControlKind::SunkenText || control.kind == ControlKind::ReadOnlyEdit;
            const std::int32_t inset = button ? 2 : framed ? 3 : 0;
            EXPECT_LE(font->TextWidth(control.text), rect.width - 2 * inset)
                << dialogTemplate->id << "/" << control.id;
            EXPECT_LE(font->LineHeight(), rect.height) << dialogTemplate->id << "/" << control.id;
        }
    }
}

TEST_F(DesktopDialogs, TheUpdateDialogShowsItsBarTextsAndStepMarks) {
    GlobalData.mode = 0;
    GlobalData.startEnabled = true;
    inspecting->setUp = [](Dialog& dialog) {
        dialog.SetProgressRange(IDC_PROGRESS, 0, 100);
        dialog.SetProgress(IDC_PROGRESS, 35);
        dialog.SetText(IDC_PERCENT, u"35％");
        dialog.SetText(IDC_REMAINING_TIME, u"残り時間 約1分");
        ShowStepMarks(dialog, 2);
    };
    bool inspected = false;
    inspecting->inspect = [&inspected](Dialog& dialog) {
        const std::optional<Picture> picture = platform::dialog::CaptureDialog(dialog);
        ASSERT_TRUE(picture.has_value());
        const PixelRect bar = *platform::dialog::ControlPixelRect(dialog, IDC_PROGRESS);
        ASSERT_GT(bar.width, 20);
        const std::int32_t row = bar.y + bar.height / 2;
        std::int32_t filled = 0;
        for (std::int32_t x = bar.x; x < bar.x + bar.width; ++x) filled += IsBarFill(picture->At(x, row));
        EXPECT_NEAR(filled, bar.width * 35 / 100, 2) << "of " << bar.width;

        for (const std::uint16_t text : {IDC_PERCENT, IDC_REMAINING_TIME, IDC_STATUS})
            EXPECT_GT(DarkPixels(*picture, *platform::dialog::ControlPixelRect(dialog, text)), 10) << text;

        const auto mark = [&](int step) {
            return CentreOf(*picture, *platform::dialog::ControlPixelRect(
                                          dialog, std::uint16_t(IDC_FIRST_STEP_MARK + step)));
        };
        const std::uint32_t finished = StepIcon(IDI_FINISHED_STEP).pixels[8 * 16 + 8] & 0xFFFFFF;
        const std::uint32_t current = StepIcon(IDI_CURRENT_STEP).pixels[8 * 16 + 8] & 0xFFFFFF;
        EXPECT_EQ(mark(0), finished);
        EXPECT_EQ(mark(1), finished);
        EXPECT_EQ(mark(2), current);
        EXPECT_NE(mark(3), finished);
        EXPECT_NE(mark(3), current);
        inspected = true;
    };
    EXPECT_EQ(ShowUpdaterDialog(UpdateDialogTemplate(), UpdateDialogProc), kInspected);
    EXPECT_TRUE(inspected);
    GlobalData.dialog = nullptr;
}

TEST_F(DesktopDialogs, TheVersionDialogShowsItsText) {
    bool inspected = false;
    inspecting->inspect = [&inspected](Dialog& dialog) {
        const std::optional<Picture> picture = platform::dialog::CaptureDialog(dialog);
        ASSERT_TRUE(picture.has_value());
        EXPECT_GT(DarkPixels(*picture, *platform::dialog::ControlPixelRect(dialog, IDC_VERSION_TEXT)), 100);
        inspected = true;
    };
    ShowVersionInfo(u"libKQUPDATER_TC.so", u"KQTA_TC");
    EXPECT_TRUE(inspected);
}

// The patch set's download display as its callbacks draw it, on the manual clock: six seconds of
// transfers, then a transfer under way with 40 of 100 bytes in.
TEST_F(DesktopDialogs, TheDownloadDisplayShowsBarPercentFileRemainingTimeAndTheDownloadStep) {
    GlobalData.mode = 0;
    GlobalData.startEnabled = true;
    devUZI::chrManualClock clock{50000000};
    devUZI::chrScopedClock scopedClock{clock};
    UpdateMachine machine;
    inspecting->setUp = [&](Dialog&) {
        machine.downloadTotal = 100;
        for (const std::int32_t state :
             {UpdateMachine::kFetchListMd5, UpdateMachine::kCompareLists, UpdateMachine::kDownloadFiles}) {
            machine.state = state;
            file_update_state_cb_func(machine);
        }
        machine.currentFile = u"data\\game.dat";
        file_update_event_cb_func(machine, updateEvent::kGetStarts);
        file_update_event_cb_func(machine, updateEvent::kTransferBegins);
        clock.AdvanceMs(6000);
        file_update_event_cb_func(machine, updateEvent::kTransferEnds);
        GetDownloadSpeed().transferBytes = 60;  // no connection here to count them
        machine.downloadedBytes = 40;
        file_update_event_cb_func(machine, updateEvent::kTransferAdvances);
    };
    bool inspected = false;
    inspecting->inspect = [&inspected](Dialog& dialog) {
        const std::optional<Picture> picture = platform::dialog::CaptureDialog(dialog);
        ASSERT_TRUE(picture.has_value());
        const PixelRect bar = *platform::dialog::ControlPixelRect(dialog, IDC_PROGRESS);
        const std::int32_t row = bar.y + bar.height / 2;
        std::int32_t filled = 0;
        for (std::int32_t x = bar.x; x < bar.x + bar.width; ++x) filled += IsBarFill(picture->At(x, row));
        EXPECT_NEAR(filled, bar.width * 40 / 100, 2) << "of " << bar.width;
        EXPECT_EQ(dialog.Control(IDC_REMAINING_TIME)->text, u"残り約  7秒");
        for (const std::uint16_t text : {IDC_PERCENT, IDC_CURRENT_FILE, IDC_REMAINING_TIME, IDC_STATUS})
            EXPECT_GT(DarkPixels(*picture, *platform::dialog::ControlPixelRect(dialog, text)), 10) << text;
        const std::uint32_t finished = StepIcon(IDI_FINISHED_STEP).pixels[8 * 16 + 8] & 0xFFFFFF;
        const std::uint32_t current = StepIcon(IDI_CURRENT_STEP).pixels[8 * 16 + 8] & 0xFFFFFF;
        for (int step = 0; step <= 5; ++step) {
            const PixelRect mark =
                *platform::dialog::ControlPixelRect(dialog, std::uint16_t(IDC_FIRST_STEP_MARK + step));
            EXPECT_EQ(CentreOf(*picture, mark), step < 5 ? finished : current) << step;
        }
        inspected = true;
    };
    EXPECT_EQ(ShowUpdaterDialog(UpdateDialogTemplate(), UpdateDialogProc), kInspected);
    EXPECT_TRUE(inspected);
    GlobalData.dialog = nullptr;
}

// A patch-set run from the FTP peer, whose copy of the one file comes with other bytes: the run's error
// box, shown while the worker waits in the download, finds the dialog as the download drew it, less the
// refused bytes.
// The run's error box opens over the dialog, owned by it.
TEST_F(DesktopDialogs, APatchSetRunFromTheFtpPeerDrawsTheDownloadUntilItsErrorBox) {
    testsupport::TempFolder server, install, temp;
    const std::string data(50000, 'd');
    fs::create_directories(server.Path() / "KQTA_Updater_TC/bin");
    fs::create_directories(server.Path() / "KQTA_Updater_TC/list");
    server.Write("KQTA_Updater_TC/bin/game.dat", data);
    patchList published;
    fileRecord record(u"game.dat");
    record.size = static_cast<std::uint32_t>(data.size());
    const std::string digest = testsupport::OpenSslMd5(data);
    record.digest.assign(digest.begin(), digest.end());
    published.records.push_back(record);
    ASSERT_TRUE(
        WriteWholeFile(published, testsupport::ListPath(server.Path() / "KQTA_Updater_TC/list/patch.lst")));
    server.Write(
        "KQTA_Updater_TC/list/patch_list.md5",
        testsupport::Md5ListBytes(testsupport::OpenSslMd5(server.Read("KQTA_Updater_TC/list/patch.lst"))));
    testpeers::FtpPeer ftp(server.Path().string(), {.otherBytes = "game.dat"});
    ASSERT_NE(ftp.Port(), 0);
    testpeers::DnsResponder dns;
    dns.Answer("_ftp._tcp.update.kq.test", platform::dns::kTypeSrv,
               {testpeers::SrvRecord("_ftp._tcp.update.kq.test", 0, 0, ftp.Port(), "127.0.0.1")});
    platform::dns::SetServerPort(dns.Port());
    GetUpdaterSettings().dnsServerName = "127.0.0.1";
    GetUpdaterSettings().patchServerQueryName = "_ftp._tcp.update.kq.test";
    const char* previousTemp = std::getenv("TMPDIR");
    const std::string previous = previousTemp ? previousTemp : "";
    ::setenv("TMPDIR", temp.Path().c_str(), 1);
    testsupport::InFolder inInstall(install.Path());
    ASSERT_TRUE(WriteWholeFile(patchList(), u".\\patch.lst"));
    GlobalData.mode = 1;

    constexpr std::uint32_t kAnswerBox = platform::WM_USER + 101;
    bool inspected = false;
    const std::int32_t result = platform::dialog::DesktopBackEnd()->Run(
        UpdateDialogTemplate(),
        [&inspected](Dialog& dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
            if (message == UM_SHOW_WORKER_BOX && !inspected) {
                inspected = true;
                const std::optional<Picture> picture = platform::dialog::CaptureDialog(dialog);
                EXPECT_TRUE(picture.has_value());
                if (picture) {
                    const PixelRect bar = *platform::dialog::ControlPixelRect(dialog, IDC_PROGRESS);
                    const std::int32_t row = bar.y + bar.height / 2;
                    // The only file was refused: its bytes left the bar before the box.
                    EXPECT_FALSE(IsBarFill(picture->At(bar.x + 2, row))) << "the refused bytes left the bar";
                    EXPECT_EQ(dialog.Control(IDC_PERCENT)->text, u"0%");
                    for (const std::uint16_t text : {IDC_PERCENT, IDC_CURRENT_FILE, IDC_STATUS})
                        EXPECT_GT(DarkPixels(*picture, *platform::dialog::ControlPixelRect(dialog, text)), 10)
                            << text;
                    const std::uint32_t finished = StepIcon(IDI_FINISHED_STEP).pixels[8 * 16 + 8] & 0xFFFFFF;
                    const std::uint32_t current = StepIcon(IDI_CURRENT_STEP).pixels[8 * 16 + 8] & 0xFFFFFF;
                    for (int step = 0; step <= 5; ++step) {
                        const PixelRect mark = *platform::dialog::ControlPixelRect(
                            dialog, std::uint16_t(IDC_FIRST_STEP_MARK + step));
                        EXPECT_EQ(CentreOf(*picture, mark), step < 5 ? finished : current) << step;
                    }
                }
                EXPECT_EQ(dialog.Control(IDC_CURRENT_FILE)->text, u"game.dat");
                // The box opens next; this message, handled while it is open, answers it.
                dialog.Post(kAnswerBox);
            }
            if (message == kAnswerBox) {
                // The run's box belongs to the update dialog: marked transient for the dialog's window.
                const unsigned long dialogWindow =
                    testsupport::X11WindowOf(platform::dialog::DialogWindow(dialog));
                EXPECT_NE(dialogWindow, 0u);
                EXPECT_NE(platform::dialog::OpenBoxWindow(dialog), nullptr);
                EXPECT_EQ(testsupport::TransientForOf(platform::dialog::OpenBoxWindow(dialog)), dialogWindow);
                return dialog.CloseOwnedBox(platform::IDOK);
            }
            const bool handled = UpdateDialogProc(dialog, message, wParam, lParam);
            if (message == UM_UPDATE_FAILED) dialog.End(kInspected);
            return handled;
        });
    EXPECT_EQ(result, kInspected);
    EXPECT_TRUE(inspected);
    EXPECT_FALSE(GlobalData.machine);
    GlobalData.dialog = nullptr;
    platform::dns::SetServerPort(53);
    GetUpdaterSettings() = UpdaterSettings();
    if (previous.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", previous.c_str(), 1);
    GlobalData.mode = 0;
}

// A box over the dialog is a window of its own, and messages posted meanwhile still reach the dialog:
// the end of the run closes the open question and ends the dialog with 1.
TEST_F(DesktopDialogs, MessagesPostedWhileABoxIsOpenReachTheDialogAndCloseTheBox) {
    devUZI::chrInitialize(0, 1);
    GlobalData.machine = std::make_unique<UpdateMachine>();
    bool boxWasOpen = false;
    const std::int32_t result = platform::dialog::DesktopBackEnd()->Run(
        UpdateDialogTemplate(),
        [&boxWasOpen](Dialog& dialog, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
            if (message == platform::WM_INITDIALOG) {
                dialog.Post(platform::WM_COMMAND, IDC_CANCEL);
                dialog.Post(UM_UPDATE_COMPLETE);
            }
            if (message == UM_UPDATE_COMPLETE) boxWasOpen = dialog.HasOwnedBox();
            return UpdateDialogProc(dialog, message, wParam, lParam);
        });
    EXPECT_EQ(result, kLauncherStarted);
    EXPECT_TRUE(boxWasOpen);
    EXPECT_FALSE(GlobalData.machine);
    GlobalData.dialog = nullptr;
}

}  // namespace
}  // namespace updater
