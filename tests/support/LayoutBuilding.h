#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/ui/files/UiLayout.h"

namespace testsupport {

// A layout written in a test: the window node of the id and size, with its window name.
inline std::unique_ptr<CUiLayout> Layout(uint32_t id, int16_t width, int16_t height,
                                         std::u16string name = u"") {
    auto layout = std::make_unique<CUiLayout>();
    layout->id = id;
    layout->style = 1;
    layout->width = width;
    layout->height = height;
    layout->windowName = std::move(name);
    return layout;
}

// A child node of the layout.
template <class Node>
Node& AddNode(CUiLayout& layout, uint32_t id, int16_t x, int16_t y, int16_t width, int16_t height) {
    auto node = std::make_unique<Node>();
    node->id = id;
    node->style = 1;
    node->x = x;
    node->y = y;
    node->width = width;
    node->height = height;
    Node& added = *node;
    layout.children.push_back(std::move(node));
    return added;
}

}  // namespace testsupport
