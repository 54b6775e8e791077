#include "recent_file_label.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RecentFileLabelTest, LongPathsShowTheirLastTwentyCharacters) {
    struct Case {
        const char* path;
        const char* label;
    };
    const Case cases[] = {
        {"", ""},
        {"/a.gif", "/a.gif"},
        {"/home/ann/12345a.gif", "/home/ann/12345a.gif"},  // exactly 20: whole
        {"/home/ann/123456a.gif", "home/ann/123456a.gif"}, // 21: first one dropped
        {"/very/long/folder/name/anim.gif", "folder/name/anim.gif"},
        // UTF-8: "é" and "ü" count as one character each and are never split.
        {"/données/été/glühwein.gif", "ées/été/glühwein.gif"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecentFileLabel(c.path), c.label) << c.path;
    }
}

} // namespace
} // namespace kv
