#include "text_format.h"

#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

TEST(TextFormat, FormatsWithinTheBufferAndCutsWhatDoesNotFit) {
    const std::string long300(300, 'a');
    const struct {
        size_t buffer;
        std::string text;
        std::string expected;
    } cases[] = {
        {360, "short", "short"},
        {6, "short", "short"}, // exactly fits with its terminator
        {5, "short", "shor"},  // one byte short
        {1, "short", ""},      // room for the terminator only
        {260, long300, std::string(259, 'a')},
        {7, "caf\xC3\xA9s", "caf\xC3\xA9s"},             // two-byte character kept whole
        {5, "caf\xC3\xA9s", "caf"},                      // not cut inside it
        {6, "\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC"}, // three-byte characters
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatText(c.buffer, "%s", c.text.c_str()), c.expected)
            << "buffer " << c.buffer << " text " << c.text;
    }
    EXPECT_EQ(FormatText(360, "%s %d*%d", "Header", 320, 200), "Header 320*200");
    EXPECT_EQ(FormatText(360, "%s %d %.8s", "App", 2, "NETSCAPE2.0"), "App 2 NETSCAPE");
}

} // namespace
} // namespace kv
