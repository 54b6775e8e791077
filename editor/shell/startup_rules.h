#pragma once
// The first start-up rule, applied before anything else.

namespace kv {

// A first argument that begins with "-c" ends the program at once with status 0.
bool EndsAtOnce(int argc, const char* const* argv);

} // namespace kv
