// Textures as assets: pictures the front-end loads by file, and render textures a camera draws into.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height) : name(std::move(name)), width(width), height(height) {}
    virtual ~Texture() = default;

    std::string name;
    int width = 0;
    int height = 0;
    std::string file;  // image under content/, empty for generated textures
    // Whatever the renderer uses to find its copy (0: not uploaded yet); the simulation never reads it.
    uint32_t rendererId = 0;
};

// A texture a camera renders into (Camera::targetTexture); shown on panels through RawImage.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 16) : Texture("", width, height), depthBits(depthBits) {}
    int depthBits = 16;
    // Frame number of the last render the front-end made into it (0: never); lets tests and tools see it is live.
    int renderedFrame = 0;
};

}  // namespace engine
