/*
 * Checks that the reduce-by-count dialog previews the same colour mapping that its answer later
 * produces. Each test hands a script to Play and then runs the dialog, which plays it. The
 * expected mapping comes from running the grouping directly on a second, identical document, so
 * the dialog's own document is never its own yardstick. The dialog only answers with a minimum
 * count; the edit is made afterwards in a ChangeStep, and snapshots before and after show that
 * neither preview, OK nor Cancel alters the document.
 */
#include "change_step.h"
#include "colour.h"
#include "colour_lists.h"
#include "colour_test_documents.h"
#include "controls.h"
#include "dialog_test_slot.h"
#include "document_edits.h"
#include "document_state.h"
#include "qt_test_application.h"
#include "reduce_by_count_dialog.h"

#include <QSpinBox>
#include <gtest/gtest.h>
#include <optional>

namespace kv {
namespace {

using namespace reduce_by_count_dialog;

// One 6 x 4 frame: entries 1 to 8, used 1 to 8 times, close colours in pairs.
DocumentPtr EightColours() {
    DocumentPtr doc = MakeColourDocument(6, 4);
    std::vector<uint8_t> pixels;
    for (uint8_t entry = 1; entry <= 6; ++entry) {
        // Count and value are the same number here: entry 3 goes in three times.
        pixels.insert(pixels.end(), entry, entry);
    }
    // Entries 1 to 6 take 1+2+3+4+5+6 = 21 of the 24 pixels. Entry 8 gets a colour below but no
    // pixel, so seven colours are in use.
    pixels.resize(24, 7); // entry 7 fills the rest (three pixels)
    AddFrame(doc.get(), pixels);
    for (int i = 1; i <= 8; ++i) {
        // The largest product is 30 * 8 = 240, so no component overflows its byte. Odd entries
        // have one more green than red.
        doc->globalColours[i] = Rgb{uint8_t(30 * i), uint8_t(30 * i + (i & 1)), uint8_t(255 - i)};
    }
    doc->coloursStale = 1;
    return doc;
}

TEST(ReduceByCountDialog, OpensOnHalfTheColoursInUseWithTheirPreviewShown) {
    test::DialogTestSlot test(EightColours());
    // The grouping leaves its mapping in the document, so each call starts from a fresh one.
    const auto expected = [](int colours) {
        DocumentPtr reference = EightColours();
        GroupByCount(reference.get(), MinimumCountForColours(reference.get(), colours));
        return ColourMappingLines(*reference);
    };
    const auto shown = [](const Dialog& dialog) {
        std::vector<std::string> lines;
        for (int line = 0; line < ListCount(&dialog, kMappingList); ++line) {
            lines.push_back(ListItemText(&dialog, kMappingList, line).toStdString());
        }
        return lines;
    };
    // If both counts gave the same lines, the check after the spin step would pass even with a
    // preview that never changed.
    ASSERT_NE(expected(3), expected(6));
    test::DialogTestSlot::Play([&](Dialog& dialog) {
        // Half of 7 is rounded down to 3.
        EXPECT_EQ(SpinValue(&dialog, kCountSpin), 3); // 7 colours in use
        EXPECT_EQ(shown(dialog), expected(3));
        // A step of the spin button shows its own preview.
        static_cast<QSpinBox*>(dialog.item(kCountSpin))->setValue(6);
        EXPECT_EQ(shown(dialog), expected(6));
        dialog.command(kDidCancel);
    });
    EXPECT_FALSE(RunReduceByCountDialog(nullptr, test.document()));
}

TEST(ReduceByCountDialog, ThePreviewListsExactlyTheMappingOkApplies) {
    // 1 and 255 are the ends of the spin button's range, 3 is fewer than the seven colours in use
    // and 7 is just as many.
    for (const int count : {1, 3, 7, 255}) {
        SCOPED_TRACE(count);
        // The mapping the grouping gives, on a document of its own.
        DocumentPtr reference = EightColours();
        GroupByCount(reference.get(), MinimumCountForColours(reference.get(), count));
        const std::vector<std::string> expectedLines = ColourMappingLines(*reference);

        test::DialogTestSlot test(EightColours());
        // The old entries are kept because the remap table is indexed by them when the result is
        // checked pixel by pixel.
        const std::vector<uint8_t> pixelsBefore =
            Pixels(static_cast<ImageBlock*>(test.document().first));
        // The count is brought up to date before the snapshot, so that it belongs to the state
        // compared against.
        RecountColours(&test.document());
        const test::DocumentState before = test::CaptureDocument(test.document());
        std::vector<std::string> previewed;
        test::DialogTestSlot::Play([&](Dialog& dialog) {
            auto* spin = static_cast<QSpinBox*>(dialog.item(kCountSpin));
            EXPECT_EQ(spin->minimum(), 1);
            EXPECT_EQ(spin->maximum(), 255);
            SetSpinValue(&dialog, kCountSpin, count);
            dialog.command(kPreviewButton);
            // Unlike OK, the preview button must leave the dialog open.
            EXPECT_FALSE(dialog.dismissed());
            for (int line = 0; line < ListCount(&dialog, kMappingList); ++line) {
                previewed.push_back(ListItemText(&dialog, kMappingList, line).toStdString());
            }
            // The preview changed no pixel and no palette entry.
            EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
            dialog.command(kDidOk);
        });
        const std::optional<ReduceByCountChoice> chosen =
            RunReduceByCountDialog(nullptr, test.document());
        ASSERT_TRUE(chosen);
        EXPECT_EQ(previewed, expectedLines);
        // OK has only returned a choice so far; the document changes in the block below.
        EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
        {
            // What the reduction command does with the answer.
            ChangeStep step(test.slot.history, test.document());
            // The block ends the step before the pixels are read and the history is undone.
            EditReduceByCount(step, chosen->minimumCount);
        }
        const std::vector<uint8_t> pixelsAfter =
            Pixels(static_cast<ImageBlock*>(test.document().first));
        for (size_t i = 0; i < pixelsBefore.size(); ++i) {
            EXPECT_EQ(pixelsAfter[i], reference->remapTable[pixelsBefore[i]]) << "pixel " << i;
        }
        // This is an upper bound and not an equality: with 255 asked for, only seven colours are
        // there to keep.
        EXPECT_LE(UsedColourCount(&test.document()), count);
        // One undo must restore everything, so the whole reduction has to be a single step.
        test.slot.history.Undo(test.document());
        EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    }
}

TEST(ReduceByCountDialog, CancelAfterAPreviewChangesNothing) {
    test::DialogTestSlot test(EightColours());
    RecountColours(&test.document());
    const test::DocumentState before = test::CaptureDocument(test.document());
    test::DialogTestSlot::Play([&](Dialog& dialog) {
        SetSpinValue(&dialog, kCountSpin, 5);
        dialog.command(kPreviewButton);
        EXPECT_GT(ListCount(&dialog, kMappingList), 0);
        dialog.command(kDidCancel);
    });
    EXPECT_FALSE(RunReduceByCountDialog(nullptr, test.document()));
    EXPECT_EQ(test::Difference(before, test::CaptureDocument(test.document())), "");
    // A cancelled dialog must not leave even an empty step to undo.
    EXPECT_FALSE(test.slot.history.CanUndo());
}

} // namespace
} // namespace kv
