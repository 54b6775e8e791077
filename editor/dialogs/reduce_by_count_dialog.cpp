/*
 * Asks how many colours to keep and answers with the matching minimum pixel count for
 * GroupByCount. The number in the spin button is converted by MinimumCountForColours both for the
 * preview and for OK, so the two agree for the same number. The preview runs when the dialog
 * opens, when a spin ends and when its button is pressed.
 */
#include "reduce_by_count_dialog.h"

#include "colour.h"
#include "colour_mapping.h"
#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "notifications.h"
#include "tivala_messages.h"

#include <algorithm>

namespace kv {

namespace {

using namespace reduce_by_count_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpListBox, kNewRow, kMappingList, 60, 15,
    kOpText, kNewRow, -1, MSG_REDUCE_COUNT_LABEL,
    kOpSpinButton, kSameRow, kCountSpin, 5,
    kOpPushButton, kNewRow, MSG_BUTTON_PREVIEW, kPreviewButton,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

// The field asks for the number of colours to keep; the grouping runs with
// the smallest count of pixels per group that keeps no more.
class ReduceByCountProcedure : public ChoiceProcedure<ReduceByCountChoice> {
  public:
    explicit ReduceByCountProcedure(GifDocument& doc) : doc_(doc) {}

    void init(Dialog& dialog) override {
        // At least one colour has to remain, hence the lower limit. The starting value respects it
        // too: 200 colours in use start at 100, while 1 in use would halve to 0 and is raised to
        // 1.
        SetSpinLimits(&dialog, kCountSpin, 1, kMaxColours);
        // Half the colours in use: a visible reduction to start from.
        SetSpinValue(&dialog, kCountSpin, std::max(UsedColourCount(&doc_) / 2, 1));
        preview(dialog);
    }

    void control(Dialog& dialog, int id, int notification) override {
        if (id == kCountSpin && notification == notify::kSpinEndSpin)
            preview(dialog);
    }

    void command(Dialog& dialog, int id) override {
        if (id == kPreviewButton) {
            preview(dialog);
        } else if (id == kDidOk) {
            // The count is worked out afresh from the spin button, so a number that was never
            // previewed is still the one that is answered.
            chosen.minimumCount = minimumCountOf(dialog);
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    static constexpr int kMaxColours = 255;

    uint32_t minimumCountOf(const Dialog& dialog) {
        return MinimumCountForColours(&doc_, SpinValue(&dialog, kCountSpin));
    }

    void preview(Dialog& dialog) {
        const uint32_t minimum = minimumCountOf(dialog);
        // The grouping acts on the document PreviewReduction passes in, not on doc_ directly. The
        // minimum is captured by value, so the function does not depend on this call's local
        // variable.
        PreviewReduction(dialog, kMappingList, doc_,
                         [minimum](GifDocument* doc) { GroupByCount(doc, minimum); });
    }

    GifDocument& doc_;
};

} // namespace

DialogEntry reduce_by_count_dialog::Entry() {
    return MakeDialogEntry(kDialogReduceByCount, kDialogFrame, MSG_REDUCE_COUNT_TITLE,
                           kDescription);
}

std::optional<ReduceByCountChoice> RunReduceByCountDialog(QWidget* owner, GifDocument& doc) {
    ReduceByCountProcedure procedure(doc);
    return AskTableDialog(kDialogReduceByCount, owner, procedure);
}

} // namespace kv
