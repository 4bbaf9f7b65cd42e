#pragma once

#include <string>

// The program that stands for the fixed-function pipeline: vertex formats, transforms (or pre-transformed
// screen positions), up to eight lights with the material, vertex and range fog, point sizes, then eight
// texture stages with their operations and arguments, the specular sum, alpha testing and pixel fog.
// Attribute locations: 0 position, 1 normal, 2 diffuse, 3 specular, 4 point size, 5 to 12 texture
// coordinate sets 0 to 7.
std::string QnGlVertexShaderSource();
std::string QnGlFragmentShaderSource();
