#include "startup_rules.h"

#include <cstring>

namespace kv {

bool EndsAtOnce(int argc, const char* const* argv) {
    return argc >= 2 && argv[1] != nullptr && std::strncmp(argv[1], "-c", 2) == 0;
}

const char* CatalogueFailureText(int code) {
    switch (code) {
    case 1:
        return "out of memory";
    case 2:
        return "TIVALA.MSG not open";
    default:
        return "Bad TIVALA.MSG";
    }
}

} // namespace kv
