#pragma once
// Writing a file so that the file it replaces survives a failed write: the
// data goes to a temporary file beside the target, which takes the target's
// name only once everything has been written.

#include "error_codes.h"

#include <cstdio>
#include <memory>
#include <string>

namespace kv {

class ReplacingFile {
  public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless Commit succeeded.
    ~ReplacingFile();

    // Creates the temporary file for binary writing. Returns kErrNone, or
    // kErrCreate when it cannot be created.
    ErrorCode Open(const char* target);

    // The open temporary file (none before Open or after Commit).
    std::FILE* file() const { return file_; }

    // Flushes and closes the temporary file, which waits for Commit: a set
    // of files is written whole before any of them replaces its target.
    // Returns kErrNone or kErrWrite (the temporary file is gone then).
    ErrorCode Close();

    // Closes the temporary file (unless Close did) and renames it over the target.
    // Returns kErrNone, kErrWrite, or kErrCreate (the target cannot be
    // replaced); on failure the target is left as it was.
    ErrorCode Commit();

  private:
    void Discard();

    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_; // outlives file_
};

} // namespace kv
