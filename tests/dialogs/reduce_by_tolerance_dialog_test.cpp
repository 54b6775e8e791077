#include "change_step.h"
#include "colour.h"
#include "colour_lists.h"
#include "colour_test_documents.h"
#include "controls.h"
#include "dialog_test_slot.h"
#include "document_edits.h"
#include "document_state.h"
#include "qt_test_application.h"
#include "reduce_by_tolerance_dialog.h"

#include <QSpinBox>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace kv {
namespace {

using namespace reduce_by_tolerance_dialog;

// One 4 x 2 frame of six colours: two identical, others a little apart.
DocumentPtr SixColours() {
    DocumentPtr doc = MakeColourDocument(4, 2);
    AddFrame(doc.get(), {1, 2, 3, 4, 5, 6, 1, 2});
    const Rgb colours[] = {{100, 100, 100}, {100, 100, 100}, {101, 100, 100},
                           {100, 103, 100}, {100, 100, 140}, {0, 255, 0}};
    for (int i = 0; i < 6; ++i) {
        doc->globalColours[i + 1] = colours[i];
    }
    doc->coloursStale = 1;
    return doc;
}

// Runs the dialog with the three tolerance positions; returns the preview.
std::vector<std::string> ReduceAt(test::DialogTestSlot& test, int red, int green, int blue) {
    std::vector<std::string> previewed;
    test::DialogTestSlot::Play([&](Dialog& dialog) {
        EXPECT_EQ(ControlText(&dialog, kRedSpin), "H00"); // position 0 to start with
        EXPECT_GT(ListCount(&dialog, kMappingList), 0);   // and its preview shown
        // The preview follows the spin buttons without the button.
        static_cast<QSpinBox*>(dialog.item(kRedSpin))->setValue(red);
        static_cast<QSpinBox*>(dialog.item(kGreenSpin))->setValue(green);
        static_cast<QSpinBox*>(dialog.item(kBlueSpin))->setValue(blue);
        for (int line = 0; line < ListCount(&dialog, kMappingList); ++line) {
            previewed.push_back(ListItemText(&dialog, kMappingList, line).toStdString());
        }
        dialog.command(kDidOk);
    });
    const std::optional<ReduceByToleranceChoice> masks =
        RunReduceByToleranceDialog(nullptr, test.document());
    EXPECT_TRUE(masks);
    if (masks) {
        // What the reduction command does with the answer.
        ChangeStep step(test.slot.history, test.document());
        EditReduceByTolerance(step, masks->redMask, masks->greenMask, masks->blueMask);
    }
    return previewed;
}

TEST(ReduceByToleranceDialog, ThePreviewListsExactlyTheMappingOkApplies) {
    const struct {
        int red, green, blue;
        size_t groups; // distinct colours left
    } cases[] = {
        {0, 0, 0, 5}, // mask 255: only the identical pair merges
        {2, 3, 0, 3}, // H03 and H07: the near reds and greens join
        {8, 8, 8, 1}, // mask 0: every used colour in one group
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.red);
        DocumentPtr reference = SixColours();
        GroupByTolerance(reference.get(), ToleranceMask(c.red), ToleranceMask(c.green),
                         ToleranceMask(c.blue));
        test::DialogTestSlot test(SixColours());
        const std::vector<uint8_t> pixelsBefore =
            Pixels(static_cast<ImageBlock*>(test.document().first));
        RecountColours(&test.document());
        const test::DocumentState before = test::CaptureDocument(test.document());

        EXPECT_EQ(ReduceAt(test, c.red, c.green, c.blue), ColourMappingLines(*reference));
        const std::vector<uint8_t> pixelsAfter =
            Pixels(static_cast<ImageBlock*>(test.document().first));
        std::set<uint8_t> left;
        for (size_t i = 0; i < pixelsBefore.size(); ++i) {
            EXPECT_EQ(pixelsAfter[i], reference->remapTable[pixelsBefore[i]]) << "pixel " << i;
            left.insert(pixelsAfter[i]);
        }
        EXPECT_EQ(left.size(), c.groups);
        test.slot.history.Undo(test.document());
        EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    }
}

} // namespace
} // namespace kv
