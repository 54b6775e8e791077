/*
 * Runs FileExtension over paths with either slash, where a dot counts only if it comes after the
 * last separator of either kind.
 */
#include "file_extension.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(FileExtensionTest, TextAfterTheLastDotOfTheFileName) {
    struct Case {
        const char* path;
        const char* extension; // nullptr: none
    } cases[] = {
        {"C:\\dir\\file.bmp", "bmp"},
        {"file.gif", "gif"},
        {"C:\\dir.x\\file", nullptr},
        {"/home/u/dir.x/file", nullptr},
        {"/home/u/archive.tar.GZ", "GZ"},
        {"noextension", nullptr},
        {"trailing.", ""},
        {"mixed/dir\\name.x/y.BMP", "BMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const char* got = FileExtension(c.path);
        // No dot in the file name gives nullptr, but a dot at its very end gives an empty string,
        // so the two results are checked apart.
        if (c.extension == nullptr) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, c.extension);
        }
    }
}

} // namespace
} // namespace kv
