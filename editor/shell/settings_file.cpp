/*
 * Moves the settings between a SettingsBlock and its fixed-size byte image on disk, in binary
 * mode. The whole image goes in a single read or write, and its byte count decides between success
 * and failure.
 */
#include "settings_file.h"

#include <cstdio>

namespace kv {

std::string SettingsFilePath(const std::string& folder) {
    return folder + "/KELVA.CFG";
}

SettingsReadResult ReadSettingsFile(const std::string& path, SettingsBlock& settings) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return SettingsReadResult::Missing;
    }
    SettingsImage image{};
    const size_t count = std::fread(image.data(), 1, image.size(), file);
    std::fclose(file);
    // Decoded even after a short read, from an image that starts zeroed, so settings is
    // overwritten then too; only Missing leaves it as it was.
    settings = DecodeSettings(image);
    if (count != image.size()) {
        return SettingsReadResult::Short;
    }
    return SettingsReadResult::Read;
}

FileResult WriteSettingsFile(const std::string& path, const SettingsBlock& settings) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return FileResult::Failure(kErrCreate, path);
    }
    const SettingsImage image = EncodeSettings(settings);
    const size_t count = std::fwrite(image.data(), 1, image.size(), file);
    // A full disk may only show when the buffer is flushed.
    const bool closed = std::fclose(file) == 0;
    if (count != image.size() || !closed) {
        return FileResult::Failure(kErrWrite, path);
    }
    return FileResult::Success(path);
}

} // namespace kv
