/*
 * Runs the modal dialog that edits the polygon tool's side count and angle, working on copies kept
 * in the document slot. Opening fills the copies from the tool's values, each finished spin
 * refreshes both copies and repaints the preview, and the preview draws from the copies alone. OK
 * writes the copies back to the tool's values. Cancel leaves the copies as they are, which does no
 * harm because the next opening fills them again.
 */
#include "polygon_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "document_slot.h"
#include "notifications.h"
#include "outline_marks.h"
#include "pm_painter.h"
#include "polygon_shape.h"
#include "tivala_messages.h"
#include "window.h"

#include <QPaintEvent>
#include <algorithm>

namespace kv {

namespace {

using namespace polygon_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpVSpace, kNewRow, 9,
    kOpText, kNewRow, -1, MSG_POLYGON_SIDES,
    kOpSpinButton, kSameRow, kSidesSpin, 3,
    kOpText, kNewRow, -1, MSG_POLYGON_ANGLE,
    kOpSpinButton, kSameRow, kAngleSpin, 3,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

// Where the preview sits in the dialog, in pixels from its bottom-left corner.
constexpr PmRect kPreviewPlace{15, 145, 200, 130};
// The square the polygon is drawn in, from the preview's bottom-left corner.
constexpr int kSquareLeft = 45;
constexpr int kSquareBottom = 10;
constexpr int kSquareSide = 110;

// "GPoly": the polygon as the dialog's values make it.
class PolygonPreview : public RecordWindow<DocumentSlot> {
  public:
    // The slot is the window's record, so paintEvent reads the current copies at each repaint and
    // nobody has to pass it new values.
    PolygonPreview(DocumentSlot* slot, QWidget* parent)
        : RecordWindow<DocumentSlot>("GPoly", slot, parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        const DocumentSlot& slot = *record();
        PmPainter painter(this);
        painter.setColour(colours::kYellow);
        painter.fillBox({0, 0, width(), height()});
        painter.setColour(colours::kBlue);
        // This box is given by its corners, 45 + 110 = 155 and 10 + 110 = 120, whereas
        // PolygonVertices below takes the same square as a corner and a size.
        DrawBoxOutline(
            painter,
            {kSquareLeft, kSquareBottom, kSquareLeft + kSquareSide, kSquareBottom + kSquareSide},
            3);
        // The clamp keeps the count within the points array of kMostSides entries and above zero,
        // which the remainder in the loop needs, whatever the slot holds.
        const int sides = std::clamp(slot.dialogSides, kFewestSides, kMostSides);
        PixelPoint points[kMostSides];
        PolygonVertices(kSquareLeft, kSquareBottom, kSquareSide, kSquareSide, slot.dialogAngle,
                        sides, points);
        painter.setColour(colours::kBlack);
        for (int k = 0; k < sides; ++k) {
            const PixelPoint& from = points[k];
            // The remainder closes the outline: with 5 sides, k = 4 joins points[4] to points[0].
            const PixelPoint& to = points[(k + 1) % sides];
            painter.line({int(from.x), int(from.y)}, {int(to.x), int(to.y)});
        }
    }
};

class PolygonProcedure : public DialogProcedure {
  public:
    explicit PolygonProcedure(DocumentSlot& slot) : slot_(slot) {}

    void init(Dialog& dialog) override {
        slot_.dialogSides = slot_.polygonSides;
        slot_.dialogAngle = slot_.polygonAngle;
        SetSpinLimits(&dialog, kSidesSpin, kFewestSides, kMostSides);
        SetSpinValue(&dialog, kSidesSpin, slot_.polygonSides);
        SetSpinLimits(&dialog, kAngleSpin, 0, kLargestAngle);
        SetSpinValue(&dialog, kAngleSpin, slot_.polygonAngle);
        auto* preview = new PolygonPreview(&slot_, &dialog);
        dialog.placeWindow(preview, kPreviewPlace);
        // Lets control() reach the preview for repainting. The pointer is valid only while the
        // dialog lives, so RunPolygonDialog clears it afterwards.
        slot_.polygonPreview = preview;
    }

    void control(Dialog& dialog, int id, int notification) override {
        // Values are taken when a spin ends or a field loses the focus; other notifications leave
        // copies and preview alone.
        if ((id != kSidesSpin && id != kAngleSpin) ||
            (notification != notify::kSpinEndSpin && notification != notify::kSpinKillFocus))
            return;
        slot_.dialogSides = SpinValue(&dialog, kSidesSpin);
        slot_.dialogAngle = SpinValue(&dialog, kAngleSpin);
        if (slot_.polygonPreview != nullptr)
            slot_.polygonPreview->update();
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            // The values come from the copies that init or control stored last, not from the spin
            // buttons.
            slot_.polygonSides = int16_t(slot_.dialogSides);
            slot_.polygonAngle = int16_t(slot_.dialogAngle);
            dialog.dismiss(1);
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    DocumentSlot& slot_;
};

} // namespace

DialogEntry polygon_dialog::Entry() {
    return MakeDialogEntry(kDialogPolygon, kDialogFrame, MSG_POLYGON_TITLE, kDescription);
}

bool RunPolygonDialog(QWidget* owner, DocumentSlot& slot) {
    PolygonProcedure procedure(slot);
    // Only dismiss(1), the OK path, counts as true; every other result is reported as not
    // confirmed.
    const bool ok = RunTableDialog(kDialogPolygon, owner, procedure) == 1;
    slot.polygonPreview = nullptr; // gone with the dialog
    return ok;
}

} // namespace kv
