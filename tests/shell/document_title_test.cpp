#include "document_title.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(DocumentTitleTest, TheNameComesFirstAndTheFolderLosesItsMiddleBeforeTheName) {
    struct Case {
        const char* path;
        const char* mark;
        size_t width;
        const char* title;
    };
    const Case cases[] = {
        {"", "", 20, "Untitled"},
        {"", "*", 20, "*Untitled"},
        {"anim.gif", "*", 20, "*anim.gif"},
        {"/anim.gif", "", 20, "anim.gif — /"},
        {"/home/ann/anim.gif", "", 40, "anim.gif — /home/ann"},
        {"/home/ann/anim.gif", "*", 40, "*anim.gif — /home/ann"},
        // Exactly the room, then one character less: the folder's middle goes.
        {"/home/ann/pictures/anim.gif", "*", 30, "*anim.gif — /home/ann/pictures"},
        {"/home/ann/pictures/anim.gif", "*", 29, "*anim.gif — /home…nn/pictures"},
        {"/srv/a/very/long/folder/of/recordings/terminal-session.gif", "*", 40,
         "*terminal-session.gif — /srv/…recordings"},
        // Too little room for a useful folder: the name alone.
        {"/home/ann/anim.gif", "*", 14, "*anim.gif"},
        // The name itself too long: its middle goes, the extension stays.
        {"/tmp/a-very-long-recording-of-a-terminal.gif", "*", 20, "*a-very…terminal.gif"},
        {"/tmp/abcdef.gif", "*", 2, "*a…f"},
        // UTF-8 counted and cut by whole characters.
        {"/données/été/glühwein.gif", "*", 24, "*glühwein.gif — /d…s/été"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DocumentTitle(c.path, c.mark, "Untitled", c.width), c.title)
            << c.path << " in " << c.width;
    }
}

} // namespace
} // namespace kv
