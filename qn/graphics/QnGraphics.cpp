/*
 * Owns the engine's graphics objects and drives the device with them. Create functions store each
 * object in a list of unique_ptr and hand out a raw pointer, which stays good until the matching
 * delete; deletes of viewports, state blocks, render targets, lights and fogs detach the object
 * from current use first. The current viewport, lights and fog are remembered here as well as sent
 * to the device, so that ResetDevice can load them again after a reset. Camera and material values
 * also go to g_CBSems, and screen and camera values to the block at QN::g_pGlobal, which may be
 * null. While the back end keeps a call log, creations, deletions and state-block steps are
 * recorded as events through Note.
 */
#include "qn/graphics/QnGraphics.h"

#include <algorithm>
#include <cstring>

#include "platform/text/Utf8.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFileSystem.h"
#include "qn/file/QnResourceFile.h"
#include "qn/formats/ImageFile.h"
#include "qn/graphics/QnConstants.h"
#include "qn/string/QnCodePage.h"

namespace {

// A null name becomes an empty string, so unnamed objects can be created without a check at each
// caller.
std::u16string Name(const char16_t* name) { return name ? std::u16string(name) : std::u16string(); }

// Text with statements is state-block text; anything else names a file.
bool IsStatementText(std::u16string_view text) { return text.find(u'=') != std::u16string_view::npos; }

// These overloads let Find read the name of types that keep it in a field and of particle sets,
// which give it through Name(). A new type searched with Find needs its own overload.
const std::u16string& NameOf(const tagQN_LIGHT& light) { return light.name; }
const std::u16string& NameOf(const tagQN_FOG& fog) { return fog.name; }
const std::u16string& NameOf(const tagQN_PARTICLESET& set) { return set.Name(); }

template <typename T>
T* Find(const std::vector<std::unique_ptr<T>>& list, const char16_t* name) {
    // A null name finds nothing, though objects created with a null name are stored under an empty
    // one.
    if (!name) return nullptr;
    // The latest of a name wins, so a redefinition hides the earlier one.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        // With fogs "a", "b", "a" in creation order, a search for "a" returns the third; once that
        // is deleted, the first is found again.
        if (NameOf(**it) == name) return it->get();
    }
    return nullptr;
}

// Keeps the channel order, red first and alpha last, as the values in g_CBSems and the light
// colours are laid out.
tagQN_4DVECTOR Vector(const D3DCOLORVALUE& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

CQnGraphics::CQnGraphics(std::unique_ptr<QnDeviceBackEnd> backEnd, uint32_t width, uint32_t height)
    : device_(std::move(backEnd), width, height) {
    // One adapter with one device is listed, carrying the back end's display modes; ChangeScreen
    // checks its indices against this list.
    QnDisplayAdapter adapter;
    adapter.devices.push_back({1, device_.BackEnd().DisplayModes()});
    adapters_.push_back(std::move(adapter));

    defaultTexture_.name = u"default";
    defaultTexture_.owner = this;
    defaultTexture_.width = defaultTexture_.height = 2;
    defaultTexture_.device = device_.CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    D3DLOCKED_RECT locked;
    if (defaultTexture_.device && SUCCEEDED(defaultTexture_.device->LockRect(0, &locked, 0))) {
        // The fill covers both rows by pitch, so any padding at the row ends is written too. All
        // bytes 0xFF make each A8R8G8B8 pixel 0xFFFFFFFF, opaque white. If the texture or the lock
        // fails, construction goes on without the fill.
        std::memset(locked.pBits, 0xFF, size_t(locked.Pitch) * 2);
        defaultTexture_.device->UnlockRect(0);
    }
    defaultMaterial_.name = u"default";
    defaultMaterial_.material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    defaultMaterial_.material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    // Comes last because it reads the back-buffer size from the finished device; it does nothing
    // while there is no global block.
    PublishScreen();
}

CQnGraphics::~CQnGraphics() {
    // The global pointer is cleared only if it still names this object, so destroying an older
    // instance leaves a newer one published.
    if (QN::g_pGlobal && QN::g_pGlobal->pGraphics == this) QN::g_pGlobal->pGraphics = nullptr;
}

void CQnGraphics::Note(QnGraphicsEvent::Kind kind, const char* type, std::u16string name, const void* object,
                       uint32_t slot, int result) {
    // Without a call log nothing is stored, so events_ does not grow. The object pointer in an
    // event is an identity only: after a Delete event the object is gone and must not be read
    // through it.
    if (device_.BackEnd().CallLog()) events_.push_back({kind, type, std::move(name), object, slot, result});
}

template <typename T>
bool CQnGraphics::Erase(std::vector<std::unique_ptr<T>>& list, const T* object, const char* type) {
    // The search compares addresses and does not read through the pointer, so null, an object of
    // another owner or one already deleted gives false and no event.
    const auto it =
        std::find_if(list.begin(), list.end(), [object](const auto& held) { return held.get() == object; });
    if (!object || it == list.end()) return false;
    // The event is labelled from the type's name field, else from its source field, else left
    // empty. It must be recorded before the erase, which destroys the object the label is read
    // from.
    if constexpr (requires { object->name; }) {
        Note(QnGraphicsEvent::Kind::Delete, type, object->name, object);
    } else if constexpr (requires { object->source; }) {
        Note(QnGraphicsEvent::Kind::Delete, type, object->source, object);
    } else {
        Note(QnGraphicsEvent::Kind::Delete, type, u"", object);
    }
    list.erase(it);
    return true;
}

void CQnGraphics::PublishScreen() {
    tagQN_GLOBAL* block = QN::g_pGlobal;
    // The block may not exist yet or may be gone already, and then there is nobody to publish to.
    if (!block) return;
    block->backBufferWidth = device_.BackBufferWidth();
    block->backBufferHeight = device_.BackBufferHeight();
    block->screenWidth = device_.BackBufferWidth();
    block->screenHeight = device_.BackBufferHeight();
    block->windowed = windowed_;
}

// Scenes, clears, present.

int CQnGraphics::BeginScene() {
    // The in-scene flag is raised only when the device accepted the scene.
    if (FAILED(device_.BeginScene())) return 0;
    flags |= kQnGraphicsInScene;
    return 1;
}

int CQnGraphics::EndScene() {
    // Unlike BeginScene, the flag changes whatever the device answers, so a failed end still
    // leaves the engine outside a scene.
    flags &= ~kQnGraphicsInScene;
    return SUCCEEDED(device_.EndScene()) ? 1 : 0;
}

int CQnGraphics::ClearScreen(D3DCOLOR colour, uint32_t clearFlags, int viewportOnly) {
    // Only the colour and depth bits pass through; other bits, stencil among them, are dropped.
    // Depth is cleared to 1.0, the far end of the range.
    const uint32_t deviceFlags = clearFlags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    if (viewportOnly) return SUCCEEDED(device_.Clear(0, nullptr, deviceFlags, colour, 1.0f, 0)) ? 1 : 0;
    // The device clears within its viewport: widen it to the whole target for the clear.
    D3DVIEWPORT9 kept;
    device_.GetViewport(&kept);
    // With no render target bound, the back buffer gives the size. On a 256 by 256 target with a
    // 64 by 64 viewport, a clear without the widening would touch only those 64 by 64 pixels.
    const QnDeviceTexture* target = device_.State().renderTarget;
    const D3DVIEWPORT9 whole{0,
                             0,
                             target ? target->Width() : device_.BackBufferWidth(),
                             target ? target->Height() : device_.BackBufferHeight(),
                             0.0f,
                             1.0f};
    if (kept != whole) device_.SetViewport(&whole);
    const HRESULT result = device_.Clear(0, nullptr, deviceFlags, colour, 1.0f, 0);
    // The caller's viewport goes back even when the clear failed, and the result returned is that
    // of the clear alone.
    if (kept != whole) device_.SetViewport(&kept);
    return SUCCEEDED(result) ? 1 : 0;
}

int CQnGraphics::Present() { return SUCCEEDED(device_.Present()) ? 1 : 0; }

int CQnGraphics::SaveScreenshot(const char16_t* path) {
    // Writing goes through the global file system, so without a global block or its file system
    // the call gives 0 before any pixels are read.
    QnFileSystem* files = QN::g_pGlobal ? QN::g_pGlobal->pFileSystem : nullptr;
    QnImage image;
    if (!path || !files || !device_.BackEnd().ReadPixels(nullptr, image.argb, image.width, image.height))
        return 0;
    const std::vector<uint8_t> png = WritePngFile(image);
    // An empty result from the encoder counts as failure and leaves the file at the path alone.
    return !png.empty() && files->ReplaceFile(platform::Utf16ToUtf8(path), png) ? 1 : 0;
}

// Display changes.

bool CQnGraphics::ResetDevice(uint32_t width, uint32_t height, bool windowed) {
    // A zero size or a refused reset returns before any member changes, so windowed_ and the
    // published sizes still describe the old screen.
    if (width == 0 || height == 0 || !device_.Reset(width, height, windowed)) return false;
    windowed_ = windowed;
    // A scene open before the reset does not carry over it; the caller has to begin a new one.
    flags &= ~kQnGraphicsInScene;
    // Published before the restore routines run, so that they already see the new sizes in the
    // global block.
    PublishScreen();
    // The device forgot its states: put the engine's current ones back before the callers' restore.
    tagQN_VIEWPORT* viewport = currentViewport_;
    // Setting the same viewport again recomputes its area: one that follows the screen grows or
    // shrinks with the new back buffer, and a fixed one is clamped to it.
    SetCurrentViewport(viewport);
    for (uint32_t slot = 0; slot < kQnMaxLights; ++slot)
        SetLight(slot, lightSlots_[slot], (lightsEnabled_ >> slot) & 1);
    // Fog goes back through SetFog, which also writes a fog that SetCurrentFog had only
    // remembered.
    SetFog(currentFog_);
    FireRestoreCallbacks();
    return true;
}

int CQnGraphics::ToggleFullscreen() {
    tagQN_GLOBAL* block = QN::g_pGlobal;
    uint32_t width = device_.BackBufferWidth(), height = device_.BackBufferHeight();
    // Leaving the window takes the display mode stored in the global block, if both its sides are
    // set; leaving full screen takes the client size. With a mode of 1920 by 1080 and a client
    // area of 800 by 600, the toggle goes to 1920 by 1080 and back to 800 by 600. Where a size is
    // missing, the back buffer keeps its own.
    if (windowed_ && block && block->displayMode.width && block->displayMode.height) {
        width = block->displayMode.width;
        height = block->displayMode.height;
    } else if (!windowed_ && clientWidth > 0 && clientHeight > 0) {
        width = uint32_t(clientWidth);
        height = uint32_t(clientHeight);
    }
    return ResetDevice(width, height, !windowed_) ? 1 : 0;
}

int CQnGraphics::Resize3DEnvironment() {
    // Each side falls back by itself: a client width of 1024 with a height of 0 keeps the old
    // back-buffer height. The windowed state does not change.
    const uint32_t width = clientWidth > 0 ? uint32_t(clientWidth) : device_.BackBufferWidth();
    const uint32_t height = clientHeight > 0 ? uint32_t(clientHeight) : device_.BackBufferHeight();
    return ResetDevice(width, height, windowed_) ? 1 : 0;
}

int32_t CQnGraphics::ChangeScreen(int32_t adapter, int32_t device, int32_t mode, int32_t value1, int32_t) {
    // Each index is tested for a negative value before the cast to size_t, where -1 would turn
    // into a huge number. An index outside its list returns 0 with the screen untouched.
    if (adapter < 0 || size_t(adapter) >= adapters_.size()) return 0;
    const auto& devices = adapters_[size_t(adapter)].devices;
    if (device < 0 || size_t(device) >= devices.size()) return 0;
    const auto& modes = devices[size_t(device)].modes;
    if (mode < 0 || size_t(mode) >= modes.size()) return 0;
    const tagQN_DISPLAYMODE& chosen = modes[size_t(mode)];
    // A non-zero value1 asks for a window. The mode is stored only after the reset succeeded, as
    // ToggleFullscreen later uses it for full screen.
    if (!ResetDevice(chosen.width, chosen.height, value1 != 0)) return 0;
    if (QN::g_pGlobal) QN::g_pGlobal->displayMode = chosen;
    return 1;
}

tagQN_RESTORECALLBACK* CQnGraphics::CreateRestoreCallback(QnRestoreRoutine routine, void* data, int32_t) {
    if (!routine) return nullptr;
    // Each callback has its own heap allocation, so the pointer handed out stays valid while the
    // list grows. It is also the key for DeleteRestoreCallback.
    restoreCallbacks_.push_back(
        std::make_unique<tagQN_RESTORECALLBACK>(tagQN_RESTORECALLBACK{routine, data}));
    return restoreCallbacks_.back().get();
}

void CQnGraphics::DeleteRestoreCallback(tagQN_RESTORECALLBACK* callback) {
    // A null or unknown pointer matches nothing and leaves the list alone.
    std::erase_if(restoreCallbacks_, [callback](const auto& held) { return held.get() == callback; });
}

void CQnGraphics::FireRestoreCallbacks() {
    // A routine may delete callbacks (its own too): run those still registered, in order.
    std::vector<tagQN_RESTORECALLBACK*> pending;
    // Works from a copy of the pointers because a routine may change the list. With A, B and C
    // registered and A deleting B, B's old address is compared but not followed, and C still runs.
    // A callback registered during the run waits for the next reset.
    for (const auto& callback : restoreCallbacks_) pending.push_back(callback.get());
    for (tagQN_RESTORECALLBACK* callback : pending) {
        const bool live = std::any_of(restoreCallbacks_.begin(), restoreCallbacks_.end(),
                                      [callback](const auto& held) { return held.get() == callback; });
        if (live) callback->routine(callback->data);
    }
}

// Viewports and targets.

tagQN_VIEWPORT* CQnGraphics::CreateViewport(const char16_t* name, int32_t screen, const tagQN_FXRECT& rect,
                                            int32_t) {
    auto viewport = std::make_unique<tagQN_VIEWPORT>();
    viewport->name = Name(name);
    // Following the screen needs both a non-zero screen argument and an empty size; the x and y of
    // the rectangle then have no effect on the area used.
    viewport->followsScreen = screen != 0 && rect.width == 0 && rect.height == 0;
    viewport->rect = rect;
    viewport->direction = {0.0f, 0.0f, -1.0f};
    // Runs after the rectangle and direction are set, so the frustum is built from the viewport's
    // starting values.
    viewport->UpdateViewFrustum();
    Note(QnGraphicsEvent::Kind::Create, "viewport", viewport->name, viewport.get());
    viewports_.push_back(std::move(viewport));
    return viewports_.back().get();
}

void CQnGraphics::DeleteViewport(tagQN_VIEWPORT* viewport) {
    // Clears the current pointer before the object is destroyed; otherwise the next ResetDevice
    // would use a dead viewport.
    if (viewport && viewport == currentViewport_) SetCurrentViewport(nullptr);
    Erase(viewports_, viewport, "viewport");
}

void CQnGraphics::SetCurrentViewport(tagQN_VIEWPORT* viewport) {
    currentViewport_ = viewport;
    if (viewport) {
        // The area is measured against the target bound at the time of the call. SetRenderTarget
        // does not recompute it, so bind the target first and then set the viewport.
        const QnDeviceTexture* target = device_.State().renderTarget;
        const int32_t targetWidth = int32_t(target ? target->Width() : device_.BackBufferWidth());
        const int32_t targetHeight = int32_t(target ? target->Height() : device_.BackBufferHeight());
        tagQN_FXRECT r = viewport->Rect();
        if (viewport->followsScreen) r = {0, 0, targetWidth, targetHeight};
        // The origin is clamped first and the size then fits what is left: on an 800 by 600
        // target, x 700 with width 200 becomes x 700 with width 100. The inner std::max keeps the
        // upper bound at 1 or more, because std::clamp needs its bounds in order.
        const int32_t x = std::clamp(r.x, 0, targetWidth), y = std::clamp(r.y, 0, targetHeight);
        const int32_t w = std::clamp(r.width, 1, std::max(1, targetWidth - x));
        const int32_t h = std::clamp(r.height, 1, std::max(1, targetHeight - y));
        const D3DVIEWPORT9 area{uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h), 0.0f, 1.0f};
        device_.SetViewport(&area);
    }
    // Runs for null too: the device keeps its last viewport area, but the camera goes back to
    // defaults.
    LoadViewTransforms(viewport);
}

void CQnGraphics::LoadViewTransforms(const tagQN_VIEWPORT* viewport) {
    // Without a viewport these defaults are what gets loaded, with the direction along positive z.
    tagQN_4DMATRIX p, v, inverseV;
    tagQN_3DVECTOR eye, direction{0.0f, 0.0f, 1.0f};
    if (viewport) {
        p = viewport->P;
        v = viewport->V;
        inverseV = viewport->inverseV;
        eye = viewport->eye;
        direction = viewport->direction;
    }
    // The device takes row-vector matrices.
    const tagQN_4DMATRIX deviceView = v.Transposed(), deviceProjection = p.Transposed();
    device_.SetTransform(D3DTS_VIEW, &deviceView);
    device_.SetTransform(D3DTS_PROJECTION, &deviceProjection);
    // The shader values receive the matrices as the viewport stores them; only the copies for the
    // device are transposed.
    g_CBSems.SetCamera(p, v, inverseV, eye, direction);
    if (tagQN_GLOBAL* block = QN::g_pGlobal) {
        block->cameraPosition = eye;
        // The first reference is a point, not a direction: the viewport's target, or one step from
        // the eye along the default direction. The second is the up vector, positive z by default.
        block->cameraReference[0] = viewport ? viewport->target : eye + direction;
        block->cameraReference[1] = viewport ? viewport->up : tagQN_3DVECTOR{0.0f, 0.0f, 1.0f};
    }
}

int CQnGraphics::SetRenderTarget(tagQN_TEXTURE* target) {
    // Only textures marked as render targets and backed by a device texture are accepted. Null is
    // allowed and selects the device's own target.
    if (target && (!target->renderTarget || !target->device)) return 0;
    if (FAILED(device_.SetRenderTarget(target ? target->device.get() : nullptr))) return 0;
    // Updated only after the device agreed, so a failed call leaves currentTarget_ naming the
    // target that was current before.
    currentTarget_ = target;
    return 1;
}

// State blocks.

tagQN_STATEBLOCK* CQnGraphics::MakeStateBlock(std::u16string source, std::string_view text) {
    std::optional<std::vector<QnStateSetting>> settings = ParseStateBlockText(text);
    // Text that does not parse yields null, with nothing stored and no event.
    if (!settings) return nullptr;
    auto block = std::make_unique<tagQN_STATEBLOCK>();
    block->source = std::move(source);
    block->settings = std::move(*settings);
    // The block keeps a pointer to this object's device, so it must not be used after the graphics
    // object is gone.
    block->device_ = &device_;
    Note(QnGraphicsEvent::Kind::Create, "stateblock", block->source, block.get());
    stateBlocks_.push_back(std::move(block));
    return stateBlocks_.back().get();
}

tagQN_STATEBLOCK* CQnGraphics::CreateStateBlock(const char16_t* fileOrText, int32_t) {
    if (!fileOrText) return nullptr;
    const std::u16string source(fileOrText);
    // One '=' anywhere decides the case, so a file name must not contain one. The text is
    // converted to UTF-8 for the parser, whereas a file's bytes are passed on as they are.
    if (IsStatementText(source)) return MakeStateBlock(source, platform::Utf16ToUtf8(source));
    const auto bytes = QnReadResourceFile(QnPathSlot::StateBlock, fileOrText);
    if (!bytes) return nullptr;
    return MakeStateBlock(source,
                          std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

tagQN_STATEBLOCK* CQnGraphics::CreateStateBlock(const char* fileOrText, int32_t reserved) {
    // The converted string is a temporary that lives until the call returns, which is enough
    // because the wide overload copies it first.
    return fileOrText ? CreateStateBlock(QnMultiByteToWide(fileOrText).c_str(), reserved) : nullptr;
}

void CQnGraphics::DeleteStateBlock(tagQN_STATEBLOCK* block) {
    // The same block may be current in several slots, so all of them are checked. Clearing a slot
    // calls Restore on the block, which has to happen while it still exists.
    for (uint32_t slot = 0; slot < kQnStateBlockSlots; ++slot) {
        if (block && currentBlocks_[slot] == block) MakeStateBlockCurrent(slot, nullptr);
    }
    Erase(stateBlocks_, block, "stateblock");
}

int CQnGraphics::Capture(tagQN_STATEBLOCK* block) {
    // A null block gives 0 but is still logged, with an empty name. Apply and Restore work the
    // same way.
    const int result = block ? block->Capture() : 0;
    Note(QnGraphicsEvent::Kind::Capture, "stateblock", block ? block->source : u"", block, 0, result);
    return result;
}

int CQnGraphics::Apply(tagQN_STATEBLOCK* block) {
    const int result = block ? block->Apply() : 0;
    Note(QnGraphicsEvent::Kind::Apply, "stateblock", block ? block->source : u"", block, 0, result);
    return result;
}

int CQnGraphics::Restore(tagQN_STATEBLOCK* block) {
    const int result = block ? block->Restore() : 0;
    Note(QnGraphicsEvent::Kind::Restore, "stateblock", block ? block->source : u"", block, 0, result);
    return result;
}

int CQnGraphics::MakeStateBlockCurrent(uint32_t slot, tagQN_STATEBLOCK* block) {
    if (slot >= kQnStateBlockSlots) return 0;
    tagQN_STATEBLOCK*& current = currentBlocks_[slot];
    // Setting the block a slot already holds succeeds at once, with no second Capture and no
    // event.
    if (current == block && block) return 1;
    // The old block is restored before the new one is captured, so Capture runs on a device the
    // old block has already given back. In the other order the new block's Capture would run with
    // the old settings still applied.
    if (current) Restore(current);
    current = nullptr;
    if (!block) {
        Note(QnGraphicsEvent::Kind::ClearCurrent, "stateblock", u"", nullptr, slot);
        return 1;
    }
    // Apply runs only if Capture succeeded. If either fails the slot stays empty, since the old
    // block was already let go, and the event carries result 0.
    const bool made = Capture(block) && Apply(block);
    if (made) current = block;
    Note(QnGraphicsEvent::Kind::MakeCurrent, "stateblock", block->source, block, slot, made ? 1 : 0);
    return made ? 1 : 0;
}

tagQN_STATEBLOCK* CQnGraphics::CurrentStateBlock(uint32_t slot) const {
    return slot < kQnStateBlockSlots ? currentBlocks_[slot] : nullptr;
}

void CQnGraphics::ResetStateBlocks() {
    // Slot 1 goes first, so a block set there on top of the one in slot 0 is undone before the one
    // beneath it.
    MakeStateBlockCurrent(1, nullptr);
    MakeStateBlockCurrent(0, nullptr);
}

// Textures.

tagQN_TEXTURE* CQnGraphics::CreateTexture(const char16_t* name, uint32_t, uint32_t kind, uint32_t format,
                                          uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {
    // A texture must have a name that is not empty. Only the name, kind, format and owner are
    // recorded here; no device texture is made in this call.
    if (!name || !*name) return nullptr;
    auto texture = std::make_unique<tagQN_TEXTURE>();
    texture->name = name;
    texture->kind = kind;
    texture->format = format;
    texture->owner = this;
    Note(QnGraphicsEvent::Kind::Create, "texture", texture->name, texture.get());
    textures_.push_back(std::move(texture));
    return textures_.back().get();
}

tagQN_TEXTURE* CQnGraphics::CreateRenderTexture(const char16_t* name, uint32_t format, uint32_t width,
                                                uint32_t height, uint32_t) {
    // The device texture comes first, so a failure leaves nothing in the list. Direct3D 9 requires
    // the default pool for render targets. It has a single level, and unlike CreateTexture a null
    // name is accepted.
    auto device = device_.CreateTexture(width, height, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT);
    if (!device) return nullptr;
    auto texture = std::make_unique<tagQN_TEXTURE>();
    texture->name = Name(name);
    texture->format = format;
    texture->width = width;
    texture->height = height;
    texture->renderTarget = true;
    texture->owner = this;
    texture->device = std::move(device);
    Note(QnGraphicsEvent::Kind::Create, "rendertexture", texture->name, texture.get());
    textures_.push_back(std::move(texture));
    return textures_.back().get();
}

void CQnGraphics::DeleteTexture(tagQN_TEXTURE* texture) {
    // The target is unbound before its memory goes, so that currentTarget_ does not point at a
    // destroyed texture.
    if (texture && texture == currentTarget_) SetRenderTarget(nullptr);
    Erase(textures_, texture, "texture");
}

// Buffers, declarations, shaders.

tagQN_VERTEXBUFFER* CQnGraphics::CreateVertexBuffer(uint32_t fvf, uint32_t count, const void* data,
                                                    uint32_t usage, uint32_t pool, int32_t) {
    // The vertex size follows from the format bits: position with diffuse colour is 12 + 4 = 16
    // bytes, so 100 vertices take 1600. A format that yields no size is refused, as is a count of
    // zero or above 16,777,216.
    const uint32_t stride = QnVertexLayout::FromFvf(fvf).size;
    if (count == 0 || stride == 0 || count > 0x1000000) return nullptr;
    auto buffer = std::make_unique<tagQN_VERTEXBUFFER>();
    buffer->fvf = fvf;
    buffer->count = count;
    buffer->stride = stride;
    buffer->buffer = device_.CreateVertexBuffer(stride * count, usage, fvf, pool);
    if (!buffer->buffer) return nullptr;
    if (data) {
        void* memory = buffer->Lock(0);
        if (!memory) return nullptr;
        // The caller's data must hold at least stride times count bytes. When the lock fails, the
        // early return frees the new buffer, which is not in the list yet.
        std::memcpy(memory, data, size_t{stride} * count);
        buffer->Unlock();
    }
    Note(QnGraphicsEvent::Kind::Create, "vertexbuffer", u"", buffer.get());
    vertexBuffers_.push_back(std::move(buffer));
    return vertexBuffers_.back().get();
}

tagQN_INDEXBUFFER* CQnGraphics::CreateIndexBuffer(uint32_t format, uint32_t count, const void* data,
                                                  uint32_t usage, uint32_t pool, int32_t) {
    // Any format other than D3DFMT_INDEX32 is taken as 16-bit: 36 indices need 72 bytes, or 144
    // with 32-bit indices. The count limit keeps the 32-bit product at 67,108,864 bytes at most.
    const uint32_t size = format == D3DFMT_INDEX32 ? 4 : 2;
    if (count == 0 || count > 0x1000000) return nullptr;
    auto buffer = std::make_unique<tagQN_INDEXBUFFER>();
    buffer->format = format;
    buffer->count = count;
    buffer->buffer = device_.CreateIndexBuffer(size * count, usage, format, pool);
    if (!buffer->buffer) return nullptr;
    if (data) {
        void* memory = buffer->Lock(0);
        if (!memory) return nullptr;
        std::memcpy(memory, data, size_t{size} * count);
        buffer->Unlock();
    }
    Note(QnGraphicsEvent::Kind::Create, "indexbuffer", u"", buffer.get());
    indexBuffers_.push_back(std::move(buffer));
    return indexBuffers_.back().get();
}

void CQnGraphics::DeleteVertexBuffer(tagQN_VERTEXBUFFER* buffer) {
    Erase(vertexBuffers_, buffer, "vertexbuffer");
}
void CQnGraphics::DeleteIndexBuffer(tagQN_INDEXBUFFER* buffer) {
    Erase(indexBuffers_, buffer, "indexbuffer");
}

QnVertexDeclaration* CQnGraphics::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements) {
    // The device's own declaration object is stored without a wrapper, and its address does not
    // change when ownership moves into the list.
    auto declaration = device_.CreateVertexDeclaration(elements);
    if (!declaration) return nullptr;
    Note(QnGraphicsEvent::Kind::Create, "declaration", u"", declaration.get());
    declarations_.push_back(std::move(declaration));
    return declarations_.back().get();
}

void CQnGraphics::DeleteVertexDeclaration(QnVertexDeclaration* declaration) {
    Erase(declarations_, declaration, "declaration");
}

tagQN_SHADER* CQnGraphics::CreateVertexShader(const char16_t* name, const void*, const void*, int32_t) {
    // Each call reads the file and builds a new shader, even for a name already loaded. An
    // unreadable file or a shader the device refuses gives null and stores nothing.
    const auto bytes = QnReadResourceFile(QnPathSlot::Shader, name);
    if (!bytes) return nullptr;
    auto shader = std::make_unique<tagQN_SHADER>();
    shader->name = Name(name);
    shader->shader = device_.CreateShader(*bytes);
    if (!shader->shader) return nullptr;
    Note(QnGraphicsEvent::Kind::Create, "shader", shader->name, shader.get());
    shaders_.push_back(std::move(shader));
    return shaders_.back().get();
}

void CQnGraphics::DeleteShader(tagQN_SHADER* shader) { Erase(shaders_, shader, "shader"); }

// Materials.

tagQN_MATERIAL* CQnGraphics::CreateMaterial(const char16_t* name, const D3DMATERIAL9& material,
                                            const uint64_t* keywords, int32_t) {
    auto made = std::make_unique<tagQN_MATERIAL>();
    made->name = Name(name);
    made->material = material;
    // A null keywords pointer means no keywords. The owner set below is what makes QnHoldMaterial
    // and QnReleaseMaterial count this material.
    made->keywords = keywords ? *keywords : 0;
    made->owner = this;
    Note(QnGraphicsEvent::Kind::Create, "material", made->name, made.get());
    materials_.push_back(std::move(made));
    return materials_.back().get();
}

void CQnGraphics::DeleteMaterial(tagQN_MATERIAL* material) {
    // Gives up one hold and destroys the material only when none is left: from 2 holders the first
    // call goes to 1 and returns, the second reaches 0 and goes on. The owner test stands before
    // the decrement, so a material of another graphics object keeps its count.
    if (!material || material->owner != this || --material->holders > 0) return;
    // Only the pointer is dropped. The device and g_CBSems keep the values last loaded until the
    // next SetMaterial.
    if (material == currentMaterial_) currentMaterial_ = nullptr;
    Erase(materials_, material, "material");
}

void QnHoldMaterial(tagQN_MATERIAL* material) {
    // Pairs with QnReleaseMaterial, which goes through the owner's DeleteMaterial. Both ignore
    // null and materials without an owner, so such materials are not counted.
    if (material && material->owner) ++material->holders;
}

void QnReleaseMaterial(tagQN_MATERIAL* material) {
    if (material && material->owner) material->owner->DeleteMaterial(material);
}

void CQnGraphics::SetMaterial(tagQN_MATERIAL* material) {
    currentMaterial_ = material;
    // Null loads the white default material while currentMaterial_ stays null. The values in
    // g_CBSems are copies, so a material edited later must be set again to take effect there.
    const tagQN_MATERIAL& m = material ? *material : defaultMaterial_;
    device_.SetMaterial(&m.material);
    g_CBSems.values[QnSemMaterialAmbient] = Vector(m.material.Ambient);
    g_CBSems.values[QnSemMaterialDiffuse] = Vector(m.material.Diffuse);
    // The fourth component carries the power instead of the specular alpha: a grey of 0.5 with
    // power 20 is stored as 0.5, 0.5, 0.5, 20.
    g_CBSems.values[QnSemMaterialSpecular] = {m.material.Specular.r, m.material.Specular.g,
                                              m.material.Specular.b, m.material.Power};
    g_CBSems.values[QnSemMaterialEmissive] = Vector(m.material.Emissive);
    // The eight extra colours rely on their indices following QnSemMaterialExtra0 without a gap.
    for (uint32_t i = 0; i < 8; ++i) g_CBSems.values[QnSemMaterialExtra0 + i] = m.colours[i];
}

// Lights and fogs.

int CQnGraphics::ApplyResourceDefiner(const char16_t* script) {
    const auto bytes = QnReadResourceFile(QnPathSlot::StateBlock, script);
    if (!bytes) return 0;
    const auto definitions =
        ParseResourceDefiner(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // The whole script is parsed before anything is created, so one that does not parse changes no
    // light, fog or particle set.
    if (!definitions) return 0;
    for (const QnLightDefinition& def : definitions->lights) {
        const std::u16string name = QnMultiByteToWide(def.name);
        tagQN_LIGHT* light = SearchLight(name.c_str());
        if (!light) light = CreateLight(name.c_str(), def.light, 1);
        // A light that already exists is overwritten in place, so pointers held elsewhere stay
        // valid. If it sits in a slot, the device sees the new values only after SetLight runs
        // again.
        light->light = def.light;
        for (size_t slot = 0; slot < def.colours.size(); ++slot)
            light->colours[slot] = Vector(def.colours[slot]);
    }
    for (const QnFogDefinition& def : definitions->fogs) {
        const std::u16string name = QnMultiByteToWide(def.name);
        tagQN_FOG* fog = SearchFog(name.c_str());
        // The arguments are placeholders, overwritten just below for new and existing fogs alike.
        // A fog that is current needs SetFog again to reach the device.
        if (!fog) fog = CreateFog(name.c_str(), 0, 0, 0, 0, 0, 0.0f, 1.0f, 1.0f, 1);
        fog->flags = def.flags;
        fog->colour = def.colour;
        fog->start = def.start;
        fog->end = def.end;
        fog->density = def.density;
    }
    for (const QnParticleSetDefinition& def : definitions->particleSets) {
        // Unlike lights and fogs, a set is created anew each time. Running a script twice leaves
        // two sets of one name, and SearchParticleSet returns the later.
        tagQN_PARTICLESET* set =
            CreateParticleSet(QnMultiByteToWide(def.name).c_str(), def.flags, def.count, 1);
        if (!def.stateBlock.empty()) set->SetStateBlock(CreateStateBlock(def.stateBlock.c_str(), 1));
        for (const auto& group : def.groups) {
            tagQN_EMITTERGROUP* target = nullptr;
            for (const QnEmitterDefinition& emitterDef : group) {
                tagQN_EMITTER* emitter = set->CreateEmitter(emitterDef.count, 0);
                if (!emitter) break;
                emitter->Configure(emitterDef, *this);
                set->ApplyEmitter(emitter);
                // A group's emitters share it: the emitter moves from the group it was made in.
                tagQN_EMITTERGROUP* made = set->Group(set->GroupCount() - 1);
                if (!target) {
                    target = made;
                } else {
                    target->emitters.push_back(emitter);
                    made->emitters.clear();
                }
            }
        }
        set->DropEmptyGroups();
    }
    return 1;
}

tagQN_PARTICLESET* CQnGraphics::CreateParticleSet(const char16_t* name, uint32_t setFlags, uint32_t count,
                                                  int32_t) {
    // The set is built with a reference to this object, so it must not be used once the graphics
    // object is gone.
    particleSets_.push_back(std::make_unique<tagQN_PARTICLESET>(*this, Name(name), setFlags, count));
    Note(QnGraphicsEvent::Kind::Create, "particleset", Name(name), particleSets_.back().get());
    return particleSets_.back().get();
}

tagQN_PARTICLESET* CQnGraphics::SearchParticleSet(const char16_t* name) const {
    return Find(particleSets_, name);
}

void CQnGraphics::DeleteParticleSet(tagQN_PARTICLESET* set) {
    // Does its own lookup instead of calling Erase, because the event takes its label from Name(),
    // while Erase reads only fields.
    const auto it = std::find_if(particleSets_.begin(), particleSets_.end(),
                                 [set](const auto& held) { return held.get() == set; });
    if (!set || it == particleSets_.end()) return;
    Note(QnGraphicsEvent::Kind::Delete, "particleset", set->Name(), set);
    particleSets_.erase(it);
}

tagQN_LIGHT* CQnGraphics::CreateLight(const char16_t* name, const D3DLIGHT9& light, int32_t) {
    auto made = std::make_unique<tagQN_LIGHT>();
    made->name = Name(name);
    made->light = light;
    // The first three colour slots start as ambient, diffuse and specular; a resource script may
    // replace them afterwards.
    made->colours[0] = Vector(light.Ambient);
    made->colours[1] = Vector(light.Diffuse);
    made->colours[2] = Vector(light.Specular);
    Note(QnGraphicsEvent::Kind::Create, "light", made->name, made.get());
    lights_.push_back(std::move(made));
    return lights_.back().get();
}

tagQN_LIGHT* CQnGraphics::SearchLight(const char16_t* name) const { return Find(lights_, name); }

void CQnGraphics::DeleteLight(tagQN_LIGHT* light) {
    for (uint32_t slot = 0; slot < kQnMaxLights; ++slot) {
        // A light may sit in several slots, and each is emptied and disabled before the light is
        // destroyed.
        if (light && lightSlots_[slot] == light) SetLight(slot, nullptr);
    }
    Erase(lights_, light, "light");
}

int CQnGraphics::SetLight(uint32_t slot, tagQN_LIGHT* light, int enable) {
    // The device's own limit decides which slots exist; ResetDevice walks up to kQnMaxLights and
    // relies on slots beyond that limit being turned away here.
    if (slot >= device_.Caps().maxActiveLights) return 0;
    lightSlots_[slot] = light;
    const bool on = light && enable;
    // One bit for each slot: from binary 0101, enabling slot 1 gives 0111, and disabling slot 2
    // after that gives 0011. The slot and bit are stored before the device calls, so a reset tries
    // them again even if the device refused now.
    lightsEnabled_ = on ? lightsEnabled_ | (1u << slot) : lightsEnabled_ & ~(1u << slot);
    D3DLIGHT9 none;
    // An emptied slot still receives a light, and Direct3D expects a valid type in it even though
    // the slot is disabled next.
    none.Type = D3DLIGHT_POINT;
    if (FAILED(device_.SetLight(slot, light ? &light->light : &none))) return 0;
    return SUCCEEDED(device_.LightEnable(slot, on ? 1 : 0)) ? 1 : 0;
}

// Only remembers the fog; the device is not touched until SetFog runs, either directly or from
// ResetDevice.
void CQnGraphics::SetCurrentFog(tagQN_FOG* fog) { currentFog_ = fog; }

tagQN_FOG* CQnGraphics::CreateFog(const char16_t* name, uint32_t word, uint32_t fogFlags, D3DCOLOR colour,
                                  uint32_t, uint32_t, float start, float end, float density, int32_t) {
    auto made = std::make_unique<tagQN_FOG>();
    made->name = Name(name);
    made->word = word;
    made->flags = fogFlags;
    made->colour = colour;
    made->start = start;
    made->end = end;
    made->density = density;
    Note(QnGraphicsEvent::Kind::Create, "fog", made->name, made.get());
    fogs_.push_back(std::move(made));
    return fogs_.back().get();
}

tagQN_FOG* CQnGraphics::SearchFog(const char16_t* name) const { return Find(fogs_, name); }

void CQnGraphics::DeleteFog(tagQN_FOG* fog) {
    // Fog is switched off on the device and forgotten before the object is destroyed.
    if (fog && fog == currentFog_) SetFog(nullptr);
    Erase(fogs_, fog, "fog");
}

void CQnGraphics::SetFog(tagQN_FOG* fog) {
    currentFog_ = fog;
    // Fog needs both its on flag and a mode other than none. When it is off, only the enable state
    // is written and the other fog states keep their old values.
    const bool on = fog && (fog->flags & kQnFogOn) && QnFogMode(fog->flags) != D3DFOG_NONE;
    device_.SetRenderState(D3DRS_FOGENABLE, on ? 1 : 0);
    if (!on) return;
    const uint32_t mode = QnFogMode(fog->flags);
    const bool vertex = fog->flags & kQnFogVertex;
    device_.SetRenderState(D3DRS_FOGCOLOR, fog->colour);
    // The mode goes to either the table or the vertex state and the other is set to none, so a
    // mode left by an earlier fog cannot stay active beside it.
    device_.SetRenderState(D3DRS_FOGTABLEMODE, vertex ? D3DFOG_NONE : mode);
    device_.SetRenderState(D3DRS_FOGVERTEXMODE, vertex ? mode : D3DFOG_NONE);
    // Render states are 32-bit words, and Direct3D reads these three as float bits: 1.0f must go
    // in as 0x3F800000, where a plain conversion would store 1.
    device_.SetRenderState(D3DRS_FOGSTART, std::bit_cast<uint32_t>(fog->start));
    device_.SetRenderState(D3DRS_FOGEND, std::bit_cast<uint32_t>(fog->end));
    device_.SetRenderState(D3DRS_FOGDENSITY, std::bit_cast<uint32_t>(fog->density));
    device_.SetRenderState(D3DRS_RANGEFOGENABLE, (fog->flags & kQnFogRange) ? 1 : 0);
}

// The current viewport and target of the block's graphics object.

void QnSetViewport(tagQN_VIEWPORT* viewport) {
    if (CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr)
        graphics->SetCurrentViewport(viewport);
}

tagQN_VIEWPORT* QnGetViewport() {
    CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
    // Null means either that no graphics object is published or that it has no current viewport.
    return graphics ? graphics->CurrentViewport() : nullptr;
}

int QnSetRenderTarget(tagQN_TEXTURE* target) {
    CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
    // Without a graphics object the result is 0, the same as a target that was refused.
    return graphics ? graphics->SetRenderTarget(target) : 0;
}
