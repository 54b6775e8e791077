#include "editor_startup.h"

#include "startup_rules.h"

namespace kv {

int RunEditor(int argc, char** argv) {
    if (EndsAtOnce(argc, argv)) {
        return 0;
    }
    return 1;
}

} // namespace kv
