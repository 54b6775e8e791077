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

TEST(StartupRulesTest, EachCatalogueFailureHasItsFixedText) {
    EXPECT_STREQ(CatalogueFailureText(1), "out of memory");
    EXPECT_STREQ(CatalogueFailureText(2), "TIVALA.MSG not open");
    for (int code = 3; code <= 8; ++code) {
        EXPECT_STREQ(CatalogueFailureText(code), "Bad TIVALA.MSG") << code;
    }
}

} // namespace
} // namespace kv
