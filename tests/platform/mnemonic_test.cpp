/*
 * Checks that MnemonicToQt turns the tilde before a mnemonic letter into an ampersand, doubles
 * ampersands already in the text, and leaves tabs and plain text alone.
 */
#include "mnemonic.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Mnemonic, TildeBecomesQtMnemonicAndAmpersandsStayLiteral) {
    const struct {
        const char* editor;
        const char* qt;
    } cases[] = {
        {"~File", "&File"},
        {"Save & ~close", "Save && &close"},
        {"echelle ~1\tCtrl F1", "echelle &1\tCtrl F1"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MnemonicToQt(QString::fromUtf8(c.editor)), QString::fromUtf8(c.qt)) << c.editor;
    }
}

} // namespace
} // namespace kv
