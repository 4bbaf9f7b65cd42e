/*
 * Loads layouts and faces into the UI's singletons, feeds input to the UI manager and reads back
 * what the windows did with it. Layouts made by a test pass through a file in the memory file
 * system, so the client's own loader reads them. For its lifetime the kit puts its own scheduler
 * in the engine's globals, and the first call for the request task enters that task in the game
 * state, where its waiting requests can be listed. The fixture at the end adds the recording
 * screen and takes a frame to be the records one drawing pass appends.
 */
#include "tests/support/WindowKit.h"

#include "client/core/GameState.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiDraw.h"
#include "client/ui/UiFaceLoader.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/files/UiLoadingPass.h"
#include "platform/window/WindowMessages.h"
#include "tests/support/SampleResources.h"

namespace testsupport {

WindowKit::WindowKit(QnMemoryFileSystem& files) : files_(files), savedScheduler_(QN::g_pGlobal->pTask) {
    QN::g_pGlobal->pTask = &tasks_;
}

// The windows go first, while the layouts, the session and the tasks still exist. The global
// scheduler pointer is put back last but before tasks_ itself dies, which happens once this body
// has ended.
WindowKit::~WindowKit() {
    GameWindowRegistry::Destroy();
    CUiLayoutRegistry::DestroyInstance();
    DestroyClientSession();
    tasks_.DeleteAllTask();
    if (requestTask_) DestroyGameState();
    QN::g_pGlobal->pTask = savedScheduler_;
}

void WindowKit::LoadLayouts(const std::vector<std::unique_ptr<CUiLayout>>& layouts) {
    std::vector<const CUiLayout*> written;
    for (const auto& layout : layouts) written.push_back(layout.get());
    files_.AddFile("kit_layouts.lbd", UiWriteLayoutFile(written));
    ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"kit_layouts.lbd"));
}

// Unlike the layouts, the entries skip the file format: they go straight into a tree, which then
// fills the manager's registry.
void WindowKit::LoadFaces(const std::vector<CUiFaceEntry>& entries) {
    CUiFaceTree tree;
    for (const CUiFaceEntry& entry : entries) tree.AddEntry(entry);
    tree.BuildRegistry(Manager().GetFaceRegistry());
}

void WindowKit::LoadSampleUi() {
    for (const auto& [path, bytes] : SampleResourceFiles())
        files_.AddFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(UiLoadScene(kFaceTsFile, kLayoutTsFile));
}

int WindowKit::Send(uint32_t message, int16_t x, int16_t y, uintptr_t wParam) {
    return Manager().MsgProc(message, wParam, platform::MakeLParam(x, y));
}

void WindowKit::ClickAt(int16_t x, int16_t y) {
    Send(platform::WM_MOUSEMOVE, x, y);
    Send(platform::WM_LBUTTONDOWN, x, y);
    Send(platform::WM_LBUTTONUP, x, y);
}

void WindowKit::Click(const CUiControl& control) {
    const UiRect r = control.GetScreenRect();
    ClickAt(static_cast<int16_t>(r.x + r.width / 2), static_cast<int16_t>(r.y + r.height / 2));
}

// One message goes out for each UTF-16 unit, so a character beyond the basic plane arrives as two.
void WindowKit::Type(std::u16string_view text) {
    for (char16_t unit : text) Manager().MsgProc(platform::WM_CHAR, unit, 0);
}

void WindowKit::PressKey(uint32_t virtualKey) {
    Manager().MsgProc(platform::WM_KEYDOWN, virtualKey, 0);
    Manager().MsgProc(platform::WM_KEYUP, virtualKey, 0);
}

tagQN_TASK& WindowKit::RequestTask() {
    if (!requestTask_) {
        requestTask_ = CreateRequestTask();
        GetGameState()->tasks[GameState::SlotRequest] = requestTask_;
    }
    return *requestTask_;
}

std::vector<std::u16string> WindowKit::Requests() const {
    std::vector<std::u16string> names;
    if (requestTask_)
        for (const tagQN_TCB* tcb : requestTask_->Tcbs()) names.push_back(tcb->name);
    return names;
}

// RequestTask() must have been called before, since the pointer is used unchecked here, while
// Requests() answers an empty list without it.
const tagQN_TCB& WindowKit::RequestAt(std::size_t index) const {
    const auto tcbs = requestTask_->Tcbs();
    return *tcbs.at(index);
}

std::vector<int32_t> WindowKit::WindowIds() const {
    std::vector<int32_t> ids;
    const CUiPtrList<CUiWindow>& windows = CUiManager::GetInstance().Windows();
    for (const CUiWindow* w = windows.Front(); w; w = windows.Next(w)) ids.push_back(int32_t(w->GetId()));
    return ids;
}

std::vector<uint32_t> WindowKit::ChildIds(const CUiWindow& window) {
    std::vector<uint32_t> ids;
    const CUiPtrList<CUiControl>& children = window.Children();
    for (const CUiControl* c = children.Front(); c; c = children.Next(c)) ids.push_back(c->GetId());
    return ids;
}

WindowKitTest::WindowKitTest() : RecordingScreen(kScreenWidth, kScreenHeight), WindowKit(files) {
    OpenWindow(u"WindowKitTest");
    // As in the running client, the first message binds the input method to the application window.
    Manager().MsgProc(0, 0, 0);
}

// The drawer's records pile up over the test, so the count is taken first: with 40 records before
// and 55 after, the last 15 are the frame.
std::vector<QnDraw2DRecord> WindowKitTest::DrawFrame() {
    const std::size_t before = drawer->Records().size();
    UiResetDrawOrder();
    Manager().DrawAll();
    return {drawer->Records().begin() + static_cast<std::ptrdiff_t>(before), drawer->Records().end()};
}

std::vector<std::u16string> WindowKitTest::DrawnTexts() {
    std::vector<std::u16string> texts;
    for (const QnDraw2DRecord& record : DrawFrame())
        if (record.kind == QnDraw2DRecord::Kind::String) texts.push_back(record.text);
    return texts;
}

}  // namespace testsupport
