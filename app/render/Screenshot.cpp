// glReadPixels into a top-down buffer and PNG output through stb_image_write.
#include "app/render/Screenshot.h"

#include "engine/core/Log.h"

#include <GLES3/gl3.h>

#include <cstring>

#include <stb/stb_image_write.h>

namespace render {

// Copies the bound framebuffer into memory and writes RGBA rows to disk as PNG. ReadFramebuffer
// answers a size of zero or less with an empty vector, and WritePng refuses such a size, so
// SaveScreenshot can chain the two without a test in between.
std::vector<std::uint8_t> ReadFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * height), topDown(rowBytes * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL returns the bottom row first. With height 3, row 0 of the result comes from row 2 of the
    // read and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[rowBytes * y], &bottomUp[rowBytes * (height - 1 - y)], rowBytes);
    for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        engine::Log::Error("render: no image to write to '" + path + "'");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        engine::Log::Error("render: cannot write PNG '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace render
