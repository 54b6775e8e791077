#pragma once
// The directory of the running program: the editor finds its catalogue
// (TIVALA.MSG) and its settings (KELVA.CFG) from it.

#include <string>

namespace kv {

// The directory text, without a trailing '/'; empty until computed, and
// empty for a path that has no '/' at all.
const std::string& ProgramDirectory();

// Sets the directory from the running executable (/proc/self/exe, with
// links resolved). Returns false, leaving the directory empty, when the
// executable's path cannot be read.
bool ComputeProgramDirectory();

// Sets the directory from an explicit program path: the path cut at its last
// '/', the '/' itself removed.
void SetProgramDirectoryFromPath(const std::string& programPath);

// ProgramDirectory() + '/' + fileName. With an empty directory this is
// "/" + fileName.
std::string ProgramFilePath(const char* fileName);

} // namespace kv
