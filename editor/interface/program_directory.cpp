/*
 * Keeps the program's directory as one process-wide string and builds file paths from it; one of
 * the two setters has to run before a path is requested.
 */
#include "program_directory.h"

#include <filesystem>
#include <system_error>

namespace kv {

namespace {

std::string& DirectoryText() {
    static std::string directory;
    return directory;
}

} // namespace

const std::string& ProgramDirectory() {
    return DirectoryText();
}

bool ComputeProgramDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        DirectoryText().clear();
        return false;
    }
    SetProgramDirectoryFromPath(executable.string());
    return true;
}

void SetProgramDirectoryFromPath(const std::string& programPath) {
    const std::string::size_type slash = programPath.rfind('/');
    // "/opt/kv/editor" gives "/opt/kv". "/editor" gives an empty text, from which ProgramFilePath
    // still builds the right path, "/" and the file name.
    DirectoryText() = slash == std::string::npos ? std::string() : programPath.substr(0, slash);
}

std::string ProgramFilePath(const char* fileName) {
    return ProgramDirectory() + '/' + fileName;
}

} // namespace kv
