#pragma once
// The editor's start-up sequence, from the command line to the end of the
// message loop.

#include <string>

namespace kv {

// Loads the catalogue file into Catalogue. On failure shows the fixed English
// box (caption "error") and returns the exit status 1; returns 0 when loaded.
int LoadCatalogueOrExplain(const std::string& cataloguePath);

// Runs the editor and returns the process exit status.
int RunEditor(int argc, char** argv);

} // namespace kv
