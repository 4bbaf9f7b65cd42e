/*
 * Allocates the model layer's objects one at a time through one shared template, so that running
 * out of memory gives the caller a null pointer to test. The factory holds no state; callers reach
 * it through the game state's object data manager.
 */
#include "client/model/objdata/ObjectFactory.h"

#include "client/core/GameState.h"
#include "client/model/ElementTable.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/TransformAnimation.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "qn/time/QnControlTimer.h"

namespace {

// T must be a complete type here. Only a failed allocation becomes null; an exception thrown by
// T's constructor still reaches the caller.
template <class T>
std::unique_ptr<T> Make() {
    return std::unique_ptr<T>(new (std::nothrow) T());
}

}  // namespace

std::unique_ptr<tagQN_CONTROLTIMER> ObjectFactory::NewControlTimer() const {
    return Make<tagQN_CONTROLTIMER>();
}

std::unique_ptr<TransformAnimation> ObjectFactory::NewTransformAnimation() const {
    return Make<TransformAnimation>();
}

std::unique_ptr<TransformTrack> ObjectFactory::NewTransformTrack() const { return Make<TransformTrack>(); }

std::unique_ptr<SubObjectSet> ObjectFactory::NewSubObjectSet() const { return Make<SubObjectSet>(); }

std::unique_ptr<ElementTable> ObjectFactory::NewElementTable() const { return Make<ElementTable>(); }

std::unique_ptr<HumanModel> ObjectFactory::NewHumanModel() const { return Make<HumanModel>(); }

std::unique_ptr<ModelObject> ObjectFactory::NewModelObject() const { return Make<ModelObject>(); }

const ObjectFactory* FindObjectFactory() {
    const GameState* state = FindGameState();
    // The manager is tested before it is used, so a call made before either object exists gets
    // null.
    return state && state->objectDataManager ? state->objectDataManager->GetObjectFactory() : nullptr;
}
