#include "client/model/objdata/ObjectFactory.h"

#include "client/app/GameState.h"
#include "client/model/ElementTable.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/TransformAnimation.h"
#include "client/objectdata/ObjectDataManager.h"

std::unique_ptr<ModelObject> ObjectFactory::NewModelObject() const { return std::make_unique<ModelObject>(); }

std::unique_ptr<HumanModel> ObjectFactory::NewHumanModel() const { return std::make_unique<HumanModel>(); }

std::unique_ptr<SubObjectSet> ObjectFactory::NewSubObjectSet() const {
    return std::make_unique<SubObjectSet>();
}

std::unique_ptr<ElementTable> ObjectFactory::NewElementTable() const {
    return std::make_unique<ElementTable>();
}

std::unique_ptr<TransformAnimation> ObjectFactory::NewTransformAnimation() const {
    return std::make_unique<TransformAnimation>();
}

std::unique_ptr<TransformTrack> ObjectFactory::NewTransformTrack() const {
    return std::make_unique<TransformTrack>();
}

const ObjectFactory* FindObjectFactory() {
    const GameState* state = FindGameState();
    return state && state->objectDataManager ? state->objectDataManager->GetObjectFactory() : nullptr;
}
