#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "client/ui/UiFaceFile.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiWindow.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/audio/QnRecordingAudioDevice.h"
#include "tests/support/RecordingScreen.h"
#include "tests/support/SoundFileBytes.h"

namespace uitest {

constexpr const char16_t kTexture[] = u"face.dds";

// One face-file entry of a picture of the given size.
inline CUiFaceEntry Entry(uint32_t face, uint32_t frameType, uint16_t state, uint32_t piece, int16_t width,
                          int16_t height, uint32_t colour = 0xFFFFFFFF) {
    CUiFaceEntry e;
    e.faceId = face;
    e.frameType = frameType;
    e.state = state;
    e.piece = piece;
    e.texture = kTexture;
    e.textureWidth = 64;
    e.textureHeight = 64;
    e.width = width;
    e.height = height;
    e.colour = colour;
    return e;
}

// A nine-part face of state 0: corners edge x edge, edges edge thick and `piece` long, a body of piece x
// piece.
inline std::vector<CUiFaceEntry> NinePart(uint32_t face, int16_t edge, int16_t piece = 16) {
    std::vector<CUiFaceEntry> entries = {Entry(face, 3, 0, 0, piece, piece)};
    for (uint32_t side : {1u, 2u}) entries.push_back(Entry(face, 3, 0, side, edge, piece));
    for (uint32_t side : {3u, 4u}) entries.push_back(Entry(face, 3, 0, side, piece, edge));
    for (uint32_t corner : {5u, 6u, 7u, 8u}) entries.push_back(Entry(face, 3, 0, corner, edge, edge));
    return entries;
}

// A window that remembers what reached it.
class RecordingWindow : public CUiWindow {
  public:
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
        messages.push_back(message);
        activeWhenSeen.push_back(CUiManager::GetInstance().IsActive());
        if (onMessage && onMessage(*this)) return 0;  // it went away
        return consume ? 1 : CUiWindow::MsgProc(message, wParam, lParam);
    }
    std::vector<uint32_t> messages;
    std::vector<bool> activeWhenSeen;
    bool consume = false;
    // Answers true when the window deleted itself.
    std::function<bool(RecordingWindow&)> onMessage;
};

// A window that keeps every notification its children send it, and can act on one.
class NotifyWindow : public CUiWindow {
  public:
    struct Notice {
        uint32_t sender;
        uint32_t code;
        uint32_t argument;
        bool operator==(const Notice&) const = default;
    };
    void OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) override {
        if (senderId != GetId() || code == ui_notify::kCommand) notices.push_back({senderId, code, argument});
        if (onNotice) onNotice(senderId, code);
        CUiWindow::OnNotify(senderId, code, argument);
    }
    // The codes of the notices from the sender.
    std::vector<uint32_t> CodesFrom(uint32_t sender) const {
        std::vector<uint32_t> codes;
        for (const Notice& n : notices)
            if (n.sender == sender) codes.push_back(n.code);
        return codes;
    }
    std::vector<Notice> notices;
    std::function<void(uint32_t sender, uint32_t code)> onNotice;
};

// The engine's block as the UI finds it: the recording screen with the headless application window, and
// recording sound output. The UI
// manager is destroyed after each test.
class UiTest : public testing::Test, public testsupport::RecordingScreen {
  protected:
    UiTest() {
        OpenWindow(u"UiTest", Procedure);
        // As in the running client, the first message binds the input method to the window.
        Manager().MsgProc(0, 0, 0);
    }
    ~UiTest() override { CUiManager::DestroyInstance(); }

    // As the client's message chain: the UI manager first, then the default handling.
    static intptr_t Procedure(platform::AppWindow* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        if (CUiManager* manager = CUiManager::Existing())
            if (manager->MsgProc(message, wParam, lParam)) return 1;
        return w->DefaultProcedure(message, wParam, lParam);
    }
    // Hands every message waiting in the application window's queue to its procedure.
    void Pump() {
        platform::WindowMessage m;
        while (window.Peek(m, true)) window.Dispatch(m);
    }

    CUiManager& Manager() { return CUiManager::GetInstance(); }
    // Recording sound output, with a short sound file of each name in the sound-effect folder.
    QnRecordingAudioDevice& InstallAudio(std::initializer_list<const char*> names) {
        auto made = std::make_unique<QnRecordingAudioDevice>();
        QnRecordingAudioDevice& device = *made;
        audio = std::make_unique<CQnAudio>(std::move(made));
        audio->InitSound(1, 2, 22050, 16);
        QN::g_pGlobal->pAudio = audio.get();
        paths.SetPath(QnPathSlot::SoundEffect, u"SE", -1);
        for (const char* name : names)
            files.AddFile(std::string("SE/") + name,
                          testsupport::WavBytes(testsupport::SineSamples(1, 22050, 0.5, 440, 0.5), 1, 22050));
        return device;
    }
    void AddFaces(const std::vector<CUiFaceEntry>& entries) {
        CUiFaceTree tree;
        for (const CUiFaceEntry& e : entries) tree.AddEntry(e);
        tree.BuildRegistry(Manager().GetFaceRegistry());
    }
    int Send(uint32_t message, int16_t x = 0, int16_t y = 0, uintptr_t wParam = 0) {
        return Manager().MsgProc(message, wParam, platform::MakeLParam(x, y));
    }
    template <class W = RecordingWindow>
    W* AddWindow(uint32_t style, uint32_t id, int16_t x, int16_t y, int16_t width, int16_t height,
                 uint32_t face = kUiNoSpriteSet) {
        auto made = std::make_unique<W>();
        made->Create(style, id, face, u"", x, y, width, height);
        return static_cast<W*>(Manager().AddWindow(std::move(made)));
    }
    // A plain child control of the window.
    CUiControl* AddChild(CUiWindow& parent, uint32_t style, uint32_t id, int16_t x, int16_t y, int16_t width,
                         int16_t height, uint32_t face = kUiNoSpriteSet) {
        auto child = std::make_unique<CUiControl>();
        child->Create(&parent, style, id, face, u"", x, y, width, height);
        return parent.AddChild(std::move(child));
    }
    // A child control of the given class.
    template <class C>
    C* AddControl(CUiWindow& parent, uint32_t style, uint32_t id, int16_t x, int16_t y, int16_t width,
                  int16_t height, uint32_t face = kUiNoSpriteSet) {
        auto child = std::make_unique<C>();
        child->Create(&parent, style, id, face, u"", x, y, width, height);
        return static_cast<C*>(parent.AddChild(std::move(child)));
    }
    // The strings recorded from record `from` on.
    std::vector<QnDraw2DRecord> StringRecords(size_t from = 0) const {
        std::vector<QnDraw2DRecord> found;
        const auto& records = drawer->Records();
        for (size_t i = from; i < records.size(); ++i)
            if (records[i].kind == QnDraw2DRecord::Kind::String) found.push_back(records[i]);
        return found;
    }
    std::vector<QnDraw2DRecord> SpriteRecords(int32_t sprite) const {
        std::vector<QnDraw2DRecord> found;
        for (const QnDraw2DRecord& r : drawer->Records())
            if (r.kind == QnDraw2DRecord::Kind::Sprite && r.id == sprite) found.push_back(r);
        return found;
    }
    int32_t SpriteOf(uint32_t face, uint16_t piece, uint16_t state = 0) {
        const CUiSpriteSet* set = Manager().GetFaceRegistry().Find(face);
        const CUiSpritePiece* found = set ? set->FindPiece(piece, state) : nullptr;
        return found ? found->sprite : -1;
    }

    std::unique_ptr<CQnAudio> audio;
};

}  // namespace uitest
