// One road from the title into the game scene and out through the logout to the program's end, end to
// end: the loopback servers in this process, the client program in its own on the sample set with settings
// naming their ports, its window read from the X server's root window at each step and driven with mouse and
// keys sent through the X server's test extension. Every wait is polled and bounded; the pictures go to the
// folder QN_SCREENSHOT_DIR names.
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client/gamewindow/NotificationWindow.h"
#include "client/logon/LoginButton.h"
#include "platform/text/Utf8.h"
#include "qn/draw2d/QnFontFace.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/formats/DdsFile.h"
#include "qn/formats/ImageFile.h"
#include "tests/peers/LoopbackServers.h"
#include "tests/peers/SampleMovers.h"
#include "tests/support/SampleCaptions.h"
#include "tests/support/SampleControlFaces.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/SampleGroundArea.h"
#include "tests/support/SampleGroundNpcs.h"
#include "tests/support/SamplePlayerBodies.h"
#include "tests/support/SampleResources.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/TempFolder.h"

// Last: the X headers define macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The client's window and the places the sample layouts put their controls in it.
constexpr int kWidth = 800, kHeight = 600;
constexpr int kAcceptX = kWidth - 80, kAcceptY = kHeight - 80;
// The logon buttons' columns: at 80 from the window's side, in rows at 80 and 176.
constexpr int kColumnX = 80, kRowOneY = 80, kRowTwoY = 176;
constexpr int kPasswordX = 400, kPasswordY = 350;
constexpr int kSlotZeroX = 310, kSlotZeroY = 250;
constexpr int kSlotOneX = 310, kSlotOneY = 310;
constexpr std::uint32_t kClearColour = 0xFFFFFF;
// The journal's text box as the sample layout places it under the menu bar.
constexpr int kJournalTextX = 10, kJournalTextY = 88, kJournalTextWidth = 380, kJournalTextHeight = 210;

// Polls until the condition holds or the span has passed.
bool PollFor(std::chrono::milliseconds span, const std::function<bool()>& condition) {
    const auto deadline = Clock::now() + span;
    for (;;) {
        if (condition()) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
}

// A picture of the client's window, 0xRRGGBB per pixel, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t At(int x, int y) const { return rgb[std::size_t(y) * width + x]; }
    // Pixels of the colour inside the box.
    std::size_t Count(std::uint32_t colour, int x, int y, int w, int h) const {
        std::size_t n = 0;
        for (int row = std::max(0, y); row < std::min(height, y + h); ++row)
            for (int column = std::max(0, x); column < std::min(width, x + w); ++column)
                n += At(column, row) == colour;
        return n;
    }
    // Pixels inside the box that are neither of the two colours.
    std::size_t CountOther(std::uint32_t a, std::uint32_t b, int x, int y, int w, int h) const {
        std::size_t n = 0;
        for (int row = std::max(0, y); row < std::min(height, y + h); ++row)
            for (int column = std::max(0, x); column < std::min(width, x + w); ++column)
                n += At(column, row) != a && At(column, row) != b;
        return n;
    }
};

std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

// The X server the test runs under: finds the client's window, reads it from the root window and sends
// input through the test extension.
class XServer {
  public:
    // A request on a window that has gone fails instead of ending the test process, which would leave the
    // client running: the step that made it fails its own check.
    XServer() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreError); }
    ~XServer() {
        if (display_) XCloseDisplay(display_);
    }
    bool Open() const {
        int event, error, major, minor;
        return display_ && XTestQueryExtension(display_, &event, &error, &major, &minor);
    }

    // The mapped top-level window of the title, or 0.
    Window FindWindow(const std::string& title) {
        Window root = DefaultRootWindow(display_), parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes attributes;
            if (XFetchName(display_, children[i], &name) && name && title == name &&
                XGetWindowAttributes(display_, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = children[i];
            if (name) XFree(name);
        }
        if (children) XFree(children);
        return found;
    }

    // The window's top-left corner on the root window.
    bool Origin(Window window, int& x, int& y) {
        Window child;
        return XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    }

    // The window's client area as the root window shows it.
    std::optional<Picture> Read(Window window) {
        int x = 0, y = 0;
        if (!Origin(window, x, y)) return std::nullopt;
        XImage* image =
            XGetImage(display_, DefaultRootWindow(display_), x, y, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image) return std::nullopt;
        Picture picture{kWidth, kHeight, std::vector<std::uint32_t>(std::size_t(kWidth) * kHeight)};
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column)
                picture.rgb[std::size_t(row) * kWidth + column] = XGetPixel(image, column, row) & 0xFFFFFF;
        XDestroyImage(image);
        return picture;
    }

    // A left click at a point of the window, held long enough for a frame or two to see it down.
    void Click(Window window, int x, int y) {
        MoveTo(window, x, y);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XFlush(display_);
        std::this_thread::sleep_for(200ms);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XFlush(display_);
        std::this_thread::sleep_for(200ms);
    }
    void MoveTo(Window window, int x, int y) {
        int left = 0, top = 0;
        Origin(window, left, top);
        XTestFakeMotionEvent(display_, DefaultScreen(display_), left + x, top + y, CurrentTime);
        XFlush(display_);
        std::this_thread::sleep_for(100ms);
    }
    // Presses and releases the key of each character in turn (letters and digits).
    void Type(const std::string& text) {
        for (const char c : text) {
            const char name[2] = {c, 0};
            Key(XStringToKeysym(name));
        }
    }
    void Key(KeySym symbol) {
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XFlush(display_);
        std::this_thread::sleep_for(60ms);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XFlush(display_);
        std::this_thread::sleep_for(60ms);
    }

    // Asks the window to close as a window manager does when its close box is clicked: the
    // WM_DELETE_WINDOW protocol message.
    void Close(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
        XFlush(display_);
    }

  private:
    static int IgnoreError(Display*, XErrorEvent*) { return 0; }

    Display* display_;
};

// A program of the test's in its own process, its stdout and stderr in files in the output folder (their
// names after the prefix), which is its home and its temporary folder too; reaped when it ends.
class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Polls for the program's end within the span: its wait status once it has ended and been reaped,
    // nothing while it still runs.
    std::optional<int> WaitForExit(std::chrono::milliseconds span) {
        std::optional<int> ended;
        PollFor(span, [&] {
            int status = 0;
            if (pid_ <= 0 || reaped_ || waitpid(pid_, &status, WNOHANG) != pid_) return false;
            reaped_ = true;
            ended = status;
            return true;
        });
        return ended;
    }

  protected:
    // Forks; the child, its output and folders set, runs the program, which does not come back.
    bool Fork(const std::filesystem::path& output, const std::string& prefix,
              const std::function<void()>& program) {
        reaped_ = false;
        pid_ = fork();
        if (pid_ != 0) return pid_ > 0;
        if (!freopen((output / (prefix + "stdout")).c_str(), "w", stdout) ||
            !freopen((output / (prefix + "stderr")).c_str(), "w", stderr))
            _exit(127);
        setenv("HOME", output.c_str(), 1);
        setenv("TMPDIR", output.c_str(), 1);
        // The client's instance lock then lies in the output folder too, apart from the clients of cases
        // running beside this one.
        unsetenv("XDG_RUNTIME_DIR");
        program();
        _exit(127);
    }
    bool Running() const { return pid_ > 0 && !reaped_; }

    pid_t pid_ = -1;
    bool reaped_ = false;
};

// The client program, working in the folder; killed and waited for at the end if it still runs, so the
// test leaves no process behind.
class ClientProcess : public ChildProcess {
  public:
    // As scripts/run --loopback starts it: in the folder, told the DNS port.
    bool Start(const std::filesystem::path& folder, std::uint16_t dnsPort,
               const std::filesystem::path& output, const std::string& prefix = "") {
        return Fork(output, prefix, [&] {
            if (chdir(folder.c_str()) != 0) return;
            setenv("KQ_DNS_PORT", std::to_string(dnsPort).c_str(), 1);
            execl(KQ_CLIENT_PROGRAM, KQ_CLIENT_PROGRAM, static_cast<char*>(nullptr));
        });
    }
    ~ClientProcess() {
        if (!Running()) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    void Signal(int number) const {
        if (Running()) kill(pid_, number);
    }
    // Whether the system still knows a process of the program's id (a zombie not reaped counts).
    bool Exists() const { return pid_ > 0 && (kill(pid_, 0) == 0 || errno != ESRCH); }
};

// scripts/start in a process group of its own, as a terminal starts a command: a Ctrl+C there is a SIGINT
// to the group. At the end the group is asked to stop (the script's own end stops the servers it
// started), then killed.
class ScriptProcess : public ChildProcess {
  public:
    bool Start(const std::vector<std::string>& arguments, const std::filesystem::path& output,
               const std::string& prefix) {
        return Fork(output, prefix, [&] {
            setpgid(0, 0);
            std::vector<char*> argv;
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
        });
    }
    ~ScriptProcess() {
        if (!Running()) return;
        kill(-pid_, SIGTERM);
        if (!WaitForExit(30s)) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // The signal to the whole group, as a terminal sends a Ctrl+C.
    void SignalGroup(int number) const {
        if (Running()) kill(-pid_, number);
    }
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fills the folder as scripts/run --loopback does, with the same script, from the program's folder.
bool MakeLoopbackFolder(const std::filesystem::path& folder) {
    const std::string program(KQ_CLIENT_PROGRAM);
    const std::string command = std::string("'") + KQ_LOOPBACK_FOLDER_SCRIPT + "' '" +
                                std::filesystem::path(program).parent_path().string() + "' '" +
                                KQ_SAMPLE_WRITER + "' '" + folder.string() + "'";
    return std::system(command.c_str()) == 0;
}

// Which pixels of a box are ink, cut to the ink's bounding box: two texts compare as glyphs, wherever in
// their boxes they were drawn.
struct InkMask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<bool> ink;

    // From a list of ink points.
    static InkMask Of(const std::vector<std::pair<int, int>>& points) {
        InkMask mask;
        if (points.empty()) return mask;
        int left = points[0].first, top = points[0].second, right = left, bottom = top;
        for (const auto& [x, y] : points) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
        mask.left = left;
        mask.top = top;
        mask.width = right - left + 1;
        mask.height = bottom - top + 1;
        mask.ink.assign(std::size_t(mask.width) * mask.height, false);
        for (const auto& [x, y] : points) mask.ink[std::size_t(y - top) * mask.width + (x - left)] = true;
        return mask;
    }
    // The pixels in which two masks differ; every pixel of the larger when their sizes differ.
    std::size_t DifferenceFrom(const InkMask& other) const {
        if (width != other.width || height != other.height) return std::max(ink.size(), other.ink.size()) + 1;
        std::size_t n = 0;
        for (std::size_t i = 0; i < ink.size(); ++i) n += ink[i] != other.ink[i];
        return n;
    }
};

// The controls' ink over the white inside of the logon's panels.
constexpr std::uint32_t kInk = 0x101010;
constexpr std::uint32_t kTextPixels = 16;

// The ink of the text as the engine's font draws it in the sample set (its system face at 16 pixels): a
// pixel counts where the glyph covers it half or more.
InkMask TextInk(std::u16string_view text) {
    std::ifstream in(tagQN_FONTSET::kSystemFace, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::unique_ptr<QnFontFace> face = QnFontFace::FromBytes(std::move(bytes));
    std::vector<std::pair<int, int>> points;
    if (!face) return {};
    const int ascender = face->Ascender(kTextPixels);
    int pen = 0;
    for (const char16_t code : text) {
        QnGlyphImage glyph;
        if (face->Render(code, kTextPixels, glyph))
            for (std::uint32_t y = 0; y < glyph.height; ++y)
                for (std::uint32_t x = 0; x < glyph.width; ++x)
                    if (glyph.coverage[std::size_t(y) * glyph.width + x] >= 128)
                        points.emplace_back(pen + glyph.left + int(x), ascender - glyph.top + int(y));
        pen += face->Advance(code, kTextPixels);
    }
    return InkMask::Of(points);
}

// The ink drawn in the box of the picture over white: a pixel counts where it is at least half-way from
// white to the ink.
InkMask PictureInk(const Picture& p, int x, int y, int w, int h) {
    std::vector<std::pair<int, int>> points;
    const std::uint32_t middle = (0xFF + (kInk & 0xFF)) / 2;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            if ((p.At(column, row) & 0xFF) <= middle && (p.At(column, row) >> 8 & 0xFF) <= middle)
                points.emplace_back(column, row);
    return InkMask::Of(points);
}

// The ink drawn in the box over a background of the colour: a pixel counts where every channel is at
// least half-way from the background to the ink, so neither the background nor a darker neighbour of
// another hue counts.
InkMask InkOver(const Picture& p, std::uint32_t background, int x, int y, int w, int h) {
    std::vector<std::pair<int, int>> points;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) {
            bool ink = true;
            for (int shift : {0, 8, 16}) {
                const int c = int(p.At(column, row) >> shift & 0xFF), a = int(background >> shift & 0xFF),
                          b = int(kInk >> shift & 0xFF);
                ink = ink && std::abs(c - b) <= std::abs(a - b) / 2;
            }
            if (ink) points.emplace_back(column, row);
        }
    return InkMask::Of(points);
}

// The caption's ink on a logon plate centred at the point.
InkMask PlateInk(const Picture& p, int centreX, int centreY) {
    return InkOver(p, testsupport::kSampleButtonColour, centreX - testsupport::kSamplePlateWidth / 2,
                   centreY - testsupport::kSamplePlateHeight / 2, testsupport::kSamplePlateWidth,
                   testsupport::kSamplePlateHeight);
}

// Glyphs of the same text drawn twice may differ in a pixel or two where the coverage is about half.
constexpr std::size_t kGlyphTolerance = 4;

// A loopback port that refuses every connection: bound and never listened on, while the object lives.
class RefusingPort {
  public:
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ >= 0 && bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() {
        if (socket_ >= 0) close(socket_);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    std::uint16_t Port() const { return port_; }

  private:
    int socket_;
    std::uint16_t port_ = 0;
};

// The settings with the value of one key replaced.
std::string WithSetting(std::string settings, const std::string& key, const std::string& value) {
    const std::string line = key + " = ";
    const std::size_t at = settings.find(line);
    if (at == std::string::npos) return settings;
    const std::size_t end = settings.find('\n', at);
    return settings.replace(at + line.size(), end - at - line.size(), value);
}

class FirstPlayableTest : public testing::Test {
  protected:
    FirstPlayableTest() {
        const char* dir = std::getenv("QN_SCREENSHOT_DIR");
        if (dir && *dir) pictures_ = dir;
    }

    // The picture kept under the step's name; the last one read is kept for the checks.
    const Picture& Keep(const Picture& picture, const std::string& name) {
        if (!pictures_.empty()) {
            std::filesystem::create_directories(pictures_);
            QnImage image{std::uint32_t(picture.width), std::uint32_t(picture.height), {}};
            for (std::uint32_t p : picture.rgb) image.argb.push_back(0xFF000000 | p);
            const std::vector<std::uint8_t> png = WritePngFile(image);
            std::ofstream(pictures_ / (name + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        }
        return picture;
    }

    // Reads the window until the picture passes the check, within the span; the last picture read.
    Picture WaitForPicture(const std::string& name, std::chrono::milliseconds span,
                           const std::function<bool(const Picture&)>& check) {
        Picture last;
        PollFor(span, [&] {
            if (auto picture = x.Read(window)) last = std::move(*picture);
            return !last.rgb.empty() && check(last);
        });
        return Keep(last, name);
    }

    // Each plate centred at its point shows its button's caption in the font's glyphs.
    static void ExpectCaptions(const Picture& p,
                               std::initializer_list<std::tuple<int, int, LogonButtonName>> plates) {
        for (const auto& [px, py, name] : plates) {
            const auto plate = std::find_if(std::begin(testsupport::kSampleLogonPlates),
                                            std::end(testsupport::kSampleLogonPlates),
                                            [&](const auto& entry) { return entry.name == name; });
            const InkMask caption = PlateInk(p, px, py);
            EXPECT_LE(caption.DifferenceFrom(TextInk(plate->caption)), kGlyphTolerance)
                << "the plate at (" << px << ", " << py << ") reads \""
                << platform::Utf16ToUtf8(plate->caption) << "\": " << caption.width << " x "
                << caption.height;
        }
    }

    // Clicks at the point until the condition holds (each try polls it for a moment), within the span.
    bool ClickUntil(int px, int py, std::chrono::milliseconds span, const std::function<bool()>& condition) {
        return PollFor(span, [&] {
            x.Click(window, px, py);
            return condition();
        });
    }

    // Clicks at the point until the window's picture passes the check, within the span; the pointer is
    // parked at the top left after each click.
    bool ClickUntilPicture(int px, int py, std::chrono::milliseconds span,
                           const std::function<bool(const Picture&)>& check) {
        return ClickUntil(px, py, span, [&] {
            x.MoveTo(window, 8, 8);
            return PollFor(1500ms, [&] { return check(x.Read(window).value_or(Picture{})); });
        });
    }

    // Polls until two pictures a moment apart are the same: the panel's slide is over.
    void WaitUntilStill() {
        Picture before = x.Read(window).value_or(Picture{});
        PollFor(10s, [&] {
            std::this_thread::sleep_for(300ms);
            Picture now = x.Read(window).value_or(Picture{});
            const bool still = now.rgb == before.rgb;
            before = std::move(now);
            return still;
        });
    }

    // The run folder as scripts/run --loopback makes it, its settings rewritten as the servers' program
    // rewrites them and then changed by the edit; the client started in it and its window found.
    void Start(const std::function<std::string(std::string)>& edit = {}) {
        ASSERT_TRUE(x.Open()) << "an X server with the test extension (CTest runs the test under Xvfb)";
        ASSERT_TRUE(MakeLoopbackFolder(folder.Path()));
        std::string settings = servers.Settings(ReadFile(folder.Path() / "gameclient.cfg"));
        if (edit) settings = edit(std::move(settings));
        folder.Write("gameclient.cfg", settings);
        ASSERT_TRUE(client.Start(folder.Path(), servers.DnsPort(), output.Path()));
        ASSERT_TRUE(PollFor(20s, [&] { return (window = x.FindWindow("KQClient")) != 0; }))
            << "the window opens";
    }

    // From the title through the guideline to the authorisation panel, the account and the password typed.
    void ToTheAuthorisation(const std::string& typedPassword) {
        // The title draws nothing over its clear colour; the mouse cursor, one 32 x 32 cell of the sample's
        // cursor texture wherever the pointer is (the busy one while the start-up loads), is all that shows
        // on it.
        const auto titleOnly = [&](const Picture& p) {
            const std::size_t cursorPixels =
                p.Count(cursor, 0, 0, kWidth, kHeight) + p.Count(busyCursor, 0, 0, kWidth, kHeight);
            return p.Count(kClearColour, 0, 0, kWidth, kHeight) + cursorPixels == p.rgb.size() &&
                   cursorPixels <= 32 * 32;
        };
        const Picture title = WaitForPicture("1-title", 20s, titleOnly);
        EXPECT_TRUE(titleOnly(title))
            << "the clear colour and the cursor only: " << std::hex << title.At(0, 0);

        // The guideline sheet in the middle with accept at the bottom right.
        const Picture guideline = WaitForPicture("2-guideline", 30s, [&](const Picture& p) {
            return p.At(sheetX + 4, sheetY + 4) == plate && p.At(sheetX + 795, sheetY + 595) == plate &&
                   p.Count(button, kAcceptX - 32, kAcceptY - 16, 64, 32) > 1000;
        });
        ASSERT_EQ(guideline.At(sheetX + 4, sheetY + 4), plate) << "the sheet's top left";
        ASSERT_GT(guideline.Count(button, kAcceptX - 32, kAcceptY - 16, 64, 32), 1000u) << "accept";
        ExpectCaptions(guideline, {{kAcceptX, kAcceptY, LogonButtonName::Accept},
                                   {kWidth - kAcceptX, kAcceptY, LogonButtonName::Deny}});
        EXPECT_GT(guideline.CountOther(plate, kClearColour, 40, 40, 720, 300), 0u) << "the guideline text";

        // Accept: the authorisation panel, with the news and history buttons in the left column. A button
        // takes clicks once its frame-in has played, so accept is clicked again until the panel is there.
        ASSERT_TRUE(ClickUntil(kAcceptX, kAcceptY, 30s, [&] {
            return PollFor(1500ms, [&] { return newsShown(x.Read(window).value_or(Picture{})); });
        })) << "the authorisation panel comes";
        ASSERT_TRUE(servers.WaitForEvent("server state", 20s))
            << "the info server is asked for the login server's state";
        WaitUntilStill();
        x.Type(account);
        x.Click(window, kPasswordX, kPasswordY);
        x.Type(typedPassword);
        typed_ = typedPassword;
    }

    // From the authorisation panel, the password typed, through the login and the selection into the game
    // scene, its space background drawn.
    void ToTheGame() {
        ASSERT_TRUE(ClickUntil(kAcceptX, kAcceptY, 20s, [&] {
            return servers.WaitForEvent("system login " + account, 1500ms);
        })) << "the system login";
        ASSERT_TRUE(PollFor(20s, [&] { return nameShown(x.Read(window).value_or(Picture{})); }))
            << "the selection";
        x.Click(window, kSlotZeroX, kSlotZeroY);
        x.Key(XK_Return);
        ASSERT_TRUE(servers.WaitForEvent("communication login 501 Aki", 60s)) << "the game starts";
        ASSERT_TRUE(PollFor(30s, [&] {
            const Picture p = x.Read(window).value_or(Picture{});
            return !p.rgb.empty() && p.Count(kClearColour, 0, 0, kWidth, kHeight) == 0;
        })) << "the game scene draws";
    }

    // Closes the window where no logout is asked for: the program ends with 0 and leaves nothing behind.
    void CloseAndExpectTheEnd() {
        x.Close(window);
        const std::optional<int> status = client.WaitForExit(20s);
        ASSERT_TRUE(status) << "the program ends after its window is closed";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
        EXPECT_FALSE(client.Exists()) << "no process is left";
        EXPECT_TRUE(PollFor(5s, [&] { return x.FindWindow("KQClient") == 0; })) << "its window is gone";
    }

    // The welcome notice, shown as the game starts, closed with its close button (its check box checked
    // first when the notice is to be switched off); the pointer parked at the bottom left.
    void CloseNotice(bool switchOff) {
        const testsupport::SampleWindow box = testsupport::kSampleNoticeWindow;
        const int left = (kWidth - box.width) / 2, top = (kHeight - box.height) / 2;
        const std::uint32_t notice = Rgb(testsupport::kSampleNoticeColour);
        const auto park = [&] { x.MoveTo(window, 8, kHeight - 40); };
        ASSERT_TRUE(PollFor(30s, [&] {
            return x.Read(window).value_or(Picture{}).Count(notice, left, top, box.width, box.height) >
                   std::size_t(box.width * box.height) / 2;
        })) << "the notice";
        if (switchOff) {
            const testsupport::SampleButton check = testsupport::kSampleNoticeCheckBox;
            const std::uint32_t checked = Rgb(testsupport::kSampleCheckOnColour);
            ASSERT_TRUE(ClickUntil(left + check.x + check.width / 2, top + check.y + check.height / 2, 10s,
                                   [&] {
                                       park();
                                       return PollFor(1500ms, [&] {
                                           return x.Read(window).value_or(Picture{}).Count(
                                                      checked, left + check.x, top + check.y, check.width,
                                                      check.height) >
                                                  std::size_t(check.width * check.height) / 2;
                                       });
                                   }))
                << "the check box checked";
        }
        const testsupport::SampleButton close = testsupport::kSampleNoticeButton;
        ASSERT_TRUE(ClickUntil(left + close.x + close.width / 2, top + close.y + close.height / 2, 10s, [&] {
            park();
            return PollFor(1500ms, [&] {
                return x.Read(window).value_or(Picture{}).Count(notice, 0, 0, kWidth, kHeight) == 0;
            });
        })) << "the notice closed";
    }

    // The game window closed, the logout window that asks comes (its picture kept under the name), and its
    // logout button is clicked until the communication server is asked to log the player out.
    void LogOutThroughTheWindow(const std::string& shot) {
        const testsupport::SampleWindow box = testsupport::kSampleLogoutWindow;
        const int boxX = (kWidth - box.width) / 2, boxY = (kHeight - box.height) / 2;
        const auto logoutShown = [&](const Picture& p) {
            return p.Count(Rgb(testsupport::kSampleLogoutColour), boxX, boxY, box.width, box.height) >
                   std::size_t(box.width * box.height) / 2;
        };
        x.Close(window);
        ASSERT_TRUE(logoutShown(WaitForPicture(shot, 10s, logoutShown))) << "the logout window";
        const testsupport::SampleButton logoutButton = testsupport::kSampleLogoutButton;
        ASSERT_TRUE(ClickUntil(boxX + logoutButton.x + logoutButton.width / 2,
                               boxY + logoutButton.y + logoutButton.height / 2, 20s,
                               [&] { return servers.WaitForEvent("communication logout", 1500ms); }))
            << "the communication server's logout";
    }

    // The password is in no file the run wrote (its folder, the client's output, its home and temporary
    // folders), in either of its encodings.
    void ExpectThePasswordNowhere() {
        for (const std::string& secret : {password, typed_}) {
            if (secret.empty()) continue;
            const std::u16string wide = platform::Utf8ToUtf16(secret);
            const std::string units(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
            for (const auto* place : {&folder, &output})
                for (const auto& entry : std::filesystem::recursive_directory_iterator(place->Path())) {
                    if (!entry.is_regular_file()) continue;
                    const std::string bytes = ReadFile(entry.path());
                    EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
                    EXPECT_EQ(bytes.find(units), std::string::npos) << entry.path();
                }
        }
    }

    // The client's standard output, which stays quiet without -t.
    std::string Stdout() const { return ReadFile(output.Path() / "stdout"); }

    // The system message window across the screen's width in the middle, over the darkening and inside
    // its frame's band: its text in the label's box and its accept button in its face; the face
    // elsewhere. The picture is kept under the name.
    Picture WaitForTheSystemMessage(const std::string& name, std::chrono::milliseconds span) {
        return WaitForPicture(name, span, [&](const Picture& p) { return SystemMessageShown(p); });
    }
    bool SystemMessageShown(const Picture& p) const {
        const int top = boxY, height = box.height, band = testsupport::kSampleSystemFrameBand;
        const std::size_t faceArea = std::size_t(kWidth) * height - std::size_t(text.width) * text.height -
                                     std::size_t(accept.width) * accept.height;
        // The pointer is parked over the darkening at the top left.
        return p.Count(darkening, 0, 0, kWidth, top - band) + p.Count(cursor, 0, 0, kWidth, top - band) +
                       p.Count(busyCursor, 0, 0, kWidth, top - band) ==
                   std::size_t(kWidth) * (top - band) &&
               p.Count(frame, 0, top - band, kWidth, band) == std::size_t(kWidth) * band &&
               p.Count(frame, 0, top + height, kWidth, band) == std::size_t(kWidth) * band &&
               p.Count(sysFace, 0, top, kWidth, height) >= faceArea &&
               p.CountOther(sysFace, sysFace, TextX(), top + text.y, text.width, text.height) > 0 &&
               p.Count(sysButton, AcceptX(), top + accept.y, accept.width, accept.height) >
                   std::size_t(accept.width) * accept.height / 2;
    }
    // The controls, moved right by half the width the window gained.
    int TextX() const { return text.x + (kWidth - box.width) / 2; }
    int AcceptX() const { return accept.x + (kWidth - box.width) / 2; }

    const testsupport::SampleWindow box = testsupport::kSampleSystemMessageWindow;
    const testsupport::SampleButton text = testsupport::kSampleSystemMessageText;
    const testsupport::SampleButton accept = testsupport::kSampleSystemMessageButton;
    const int boxY = kHeight / 2 - box.height / 2;
    const std::uint32_t darkening = Rgb(testsupport::kSampleDarkeningColour);
    const std::uint32_t frame = Rgb(testsupport::kSampleSystemFrameColour);
    const std::uint32_t sysFace = Rgb(testsupport::kSampleSystemMessageColour);
    const std::uint32_t sysButton = Rgb(testsupport::kSampleSystemButtonColour);

    const std::uint32_t cursor = Rgb(testsupport::kSampleCursorColour);
    const std::uint32_t busyCursor = Rgb(testsupport::kSampleBusyCursorColour);
    const std::uint32_t plate = Rgb(testsupport::kSamplePlateColour);
    const std::uint32_t button = Rgb(testsupport::kSampleButtonColour);
    // The logon's sheets lie in the middle of the window.
    const int sheetX = kWidth / 2 - 400, sheetY = kHeight / 2 - 300;
    const std::function<bool(const Picture&)> newsShown = [this](const Picture& p) {
        return p.Count(button, 48, 64, 64, 32) > 1000;
    };
    // The selection has come to rest: slot 0's name in the font's glyphs where its label lies.
    const std::function<bool(const Picture&)> nameShown = [](const Picture& p) {
        return !p.rgb.empty() &&
               PictureInk(p, 330, 240, 200, 20).DifferenceFrom(TextInk(testpeers::kSampleCharacter)) <=
                   kGlyphTolerance;
    };
    const std::string account = platform::Utf16ToUtf8(std::u16string(testpeers::kSampleAccount));
    const std::string password = platform::Utf16ToUtf8(std::u16string(testpeers::kSamplePassword));

    testpeers::LoopbackServers servers{
        {testsupport::ShippedProtocolKey(), testsupport::ShippedScrambleTable()}};
    testsupport::TempFolder folder;
    // The client's stdout and stderr, and its home and temporary folders.
    testsupport::TempFolder output;
    ClientProcess client;
    XServer x;
    Window window = 0;
    std::filesystem::path pictures_;
    std::string typed_;
};

TEST_F(FirstPlayableTest, FromTheTitleThroughTheLogonIntoTheGameSceneAndOutThroughTheLogout) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    const Picture authorisation = WaitForPicture("3-authorisation", 10s, [&](const Picture& p) {
        return PictureInk(p, 300, 300, 200, 20).width > 0 && PictureInk(p, 300, 340, 200, 20).width > 0 &&
               p.Count(button, kAcceptX - 32, kAcceptY - 16, 64, 32) > 1000;
    });
    EXPECT_GT(PictureInk(authorisation, 300, 300, 200, 20).width, 0) << "the account typed";
    // The caret goes to the account, so that the password's box shows its glyphs alone: an asterisk for
    // each character typed, and none of the password's own.
    x.Click(window, kPasswordX, kPasswordY - 40);
    x.MoveTo(window, 8, kHeight - 40);
    // The caret shows where typing goes: its bar after the account's text, and none in the password box.
    const std::uint32_t caret = Rgb(testsupport::kSampleCaretColour);
    const auto caretInAccount = [&](const Picture& p) {
        return p.Count(caret, 300, 300, 200, 20) > 0 && p.Count(caret, 300, 340, 200, 20) == 0;
    };
    const Picture typedIn = WaitForPicture("3-authorisation-caret", 5s, caretInAccount);
    EXPECT_TRUE(caretInAccount(typedIn)) << "the caret in the account box alone";
    EXPECT_EQ(typedIn.Count(caret, 300, 300, 200, 20),
              std::size_t(testsupport::kSampleCaretWidth * testsupport::kSampleCaretHeight))
        << "the whole bar inside the box";
    std::vector<std::pair<int, int>> bar;
    for (int row = 300; row < 320; ++row)
        for (int column = 300; column < 500; ++column)
            if (typedIn.At(column, row) == caret) bar.emplace_back(column, row);
    const InkMask accountInk = PictureInk(typedIn, 300, 300, 200, 20);
    EXPECT_GE(InkMask::Of(bar).left, accountInk.left + accountInk.width) << "the caret after the text";
    const InkMask masked = PictureInk(typedIn, 300, 340, 200, 20);
    const std::u16string typed = platform::Utf8ToUtf16(password);
    EXPECT_LE(masked.DifferenceFrom(TextInk(std::u16string(typed.size(), u'*'))), kGlyphTolerance)
        << "the password masked: " << masked.width << " x " << masked.height;
    EXPECT_GT(masked.DifferenceFrom(TextInk(typed)), kGlyphTolerance) << "the password not in clear";
    // Both boxes show where to type: a frame round each, in its own colour.
    const std::uint32_t editFrame = Rgb(testsupport::kSampleEditFrameColour);
    for (const int boxY : {300, 340}) {
        EXPECT_EQ(typedIn.Count(editFrame, 300, boxY, 200, 1), 200u) << "the top of the box at " << boxY;
        EXPECT_EQ(typedIn.Count(editFrame, 300, boxY + 19, 200, 1), 200u) << "its bottom";
        EXPECT_EQ(typedIn.Count(editFrame, 300, boxY, 1, 20), 20u) << "its left";
    }
    EXPECT_GT(authorisation.Count(button, kAcceptX - 32, kAcceptY - 16, 64, 32), 1000u) << "login";
    EXPECT_GT(PictureInk(authorisation, 600, 540, 80, 20).width, 0) << "the version inside the panel";
    // The login server is open: the gauge shows that step's picture over the whole of its box.
    EXPECT_EQ(authorisation.Count(Rgb(testsupport::kSampleGaugeColours[testsupport::kSampleGaugeOpen]), 600,
                                  48, 100, 20),
              2000u)
        << "the gauge shows the server open";
    // The logon as a newcomer sees it: every plate labelled with what it does.
    ExpectCaptions(authorisation, {{kAcceptX, kAcceptY, LogonButtonName::Login},
                                   {kWidth - kAcceptX, kAcceptY, LogonButtonName::Quit},
                                   {kColumnX, kRowOneY, LogonButtonName::News},
                                   {kColumnX, kRowTwoY, LogonButtonName::History}});
    // Login, active as the login server is open.
    ASSERT_TRUE(ClickUntil(kAcceptX, kAcceptY, 20s, [&] {
        return servers.WaitForEvent("system login " + account, 1500ms);
    })) << "the system login with the typed account";

    // The selection with the character in slot 0.
    const Picture selection =
        WaitForPicture("4-selection", 20s, [&](const Picture& p) { return nameShown(p); });
    const InkMask name = PictureInk(selection, 330, 240, 200, 20);
    EXPECT_LE(name.DifferenceFrom(TextInk(testpeers::kSampleCharacter)), kGlyphTolerance)
        << "slot 0's name in the font's glyphs: " << name.width << " x " << name.height;
    const InkMask second = PictureInk(selection, 330, 300, 200, 20);
    EXPECT_LE(second.DifferenceFrom(TextInk(testpeers::kSampleSpaceCharacter)), kGlyphTolerance)
        << "slot 1's name: " << second.width << " x " << second.height;
    x.MoveTo(window, 8, 8);
    ExpectCaptions(x.Read(window).value_or(selection),
                   {{kAcceptX, kAcceptY, LogonButtonName::Start},
                    {kWidth - kAcceptX, kAcceptY, LogonButtonName::Back},
                    {kWidth - kColumnX, kRowOneY, LogonButtonName::Delete},
                    {kWidth - kColumnX, kRowTwoY, LogonButtonName::Create}});
    // The game server holds its login answer until the connecting panel has been seen in the middle.
    servers.HoldGameLogin(60s);
    // Slot 1's character, who starts in space.
    x.Click(window, kSlotOneX, kSlotOneY);
    // Slot 1's radio button checked, slot 0's not; the pointer is moved off them and off the places the
    // later pictures look at.
    x.MoveTo(window, 400, 420);
    const auto radioShown = [&](const Picture& p) {
        const std::uint32_t on = Rgb(testsupport::kSampleRadioOnColour),
                            off = Rgb(testsupport::kSampleRadioOffColour);
        return p.Count(on, 300, 300, 20, 20) == 400u && p.Count(off, 300, 240, 20, 20) == 400u;
    };
    EXPECT_TRUE(radioShown(WaitForPicture("4-selection-checked", 5s, radioShown))) << "slot 1 checked";
    x.Key(XK_Return);

    // The connecting panel, slid in from the right when the reservation is granted: its sheet in the
    // middle and its timer playing in it.
    ASSERT_TRUE(servers.WaitForEvent("reservation " + std::to_string(testpeers::kSampleSpacePlayerId), 20s));
    const std::uint32_t timer = Rgb(testsupport::kSampleTimerColour);
    const int timerWidth = testsupport::kSampleTimerWidth, timerHeight = testsupport::kSampleTimerHeight;
    const int timerX = sheetX + 207 - timerWidth / 2, timerY = sheetY + 307 - timerHeight / 2;
    const auto connectingShown = [&](const Picture& p) {
        return p.At(sheetX + 4, sheetY + 4) == plate && p.At(sheetX + 795, sheetY + 595) == plate &&
               p.Count(timer, timerX, timerY, timerWidth, timerHeight) ==
                   std::size_t(timerWidth * timerHeight);
    };
    const Picture connecting = WaitForPicture("5-connecting", 20s, connectingShown);
    servers.ReleaseGameLogin();
    EXPECT_EQ(connecting.At(sheetX + 4, sheetY + 4), plate) << "the sheet's top left";
    EXPECT_EQ(connecting.At(sheetX + 795, sheetY + 595), plate) << "the sheet's bottom right";
    EXPECT_EQ(connecting.Count(timer, timerX, timerY, timerWidth, timerHeight),
              std::size_t(timerWidth * timerHeight))
        << "the timer at (207, 307) in the sheet";
    EXPECT_EQ(connecting.Count(timer, 0, 0, kWidth, kHeight), std::size_t(timerWidth * timerHeight))
        << "one timer and nothing else in its colour";

    // Then the game scene: registered with the coordinate manager and logged in at the communication
    // server.
    ASSERT_TRUE(servers.WaitForEvent("coordinate-manager registration", 30s));
    ASSERT_TRUE(servers.WaitForEvent("communication login 502 Mio", 30s));

    // The game scene: the main menu bar at the top left in its face, over the space background (the star
    // map all round, the earth and moon over it) where the clear colour shows nowhere. The bar is not the
    // active window, so its face is faded over the stars: one colour between the two in every channel.
    const std::uint32_t face = Rgb(testsupport::kSampleMainMenuColour);
    const std::uint32_t stars = Rgb(testsupport::kSampleStarMapColour);
    const int barWidth = testsupport::kSampleMainMenuWidth, barHeight = testsupport::kSampleMainMenuHeight;
    // The strip above the bar's buttons, where its own face shows and a click reaches the bar itself.
    const int faceHeight = testsupport::kSampleMenuButtonTop;
    const auto between = [](std::uint32_t colour, std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16}) {
            const auto c = (colour >> shift) & 0xFF, x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
            if (c < std::min(x, y) || c > std::max(x, y)) return false;
        }
        return true;
    };
    const auto barDrawn = [&](const Picture& p) {
        const std::uint32_t bar = p.At(0, 0);
        return bar != stars && bar != kClearColour && between(bar, face, stars) &&
               p.Count(bar, 0, 0, barWidth, faceHeight) == std::size_t(barWidth * faceHeight);
    };
    const int spaceTop = barHeight, spaceHeight = kHeight - barHeight;
    const auto spaceDrawn = [&](const Picture& p) {
        return p.Count(kClearColour, 0, 0, kWidth, kHeight) == 0 &&
               p.Count(stars, 0, spaceTop, kWidth, spaceHeight) > 0;
    };
    const Picture game =
        WaitForPicture("6-game", 30s, [&](const Picture& p) { return barDrawn(p) && spaceDrawn(p); });
    EXPECT_TRUE(barDrawn(game)) << "window 249 at (0, 0) in its face: " << std::hex << game.At(0, 0);
    EXPECT_EQ(game.At(barWidth, barHeight / 2), stars) << "the bar ends at its width";
    EXPECT_EQ(game.At(barWidth / 2, barHeight), stars) << "the bar ends at its height";
    EXPECT_EQ(game.Count(kClearColour, 0, 0, kWidth, kHeight), 0u) << "the clear colour shows nowhere";
    EXPECT_GT(game.Count(stars, 0, spaceTop, kWidth, spaceHeight), std::size_t(kWidth * spaceHeight / 2))
        << "the star map round the scene";

    // The login and game servers' requests in the order the road makes them. The communication server's
    // login runs on a thread of its own once the player is registered: after the registration, beside the
    // rest.
    const std::vector<std::string> expected = {"system login " + account, "reservation 502", "game login",
                                               "player registration 502", "coordinate-manager registration"};
    const std::string commsLogin = "communication login 502 Mio";
    const std::vector<std::string> asked = servers.Events();
    std::vector<std::string> seen;
    for (const std::string& event : asked)
        if (event != "server state" && event != commsLogin) seen.push_back(event);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(std::count(asked.begin(), asked.end(), commsLogin), 1);
    EXPECT_GT(std::find(asked.begin(), asked.end(), commsLogin),
              std::find(asked.begin(), asked.end(), "player registration 502"))
        << "the communication login after the registration";

    // The welcome notice, shown modal as the game starts: centred in its face over the scene, and holding
    // every click outside it, so a click on the bar leaves the bar faded.
    const std::uint32_t notice = Rgb(testsupport::kSampleNoticeColour);
    const testsupport::SampleWindow noticeBox = testsupport::kSampleNoticeWindow;
    const int noticeX = (kWidth - noticeBox.width) / 2, noticeY = (kHeight - noticeBox.height) / 2;
    const std::size_t noticeArea = std::size_t(noticeBox.width) * noticeBox.height;
    const auto noticeShown = [&](const Picture& p) {
        return p.Count(notice, noticeX, noticeY, noticeBox.width, noticeBox.height) > noticeArea / 2 &&
               p.Count(notice, 0, 0, kWidth, kHeight) ==
                   p.Count(notice, noticeX, noticeY, noticeBox.width, noticeBox.height);
    };
    EXPECT_TRUE(noticeShown(game)) << "the notice centred in its face";
    // Its check box unchecked in its face, its caption readable over it.
    const testsupport::SampleButton checkBox = testsupport::kSampleNoticeCheckBox;
    const std::uint32_t unchecked = Rgb(testsupport::kSampleCheckOffColour);
    EXPECT_GT(
        game.Count(unchecked, noticeX + checkBox.x, noticeY + checkBox.y, checkBox.width, checkBox.height),
        std::size_t(checkBox.width * checkBox.height) / 2)
        << "the check box unchecked";
    const InkMask checkCaption =
        InkOver(game, unchecked, noticeX + checkBox.x, noticeY + checkBox.y, checkBox.width, checkBox.height);
    EXPECT_LE(checkCaption.DifferenceFrom(TextInk(checkBox.text)), kGlyphTolerance)
        << "the check box's caption: " << checkCaption.width << " x " << checkCaption.height;
    // Its text readable inside it, clear of its edges: left of the number and above the controls.
    const int margin = testsupport::kSampleNoticeTextMargin;
    const InkMask noticeText =
        InkOver(game, notice, noticeX, noticeY, NotificationWindow::kDigitsX, checkBox.y - margin / 2);
    EXPECT_LE(noticeText.DifferenceFrom(TextInk(testsupport::kSampleNoticeText)), kGlyphTolerance)
        << "the notice's text: " << noticeText.width << " x " << noticeText.height;
    EXPECT_GE(noticeText.left, noticeX + margin) << "the text starts inside the notice";
    EXPECT_GE(noticeText.top, noticeY + margin);
    // Its close button in a face of its own, its caption readable over it.
    const testsupport::SampleButton closeBox = testsupport::kSampleNoticeButton;
    const std::uint32_t closeFace = Rgb(testsupport::kSampleNoticeButtonColour);
    EXPECT_GT(
        game.Count(closeFace, noticeX + closeBox.x, noticeY + closeBox.y, closeBox.width, closeBox.height),
        std::size_t(closeBox.width * closeBox.height) / 2)
        << "the close button's face";
    const InkMask closeCaption =
        InkOver(game, closeFace, noticeX + closeBox.x, noticeY + closeBox.y, closeBox.width, closeBox.height);
    EXPECT_LE(closeCaption.DifferenceFrom(TextInk(closeBox.text)), kGlyphTolerance)
        << "the close button's caption: " << closeCaption.width << " x " << closeCaption.height;
    // Its number: eight digit cells at (578, 30) in the notice, and nowhere else in the digits' colour.
    const std::uint32_t digits = Rgb(testsupport::kSampleNoticeDigitsColour);
    const int digitsX = noticeX + NotificationWindow::kDigitsX,
              digitsY = noticeY + NotificationWindow::kDigitsY;
    const int digitsWidth = testsupport::kSampleNoticeDigitsWidth,
              digitsHeight = testsupport::kSampleNoticeDigitsHeight;
    const std::size_t digitsDrawn = game.Count(digits, digitsX, digitsY, digitsWidth, digitsHeight);
    EXPECT_GT(digitsDrawn, 0u) << "the number at (578, 30)";
    // Each of its eight cells shows a digit's glyph in the digits' colour.
    const int cellWidth = testsupport::kSampleNoticeCellWidth;
    for (int place = 0; place < 8; ++place) {
        std::vector<std::pair<int, int>> points;
        for (int row = digitsY; row < digitsY + digitsHeight; ++row)
            for (int column = digitsX + cellWidth * place; column < digitsX + cellWidth * (place + 1);
                 ++column)
                if (game.At(column, row) == digits) points.emplace_back(column, row);
        const InkMask cell = InkMask::Of(points);
        bool aDigit = false;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            aDigit = aDigit || cell.DifferenceFrom(TextInk(std::u16string(1, digit))) <= kGlyphTolerance;
        EXPECT_TRUE(aDigit) << "place " << place << " shows a digit: " << cell.width << " x " << cell.height;
    }
    EXPECT_EQ(game.Count(digits, 0, 0, kWidth, kHeight), digitsDrawn) << "the number alone in its colour";
    const auto barActive = [&](const Picture& p) {
        return p.Count(face, 0, 0, barWidth, faceHeight) == std::size_t(barWidth * faceHeight);
    };
    // After each click the cursor is parked at the bottom left, over the stars, out of what is checked.
    const auto park = [&] { x.MoveTo(window, 8, kHeight - 40); };
    // A click outside the notice leaves the windows inactive, so the notice is faded over the scene but
    // there, and the bar stays faded.
    const auto noticeThere = [&](const Picture& p) {
        const std::uint32_t c = p.At(noticeX + 4, noticeY + noticeBox.height - 4);
        return c != stars && between(c, notice, stars);
    };
    x.Click(window, barWidth / 2, faceHeight / 2);
    park();
    const Picture held = Keep(x.Read(window).value_or(Picture{}), "7-notice-held");
    EXPECT_TRUE(noticeThere(held)) << "the notice stays";
    EXPECT_TRUE(barDrawn(held)) << "the bar stays faded: the click did not reach it";

    // Its close button hides it, and a click on the bar then reaches the bar, which comes in front unfaded.
    const testsupport::SampleButton close = testsupport::kSampleNoticeButton;
    const auto noticeGone = [&](const Picture& p) { return p.Count(notice, 0, 0, kWidth, kHeight) == 0; };
    ASSERT_TRUE(ClickUntil(noticeX + close.x + close.width / 2, noticeY + close.y + close.height / 2, 10s,
                           [&] {
                               park();
                               return PollFor(1500ms,
                                              [&] { return noticeGone(x.Read(window).value_or(Picture{})); });
                           }))
        << "the notice's close button hides it";
    const Picture closed = Keep(x.Read(window).value_or(Picture{}), "8-notice-closed");
    EXPECT_TRUE(noticeGone(closed));
    EXPECT_TRUE(spaceDrawn(closed)) << "the scene where the notice was";
    // The stars scattered over the star map, and the moon ahead with its seas, its grey a ball's area.
    const std::uint32_t star = Rgb(testsupport::kSampleStarColour);
    EXPECT_GT(closed.Count(star, 0, spaceTop, kWidth / 2, spaceHeight), 50u) << "stars on the left";
    EXPECT_GT(closed.Count(star, kWidth / 2, spaceTop, kWidth / 2, spaceHeight), 50u) << "and on the right";
    EXPECT_GT(closed.Count(Rgb(testsupport::kSampleMoonColour), 0, 0, kWidth, kHeight), 300u) << "the moon";
    EXPECT_GT(closed.Count(Rgb(testsupport::kSampleMoonSeaColour), 0, 0, kWidth, kHeight), 50u) << "its seas";
    // Mio, a woman, stands in the woman's body in the middle of the view, the camera trailing her.
    const std::uint32_t mio = Rgb(testsupport::kSampleWomanBody.colour);
    EXPECT_GT(closed.Count(mio, kWidth / 2 - 20, 0, 40, kHeight), 500u) << "Mio's body in the middle";
    EXPECT_EQ(closed.Count(mio, 0, 0, kWidth / 2 - 60, kHeight) +
                  closed.Count(mio, kWidth / 2 + 60, 0, kWidth / 2 - 60, kHeight),
              0u)
        << "Mio's body about the middle only";
    ASSERT_TRUE(ClickUntil(barWidth / 2, faceHeight / 2, 10s, [&] {
        park();
        return PollFor(1500ms, [&] { return barActive(x.Read(window).value_or(Picture{})); });
    })) << "a click on the bar reaches it";
    const Picture active = Keep(x.Read(window).value_or(Picture{}), "9-bar-active");
    EXPECT_TRUE(barActive(active)) << "the bar in its face unfaded: " << std::hex << active.At(0, 0);

    // Closing the window in the game asks with the logout window, centred on the screen; its logout
    // button logs out of the communication server, then out of the game server with the delayed logout,
    // and the game scene gives way to the logon's authorisation panel.
    const testsupport::SampleWindow box = testsupport::kSampleLogoutWindow;
    const int boxX = (kWidth - box.width) / 2, boxY = (kHeight - box.height) / 2;
    // The scene behind keeps moving (the space background turns), so the wait is for the window's own face.
    const auto logoutShown = [&](const Picture& p) {
        return p.Count(Rgb(testsupport::kSampleLogoutColour), boxX, boxY, box.width, box.height) >
               std::size_t(box.width * box.height) / 2;
    };
    x.Close(window);
    const Picture logout = WaitForPicture("10-logout", 10s, logoutShown);
    // In its face, its buttons in theirs with their captions readable in the font's glyphs.
    EXPECT_TRUE(logoutShown(logout)) << "the logout window shows in its face";
    for (const testsupport::SampleButton& button :
         {testsupport::kSampleLogoutButton, testsupport::kSampleCancelButton}) {
        const InkMask caption = InkOver(logout, testsupport::kSampleLogoutButtonColour, boxX + button.x,
                                        boxY + button.y, button.width, button.height);
        EXPECT_LE(caption.DifferenceFrom(TextInk(button.text)), kGlyphTolerance)
            << platform::Utf16ToUtf8(button.text) << ": " << caption.width << " x " << caption.height;
        EXPECT_GT(logout.Count(Rgb(testsupport::kSampleLogoutButtonColour), boxX + button.x, boxY + button.y,
                               button.width, button.height),
                  std::size_t(button.width * button.height) / 2)
            << platform::Utf16ToUtf8(button.text) << "'s face";
    }
    const testsupport::SampleButton logoutButton = testsupport::kSampleLogoutButton;
    ASSERT_TRUE(ClickUntil(boxX + logoutButton.x + logoutButton.width / 2,
                           boxY + logoutButton.y + logoutButton.height / 2, 20s,
                           [&] { return servers.WaitForEvent("communication logout", 1500ms); }))
        << "the communication server's logout";
    ASSERT_TRUE(servers.WaitForEvent("delayed logout", 30s)) << "the game server's delayed logout";
    const std::vector<std::string> events = servers.Events();
    EXPECT_LT(std::find(events.begin(), events.end(), "communication logout"),
              std::find(events.begin(), events.end(), "delayed logout"))
        << "the communication server first";
    const Picture logon = WaitForPicture("11-logon", 30s, newsShown);
    EXPECT_TRUE(newsShown(logon)) << "back at the authorisation panel";

    // Out of the game the window closes without asking, and the program ends well.
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd());
    ExpectThePasswordNowhere();
    EXPECT_EQ(Stdout(), "") << "stdout stays quiet without -t";
}

// The camera of a player on foot trails the slot 0 character, who faces west, 5.1 m back along a view
// pitched 10 degrees down, its field of view 60 degrees across the screen's height.
constexpr double kCameraDistance = 5.1, kCameraPitch = 10.0 * 3.14159265358979 / 180.0,
                 kFocal = (kHeight / 2) / 0.57735026918962576;  // over tan(30 degrees)

// A point's distance along the view, given in metres east of the character: its distance west of the
// camera, tilted by the pitch; the camera stands above the character's ground by about her height, which
// moves what is farther than a few metres by well under a pixel.
double AheadOfCamera(double east) {
    return (-east + kCameraDistance * std::cos(kCameraPitch)) * std::cos(kCameraPitch);
}

// The screen column where a point on the ground shows, given in metres east and north of the character.
// North lies right.
double GroundColumn(double east, double north) { return kWidth / 2.0 + kFocal * north / AheadOfCamera(east); }

// How many pixels a length across the view takes at the distance east of the character.
double ScreenLength(double metres, double east) { return kFocal * metres / AheadOfCamera(east); }

// The first and the last column a box standing on the ground takes, its middle given in metres east and
// north of the character, its sides along east and north: those of its bottom corners, whose tops show
// in the same columns.
std::pair<double, double> BoxColumns(double east, double north, double alongEast, double alongNorth) {
    double first = kWidth, last = 0;
    for (const double e : {east - alongEast / 2, east + alongEast / 2})
        for (const double n : {north - alongNorth / 2, north + alongNorth / 2}) {
            first = std::min(first, GroundColumn(e, n));
            last = std::max(last, GroundColumn(e, n));
        }
    return {first, last};
}

// How far the walker may be from its last record's place: the client asks for the coordinate list every
// 2 s and eases a player from the pose it was given towards the next, and the walker covers 1.5 m a second.
constexpr double kWalkerSlackMetres = 3.0;

// The first and the last column the colour's pixels take; -1 and -2 without one.
std::pair<int, int> ColumnSpanOf(const Picture& p, std::uint32_t colour) {
    int first = -1, last = -2;
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column)
            if (p.At(column, row) == colour) {
                if (first < 0 || column < first) first = column;
                last = std::max(last, column);
            }
    return {first, last};
}

// The mean column of the colour's pixels, and how many there are.
std::pair<double, long> ColumnsOf(const Picture& p, std::uint32_t colour) {
    long columns = 0, count = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int column = 0; column < kWidth; ++column)
            if (p.At(column, row) == colour) columns += column, ++count;
    return {count ? double(columns) / double(count) : -1.0, count};
}

// Slot 0's character stands in the sample ground area, facing the town: the sky over the land all round,
// the town's buildings, the NPCs and the crate in their colours, and the clear colour nowhere; the other
// players move over the ground for a minute.
TEST_F(FirstPlayableTest, SlotZerosCharacterStandsOnTheGroundFacingTheTownItsPeopleAndTheMovers) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    // The game server read every field of the reservation, the game login and the registration as the
    // login and the character's entry gave them (a field out of place or changed is recorded unread).
    for (const std::string event : {"reservation 501", "game login", "coordinate-manager registration"})
        EXPECT_TRUE(servers.WaitForEvent(event, 10s)) << event;
    // The welcome notice closed first, the pointer parked at the bottom left.
    ASSERT_NO_FATAL_FAILURE(CloseNotice(false));
    const std::uint32_t sky = Rgb(testsupport::kSampleSkyColour),
                        grass = Rgb(testsupport::kSampleGrassColour);
    const auto town = [&](const Picture& p) {
        std::size_t shown = 0;
        for (const testsupport::SampleTownBuilding& building : testsupport::kSampleTownBuildings)
            shown += p.Count(Rgb(building.colour), 0, 0, kWidth, kHeight) > 20;
        return shown;
    };
    const auto groundShown = [&](const Picture& p) {
        return p.Count(kClearColour, 0, 0, kWidth, kHeight) == 0 && p.Count(sky, 0, 0, kWidth, kHeight) > 0 &&
               p.Count(grass, 0, 0, kWidth, kHeight) > 0 && town(p) > 0;
    };
    const Picture ground = WaitForPicture("ground-1-town", 30s, groundShown);
    EXPECT_EQ(ground.Count(kClearColour, 0, 0, kWidth, kHeight), 0u) << "the sky all round";
    EXPECT_GT(ground.Count(sky, 0, 0, kWidth, kHeight / 2), 1000u) << "the sky above";
    EXPECT_GT(ground.Count(grass, 0, kHeight / 2, kWidth, kHeight / 2), 1000u) << "the land below";
    // The character's own body, a woman's, stands in the middle of the view, below the sky, as wide as
    // the camera 5.1 m behind her makes it.
    const testsupport::SampleBody& own = testsupport::kSampleWomanBody;
    const auto [ownColumn, ownCount] = ColumnsOf(ground, Rgb(own.colour));
    EXPECT_GT(ownCount, 500) << "the own body in view";
    EXPECT_NEAR(ownColumn, kWidth / 2.0, 3.0) << "the own body in the middle";
    EXPECT_EQ(ground.Count(Rgb(own.colour), 0, 0, kWidth, kHeight / 3), 0u) << "the own body below the sky";
    const auto [ownFirst, ownLast] = ColumnSpanOf(ground, Rgb(own.colour));
    const double ownWidth = GroundColumn(0.0, own.width) - kWidth / 2.0;
    EXPECT_NEAR(ownLast - ownFirst + 1, ownWidth, ownWidth / 4) << "the own body's width on the screen";
    // Each building, each NPC's figure and the crate show about the column the camera puts its middle at:
    // west of the character by the town's place (200 m) and theirs, south of the line of sight left of the
    // middle. A building whose columns meet the own body's may lie behind her.
    const double townEast = -200.0;
    for (const testsupport::SampleTownBuilding& building : testsupport::kSampleTownBuildings) {
        const auto [column, count] = ColumnsOf(ground, Rgb(building.colour));
        const double expected = GroundColumn(townEast + building.x, building.y);
        // Its near faces widen it on the screen towards the middle's far side: a box's half-width of slack.
        const double halfWidth = GroundColumn(townEast + building.x, building.width / 2) - kWidth / 2;
        const bool behindOwnBody = expected + halfWidth >= ownFirst && expected - halfWidth <= ownLast;
        if (count <= 20) {
            EXPECT_TRUE(behindOwnBody) << building.model << " in view";
            continue;
        }
        EXPECT_NEAR(column, expected, 6.0 + halfWidth) << building.model;
    }
    // Each NPC's figure and the crate stand on the grass ahead, their middles at the columns the camera
    // puts them, each as wide on the screen as its box's corners make it and at least as large as its
    // front face at its distance, its colour nowhere else.
    struct Placed {
        std::string who;
        std::uint32_t colour;
        float east, north;    // from the town's place
        float width, height;  // in metres
    };
    std::vector<Placed> placed;
    for (const testsupport::SampleNpc& npc : testsupport::kSampleNpcs)
        placed.push_back({platform::Utf16ToUtf8(npc.name), npc.colour, npc.eastMetres, npc.northMetres,
                          testsupport::kSampleNpcWidth, testsupport::kSampleNpcHeight});
    placed.push_back({"the crate", testsupport::kSampleCrateColour, testsupport::kSampleWorldItemEast,
                      testsupport::kSampleWorldItemNorth, testsupport::kSampleCrateSize,
                      testsupport::kSampleCrateSize});
    for (const Placed& thing : placed) {
        const double east = townEast + thing.east;
        const auto [column, count] = ColumnsOf(ground, Rgb(thing.colour));
        const auto [first, last] = ColumnSpanOf(ground, Rgb(thing.colour));
        const auto [left, right] = BoxColumns(east, thing.north, thing.width, thing.width);
        const double face = ScreenLength(thing.width, east) * ScreenLength(thing.height, east);
        const double nearest = ScreenLength(thing.height, east + thing.width / 2);
        EXPECT_GT(double(count), face * 0.8) << thing.who << " in view";
        EXPECT_LT(double(count), (right - left + 4) * (nearest + 4)) << thing.who << " alone in its colour";
        EXPECT_NEAR(column, (left + right) / 2, 4.0) << thing.who;
        // The view's pitch moves a box's top corners by a few pixels from its bottom ones.
        EXPECT_NEAR(last - first + 1, right - left, 6.0) << thing.who << "'s width on the screen";
    }
    // The client took both movers from the game server's coordinate lists: it asks each one's name and
    // looks.
    for (const testpeers::SampleMover& mover : testpeers::kSampleMovers)
        for (const char* asked : {"player name ", "player looks "})
            EXPECT_TRUE(servers.WaitForEvent(asked + std::to_string(mover.playerId), 10s))
                << asked << mover.playerId;
    // The walker, dressed in the sample body its looks name, shows about the column of the place its last
    // coordinate record gives: a picture taken while no new record went out, the walker eased at most from
    // the record before to that one.
    const testpeers::SampleMover& walker = testpeers::kSampleMovers[0];
    const std::uint32_t body = Rgb(testsupport::kSampleManBody.colour);
    Picture walking;
    std::optional<KQ_PlayerCoordData> last;
    PollFor(30s, [&] {
        const std::optional<KQ_PlayerCoordData> before = servers.LastMoverRecord(walker.playerId);
        std::optional<Picture> picture = x.Read(window);
        last = servers.LastMoverRecord(walker.playerId);
        if (!picture || !before || !last || before->Coord.x != last->Coord.x ||
            before->Coord.y != last->Coord.y)
            return false;
        walking = std::move(*picture);
        return walking.Count(body, 0, 0, kWidth, kHeight) > 20;
    });
    Keep(walking, "ground-2-walker");
    ASSERT_TRUE(last) << "a coordinate record of the walker";
    const double east = (last->Coord.x - testpeers::kGroundX) / 4.0,
                 north = (last->Coord.y - testpeers::kGroundY) / 4.0;
    const auto [column, count] = ColumnsOf(walking, body);
    EXPECT_GT(count, 20) << "the walker in view";
    const double slack = kWalkerSlackMetres + testsupport::kSampleManBody.width / 2;
    EXPECT_NEAR(column, GroundColumn(east, north), GroundColumn(east, slack) - kWidth / 2.0)
        << "the walker " << east << " m east and " << north << " m north of the character";

    // For a minute each mover is seen, and moves, in every 5 s: its pixels' middle shifts by more than a
    // couple of pixels between two pictures of the span.
    const struct {
        const char* who;
        std::uint32_t colour;
    } movers[] = {{"the walker", body}, {"the driver", Rgb(testsupport::kSampleMachineColour)}};
    constexpr auto kWindow = 5s;
    constexpr int kWindows = 12;
    Picture watched;
    for (int span = 0; span < kWindows; ++span) {
        struct Middle {
            double column = 0, row = 0;
        };
        std::vector<std::vector<Middle>> seen(std::size(movers));
        const auto end = Clock::now() + kWindow;
        while (Clock::now() < end) {
            if (std::optional<Picture> picture = x.Read(window)) {
                watched = std::move(*picture);
                for (std::size_t m = 0; m < std::size(movers); ++m) {
                    Middle middle;
                    long count = 0;
                    for (int row = 0; row < kHeight; ++row)
                        for (int column = 0; column < kWidth; ++column)
                            if (watched.At(column, row) == movers[m].colour)
                                middle.column += column, middle.row += row, ++count;
                    if (count > 20) seen[m].push_back({middle.column / count, middle.row / count});
                }
            }
            std::this_thread::sleep_for(250ms);
        }
        if (span == 0) Keep(watched, "ground-3-watch-start");
        for (std::size_t m = 0; m < std::size(movers); ++m) {
            double shift = 0;
            for (const Middle& a : seen[m])
                for (const Middle& b : seen[m])
                    shift = std::max(shift, std::hypot(a.column - b.column, a.row - b.row));
            EXPECT_GE(seen[m].size(), 2u)
                << movers[m].who << " seen in seconds " << 5 * span << "-" << 5 * span + 5;
            EXPECT_GT(shift, 2.0) << movers[m].who << " moves in seconds " << 5 * span << "-" << 5 * span + 5;
        }
    }
    Keep(watched, "ground-4-watch-end");

    // SIGTERM takes the logout road and ends the program with 0.
    client.Signal(SIGTERM);
    const std::optional<int> status = client.WaitForExit(30s);
    ASSERT_TRUE(status) << "the program ends";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_EQ(Stdout(), "") << "stdout stays quiet without -t, the terrain's release at the end included";
}

// The login server not listening: within the wait's 90 s the system message says so over the logon, and
// its button leads back to the authorisation panel, where a window close ends the program.
TEST_F(FirstPlayableTest, ALoginServerThatIsDownShowsTheSystemMessageWhoseButtonLeadsBack) {
    RefusingPort down;
    ASSERT_NE(down.Port(), 0);
    ASSERT_NO_FATAL_FAILURE(Start([&](std::string settings) {
        return WithSetting(std::move(settings), "LoginServer_Port", std::to_string(down.Port()));
    }));
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    x.Click(window, kAcceptX, kAcceptY);
    x.MoveTo(window, 8, 8);
    const Picture shown = WaitForTheSystemMessage("down-1-message", 120s);
    ASSERT_TRUE(SystemMessageShown(shown)) << "the system message over the logon";
    ASSERT_TRUE(
        ClickUntilPicture(AcceptX() + accept.width / 2, boxY + accept.y + accept.height / 2, 20s, newsShown))
        << "its button leads back to the authorisation panel";
    Keep(x.Read(window).value_or(Picture{}), "down-2-back");
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd());
    ExpectThePasswordNowhere();
}

// The game server closing the connection in the game: the system message over the scene, and its button
// leaves the game for the authorisation panel, where a window close ends the program.
TEST_F(FirstPlayableTest, AGameServerThatClosesInTheGameShowsTheSystemMessageWhoseButtonLeavesTheGame) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    servers.DropGameClient();
    x.MoveTo(window, 8, 8);
    const Picture shown = WaitForTheSystemMessage("closed-1-message", 60s);
    ASSERT_TRUE(SystemMessageShown(shown)) << "the system message over the game";
    ASSERT_TRUE(
        ClickUntilPicture(AcceptX() + accept.width / 2, boxY + accept.y + accept.height / 2, 30s, newsShown))
        << "its button leaves the game for the authorisation panel";
    Keep(x.Read(window).value_or(Picture{}), "closed-2-back");
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd());
}

// A stop request from outside ends the program with 0 within a bound in the title, at the authorisation
// panel and in the game, where it logs out of the communication and the game server first.
TEST_F(FirstPlayableTest, SigtermAndSigintEndTheProgramWithZeroInEveryScene) {
    const auto expectTheEnd = [&](const char* scene) {
        // Well within the client's own bound of 20 s, after which it would give up on the logout.
        const std::optional<int> status = client.WaitForExit(15s);
        ASSERT_TRUE(status) << "the program ends in " << scene;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << scene << ": wait status " << *status;
        EXPECT_TRUE(PollFor(5s, [&] { return x.FindWindow("KQClient") == 0; })) << scene;
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    client.Signal(SIGTERM);
    ASSERT_NO_FATAL_FAILURE(expectTheEnd("the title"));

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    client.Signal(SIGINT);
    ASSERT_NO_FATAL_FAILURE(expectTheEnd("the logon"));

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    client.Signal(SIGTERM);
    ASSERT_NO_FATAL_FAILURE(expectTheEnd("the game"));
    EXPECT_TRUE(servers.WaitForEvent("communication logout", 1s)) << "the communication server's logout";
    EXPECT_TRUE(servers.WaitForEvent("delayed logout", 1s)) << "the game server's logout";
    ExpectThePasswordNowhere();
}

// A wrong password: the login server refuses it, the error panel says so in its message box, and its back
// button leads to the authorisation panel again.
TEST_F(FirstPlayableTest, AWrongPasswordShowsTheErrorPanelWhoseBackLeadsToTheAuthorisation) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation("wrong2026"));
    ASSERT_TRUE(ClickUntil(kAcceptX, kAcceptY, 20s, [&] {
        return servers.WaitForEvent("system login " + account + " refused", 1500ms);
    })) << "the login server refuses the password";
    x.MoveTo(window, 8, kHeight - 40);
    const InkMask expected = TextInk(platform::Utf8ToUtf16("The account or the password is not known."));
    const auto messageShown = [&](const Picture& p) {
        return PictureInk(p, 100, 100, 600, 40).DifferenceFrom(expected) <= kGlyphTolerance;
    };
    const Picture error = WaitForPicture("wrong-1-error", 30s, messageShown);
    const InkMask message = PictureInk(error, 100, 100, 600, 40);
    EXPECT_LE(message.DifferenceFrom(expected), kGlyphTolerance)
        << "the refusal's text in the error panel's message: " << message.width << " x " << message.height;
    // The back button at the bottom left, where accept is at the bottom right.
    ASSERT_TRUE(ClickUntilPicture(kWidth - kAcceptX, kAcceptY, 20s, newsShown))
        << "back at the authorisation panel";
    Keep(x.Read(window).value_or(Picture{}), "wrong-2-back");
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd());
    ExpectThePasswordNowhere();
}

// A second client started while one runs says so, on its standard error and in a box; once the box is
// closed it ends with 0, leaving the first one running.
TEST_F(FirstPlayableTest, ASecondClientWhileOneRunsSaysSoAndEndsWithZero) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Started as the first one was, in the same home and temporary folders.
    ClientProcess second;
    ASSERT_TRUE(second.Start(folder.Path(), servers.DnsPort(), output.Path(), "second-"));
    Window box = 0;
    ASSERT_TRUE(PollFor(20s, [&] { return (box = x.FindWindow("Error")) != 0; }))
        << "the second client's box";
    EXPECT_NE(ReadFile(output.Path() / "second-stderr").find("KQClient is already running for this user"),
              std::string::npos);
    x.Close(box);
    const std::optional<int> status = second.WaitForExit(20s);
    ASSERT_TRUE(status) << "the second client ends";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
    EXPECT_FALSE(client.WaitForExit(1s)) << "the first one runs on";
    Keep(x.Read(window).value_or(Picture{}), "second-1-first-runs");
    EXPECT_NE(x.FindWindow("KQClient"), 0u) << "with its window";
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd());
}

// The login plate at the bottom right of the authorisation panel: with no info server the login server's
// state is never known, so the inactive twin stands there, grey with its caption, and a click on it starts
// nothing; with the info server answering the login server open, the active plate in the button's colour.
TEST_F(FirstPlayableTest, TheLoginPlateIsTheInactiveTwinWithoutAnInfoServerAndTheActiveOneWithAnOpenOne) {
    const std::uint32_t inactive = Rgb(testsupport::kSampleInactiveButtonColour);
    const int plateX = kAcceptX - testsupport::kSamplePlateWidth / 2,
              plateY = kAcceptY - testsupport::kSamplePlateHeight / 2;
    const std::size_t plateArea =
        std::size_t(testsupport::kSamplePlateWidth) * testsupport::kSamplePlateHeight;
    const auto plateOf = [&](const Picture& p, std::uint32_t colour) {
        return p.Count(colour, plateX, plateY, testsupport::kSamplePlateWidth,
                       testsupport::kSamplePlateHeight);
    };
    const auto caption = [&](const Picture& p, std::uint32_t colour) {
        return InkOver(p, colour, plateX, plateY, testsupport::kSamplePlateWidth,
                       testsupport::kSamplePlateHeight);
    };
    const std::u16string login = platform::Utf8ToUtf16("Login");
    {
        RefusingPort noInfo;
        ASSERT_NE(noInfo.Port(), 0);
        ASSERT_NO_FATAL_FAILURE(Start([&](std::string settings) {
            return WithSetting(std::move(settings), "InfoServer_Port", std::to_string(noInfo.Port()));
        }));
        ASSERT_TRUE(PollFor(30s, [&] {
            const Picture p = x.Read(window).value_or(Picture{});
            return !p.rgb.empty() && p.Count(button, kAcceptX - 32, kAcceptY - 16, 64, 32) > 1000;
        })) << "the guideline's accept";
        ASSERT_TRUE(ClickUntil(kAcceptX, kAcceptY, 30s, [&] {
            return PollFor(1500ms, [&] { return newsShown(x.Read(window).value_or(Picture{})); });
        })) << "the authorisation panel comes";
        WaitUntilStill();
        x.MoveTo(window, 8, 8);
        const Picture twin = WaitForPicture(
            "plate-1-inactive", 10s, [&](const Picture& p) { return plateOf(p, inactive) > plateArea / 2; });
        EXPECT_GT(plateOf(twin, inactive), plateArea / 2) << "the inactive twin's grey plate";
        EXPECT_EQ(plateOf(twin, button), 0u) << "none of the active plate's colour";
        const InkMask twinCaption = caption(twin, inactive);
        EXPECT_LE(twinCaption.DifferenceFrom(TextInk(login)), kGlyphTolerance)
            << "its caption: " << twinCaption.width << " x " << twinCaption.height;
        // Clicked, it starts no login; the twin stays.
        x.Click(window, kAcceptX, kAcceptY);
        x.MoveTo(window, 8, 8);
        EXPECT_FALSE(servers.WaitForEvent("system login " + account, 3s)) << "no login starts";
        EXPECT_GT(plateOf(Keep(x.Read(window).value_or(Picture{}), "plate-2-clicked"), inactive),
                  plateArea / 2)
            << "the twin is still there";
        ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd());
    }

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    x.MoveTo(window, 8, 8);
    const Picture active = WaitForPicture("plate-3-active", 10s, [&](const Picture& p) {
        return plateOf(p, button) > plateArea / 2 && plateOf(p, inactive) == 0;
    });
    EXPECT_GT(plateOf(active, button), plateArea / 2) << "the active plate once the server is open";
    EXPECT_EQ(plateOf(active, inactive), 0u) << "none of the twin's grey";
    const InkMask activeCaption = caption(active, button);
    EXPECT_LE(activeCaption.DifferenceFrom(TextInk(login)), kGlyphTolerance)
        << "its caption: " << activeCaption.width << " x " << activeCaption.height;
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd());
}

// A line typed in the chat bar on the ground: the communication server tells it back, and it shows in
// the journal under the speaker's name and as a balloon over Aki; the chat transport's server answers,
// so no failure line repeats in the journal over 30 s.
TEST_F(FirstPlayableTest, ALineTypedInTheChatBarShowsInTheJournalAndAsABalloonOverTheSpeaker) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    ASSERT_NO_FATAL_FAILURE(CloseNotice(false));
    // The ground, the town's title gone from over Aki's head.
    const Picture before = WaitForPicture("chat-1-ground", 30s, [&](const Picture& p) {
        return p.Count(kClearColour, 0, 0, kWidth, kHeight) == 0 &&
               p.Count(Rgb(testsupport::kSampleGrassColour), 0, 0, kWidth, kHeight) > 0 &&
               p.Count(Rgb(testsupport::kSampleCityTitleColour), 0, 0, kWidth, kHeight) == 0;
    });
    // The balloon: the line in white over Aki, above her body in the middle of the view. It fades from its
    // first frame on, so it is looked for in the pictures of the first seconds: the pixels it lightens
    // from the picture before.
    const int balloonX = kWidth / 2 - 128, balloonWidth = 256;
    const testsupport::SampleBody& aki = testsupport::kSampleWomanBody;
    const int akiTop = [&] {
        for (int row = 0; row < kHeight; ++row)
            if (before.Count(Rgb(aki.colour), 0, row, kWidth, 1) > 0) return row;
        return kHeight;
    }();
    const auto lightened = [&](const Picture& p) {
        std::vector<std::pair<int, int>> points;
        for (int row = 0; row < akiTop; ++row)
            for (int column = balloonX; column < balloonX + balloonWidth; ++column) {
                // Each channel whiter by a good step, or white already.
                const std::uint32_t now = p.At(column, row), was = before.At(column, row);
                bool lighter = now != was;
                for (int shift : {0, 8, 16}) {
                    const int c = int(now >> shift & 0xFF), b = int(was >> shift & 0xFF);
                    lighter = lighter && (c >= b + 0x18 || (b >= 0xF0 && c >= b));
                }
                if (lighter) points.emplace_back(column, row);
            }
        return InkMask::Of(points);
    };
    // With no window in front, Enter opens the bar; the line is typed and Enter sends it.
    x.Key(XK_Return);
    x.Type("hello");
    x.Key(XK_Return);
    Picture told;
    std::size_t most = 0;
    PollFor(4s, [&] {
        std::optional<Picture> p = x.Read(window);
        if (!p) return false;
        const InkMask ink = lightened(*p);
        const std::size_t n = std::size_t(std::count(ink.ink.begin(), ink.ink.end(), true));
        if (n > most) most = n, told = std::move(*p);
        return false;
    });
    ASSERT_TRUE(servers.WaitForEvent("chat 501 0 hello", 10s)) << "the line reaches the communication server";
    ASSERT_FALSE(told.rgb.empty()) << "a picture with the balloon";
    Keep(told, "chat-2-balloon");
    const InkMask balloon = lightened(told);
    EXPECT_GT(most, 20u) << "the balloon over Aki";
    const InkMask hello = TextInk(u"hello");
    EXPECT_NEAR(balloon.width, hello.width, 3) << "as wide as the line's glyphs";
    EXPECT_NEAR(balloon.height, hello.height, 3) << "as high";
    EXPECT_NEAR(balloon.left + balloon.width / 2.0, kWidth / 2.0, 16.0) << "centred over her";
    EXPECT_LT(balloon.top + balloon.height, akiTop + 4) << "above her body";

    // The journal, from the menu bar's button 207: the line under the speaker's name, alone, in the ink of
    // its text over what lies behind the text box's corner.
    const int journalX = testsupport::kSampleMenuButtonLeft + testsupport::kSampleMenuButtonWidth * 7 + 10,
              journalY = testsupport::kSampleMenuButtonTop + testsupport::kSampleMenuButtonHeight / 2;
    const InkMask expected = TextInk(u"[Aki] hello");
    const auto journalInk = [&](const Picture& p) {
        return InkOver(p, p.At(kJournalTextX, kJournalTextY), kJournalTextX, kJournalTextY, kJournalTextWidth,
                       kJournalTextHeight);
    };
    EXPECT_TRUE(ClickUntil(journalX, journalY, 10s, [&] {
        x.MoveTo(window, 8, kHeight - 60);
        return PollFor(1500ms, [&] {
            return journalInk(x.Read(window).value_or(Picture{})).DifferenceFrom(expected) <= kGlyphTolerance;
        });
    })) << "the journal shows the line";
    const InkMask line = journalInk(Keep(x.Read(window).value_or(Picture{}), "chat-3-journal"));
    EXPECT_LE(line.DifferenceFrom(expected), kGlyphTolerance)
        << "the line in the journal: " << line.width << " x " << line.height;
    // 30 s of the ground road on: the journal holds the line alone, no failure line of the chat transport.
    std::this_thread::sleep_for(30s);
    const InkMask later = journalInk(Keep(x.Read(window).value_or(Picture{}), "chat-4-after-30s"));
    EXPECT_LE(later.DifferenceFrom(expected), kGlyphTolerance)
        << "the line alone in the journal 30 s on: " << later.width << " x " << later.height;
    client.Signal(SIGTERM);
    EXPECT_TRUE(client.WaitForExit(30s)) << "the program ends";
}

// The logout window's logout against servers that answer no logout: through the communication server's
// wait and the game server's, the screen shows the busy cursor where the pointer is, not the idle one.
TEST_F(FirstPlayableTest, TheCursorShowsBusyWhileSilentServersAreAwaitedOnTheLogout) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    ASSERT_NO_FATAL_FAILURE(CloseNotice(false));
    servers.SilenceLogouts();
    ASSERT_NO_FATAL_FAILURE(LogOutThroughTheWindow("busy-1-logout"));
    // The pointer in the middle of the screen: one cell of a cursor under it.
    const int pointerX = kWidth / 2, pointerY = kHeight / 2;
    const auto busyShown = [&](const Picture& p) {
        return p.Count(busyCursor, pointerX - 32, pointerY - 32, 64, 64) > 100 &&
               p.Count(cursor, 0, 0, kWidth, kHeight) == 0;
    };
    x.MoveTo(window, pointerX, pointerY);
    const Picture comms = WaitForPicture("busy-2-communication-server", 5s, busyShown);
    EXPECT_TRUE(busyShown(comms)) << "the busy cursor while the communication server is awaited: "
                                  << comms.Count(busyCursor, 0, 0, kWidth, kHeight) << " busy, "
                                  << comms.Count(cursor, 0, 0, kWidth, kHeight) << " idle pixels";
    ASSERT_TRUE(servers.WaitForEvent("delayed logout", 70s))
        << "the game server's delayed logout, not answered";
    x.MoveTo(window, pointerX + 4, pointerY + 4);
    const Picture game = WaitForPicture("busy-3-game-server", 5s, busyShown);
    EXPECT_TRUE(busyShown(game)) << "the busy cursor while the game server is awaited: "
                                 << game.Count(busyCursor, 0, 0, kWidth, kHeight) << " busy, "
                                 << game.Count(cursor, 0, 0, kWidth, kHeight) << " idle pixels";
}

// "Do not show this again" checked on the welcome notice is kept in the run folder's option file, which
// the next start's folder keeps: the notice does not show in the next game.
TEST_F(FirstPlayableTest, TheNoticesSwitchOffHoldsAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    ASSERT_NO_FATAL_FAILURE(CloseNotice(true));
    // Out through the logout window to the authorisation panel, where a close ends the program.
    ASSERT_NO_FATAL_FAILURE(LogOutThroughTheWindow("switch-1-logout"));
    ASSERT_TRUE(newsShown(WaitForPicture("switch-2-logon", 30s, newsShown))) << "back at the authorisation";
    ASSERT_NO_FATAL_FAILURE(CloseAndExpectTheEnd());
    ASSERT_TRUE(std::filesystem::is_regular_file(folder.Path() / "kqoption.cfg")) << "the options written";

    // The next start makes its folder again with the same script.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    const std::uint32_t notice = Rgb(testsupport::kSampleNoticeColour);
    x.MoveTo(window, 8, kHeight - 40);
    // The game's windows come with the scene: the bar, and the notice were it switched on.
    const Picture game = WaitForPicture("switch-3-game", 30s, [&](const Picture& p) {
        return p.Count(kClearColour, 0, 0, kWidth, kHeight) == 0 &&
               p.Count(Rgb(testsupport::kSampleGrassColour), 0, 0, kWidth, kHeight) > 0;
    });
    EXPECT_FALSE(PollFor(5s, [&] {
        return x.Read(window).value_or(Picture{}).Count(notice, 0, 0, kWidth, kHeight) > 0;
    })) << "no notice";
    Keep(x.Read(window).value_or(game), "switch-4-no-notice");
    client.Signal(SIGTERM);
    EXPECT_TRUE(client.WaitForExit(30s)) << "the program ends";
}

// scripts/start --loopback as a newcomer runs it, twice: the second start while the first runs says so on
// its standard error and ends with a non-zero status, leaving the first one's folder alone; a Ctrl+C then
// ends the first, which lists what its servers were asked.
TEST_F(FirstPlayableTest, ASecondLoopbackStartWhileOneRunsSaysSoAndTheFirstStillListsItsRequests) {
    ASSERT_TRUE(x.Open()) << "an X server with the test extension (CTest runs the test under Xvfb)";
    // A build folder of the programs' own: its run folder is apart from every other run's.
    testsupport::TempFolder build;
    const std::filesystem::path program = std::filesystem::path(KQ_CLIENT_PROGRAM).parent_path();
    std::filesystem::create_directories(build.Path() / "client");
    std::filesystem::create_directories(build.Path() / "tests/peers");
    std::filesystem::create_directories(build.Path() / "tests/support");
    std::filesystem::create_directory_symlink(program, build.Path() / "client/app");
    std::filesystem::create_symlink(KQ_LOOPBACK_SERVERS, build.Path() / "tests/peers/kq_loopback_servers");
    std::filesystem::create_symlink(KQ_SAMPLE_WRITER, build.Path() / "tests/support/kq_sample_resources");
    const std::vector<std::string> start = {KQ_START_SCRIPT, build.Path().string(), "--loopback"};

    ScriptProcess first;
    ASSERT_TRUE(first.Start(start, output.Path(), "first-"));
    ASSERT_TRUE(PollFor(60s, [&] { return (window = x.FindWindow("KQClient")) != 0; })) << "the window opens";
    ASSERT_TRUE(ClickUntil(kAcceptX, kAcceptY, 60s, [&] {
        return PollFor(1500ms, [&] { return newsShown(x.Read(window).value_or(Picture{})); });
    })) << "the authorisation panel comes";
    // The info server has been asked once the login plate is the active one.
    const int plateX = kAcceptX - testsupport::kSamplePlateWidth / 2,
              plateY = kAcceptY - testsupport::kSamplePlateHeight / 2;
    x.MoveTo(window, 8, 8);
    ASSERT_TRUE(PollFor(20s, [&] {
        return x.Read(window).value_or(Picture{}).Count(button, plateX, plateY,
                                                        testsupport::kSamplePlateWidth,
                                                        testsupport::kSamplePlateHeight) > 1000;
    })) << "the login server open";
    const std::filesystem::path runFolder = build.Path() / "loopback";
    const std::string settings = ReadFile(runFolder / "gameclient.cfg");
    ASSERT_NE(settings.find("LoginServer_IP = 127.0.0.1"), std::string::npos) << "the servers' settings";

    ScriptProcess second;
    ASSERT_TRUE(second.Start(start, output.Path(), "second-"));
    const std::optional<int> refused = second.WaitForExit(30s);
    ASSERT_TRUE(refused) << "the second start ends";
    EXPECT_TRUE(WIFEXITED(*refused) && WEXITSTATUS(*refused) != 0) << "wait status " << *refused;
    EXPECT_NE(ReadFile(output.Path() / "second-stderr").find("already runs"), std::string::npos)
        << ReadFile(output.Path() / "second-stderr");
    EXPECT_EQ(ReadFile(runFolder / "gameclient.cfg"), settings) << "the running client's folder untouched";
    EXPECT_TRUE(std::filesystem::exists(runFolder / "servers.out"));
    Keep(x.Read(window).value_or(Picture{}), "second-start-1-first-runs");

    first.SignalGroup(SIGINT);
    const std::optional<int> ended = first.WaitForExit(30s);
    ASSERT_TRUE(ended) << "the first ends on the Ctrl+C";
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << "wait status " << *ended;
    EXPECT_NE(ReadFile(output.Path() / "first-stdout").find("kq_loopback_servers: server state"),
              std::string::npos)
        << "the list of requests: " << ReadFile(output.Path() / "first-stdout");
}

// The windows the main menu bar opens on foot, each below the bar at the screen's left: in the windows'
// face, over the 3D view where the face's colour is nowhere else, with its caption's ink where the font
// puts it, on the face or on its button; the option pages' tabs lead to the sound and the key page, each
// with its captions. The map button shows the ground area's zone map: the land, the sea and the town
// round the own player's mark at its middle, as the map's record puts them.
TEST_F(FirstPlayableTest, TheMenuBarsWindowsOnTheGroundShowTheirFacesTheirCaptionsAndTheZoneMap) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ToTheAuthorisation(password));
    ASSERT_NO_FATAL_FAILURE(ToTheGame());
    const testsupport::SampleWindow noticeBox = testsupport::kSampleNoticeWindow;
    const testsupport::SampleButton close = testsupport::kSampleNoticeButton;
    const std::uint32_t notice = Rgb(testsupport::kSampleNoticeColour);
    // The pointer is parked at the bottom right, away from every window.
    const auto park = [&] { x.MoveTo(window, kWidth - 8, kHeight - 8); };
    ASSERT_TRUE(ClickUntil((kWidth - noticeBox.width) / 2 + close.x + close.width / 2,
                           (kHeight - noticeBox.height) / 2 + close.y + close.height / 2, 10s,
                           [&] {
                               park();
                               return PollFor(1500ms, [&] {
                                   return x.Read(window).value_or(Picture{}).Count(notice, 0, 0, kWidth,
                                                                                   kHeight) == 0;
                               });
                           }))
        << "the welcome notice closes";
    const std::uint32_t face = Rgb(testsupport::kSampleWindowColour);
    const int top = testsupport::kSampleMenuWindowTop;
    const Picture scene = WaitForPicture("windows-0-scene", 30s, [&](const Picture& p) {
        return p.Count(Rgb(testsupport::kSampleGrassColour), 0, 0, kWidth, kHeight) > 1000;
    });
    ASSERT_EQ(scene.Count(face, 0, 0, kWidth, kHeight), 0u) << "the windows' face colour is not the scene's";
    const auto buttonPoint = [](std::uint32_t button) {
        return std::pair{testsupport::kSampleMenuButtonLeft +
                             testsupport::kSampleMenuButtonWidth * int(button - 200) +
                             testsupport::kSampleMenuButtonWidth / 2,
                         testsupport::kSampleMenuButtonTop + testsupport::kSampleMenuButtonHeight / 2};
    };
    // The window's face fills at least a third of its box (its controls take the rest), and the face is
    // nowhere outside it.
    const auto windowShown = [&](const testsupport::SampleWindow& box) {
        return [&, box](const Picture& p) {
            const std::size_t area = std::size_t(box.width) * box.height;
            return p.Count(face, 0, top, box.width, box.height) * 3 >= area &&
                   p.Count(face, 0, 0, kWidth, kHeight) == p.Count(face, 0, top, box.width, box.height);
        };
    };
    const auto expectCaption = [&](const Picture& p, const testsupport::SampleButton& caption,
                                   std::uint32_t background, const std::string& what) {
        const InkMask ink =
            InkOver(p, Rgb(background), caption.x, top + caption.y, caption.width, caption.height);
        EXPECT_LE(ink.DifferenceFrom(TextInk(caption.text)), kGlyphTolerance)
            << what << " reads \"" << platform::Utf16ToUtf8(caption.text) << "\": " << ink.width << " x "
            << ink.height;
    };
    const auto toggle = [&](std::uint32_t button, const std::function<bool(const Picture&)>& check) {
        const auto [bx, by] = buttonPoint(button);
        return ClickUntil(bx, by, 15s, [&] {
            park();
            return PollFor(1500ms, [&] { return check(x.Read(window).value_or(Picture{})); });
        });
    };
    const auto gone = [&](const Picture& p) {
        return !p.rgb.empty() && p.Count(face, 0, 0, kWidth, kHeight) == 0;
    };
    for (const testsupport::SampleMenuWindow& entry : testsupport::kSampleMenuWindows) {
        const std::string name = "window " + std::to_string(entry.window.id);
        ASSERT_TRUE(toggle(entry.button, windowShown(entry.window))) << name << " opens in its face";
        const Picture opened =
            Keep(x.Read(window).value_or(Picture{}), "windows-" + std::to_string(entry.window.id));
        expectCaption(opened, entry.caption, entry.captionBackground, name);
        if (entry.window.id == 201) {
            // The sound and the key page take the first page's place.
            const testsupport::SampleButton sound = testsupport::kSampleSoundPageCaption,
                                            keys = testsupport::kSampleKeyPageCaption;
            for (const auto& [page, caption] : {std::pair{203, sound}, std::pair{205, keys}}) {
                const int tabX = testsupport::kSampleOptionTabLeft +
                                 testsupport::kSampleOptionTabStep * (page - 201) +
                                 testsupport::kSampleOptionTabWidth / 2;
                const int tabY =
                    top + testsupport::kSampleOptionTabTop + testsupport::kSampleOptionTabHeight / 2;
                ASSERT_TRUE(ClickUntilPicture(
                    tabX, tabY, 10s,
                    [&](const Picture& p) {
                        return InkOver(p, Rgb(testsupport::kSampleWindowColour), caption.x, top + caption.y,
                                       caption.width, caption.height)
                                   .DifferenceFrom(TextInk(caption.text)) <= kGlyphTolerance;
                    }))
                    << "page " << page << " shows its caption";
                const Picture shown =
                    Keep(x.Read(window).value_or(Picture{}), "windows-201-page-" + std::to_string(page));
                EXPECT_TRUE(windowShown(entry.window)(shown)) << "page " << page << " in its face";
                expectCaption(shown, caption, testsupport::kSampleWindowColour,
                              "page " + std::to_string(page));
            }
        }
        ASSERT_TRUE(toggle(entry.button, gone)) << name << " closes";
    }

    // The zone map: the own player's mark (the pointer, 16 x 16) at the window's middle and round it the
    // map as its record puts it, 2 m a pixel, the own place at the middle; the tab bar along the top and
    // the coordinates along the foot lie over it, and are left out.
    const testsupport::SampleWindow mapBox = testsupport::kSampleMapWindow;
    const int middleX = mapBox.width / 2, middleY = top + mapBox.height / 2;
    const std::uint32_t mark = Rgb(testsupport::kSampleMapPointerColour);
    ASSERT_TRUE(toggle(204, [&](const Picture& p) {
        return p.Count(mark, middleX - 8, middleY - 8, 16, 16) > 200;
    })) << "the zone map shows the own player's mark at its middle";
    const Picture map = Keep(x.Read(window).value_or(Picture{}), "windows-map");
    const double ownEast = testpeers::kGroundX / 4000.0, ownSouth = -testpeers::kGroundY / 4000.0;
    const double kmPerPixel = testsupport::kSampleZoneMapMetres / 1000.0;
    std::map<std::uint32_t, std::size_t> expected, matched;
    for (int row = top + 30; row < top + mapBox.height - 30; ++row)
        for (int column = 0; column < mapBox.width; ++column) {
            if (std::abs(column - middleX) <= 10 && std::abs(row - middleY) <= 10) continue;
            const std::uint32_t colour =
                Rgb(testsupport::SampleZoneMapColour(ownEast + (column - middleX + 0.5) * kmPerPixel,
                                                     ownSouth + (row - middleY + 0.5) * kmPerPixel));
            ++expected[colour];
            // The own place is read from the player's pose: a pixel either way.
            matched[colour] += map.Count(colour, column - 1, row - 1, 3, 3) > 0;
        }
    for (const auto& [colour, what] : {std::pair{testsupport::kSampleZoneMapLandColour, "the land"},
                                       {testsupport::kSampleZoneMapSeaColour, "the sea west of the shore"},
                                       {testsupport::kSampleZoneMapTownColour, "the town's buildings"}}) {
        ASSERT_GT(expected[Rgb(colour)], 20u) << what << " lies in the window";
        EXPECT_GE(double(matched[Rgb(colour)]), 0.9 * double(expected[Rgb(colour)]))
            << what << " where the map puts it";
    }
    ASSERT_TRUE(toggle(204, [&](const Picture& p) {
        return !p.rgb.empty() && p.Count(mark, 0, 0, kWidth, kHeight) == 0;
    })) << "the map closes";
    client.Signal(SIGTERM);
    const std::optional<int> status = client.WaitForExit(30s);
    ASSERT_TRUE(status) << "the program ends";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

}  // namespace
