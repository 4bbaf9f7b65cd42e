/*
 * Gives each kind of cut-scene element its loading, moving and drawing. The setters take the
 * values read at load and return false to fail the element; Update then stores or applies a pose,
 * and Draw, called later from a render pass, uses what Update left. Objects, effects and lights
 * keep raw engine resources, which their destructors release through the engine's global if it is
 * still there. The player and the camera own nothing: they look up their target on each call and
 * do nothing when it is missing.
 */
#include "client/scenes/MovieElements.h"

#include "client/core/GameState.h"
#include "client/model/DeviceLight.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerObject.h"
#include "client/render/Cameras.h"
#include "client/render/ViewState.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmFileBase.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnParticles.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/script/QnScript.h"

namespace {

// Has to equal the constant of the same name in MovieRendPass.cpp, which empties this slot after
// the pass; changed in one place alone, the light would stay set.
constexpr std::uint32_t kMovieLightSlot = 3;
constexpr std::uint32_t kEffectScriptArgument = 128;
constexpr std::uint32_t kMovieDrawElementFlags = 17;
// The engine's camera axes: the camera looks along its local y with z up, turned a quarter turn about x.
constexpr tagQN_3DVECTOR kCameraQuarterTurn{-1.5707964f, 0.0f, 0.0f};

CQnGraphics* Graphics() { return QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr; }
CQnfHierarchy* Hierarchy() { return QN::g_pGlobal ? QN::g_pGlobal->pHierarchy : nullptr; }

// The own player's model, when there is an own player with one.
ModelObject* OwnModel() {
    const GameState* state = FindGameState();
    PlayerObject* own = state ? state->GetOwnPlayer() : nullptr;
    return own ? own->machineModel.get() : nullptr;
}

tagQN_3DVECTOR Scaled(const tagQN_3DVECTOR& v, const tagQN_3DVECTOR& s) {
    return {v.x * s.x, v.y * s.y, v.z * s.z};
}

}  // namespace

bool IsPlainMovieResourceName(const std::u16string& path) { return !path.empty() && XmStaysUnderRoot(path); }

bool RunMovieEffectScript(const std::u16string& path) {
    if (!IsPlainMovieResourceName(path)) return false;
    CQnScript scripts;
    tagQN_SCRIPT* script = scripts.CreateScriptObject(path.c_str(), 1);
    if (!script) return false;
    // The result is kept so that the script object is deleted whether or not the run succeeded.
    const int ran = script->Execute(kEffectScriptArgument, nullptr);
    scripts.DeleteScriptObject(script);
    return ran != 0;
}

void MoviePlayer::Update(const tagQN_3DQST& transform) {
    ModelObject* model = OwnModel();
    if (!model) return;
    // The null check on the model covers the engine global too only in so far as a model exists
    // while the engine runs; frameTime is read without a further check.
    model->UpdateTransform(transform);
    model->BlendMotions(QN::g_pGlobal->frameTime);
}

void MoviePlayer::Draw() {
    ModelObject* model = OwnModel();
    if (!model) return;
    // This element stores no pose of its own, so the one Update gave the model is read back from
    // its 3D object.
    if (const CXm3DObject* object = model->Get3DObject()) model->Update(object->transform);
    model->Render();
}

MovieObject::~MovieObject() {
    if (drawElement_ && Hierarchy()) Hierarchy()->DeleteDrawElement(drawElement_);
}

bool MovieObject::SetPath(const std::u16string& value) {
    CQnfHierarchy* hierarchy = Hierarchy();
    if (!hierarchy || !IsPlainMovieResourceName(value)) return false;
    // The new draw element is made before the old one is deleted, so a path that fails to load
    // leaves the object as it was.
    tagQNF_DRAWELEMENT* made = hierarchy->CreateDrawElement(value.c_str(), kMovieDrawElementFlags, 0, 1);
    if (!made) return false;
    if (drawElement_) hierarchy->DeleteDrawElement(drawElement_);
    drawElement_ = made;
    drawElement_->PrefetchTexture();
    return true;
}

// The match is exact and case-sensitive. An unknown value leaves the kind unchanged, and an object
// given no type stays in the game scene.
bool MovieObject::SetType(const std::u16string& value) {
    if (value == u"GS")
        kind_ = kMovieGameSceneObjectKind;
    else if (value == u"BS")
        kind_ = kMovieBackSceneObjectKind;
    else
        return false;
    return true;
}

void MovieObject::Draw() {
    if (!drawElement_) return;
    tagQN_3DQST placed = transform_;
    // Back-scene objects are placed relative to the eye.
    GameState* state = FindGameState();
    const ViewState* view = state ? FindViewState(*state) : nullptr;
    // With the eye at (100, 0, 50), an object at (110, 0, 50) is drawn at (10, 0, 0). The passes
    // start after the whole scene has stepped, so the eye already includes this step's camera
    // move. Without a view state the position is used as it is.
    if (kind_ == kMovieBackSceneObjectKind && view) {
        placed.translation = placed.translation - view->cameras[kCameraGameScene].eye;
    }
    drawElement_->UpdateDrawElement(placed, 0, 0.0f);
    drawElement_->RenderDrawElement();
}

MovieEffect::~MovieEffect() {
    if (particleSet_ && Graphics()) Graphics()->DeleteParticleSet(particleSet_);
}

bool MovieEffect::SetPath(const std::u16string& value) { return RunMovieEffectScript(value); }

// The set is searched by name, so the script that defines it has to run first: SetPath comes
// before SetName unless the set already exists.
bool MovieEffect::SetName(const std::u16string& value) {
    CQnGraphics* graphics = Graphics();
    particleSet_ = graphics ? graphics->SearchParticleSet(value.c_str()) : nullptr;
    return particleSet_ != nullptr;
}

void MovieEffect::Draw() {
    if (!particleSet_) return;
    bool anyActive = false;
    for (std::uint32_t group = 0; group < particleSet_->GroupCount(); ++group) {
        tagQN_EMITTERGROUP* emitters = particleSet_->Group(group);
        if (!emitters || !emitters->IsActive()) continue;
        // Emitters are updated here and not in Update, so they stand still on frames where the
        // effect is not queued or its pass does not draw.
        particleSet_->Update(emitters, transform_);
        anyActive = true;
    }
    if (anyActive) particleSet_->RenderParticleSet();
}

// The camera takes effect here because it is never queued for a pass. The forward axis has length
// 1, so at scale 1 the target lies one unit from the eye; a uniform scale of 2 doubles that
// distance and keeps the direction.
void MovieCamera::Update(const tagQN_3DQST& transform) {
    const tagQN_QUATERNION axes = tagQN_QUATERNION::FromEuler(kCameraQuarterTurn);
    const tagQN_3DVECTOR forward = axes.Rotate({0.0f, 1.0f, 0.0f});
    const tagQN_3DVECTOR upward = axes.Rotate({0.0f, 0.0f, 1.0f});
    const tagQN_3DVECTOR eye = transform.translation;
    const tagQN_3DVECTOR target = transform.rotation.Rotate(Scaled(forward, transform.scale)) + eye;
    const tagQN_3DVECTOR up = transform.rotation.Rotate(upward);
    GameState* state = FindGameState();
    ViewState* view = state ? FindViewState(*state) : nullptr;
    if (!view) return;
    for (const CameraIndex index : {kCameraGameScene, kCameraBackScene}) {
        CameraRecord& camera = view->cameras[index];
        camera.eye = eye;
        camera.target = target;
        camera.up = up;
        // The record is filled in even without a viewport, since other code such as
        // MovieObject::Draw reads the eye from it.
        if (camera.viewport) camera.viewport->SetViewRH(eye, target, up);
    }
}

MovieLight::~MovieLight() {
    if (light_ && Graphics()) Graphics()->DeleteLight(light_);
}

bool MovieLight::SetName(const std::u16string& value) {
    CQnGraphics* graphics = Graphics();
    // A second name keeps the light already made and still succeeds, so the first one is not
    // leaked.
    if (light_) return true;
    if (!graphics) return false;
    // Zeroed first, so the colours passed on are black until something sets them. The direction is
    // the same z axis that Update turns, so an unrotated pose keeps it.
    D3DLIGHT9 directional{};
    directional.Type = D3DLIGHT_DIRECTIONAL;
    directional.Direction = {0.0f, 0.0f, 1.0f};
    light_ = graphics->CreateLight(value.c_str(), directional, 1);
    return light_ != nullptr;
}

void MovieLight::Update(const tagQN_3DQST& transform) {
    transform_ = transform;
    if (!light_) return;
    // Normalized because the device expects a direction, not a length; Direct3D ignores the
    // position of a directional light.
    const tagQN_3DVECTOR direction = transform.rotation.Rotate({0.0f, 0.0f, 1.0f}).Normalized();
    light_->light.Position = {transform.translation.x, transform.translation.y, transform.translation.z};
    light_->light.Direction = {direction.x, direction.y, direction.z};
}

void MovieLight::Draw() {
    if (light_) ApplyLight(kMovieLightSlot, light_, 1);
}
