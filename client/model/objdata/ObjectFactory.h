#pragma once

#include <memory>

class ElementTable;
class HumanModel;
class ModelObject;
class SubObjectSet;
class TransformAnimation;
class TransformTrack;

// Makes the model layer's objects; the object data manager holds it.
class ObjectFactory {
  public:
    std::unique_ptr<ModelObject> NewModelObject() const;
    std::unique_ptr<HumanModel> NewHumanModel() const;
    std::unique_ptr<ElementTable> NewElementTable() const;
    std::unique_ptr<SubObjectSet> NewSubObjectSet() const;
    std::unique_ptr<TransformAnimation> NewTransformAnimation() const;
    std::unique_ptr<TransformTrack> NewTransformTrack() const;
};

// The factory of the game state's object data manager; null while there is none.
const ObjectFactory* FindObjectFactory();
