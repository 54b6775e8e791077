#include "reduce_by_count_dialog.h"

#include "change_step.h"
#include "colour.h"
#include "colour_mapping.h"
#include "controls.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "document_edits.h"
#include "document_slot.h"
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
class ReduceByCountProcedure : public DialogProcedure {
  public:
    explicit ReduceByCountProcedure(GifDocument& doc) : doc_(doc) {}

    uint32_t minimumCount() const { return minimumCount_; }

    void init(Dialog& dialog) override {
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
            minimumCount_ = minimumCountOf(dialog);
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
        PreviewReduction(dialog, kMappingList, doc_,
                         [minimum](GifDocument* doc) { GroupByCount(doc, minimum); });
    }

    GifDocument& doc_;
    uint32_t minimumCount_ = 0;
};

} // namespace

DialogEntry reduce_by_count_dialog::Entry() {
    return MakeDialogEntry(kDialogReduceByCount, kDialogFrame, MSG_REDUCE_COUNT_TITLE,
                           kDescription);
}

int RunReduceByCountDialog(QWidget* owner, DocumentSlot& slot) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(kDialogReduceByCount);
    if (dialogTemplate == nullptr || slot.document == nullptr) {
        return 0;
    }
    ReduceByCountProcedure procedure(*slot.document);
    if (RunDialog(*dialogTemplate, owner, procedure) != 1) {
        return 0;
    }
    {
        ChangeStep step(slot.history, *slot.document);
        EditReduceByCount(step, procedure.minimumCount());
    }
    FinishDocumentChange(slot);
    return 1;
}

} // namespace kv
