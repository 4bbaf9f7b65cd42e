#pragma once

#include <cstdint>

// What a world-object factory is handed to make an object: the factory checks the kind and takes what the
// descriptor of that kind carries. The plain descriptor carries nothing and is of kind 0, which no factory
// accepts.
class ObjectDescriptor {
  public:
    ObjectDescriptor() = default;
    virtual ~ObjectDescriptor() = default;

    virtual std::int32_t Kind() const { return 0; }
    // Prints the descriptor's dump lines at the given depth; the plain descriptor prints none.
    virtual void Dump(std::int32_t) const {}

  protected:
    ObjectDescriptor(const ObjectDescriptor&) = default;
    ObjectDescriptor& operator=(const ObjectDescriptor&) = default;
};
