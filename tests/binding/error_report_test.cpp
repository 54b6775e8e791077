/*
 * Follows an error from its code to the box on screen: code to message number, number and file
 * name to text, text to a box with an owner. The fake catalogue answers "message N", so a box's
 * text reveals which number was looked up. The default owner, the active cell, the installed
 * services and the frame budget outlive a single call, so the tests that change them put them
 * back.
 */
#include "error_report.h"
#include "fake_catalogue.h"
#include "frame_budget.h"
#include "qt_test_application.h"
#include "scripted_system_services.h"
#include "tivala_messages.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

class ErrorReport : public ::testing::Test {
  protected:
    // Both pointers refer to locals of a test body, which are gone by now; clearing them keeps a
    // later box from using a dead widget or cell.
    void TearDown() override {
        SetDefaultMessageBoxOwner(nullptr);
        SetMessageBoxActiveCell(nullptr);
    }
    test::FakeCatalogue catalogue;
    ScopedScriptedServices scripted;
    std::vector<ShownMessageBox>& shown() { return scripted.services.shownBoxes; }
};

TEST_F(ErrorReport, EachBandMapsItsCodesToOneMessage) {
    // Within a band the message number runs at a fixed distance from the code. Here 2, 5 and 9
    // give code plus 86 (2 to 88), 10, 13 and 99 give code plus 74 (99 to 173), 100 to 199 give
    // code minus 8 (105 to 97), and 200 to 299 give code minus 100. Codes outside the bands,
    // negative ones included, give 0.
    const struct {
        int32_t code;
        int message;
    } cases[] = {
        {0, 223},   {1, 223},  {2, 88},   {5, 91},   {9, 95},    {10, 84},
        {13, 87},   {99, 173}, {100, 92}, {105, 97}, {199, 191}, {200, 100},
        {299, 199}, {301, 0},  {600, 0},  {4000, 0}, {-1, 0},    {300, MSG_ERR_FRAME_BUDGET},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorMessageNumber(c.code), c.message) << "code " << c.code;
    }
    // The refusals of the frame operations and of optimising for size, each
    // with a text of its own.
    const struct {
        ErrorCode code;
        int message;
    } refusals[] = {{kErrNoFrames, MSG_ERR_NO_FRAMES},
                    {kErrFrameChoice, MSG_ERR_FRAME_CHOICE},
                    {kErrSpeedFactor, MSG_ERR_SPEED_FACTOR},
                    {kErrAnimationSize, MSG_ERR_ANIMATION_SIZE},
                    {kErrCropBox, MSG_ERR_CROP_BOX},
                    {kErrRotation, MSG_ERR_ROTATION},
                    {kErrTolerance, MSG_ERR_TOLERANCE},
                    {kErrSizeTarget, MSG_ERR_SIZE_TARGET},
                    {kErrSizeUnreachable, MSG_ERR_SIZE_UNREACHABLE},
                    {kErrLossyLevel, MSG_ERR_LOSSY_LEVEL},
                    {kErrColourCount, MSG_ERR_COLOUR_COUNT},
                    {kErrDithering, MSG_ERR_DITHERING}};
    // These refusals concern the request, not a file, so namesFile must be false or the box would
    // gain a stray second line.
    for (const auto& c : refusals) {
        EXPECT_EQ(ErrorMessageFor(c.code).number, c.message) << "code " << c.code;
        EXPECT_FALSE(ErrorMessageFor(c.code).namesFile) << "code " << c.code;
    }
    // The errors of PNG, APNG, WebP, sequences and videos name the file concerned.
    const struct {
        ErrorCode code;
        int message;
    } pictures[] = {{kErrNotPng, MSG_ERR_NOT_PNG},
                    {kErrNotWebp, MSG_ERR_NOT_WEBP},
                    {kErrPngChunk, MSG_ERR_PNG_CHUNK},
                    {kErrWebpData, MSG_ERR_WEBP_DATA},
                    {kErrSequenceSize, MSG_ERR_SEQUENCE_SIZE},
                    {kErrSequencePicture, MSG_ERR_SEQUENCE_PICTURE},
                    {kErrEmptySequence, MSG_ERR_EMPTY_SEQUENCE},
                    {kErrWebpSize, MSG_ERR_WEBP_SIZE},
                    {kErrWebpQuality, MSG_ERR_WEBP_QUALITY},
                    {kErrNotVideo, MSG_ERR_NOT_VIDEO},
                    {kErrVideoDamaged, MSG_ERR_VIDEO_DAMAGED},
                    {kErrNoPictureStream, MSG_ERR_NO_PICTURE_STREAM},
                    {kErrVideoCodec, MSG_ERR_VIDEO_CODEC},
                    {kErrVideoRange, MSG_ERR_VIDEO_RANGE},
                    {kErrVideoSettings, MSG_ERR_VIDEO_SETTINGS},
                    {kErrVideoEncode, MSG_ERR_VIDEO_ENCODE}};
    for (const auto& c : pictures) {
        EXPECT_EQ(ErrorMessageFor(c.code).number, c.message) << "code " << c.code;
        EXPECT_TRUE(ErrorMessageFor(c.code).namesFile) << "code " << c.code;
    }
    // Pins the upper end of the last band: the code after kErrVideoEncode has no message. Adding a
    // code there means moving this bound.
    EXPECT_EQ(ErrorMessageNumber(kErrVideoEncode + 1), 0);
}

// File errors name the result's file on a second line, the frame budget
// error the budget; other errors show their message alone, whatever file the
// result names; codes beyond every band show nothing.
TEST_F(ErrorReport, AResultShowsItsMessageAndFileErrorsNameTheFile) {
    // The budget is process-wide, so it is saved here and restored at the end of the test.
    const uint64_t budget = FrameBudget();
    // 3 << 20 is 3145728 bytes, which the box must show as "3 MiB".
    SetFrameBudget(uint64_t(3) << 20);
    const std::string budgetText = "message " + std::to_string(MSG_ERR_FRAME_BUDGET) + "\n3 MiB";
    const std::string sequenceText =
        "message " + std::to_string(MSG_ERR_SEQUENCE_SIZE) + "\n/tmp/f/frame10.png";
    const struct {
        FileResult result;
        const char* text; // nullptr: no box
    } cases[] = {
        {{kErrFrameBudget, "long.gif"}, budgetText.c_str()},
        {{kErrOpen, "/tmp/pictures/cat.gif"}, "message 91\n/tmp/pictures/cat.gif"},
        {{kErrWrite, "out.gif"}, "message 89\nout.gif"},
        {{kErrMemory, "big.gif"}, "message 223"},
        {{ErrorCode(11), "old.gif"}, "message 85"},
        {{kErrNotGif, "text.gif"}, "message 97"},
        {{ErrorCode(600), "x.bmp"}, nullptr},
        {{kErrSequenceSize, "/tmp/f/frame10.png"}, sequenceText.c_str()},
    };
    for (const auto& c : cases) {
        shown().clear();
        // The return value is 1 even for code 600, which has no message and shows no box; callers
        // can return it directly as their failure result.
        EXPECT_EQ(ReportError(nullptr, c.result), 1);
        if (c.text == nullptr) {
            EXPECT_TRUE(shown().empty()) << c.result.code;
            // Skips the box checks, since indexing the empty list would be out of bounds.
            continue;
        }
        ASSERT_EQ(shown().size(), 1u) << c.result.code;
        EXPECT_EQ(shown()[0].text, QString(c.text));
        EXPECT_EQ(shown()[0].caption, QString("message 222"));
        EXPECT_EQ(shown()[0].style, 0x4020u); // OK, warning, moveable
    }
    shown().clear();
    EXPECT_EQ(ReportError(nullptr, kErrFont), 1); // a code alone names no file
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QString("message 87"));
    SetFrameBudget(budget);
}

TEST_F(ErrorReport, LongTextsAreCutToTheBoxBufferNotOverflowed) {
    // The full text would be 200 + 1 + 250 = 451 characters. Cut to 259, it keeps the whole
    // message, the newline and the first 58 characters of the file name.
    catalogue.set(88, std::string(200, 'r'));
    EXPECT_EQ(ReportError(nullptr, FileResult::Failure(kErrRead, std::string(250, 'f'))), 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.size(), 259);
    EXPECT_TRUE(shown()[0].text.startsWith(QString(200, 'r') + "\nf"));
}

// Records the active cell as it is while the box is up.
class CellWatchingServices : public ScriptedSystemServices {
  public:
    explicit CellWatchingServices(const uint8_t* cell) : cell_(cell) {}
    int messageBox(QWidget* owner, const QString& text, const QString& caption,
                   uint32_t style) override {
        // Samples the cell before passing the call on, because the mark is taken away again once
        // the box returns.
        cellDuringBox = *cell_;
        return ScriptedSystemServices::messageBox(owner, text, caption, style);
    }
    uint8_t cellDuringBox = 0;

  private:
    const uint8_t* cell_;
};

TEST_F(ErrorReport, BoxesMarkThemselvesActiveAndGoToTheDefaultOwner) {
    uint8_t messageBoxActive = 0x01;
    CellWatchingServices watching(&messageBoxActive);
    // Replaces the fixture's services for this test, so boxes land in watching.shownBoxes and not
    // in shown().
    SetServices(&watching);
    SetMessageBoxActiveCell(&messageBoxActive);
    QWidget mainClient;
    SetDefaultMessageBoxOwner(&mainClient);

    // With no owner given the box goes to the default owner set above.
    ShowMessageBoxF(nullptr, "%s %d", "frame", 3);
    // The mark is bit 0x80 added to what the cell held: 0x01 becomes 0x81 during the box and is
    // 0x01 again afterwards, so the other bits must survive.
    EXPECT_EQ(watching.cellDuringBox, 0x81);
    EXPECT_EQ(messageBoxActive, 0x01);
    ASSERT_EQ(watching.shownBoxes.size(), 1u);
    EXPECT_EQ(watching.shownBoxes[0].owner, &mainClient);
    EXPECT_EQ(watching.shownBoxes[0].text, QString("frame 3"));

    QWidget other;
    // An explicit owner takes precedence over the default one.
    ShowMessageBox(&other, "text");
    EXPECT_EQ(watching.shownBoxes[1].owner, &other);
    // watching is a local, so the fixture's services must be back in place before it is destroyed.
    SetServices(&scripted.services);
}

} // namespace
} // namespace kv
