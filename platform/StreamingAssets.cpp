// Reading named build-content files from a folder, refusing names that would leave it.
#include "platform/StreamingAssets.h"

#include "engine/core/Log.h"
#include "engine/core/TextCheck.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

// Judges the text of the name alone, without touching the disk; ReadText checks separately where
// links lead.
bool FolderStreamingAssets::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || !engine::IsValidUtf8(name)) return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    if (name.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    // Compares whole parts between slashes, so "a/../b" is refused at its second part while "a..b"
    // passes. After a trailing slash, start equals the size and substr gives an empty part, which
    // is accepted.
    while (start <= name.size()) {
        const std::size_t end = name.find('/', start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

std::string FolderStreamingAssets::ReadText(const std::string& name) {
    if (!IsSafeName(name)) {
        engine::Log::Error("streaming assets: refused file name '" + engine::PrintableText(name) +
                           "' (a relative path inside the folder, in UTF-8, without '..', ':', '\\' or NUL)");
        return {};
    }
    const std::filesystem::path path = std::filesystem::path(folder_) / name;
    std::error_code ec;
    // With an error code the test returns false instead of throwing, so a folder or a failed
    // lookup also ends here as an info line.
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Info("streaming assets: no file '" + name + "' in '" + folder_ + "'");
        return {};
    }
    // A link inside the folder must not lead out of it either.
    std::error_code rootError, realError;
    // Both sides are resolved, so a root that is itself a link still compares correctly.
    const auto root = std::filesystem::weakly_canonical(folder_, rootError);
    const auto real = std::filesystem::weakly_canonical(path, realError);
    const auto rel = real.lexically_relative(root);
    // With root /data, a file resolving to /data/a.txt gives "a.txt", but one resolving to
    // /other/a.txt gives "../other/a.txt" and is refused. The empty test must precede reading the
    // first part.
    if (rootError || realError || rel.empty() || *rel.begin() == "..") {
        engine::Log::Error("streaming assets: '" + name + "' leads outside '" + folder_ + "'");
        return {};
    }
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before reading, to bound the memory used; exactly 4194304 bytes still passes.
    if (ec || size > MaxBytes) {
        engine::Log::Error("streaming assets: '" + name + "' is too large or unreadable");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("streaming assets: cannot open '" + name + "'");
        return {};
    }
    // An empty file returns the same empty string as a failure.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace platform
