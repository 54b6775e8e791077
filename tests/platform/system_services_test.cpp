/*
 * Checks the scripted services that tests install behind Services(). A ScopedScriptedServices on
 * the stack puts them in place for its lifetime: a test queues answers, files or fonts on its
 * services member, calls Services(), and then reads back the boxes and requests that were
 * recorded. Clipboard and pointer are kept in memory. The last test checks that the Qt
 * implementation is back once the scope has ended.
 */
#include "qt_system_services.h"
#include "qt_test_application.h"
#include "scripted_system_services.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ScriptedSystemServices, AnswersInOrderThenFallsBackToTheSafeAnswer) {
    ScopedScriptedServices scripted;
    ASSERT_EQ(&Services(), &scripted.services);
    // One answer for three boxes: the first takes Yes, and with the queue empty the second falls
    // back to No and the box with OK alone to OK.
    scripted.services.answers = {mb::kAnswerYes};
    EXPECT_EQ(Services().messageBox(nullptr, "Save?", "doc", mb::kYesNo | mb::kWarning),
              mb::kAnswerYes);
    EXPECT_EQ(Services().messageBox(nullptr, "Again?", "doc", mb::kYesNo), mb::kAnswerNo);
    EXPECT_EQ(Services().messageBox(nullptr, "Note", "cap", mb::kOk), mb::kAnswerOk);
    ASSERT_EQ(scripted.services.shownBoxes.size(), 3u);
    EXPECT_EQ(scripted.services.shownBoxes[0].text, QString("Save?"));
    EXPECT_EQ(scripted.services.shownBoxes[0].style, mb::kYesNo | mb::kWarning);
}

TEST(ScriptedSystemServices, FileAndFontDialogsCancelUnlessAChoiceIsQueued) {
    ScopedScriptedServices scripted;
    scripted.services.files = {{"/tmp/a.gif", 0, {}}, {"", -1, {}}};
    FileDialogRequest request;
    request.title = "Open";
    request.types = {{"GIF", "*.GIF"}, {"BMP", "*.BMP"}};
    const auto first = Services().fileDialog(nullptr, request);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->path, QString("/tmp/a.gif"));
    EXPECT_FALSE(Services().fileDialog(nullptr, request).has_value()); // an empty name
    EXPECT_FALSE(Services().fileDialog(nullptr, request).has_value()); // nothing queued
    // Cancelled requests are recorded as well, so three calls leave three entries.
    ASSERT_EQ(scripted.services.fileRequests.size(), 3u);
    EXPECT_EQ(scripted.services.fileRequests[0].types[1].name, QString("BMP"));

    FontChoice chosen;
    chosen.family = "Serif";
    chosen.pointSize = 24;
    scripted.services.fonts = {chosen};
    EXPECT_EQ(Services().fontDialog(nullptr, FontChoice{}, "Font")->pointSize, 24);
    EXPECT_FALSE(Services().fontDialog(nullptr, FontChoice{}, "Font").has_value());
    EXPECT_EQ(scripted.services.fontDialogTitles, (std::vector<QString>{"Font", "Font"}));
}

TEST(ScriptedSystemServices, ClipboardAndPointerLiveInMemory) {
    ScopedScriptedServices scripted;
    EXPECT_FALSE(Services().clipboardHasBitmap());
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    Services().setClipboardBitmap(image);
    EXPECT_TRUE(Services().clipboardHasBitmap());
    EXPECT_EQ(Services().clipboardBitmap(), image);
    Services().setPointerPosition(QPoint(12, 34));
    EXPECT_EQ(Services().pointerPosition(), QPoint(12, 34));
}

TEST(SystemServices, LeavingTheScopeRestoresTheQtServices) {
    { ScopedScriptedServices scripted; }
    // The cast gives null for an object of another class, so this fails while the scripted
    // services are still installed.
    EXPECT_NE(dynamic_cast<QtSystemServices*>(&Services()), nullptr);
}

} // namespace
} // namespace kv
