// Build content files read by name, such as "config.txt".
#pragma once

#include "platform/CallLog.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace platform {

class StreamingAssets {
public:
    virtual ~StreamingAssets() = default;
    // The whole text of the named file; empty when it is missing or cannot be read.
    virtual std::string ReadText(const std::string& name) = 0;
};

class NullStreamingAssets : public StreamingAssets {
public:
    std::string ReadText(const std::string&) override { return {}; }
};

// Files under one folder. Names are relative paths inside it: an absolute name, a ".." part, a
// backslash, a colon, a NUL or a name that is not UTF-8 is refused with an error line, so content can never reach outside the folder.
// Files above MaxBytes are refused too; a missing file is an info line.
class FolderStreamingAssets : public StreamingAssets {
public:
    static constexpr std::size_t MaxBytes = 4u << 20;

    explicit FolderStreamingAssets(std::string folder) : folder_(std::move(folder)) {}
    std::string ReadText(const std::string& name) override;
    const std::string& Folder() const { return folder_; }

    static bool IsSafeName(const std::string& name);

private:
    std::string folder_;
};

class ScriptedStreamingAssets : public StreamingAssets {
public:
    std::map<std::string, std::string> files;

    explicit ScriptedStreamingAssets(std::shared_ptr<CallLog> log = nullptr)
        : log_(log ? std::move(log) : std::make_shared<CallLog>()) {}
    std::string ReadText(const std::string& name) override {
        log_->Add("streamingAssets", "ReadText", {name});
        auto it = files.find(name);
        return it == files.end() ? std::string() : it->second;
    }
    CallLog& Calls() { return *log_; }

private:
    std::shared_ptr<CallLog> log_;
};

}  // namespace platform
