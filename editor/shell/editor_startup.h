#pragma once
// The editor's start-up sequence, from the command line to the end of the
// message loop.

#include <functional>
#include <string>

namespace kv {

struct MainWindowState;

// Loads the catalogue file into Catalogue. On failure shows the fixed English
// box (caption "error") and returns the exit status 1; returns 0 when loaded.
int LoadCatalogueOrExplain(const std::string& cataloguePath);

// What a test program does once the editor has started: the files named on
// the command line are open and the recovery copies were offered.
using StartedHook = std::function<void(MainWindowState&)>;

// Runs the editor and returns the process exit status.
int RunEditor(int argc, char** argv, const StartedHook& started = {});

} // namespace kv
