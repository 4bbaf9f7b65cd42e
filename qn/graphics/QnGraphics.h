#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnDevice.h"
#include "qn/graphics/QnGraphicsPrimitive.h"
#include "qn/graphics/QnLighting.h"
#include "qn/graphics/QnParticles.h"
#include "qn/graphics/QnStateBlock.h"
#include "qn/graphics/QnTexture.h"
#include "qn/graphics/QnViewport.h"

// The graphics object: the device callers call directly, and the engine's graphics objects made on it
// (viewports, state blocks, textures, buffers, declarations, shaders, materials, lights, fogs), the
// current viewport, state-block slots, lights and fog, the display modes and the restore callbacks.
// Objects are the graphics object's; callers hold pointers until they delete them, and every call takes
// null as "none".

using QnRestoreRoutine = void (*)(void* data);

struct tagQN_RESTORECALLBACK {
    QnRestoreRoutine routine = nullptr;
    void* data = nullptr;
};

struct tagQN_SHADER {
    std::u16string name;
    std::unique_ptr<QnDeviceShader> shader;
};

// The display enumeration: adapters, their devices, each device's modes.
struct QnDisplayDevice {
    int32_t usable = 1;
    std::vector<tagQN_DISPLAYMODE> modes;
};
struct QnDisplayAdapter {
    std::vector<QnDisplayDevice> devices;
};

// What the graphics object did, for tests: creations and deletions by type and name, state-block events.
struct QnGraphicsEvent {
    enum class Kind : uint8_t { Create, Delete, Capture, Apply, Restore, MakeCurrent, ClearCurrent };
    Kind kind = Kind::Create;
    std::string type;
    std::u16string name;
    const void* object = nullptr;
    uint32_t slot = 0;
    int result = 1;
};

// Bit 0 of the graphics object's flag word: a scene is open.
constexpr uint32_t kQnGraphicsInScene = 0x1;
constexpr uint32_t kQnStateBlockSlots = 2;

class CQnGraphics {
  public:
    CQnGraphics(std::unique_ptr<QnDeviceBackEnd> backEnd, uint32_t width, uint32_t height);
    ~CQnGraphics();
    CQnGraphics(const CQnGraphics&) = delete;
    CQnGraphics& operator=(const CQnGraphics&) = delete;

    QnDevice* GetDevice() { return &device_; }
    uint32_t flags = 0;
    // The client size the shell stores before Resize3DEnvironment.
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    // The events recorded while the device keeps its calls.
    const std::vector<QnGraphicsEvent>& Events() const { return events_; }

    // Scenes, through the in-scene flag.
    int BeginScene();
    int EndScene();
    // flags: 1 colour, 2 depth (cleared to 1.0). viewportOnly 1 clears the current viewport's rectangle,
    // 0 the whole target.
    int ClearScreen(D3DCOLOR colour, uint32_t clearFlags, int viewportOnly);
    int Present();
    // The back buffer's pixels as a PNG file (through the block's file system); 1 on success.
    int SaveScreenshot(const char16_t* path);

    // Display.
    int ToggleFullscreen();
    int Resize3DEnvironment();
    const std::vector<QnDisplayAdapter>& DisplayAdapters() const { return adapters_; }
    // The refresh rate of the display shown on now, 0 when unknown.
    uint32_t RefreshRate() const { return device_.BackEnd().RefreshRate(); }
    // Full screen in the mode (windowed when value1 is non-zero); 1 on success, 0 otherwise. value2 is kept.
    int32_t ChangeScreen(int32_t adapter, int32_t device, int32_t mode, int32_t value1, int32_t value2);
    tagQN_RESTORECALLBACK* CreateRestoreCallback(QnRestoreRoutine routine, void* data, int32_t reserved);
    void DeleteRestoreCallback(tagQN_RESTORECALLBACK* callback);
    // Runs every restore callback, as after a device reset or a lost device's return.
    void FireRestoreCallbacks();

    // Viewports: a screen viewport with an empty rectangle follows the back buffer.
    tagQN_VIEWPORT* CreateViewport(const char16_t* name, int32_t screen, const tagQN_FXRECT& rect,
                                   int32_t reserved);
    void DeleteViewport(tagQN_VIEWPORT* viewport);
    void SetCurrentViewport(tagQN_VIEWPORT* viewport);
    // The viewport's projection and view into the device's transforms, the shared camera constants and the
    // block's camera position (null: the identity camera), without making it current.
    void LoadViewTransforms(const tagQN_VIEWPORT* viewport);
    tagQN_VIEWPORT* CurrentViewport() const { return currentViewport_; }
    int SetRenderTarget(tagQN_TEXTURE* target);

    // State blocks from a ".rss" name or from statement text ("LIGHTING = TRUE;"); null when unreadable.
    tagQN_STATEBLOCK* CreateStateBlock(const char16_t* fileOrText, int32_t reserved);
    tagQN_STATEBLOCK* CreateStateBlock(const char* fileOrText, int32_t reserved);
    void DeleteStateBlock(tagQN_STATEBLOCK* block);
    int Capture(tagQN_STATEBLOCK* block);
    int Apply(tagQN_STATEBLOCK* block);
    int Restore(tagQN_STATEBLOCK* block);
    // Slot 0 general, slot 1 particles. Another current block is restored first; this one is captured and
    // applied and becomes current only when both succeed. Null restores the current one and clears the slot.
    int MakeStateBlockCurrent(uint32_t slot, tagQN_STATEBLOCK* block);
    tagQN_STATEBLOCK* CurrentStateBlock(uint32_t slot) const;
    // Restores and clears slot 1, then slot 0.
    void ResetStateBlocks();

    // Textures: loaded from their file on first use.
    tagQN_TEXTURE* CreateTexture(const char16_t* name, uint32_t reserved, uint32_t kind, uint32_t format,
                                 uint32_t r1 = 0, uint32_t r2 = 0, uint32_t r3 = 0, uint32_t r4 = 1,
                                 uint32_t r5 = 1);
    tagQN_TEXTURE* CreateRenderTexture(const char16_t* name, uint32_t format, uint32_t width, uint32_t height,
                                       uint32_t reserved);
    void DeleteTexture(tagQN_TEXTURE* texture);
    tagQN_TEXTURE* DefaultTexture() { return &defaultTexture_; }

    // Buffers of count vertices (indices), filled from data when given.
    tagQN_VERTEXBUFFER* CreateVertexBuffer(uint32_t fvf, uint32_t count, const void* data, uint32_t usage,
                                           uint32_t pool, int32_t reserved);
    tagQN_INDEXBUFFER* CreateIndexBuffer(uint32_t format, uint32_t count, const void* data, uint32_t usage,
                                         uint32_t pool, int32_t reserved);
    void DeleteVertexBuffer(tagQN_VERTEXBUFFER* buffer);
    void DeleteIndexBuffer(tagQN_INDEXBUFFER* buffer);
    QnVertexDeclaration* CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements);
    void DeleteVertexDeclaration(QnVertexDeclaration* declaration);
    // A shader from its file in the shader folders; null when missing.
    tagQN_SHADER* CreateVertexShader(const char16_t* name, const void* r1, const void* r2, int32_t reserved);
    void DeleteShader(tagQN_SHADER* shader);

    tagQN_MATERIAL* CreateMaterial(const char16_t* name, const D3DMATERIAL9& material,
                                   const uint64_t* keywords, int32_t reserved);
    // Lets the creator's hold go: the material goes once no mesh attribute holds it either.
    void DeleteMaterial(tagQN_MATERIAL* material);
    tagQN_MATERIAL* DefaultMaterial() { return &defaultMaterial_; }
    // The device material and the material constants of g_CBSems; null sets the default material.
    void SetMaterial(tagQN_MATERIAL* material);
    tagQN_MATERIAL* CurrentMaterial() const { return currentMaterial_; }

    // Lights and fogs, also defined by resource-definer scripts (a later definition replaces the earlier
    // one of its name). 1 when the script was read and applied.
    int ApplyResourceDefiner(const char16_t* script);
    tagQN_LIGHT* CreateLight(const char16_t* name, const D3DLIGHT9& light, int32_t reserved);
    tagQN_LIGHT* SearchLight(const char16_t* name) const;
    void DeleteLight(tagQN_LIGHT* light);
    // Puts the light into device slot n and enables it (or leaves it off when enable is 0); null puts a
    // zeroed point light there and disables the slot.
    int SetLight(uint32_t slot, tagQN_LIGHT* light, int enable = 1);
    tagQN_LIGHT* LightInSlot(uint32_t slot) const {
        return slot < kQnMaxLights ? lightSlots_[slot] : nullptr;
    }
    tagQN_FOG* CreateFog(const char16_t* name, uint32_t word, uint32_t fogFlags, D3DCOLOR colour, uint32_t r1,
                         uint32_t r2, float start, float end, float density, int32_t reserved);
    tagQN_FOG* SearchFog(const char16_t* name) const;
    void DeleteFog(tagQN_FOG* fog);
    // Sets the device's fog states from the fog; null turns fog off.
    void SetFog(tagQN_FOG* fog);
    // The fog becomes current without touching the device (its caller set the states).
    void SetCurrentFog(tagQN_FOG* fog);
    tagQN_FOG* CurrentFog() const { return currentFog_; }

    // Particle sets: the flags (16 or 0) are kept; count is the most particles the set's emitters hold
    // together. Sets defined by resource definers are found by name (the newest of a name).
    tagQN_PARTICLESET* CreateParticleSet(const char16_t* name, uint32_t flags, uint32_t count,
                                         int32_t reserved);
    tagQN_PARTICLESET* SearchParticleSet(const char16_t* name) const;
    void DeleteParticleSet(tagQN_PARTICLESET* set);

    // The 2D lines queued for the next RenderLine2D.
    CQnGraphicsPrimitive& Primitives() { return primitives_; }

  private:
    void Note(QnGraphicsEvent::Kind kind, const char* type, std::u16string name, const void* object,
              uint32_t slot = 0, int result = 1);
    tagQN_STATEBLOCK* MakeStateBlock(std::u16string source, std::string_view text);
    bool ResetDevice(uint32_t width, uint32_t height, bool windowed);
    void PublishScreen();
    template <typename T>
    bool Erase(std::vector<std::unique_ptr<T>>& list, const T* object, const char* type);

    QnDevice device_;
    CQnGraphicsPrimitive primitives_;
    std::vector<QnGraphicsEvent> events_;
    std::vector<QnDisplayAdapter> adapters_;
    bool windowed_ = true;

    std::vector<std::unique_ptr<tagQN_RESTORECALLBACK>> restoreCallbacks_;
    std::vector<std::unique_ptr<tagQN_VIEWPORT>> viewports_;
    std::vector<std::unique_ptr<tagQN_STATEBLOCK>> stateBlocks_;
    std::vector<std::unique_ptr<tagQN_TEXTURE>> textures_;
    std::vector<std::unique_ptr<tagQN_VERTEXBUFFER>> vertexBuffers_;
    std::vector<std::unique_ptr<tagQN_INDEXBUFFER>> indexBuffers_;
    std::vector<std::unique_ptr<QnVertexDeclaration>> declarations_;
    std::vector<std::unique_ptr<tagQN_SHADER>> shaders_;
    std::vector<std::unique_ptr<tagQN_MATERIAL>> materials_;
    std::vector<std::unique_ptr<tagQN_LIGHT>> lights_;
    std::vector<std::unique_ptr<tagQN_FOG>> fogs_;
    std::vector<std::unique_ptr<tagQN_PARTICLESET>> particleSets_;

    tagQN_TEXTURE defaultTexture_;
    tagQN_MATERIAL defaultMaterial_;
    tagQN_VIEWPORT* currentViewport_ = nullptr;
    tagQN_TEXTURE* currentTarget_ = nullptr;
    std::array<tagQN_STATEBLOCK*, kQnStateBlockSlots> currentBlocks_{};
    std::array<tagQN_LIGHT*, kQnMaxLights> lightSlots_{};
    uint32_t lightsEnabled_ = 0;
    tagQN_MATERIAL* currentMaterial_ = nullptr;
    tagQN_FOG* currentFog_ = nullptr;
};

// The current viewport of the block's graphics object, published to the device's view and projection,
// g_CBSems and the block's camera; null stands for the identity camera at the origin looking along +z.
void QnSetViewport(tagQN_VIEWPORT* viewport);
tagQN_VIEWPORT* QnGetViewport();
// A render texture, or null for the back buffer. 1 on success.
int QnSetRenderTarget(tagQN_TEXTURE* target);
