/*
 * Compares two characters only, so "-c" and "-create" both match.
 */
#include "startup_rules.h"

#include <cstring>

namespace kv {

bool EndsAtOnce(int argc, const char* const* argv) {
    return argc >= 2 && argv[1] != nullptr && std::strncmp(argv[1], "-c", 2) == 0;
}

} // namespace kv
