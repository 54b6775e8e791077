#pragma once
// What a file operation gives back: the error code and the file it concerns.
// Each operation returns its own result, so no error state is shared between
// calls or threads.

#include "error_codes.h"

#include <string>
#include <utility>

namespace kv {

struct [[nodiscard]] FileResult {
    ErrorCode code = kErrNone;
    // The file the error is about (file errors name it on a second line);
    // kept on success too, as the name the operation was given.
    std::string fileName;

    bool ok() const { return code == kErrNone; }
    bool failed() const { return code != kErrNone; }

    static FileResult Success(std::string name = {}) { return {kErrNone, std::move(name)}; }
    static FileResult Failure(ErrorCode error, std::string name = {}) {
        return {error, std::move(name)};
    }
};

} // namespace kv
