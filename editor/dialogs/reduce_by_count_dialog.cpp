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
#include "tivala_messages.h"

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

class ReduceByCountProcedure : public DialogProcedure {
  public:
    explicit ReduceByCountProcedure(GifDocument& doc) : doc_(doc) {}

    uint32_t count() const { return count_; }

    void init(Dialog& dialog) override { SetSpinLimits(&dialog, kCountSpin, 1, 999); }

    void command(Dialog& dialog, int id) override {
        if (id == kPreviewButton) {
            const uint32_t count = uint32_t(SpinValue(&dialog, kCountSpin));
            PreviewReduction(dialog, kMappingList, doc_,
                             [count](GifDocument* doc) { GroupByCount(doc, count); });
        } else if (id == kDidOk) {
            count_ = uint32_t(SpinValue(&dialog, kCountSpin));
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    GifDocument& doc_;
    uint32_t count_ = 0;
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
        EditReduceByCount(step, procedure.count());
    }
    FinishDocumentChange(slot);
    return 1;
}

} // namespace kv
