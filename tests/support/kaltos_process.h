#pragma once
// Runs the built kaltos as a child process inside a scratch folder and
// collects what it printed and how it ended.

#include "temp_folder.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kv::test {

struct KaltosRun {
    bool exited = false; // false when it died by a signal
    int status = -1;     // exit status when exited
    std::string console; // everything on standard output
};

// A test's own folder with shortcuts for the files kaltos reads and writes.
class ScratchFolder : public TempFolder {
  public:
    std::string PathOf(const std::string& name) const { return File(name); }
    void Write(const std::string& name, const std::string& contents) const;
    bool Exists(const std::string& name) const;
    std::string Read(const std::string& name) const;
};

// Runs kaltos with the given arguments (not counting the program name), with
// the working folder set to folder and, unless 0, its address space limited
// to addressSpaceLimit bytes.
KaltosRun RunKaltos(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                    size_t addressSpaceLimit = 0);

} // namespace kv::test
