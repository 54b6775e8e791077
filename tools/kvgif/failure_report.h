#pragma once
// The one line kvgif prints on stderr when it fails.

#include "error_codes.h"
#include "file_result.h"

#include <cstdint>

namespace kv::kvgif {

// Plain English for an error code of the document library.
const char* DescribeError(int32_t code);

// Prints "kvgif: FILE: description (error CODE)" and returns exit status 1.
int ReportFailure(const char* fileName, ErrorCode code);
// The same for a failed file operation.
int ReportFailure(const FileResult& failure);

// Prints "kvgif: message" and returns exit status 1.
int ReportUsage(const char* message);

} // namespace kv::kvgif
