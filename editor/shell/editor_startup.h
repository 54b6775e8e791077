#pragma once
// The editor's start-up sequence, from the command line to the end of the
// message loop.

namespace kv {

// Runs the editor and returns the process exit status.
int RunEditor(int argc, char** argv);

} // namespace kv
