// The user's language from the locale variables, which picks the catalogue
// edition: the order of the variables, the language cut out of a locale name,
// and names that must not reach a file name.

#include "locale_language.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(LocaleLanguage, FirstSetVariableGivesTheLanguage) {
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    } cases[] = {
        {nullptr, nullptr, nullptr, ""},
        {nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {"", "", "fr_FR.UTF-8", "fr"}, // empty counts as unset
        {"de_DE.UTF-8", "fr_FR.UTF-8", "fr_FR.UTF-8", "de"},
        {nullptr, "fr_CA", "de_DE.UTF-8", "fr"},
        {"C", "fr_FR.UTF-8", "fr_FR.UTF-8", ""}, // LC_ALL=C means no language, not LANG's
        {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, nullptr, "POSIX", ""},
        {nullptr, nullptr, "fr", "fr"},
        {nullptr, nullptr, "de@euro", "de"},
        {nullptr, nullptr, "sr_RS@latin", "sr"},
        {nullptr, nullptr, "ast_ES.UTF-8", "ast"},
        {nullptr, nullptr, "FR_fr", "fr"},
        // Whatever is not a language code gives none: it would become part of a path.
        {nullptr, nullptr, "../../tmp/x", ""},
        {nullptr, nullptr, "fr/../x_FR", ""},
        {nullptr, nullptr, "english", ""},
        {nullptr, nullptr, "_FR.UTF-8", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

} // namespace
} // namespace kv
