#pragma once

#include <memory>
#include <new>

class ElementTable;
class HumanModel;
class ModelObject;
class SubObjectSet;
class TransformAnimation;
class TransformTrack;
struct tagQN_CONTROLTIMER;

// Makes the model layer's objects in one place (the player code makes its own); the object data manager
// holds it.
// Each answers null when the memory cannot be had; the requester owns what it gets.
class ObjectFactory {
  public:
    virtual ~ObjectFactory() = default;

    std::unique_ptr<tagQN_CONTROLTIMER> NewControlTimer() const;
    std::unique_ptr<TransformAnimation> NewTransformAnimation() const;
    std::unique_ptr<TransformTrack> NewTransformTrack() const;
    std::unique_ptr<SubObjectSet> NewSubObjectSet() const;
    std::unique_ptr<ElementTable> NewElementTable() const;
    std::unique_ptr<HumanModel> NewHumanModel() const;
    std::unique_ptr<ModelObject> NewModelObject() const;
};

// The factory of the game state's object data manager; null while there is none.
const ObjectFactory* FindObjectFactory();
