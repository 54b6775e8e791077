// The history's bookkeeping: its memory bound, and whether the document
// differs from its last save.

#include "change_history.h"
#include "change_step.h"
#include "colour_test_documents.h"
#include "frame_access.h"
#include "pixel_change_scope.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kv {
namespace {

constexpr uint32_t kSide = 64;

struct Fixture {
    DocumentPtr doc = MakeColourDocument(kSide, kSide);
    ImageBlock* frame = AddFrame(doc.get(), std::vector<uint8_t>(kSide* kSide, 1));
    uint8_t nextColour = 2;

    // One user action: paints a side x side square at (x, y) in a colour not
    // used before, through a function that knows nothing of the history.
    void Paint(ChangeHistory& history, int32_t x, int32_t y, int32_t side) {
        ChangeStep step(history, *doc);
        PixelChangeScope scope(step, {frame}, {x, y, side, side});
        for (int32_t row = y; row < y + side; ++row) {
            for (int32_t column = x; column < x + side; ++column) {
                frame->pixels[size_t(row) * kSide + size_t(column)] = nextColour;
            }
        }
        ++nextColour;
    }

    std::vector<uint8_t> Pixels() const {
        const FrameReader view = ReadFrame(*frame);
        return {view.Pixels(), view.Pixels() + view.Size()};
    }
};

// Memory one step of a 4 x 4 square takes.
size_t SmallStepBytes() {
    Fixture fixture;
    ChangeHistory history;
    fixture.Paint(history, 0, 0, 4);
    return history.MemoryUsed();
}

TEST(ChangeHistoryTest, MemoryStaysBoundedByDroppingTheOldestSteps) {
    Fixture fixture;
    const size_t limit = 3 * SmallStepBytes() + SmallStepBytes() / 2;
    ChangeHistory history(limit);
    std::vector<std::vector<uint8_t>> states{fixture.Pixels()};
    for (int i = 0; i < 6; ++i) {
        fixture.Paint(history, 4 * i, 4 * i, 4);
        states.push_back(fixture.Pixels());
        EXPECT_LE(history.MemoryUsed(), limit);
    }
    EXPECT_EQ(history.UndoCount(), 3u);
    while (history.CanUndo()) {
        history.Undo(*fixture.doc);
    }
    EXPECT_EQ(fixture.Pixels(), states[3]) << "the three newest steps are undone";

    // Redoing keeps within the limit too; a lower limit drops at once.
    history.Redo(*fixture.doc);
    history.Redo(*fixture.doc);
    history.SetMemoryLimit(SmallStepBytes());
    EXPECT_LE(history.MemoryUsed(), SmallStepBytes());
    EXPECT_EQ(history.UndoCount() + history.RedoCount(), 1u);
    EXPECT_EQ(history.RedoCount(), 1u) << "the step to redo next is kept";
}

TEST(ChangeHistoryTest, AStepLargerThanTheBoundIsMadeButNotKept) {
    Fixture fixture;
    ChangeHistory history(3 * SmallStepBytes());
    fixture.Paint(history, 0, 0, 4);
    fixture.Paint(history, 10, 10, 40); // 1600 pixels: more than the bound
    EXPECT_EQ(ReadFrame(*fixture.frame).At(20, 20), 3) << "the change itself is made";
    EXPECT_FALSE(history.CanUndo()) << "nothing before it can be reached";
    EXPECT_LE(history.MemoryUsed(), 3 * SmallStepBytes());
    fixture.Paint(history, 0, 0, 4);
    EXPECT_EQ(history.UndoCount(), 1u) << "later steps are kept again";
}

TEST(ChangeHistoryTest, ModifiedExactlyWhenTheDocumentDiffersFromItsSave) {
    // e: a small change, E: a change too large to keep, s: save, u: undo,
    // r: redo. The limit holds three small steps.
    struct Case {
        const char* script;
        bool modified;
    };
    const Case cases[] = {
        {"", false},         {"e", true},        {"eu", false},       {"eur", true},
        {"ees", false},      {"eesu", true},     {"eesur", false},    {"eesuurr", false},
        {"eeseu", false},    {"eesue", true},    {"eesueu", true},    {"seeee", true},
        {"seeeeuuuu", true}, {"seeeuuu", false}, {"eseeeuuu", false}, {"sE", true},
        {"sEu", true},       {"esEs", false},    {"euuu", false},     {"errr", true},
        {"eesuue", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Fixture fixture;
        ChangeHistory history(3 * SmallStepBytes() + SmallStepBytes() / 2);
        for (const char* action = c.script; *action != '\0'; ++action) {
            switch (*action) {
            case 'e':
                fixture.Paint(history, 0, 0, 4);
                break;
            case 'E':
                fixture.Paint(history, 0, 0, kSide);
                break;
            case 's':
                history.MarkSaved();
                break;
            case 'u':
                history.Undo(*fixture.doc);
                break;
            case 'r':
                history.Redo(*fixture.doc);
                break;
            }
        }
        EXPECT_EQ(history.IsModified(), c.modified);
    }
}

} // namespace
} // namespace kv
