/*
 * Asks for a new size in pixels or percent and hands back a ResizeChoice, or nothing on Cancel.
 * While the dialog runs, init fills the controls, control keeps the spin fields in step, and
 * command checks the size and stores it in chosen before dismissing. Field updates and the final
 * percentage go through Scaled, so preview and answer round alike. init and control raise
 * updating_ while they write fields, so that their own writes start no new calculation.
 */
#include "resize_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "error_report.h"
#include "message_catalogue.h"
#include "notifications.h"
#include "tivala_messages.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

using namespace resize_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpRadioFirst, kNewRow, MSG_RESIZE_PIXELS, kPixelsRadio,
    kOpHSpace, kNewRow, 3,
    kOpText, kSameRow, -1, MSG_RESIZE_WIDTH,
    kOpSpinButton, kSameRow, kWidthSpin, 6,
    kOpText, kSameRow, -1, MSG_RESIZE_HEIGHT,
    kOpSpinButton, kSameRow, kHeightSpin, 6,
    kOpRadio, kNewRow, MSG_RESIZE_PERCENT, kPercentRadio,
    kOpSpinButton, kSameRow, kPercentSpin, 5,
    kOpCheckBox, kNewRow, MSG_RESIZE_KEEP_ASPECT, kKeepAspectBox,
    kOpText, kNewRow, -1, MSG_RESIZE_FILTER,
    kOpRadioFirst, kNewRow, MSG_RESIZE_NEAREST, kNearestRadio,
    kOpRadio, kNewRow, MSG_RESIZE_SMOOTH, kSmoothRadio,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

constexpr int kLargestSide = 65535;
constexpr int kLargestPercent = 1000;

// One side scaled by ratio, rounded, at least 1.
int64_t Scaled(uint32_t side, double ratio) {
    // std::llround rounds halves away from zero: side 3 at ratio 0.5 is 1.5 and gives 2. Side 4 at
    // ratio 0.1 is 0.4, rounds to 0 and is raised to 1.
    return std::max<int64_t>(1, std::llround(double(side) * ratio));
}

class ResizeProcedure : public ChoiceProcedure<ResizeChoice> {
  public:
    // A zero side is raised to 1 because keepProportions divides by these values.
    ResizeProcedure(uint32_t width, uint32_t height)
        : width_(std::max<uint32_t>(width, 1)), height_(std::max<uint32_t>(height, 1)) {}

    void init(Dialog& dialog) override {
        // Should the calls below report spin changes, control ignores them, so setting the width
        // cannot recompute the height halfway through.
        const Updating updating(updating_);
        SetSpinLimits(&dialog, kWidthSpin, 1, kLargestSide);
        SetSpinLimits(&dialog, kHeightSpin, 1, kLargestSide);
        SetSpinLimits(&dialog, kPercentSpin, 1, kLargestPercent);
        SetSpinValue(&dialog, kWidthSpin, int(width_));
        SetSpinValue(&dialog, kHeightSpin, int(height_));
        SetSpinValue(&dialog, kPercentSpin, 100);
        SetCheck(&dialog, kPixelsRadio, true);
        SetCheck(&dialog, kKeepAspectBox, true);
        SetCheck(&dialog, kNearestRadio, true);
        followMode(dialog);
    }

    void control(Dialog& dialog, int id, int notification) override {
        if (updating_) {
            return;
        }
        const Updating updating(updating_);
        if ((id == kPixelsRadio || id == kPercentRadio) && notification == notify::kButtonClicked) {
            followMode(dialog);
        } else if (notification == notify::kSpinChange) {
            // Ticking the proportions box recalculates nothing by itself; the next change of width
            // or height does, and the side just changed leads.
            if (id == kPercentSpin) {
                showPercent(dialog);
            } else if ((id == kWidthSpin || id == kHeightSpin) &&
                       IsChecked(&dialog, kKeepAspectBox)) {
                keepProportions(dialog, id);
            }
        }
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidCancel) {
            dialog.dismiss(0);
            return;
        }
        if (id != kDidOk) {
            return;
        }
        const ResizeFilter filter =
            IsChecked(&dialog, kSmoothRadio) ? ResizeFilter::kSmooth : ResizeFilter::kNearest;
        // The percentage is worked out afresh instead of being read from the width and height
        // fields, because showPercent caps those at 65535. A width of 10000 at 1000 percent shows
        // 65535 there, but gives 100000 here, which the check below refuses.
        const ResizeChoice size =
            IsChecked(&dialog, kPercentRadio)
                ? PercentOfSize(width_, height_, SpinValue(&dialog, kPercentSpin), filter)
                : ResizeChoice{uint32_t(SpinValue(&dialog, kWidthSpin)),
                               uint32_t(SpinValue(&dialog, kHeightSpin)), filter};
        if (size.width < 1 || size.width > kLargestSide || size.height < 1 ||
            size.height > kLargestSide) {
            ShowMessageBox(&dialog, MessageText(MSG_ERR_ANIMATION_SIZE));
            return;
        }
        chosen = size;
        dialog.dismiss(1);
    }

  private:
    // Values set by the procedure itself do not set off further changes.
    struct Updating {
        // The destructor clears the flag instead of restoring an earlier value, so two guards must
        // not be nested: the inner one would lower the flag while the outer is still needed. The
        // private methods below rely on their caller's guard.
        explicit Updating(bool& flag) : flag_(flag) { flag_ = true; }
        ~Updating() { flag_ = false; }
        bool& flag_;
    };

    // Only the fields of the chosen way of giving the size can be changed;
    // the percentage shows the size it gives.
    void followMode(Dialog& dialog) {
        const bool percent = IsChecked(&dialog, kPercentRadio);
        EnableControl(&dialog, kWidthSpin, !percent);
        EnableControl(&dialog, kHeightSpin, !percent);
        EnableControl(&dialog, kKeepAspectBox, !percent);
        EnableControl(&dialog, kPercentSpin, percent);
        // Going back to pixels leaves the last percentage result in the width and height fields.
        if (percent) {
            showPercent(dialog);
        }
    }

    void showPercent(Dialog& dialog) {
        const ResizeChoice size = PercentOfSize(width_, height_, SpinValue(&dialog, kPercentSpin),
                                                ResizeFilter::kNearest);
        SetSpinValue(&dialog, kWidthSpin, int(std::min<uint32_t>(size.width, kLargestSide)));
        SetSpinValue(&dialog, kHeightSpin, int(std::min<uint32_t>(size.height, kLargestSide)));
    }

    // The ratio is taken from the original size, not from the previous field values, so rounding
    // does not build up over many changes. With 300 x 200, a width of 150 gives ratio 0.5 and
    // height 100.
    void keepProportions(Dialog& dialog, int changed) {
        if (changed == kWidthSpin) {
            const int64_t height =
                Scaled(height_, double(SpinValue(&dialog, kWidthSpin)) / double(width_));
            SetSpinValue(&dialog, kHeightSpin, int(std::min<int64_t>(height, kLargestSide)));
        } else {
            const int64_t width =
                Scaled(width_, double(SpinValue(&dialog, kHeightSpin)) / double(height_));
            SetSpinValue(&dialog, kWidthSpin, int(std::min<int64_t>(width, kLargestSide)));
        }
    }

    uint32_t width_;
    uint32_t height_;
    bool updating_ = false;
};

} // namespace

DialogEntry resize_dialog::Entry() {
    return MakeDialogEntry(kDialogResize, kDialogFrame, MSG_RESIZE_TITLE, kDescription);
}

// Each side is capped at UINT32_MAX before narrowing, as a larger value would wrap around to a
// wrong size. 320 x 200 at 50 percent has ratio 0.5 and gives 160 x 100.
ResizeChoice PercentOfSize(uint32_t width, uint32_t height, int percent, ResizeFilter filter) {
    const double ratio = double(percent) / 100.0;
    return ResizeChoice{uint32_t(std::min<int64_t>(Scaled(width, ratio), UINT32_MAX)),
                        uint32_t(std::min<int64_t>(Scaled(height, ratio), UINT32_MAX)), filter};
}

std::optional<ResizeChoice> RunResizeDialog(QWidget* owner, uint32_t width, uint32_t height) {
    ResizeProcedure procedure(width, height);
    return AskTableDialog(kDialogResize, owner, procedure);
}

} // namespace kv
