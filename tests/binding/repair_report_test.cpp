// The report on a damaged GIF file: its text from catalogue messages, and
// the one box the opener shows with it.

#include "fake_catalogue.h"
#include "gif_document.h"
#include "gif_reader.h"
#include "gif_test_files.h"
#include "qt_test_application.h"
#include "repair_report.h"
#include "repair_report_box.h"
#include "scripted_system_services.h"
#include "tivala_messages.h"

#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

// The text the fake catalogue gives for a message number, so expected reports can be built from
// the constants.
std::string Message(int number) {
    return "message " + std::to_string(number);
}

// Takes the image number as shown to the user, counted from 1, not the frame index that AddRepair
// takes.
std::string ImageLine(int image, int message) {
    return Message(MSG_BLOCK_LINE_IMAGE) + " " + std::to_string(image) + ": " + Message(message);
}

TEST(RepairReportTest, NamesTheFileThenEachRepairByImageNumber) {
    test::FakeCatalogue catalogue;
    DocumentPtr doc(NewDocument("cat.gif"));
    EXPECT_EQ(RepairReportText(*doc, "/pictures/cat.gif"), "") << "a sound file has no report";

    // Frame indexes 0 and 3 must appear as images 1 and 4, in the order added.
    EXPECT_EQ(AddRepair(&doc->repairs, 0, RepairKind::kEndCodeMissing), kErrNone);
    EXPECT_EQ(AddRepair(&doc->repairs, 3, RepairKind::kFileCutShort), kErrNone);
    EXPECT_EQ(RepairReportText(*doc, "/pictures/cat.gif"),
              Message(MSG_REPAIR_HEADING) + "\n/pictures/cat.gif\n\n" +
                  ImageLine(1, MSG_REPAIR_END_CODE_MISSING) + "\n" +
                  ImageLine(4, MSG_REPAIR_FILE_CUT_SHORT));

    // A long list stops after its first lines.
    ClearRepairs(&doc->repairs);
    // Adds five repairs more than the report lists, so the cut is reached whatever the limit is.
    for (uint32_t frame = 0; frame < kRepairReportLines + 5; ++frame) {
        EXPECT_EQ(AddRepair(&doc->repairs, frame, RepairKind::kExtraData), kErrNone);
    }
    const std::string text = RepairReportText(*doc, "a.gif");
    // The last listed image is number kRepairReportLines, frame index one less, and the closing
    // line follows it directly.
    EXPECT_NE(text.find(ImageLine(kRepairReportLines, MSG_REPAIR_EXTRA_DATA) + "\n" +
                        Message(MSG_REPAIR_MORE)),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find(ImageLine(kRepairReportLines + 1, MSG_REPAIR_EXTRA_DATA)),
              std::string::npos);
}

TEST(RepairReportTest, EveryKindHasATextOfItsOwn) {
    const RepairKind kinds[] = {RepairKind::kEndCodeMissing, RepairKind::kPixelsMissing,
                                RepairKind::kExtraData,      RepairKind::kBadCode,
                                RepairKind::kBadCodeSize,    RepairKind::kEmptyImage,
                                RepairKind::kFileCutShort,   RepairKind::kTrailerMissing};
    // A set drops duplicates, so its size equals the number of kinds only when no two share a
    // message. The kinds array is written by hand: a new kind is tested only once it is added
    // there.
    std::set<int> messages;
    for (RepairKind kind : kinds) {
        const int message = RepairMessageNumber(kind);
        // Repair texts must lie strictly between the heading and the closing line in the message
        // numbering.
        EXPECT_GT(message, MSG_REPAIR_HEADING);
        EXPECT_LT(message, MSG_REPAIR_MORE);
        messages.insert(message);
    }
    EXPECT_EQ(messages.size(), std::size(kinds));
}

TEST(RepairReportTest, OpeningADamagedFileShowsOneBoxASoundOneNone) {
    test::FakeCatalogue catalogue;
    ScopedScriptedServices scripted;
    // The second image's data stops at its terminator after one pixel.
    const std::vector<uint8_t> bytes =
        test::GifBuilder("GIF89a", 2, 1, {{255, 0, 0}, {0, 0, 255}})
            .Image(0, 0, 2, 1, {0, 1})
            .Raw({0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0})
            .Raw(test::LzwStreamBuilder(2).Code(4, 3).Code(1, 3).Bytes())
            .Bytes();
    GifDocument* read = nullptr;
    // Damage that can be repaired is not an error: the read gives kErrNone and the repair is
    // recorded in the document.
    ASSERT_EQ(ReadGifFromMemory(bytes.data(), bytes.size(), "/pictures/damaged.gif", &read).code,
              kErrNone);
    // Takes ownership at once, which leaves the raw pointer free for the second read below.
    DocumentPtr damaged(read);
    EXPECT_TRUE(ShowRepairReport(nullptr, *damaged));
    ASSERT_EQ(scripted.services.shownBoxes.size(), 1u);
    // The stream has no end code either, yet the report has a single line for image 2, about the
    // missing pixels.
    EXPECT_EQ(scripted.services.shownBoxes[0].text,
              QString::fromStdString(Message(MSG_REPAIR_HEADING) + "\n/pictures/damaged.gif\n\n" +
                                     ImageLine(2, MSG_REPAIR_PIXELS_MISSING)));
    EXPECT_EQ(scripted.services.shownBoxes[0].caption,
              QString::fromStdString(Message(MSG_CAPTION_WARNING)));

    const std::vector<uint8_t> sound = test::GifBuilder("GIF89a", 2, 1, {{255, 0, 0}, {0, 0, 255}})
                                           .Image(0, 0, 2, 1, {0, 1})
                                           .Bytes();
    ASSERT_EQ(ReadGifFromMemory(sound.data(), sound.size(), "sound.gif", &read).code, kErrNone);
    DocumentPtr soundDoc(read);
    EXPECT_FALSE(ShowRepairReport(nullptr, *soundDoc));
    // Still the one box from the damaged file.
    EXPECT_EQ(scripted.services.shownBoxes.size(), 1u);
}

} // namespace
} // namespace kv
