// Reading the framebuffer back and saving it as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// RGBA of the bound framebuffer, top row first, alpha forced opaque. Call after drawing and before swapping.
std::vector<std::uint8_t> ReadFramebuffer(int width, int height);

// Writes RGBA rows (top first) as PNG; false with a logged error when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

inline bool SaveScreenshot(const std::string& path, int width, int height) {
    return WritePng(path, width, height, ReadFramebuffer(width, height));
}

}  // namespace render
