/*
 * Checks which command lines make the program end at once.
 */
#include "startup_rules.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

TEST(StartupRulesTest, HyphenCAsFirstArgumentEndsAtOnce) {
    struct Case {
        std::vector<const char*> args;
        bool ends;
    };
    // Only the first argument counts, and only its first two characters: "-config" matches as "-c"
    // does, while the capital "-C" does not.
    const Case cases[] = {
        {{"kvedit"}, false},
        {{"kvedit", "-c"}, true},
        {{"kvedit", "-config", "x"}, true},
        {{"kvedit", "-C"}, false},
        {{"kvedit", "-x"}, false},
        {{"kvedit", "c"}, false},
        {{"kvedit", "-"}, false},
        {{"kvedit", "file.gif", "-c"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EndsAtOnce(static_cast<int>(c.args.size()), c.args.data()), c.ends)
            << (c.args.size() > 1 ? c.args[1] : "(none)");
    }
}

} // namespace
} // namespace kv
