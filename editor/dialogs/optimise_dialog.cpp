/*
 * Lets the user choose optimiser settings, either a size limit or a lossy level, and runs the
 * optimiser in the background to show the resulting size and a before and after picture. A change
 * of settings goes through control to settingsChanged, which drops the old result and submits a
 * new job on a private copy of the document. The job posts a rough estimate, the progress of the
 * search and finally the result back to the procedure. OK takes the finished result, or waits for
 * it if the job is still running.
 */
#include "optimise_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_ids.h"
#include "document_copy.h"
#include "error_messages.h"
#include "error_report.h"
#include "frame_budget.h"
#include "frame_comparison.h"
#include "latest_job_runner.h"
#include "message_catalogue.h"
#include "notifications.h"
#include "tivala_messages.h"

#include <QSlider>
#include <QTemporaryDir>
#include <memory>

namespace kv {

namespace {

using namespace optimise_dialog;
using place::kNewRow;
using place::kSameRow;

// Columns of the row beside the level's spin button the slider takes.
constexpr int kSliderColumns = 24;

// clang-format off
constexpr int16_t kDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpRadioFirst, kNewRow, MSG_OPTIMISE_BY_SIZE, kSizeRadio,
    kOpEntry, kSameRow, kSizeEntry, 10,
    kOpText, kSameRow, -1, MSG_OPTIMISE_SIZE_UNITS,
    kOpRadio, kNewRow, MSG_OPTIMISE_BY_LEVEL, kLevelRadio,
    kOpSpinButton, kSameRow, kLevelSpin, 3,
    kOpText, kNewRow, -1, MSG_OPTIMISE_COLOURS,
    kOpSpinButton, kSameRow, kColoursSpin, 4,
    kOpText, kNewRow, -1, MSG_OPTIMISE_DITHERING,
    kOpRadioFirst, kSameRow, MSG_OPTIMISE_DITHER_NONE, kDitherNoneRadio,
    kOpRadio, kSameRow, MSG_OPTIMISE_DITHER_ORDERED, kDitherOrderedRadio,
    kOpRadio, kSameRow, MSG_OPTIMISE_DITHER_DIFFUSION, kDitherDiffusionRadio,
    kOpText, kNewRow, -1, MSG_OPTIMISE_STEPS,
    kOpCheckBox, kNewRow, MSG_OPTIMISE_STEP_LOSSY, kLossyStepBox,
    kOpCheckBox, kSameRow, MSG_OPTIMISE_STEP_COLOURS, kColoursStepBox,
    kOpCheckBox, kSameRow, MSG_OPTIMISE_STEP_FRAMES, kFramesStepBox,
    kOpWidth, 64,
    kOpText, kNewRow, kEstimateText, MSG_OPTIMISE_ESTIMATING,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

constexpr const char* kFirstTarget = "2M";
// Also the slider's starting value, so the slider and the spin button agree before either is
// moved.
constexpr int kFirstLevel = 40;
constexpr int kPreviewHeight = 150;
constexpr int kMargin = 8;

QString Text(int message) {
    return QString::fromUtf8(MessageText(message));
}

QString SizeLine(int message, uint64_t bytes) {
    return Text(message) + ' ' + QString::fromStdString(FormatByteCount(bytes));
}

// The procedure's state describes the settings shown: result_, unreachable_, okPending_ and stage_
// are reset together in settingsChanged and filled again by what the job posts. The job itself is
// given just the copy of the document, the folder and the settings, and reports through posted
// calls instead of touching the controls.
class OptimiseProcedure : public ChoiceProcedure<OptimisedDocument> {
  public:
    OptimiseProcedure(const GifDocument& doc, const ImageBlock* currentFrame)
        : doc_(doc), currentFrame_(currentFrame) {}

    void init(Dialog& dialog) override {
        dialog_ = &dialog;
        working_ = CopyDocument(doc_);
        // Without a copy or a temporary folder no job can run, so the dialog is dismissed before
        // its loop starts. The runner does not exist yet at this point, and updating_ is still
        // true, so control() returns before it could use it.
        if (working_ == nullptr || !folder_.isValid()) {
            ReportError(&dialog, working_ == nullptr ? kErrMemory : kErrCreate);
            dialog.dismiss(0);
            return;
        }
        runner_ = std::make_unique<LatestJobRunner>(&dialog);
        // Filling the controls must not start a search for each of them, so control() ignores
        // notifications until the flag is cleared below.
        const Updating updating(updating_);
        SetControlText(&dialog, kSizeEntry, QString::fromLatin1(kFirstTarget));
        SetSpinLimits(&dialog, kLevelSpin, 0, int(kMaxLossyLevel));
        SetSpinValue(&dialog, kLevelSpin, kFirstLevel);
        SetSpinLimits(&dialog, kColoursSpin, int(kMinQuantisedColours), int(kMaxQuantisedColours));
        SetSpinValue(&dialog, kColoursSpin, int(kMaxQuantisedColours));
        SetCheck(&dialog, kSizeRadio, true);
        SetCheck(&dialog, kDitherNoneRadio, true);
        SetCheck(&dialog, kLossyStepBox, true);
        SetCheck(&dialog, kColoursStepBox, true);
        // The slider is placed before the preview: the preview goes above everything else, at a
        // position counted from the height the dialog has by then.
        placeSlider(dialog);
        placePreview(dialog);
        // Cleared by hand before the guard leaves its scope, so that notifications count again by
        // the time the first search is submitted.
        updating_ = false;
        settingsChanged();
    }

    void control(Dialog&, int id, int notification) override {
        if (updating_) {
            return;
        }
        // The last case covers the radio buttons and check boxes by id range, so a new one is
        // noticed if its id lies between kSizeRadio and kFramesStepBox. Other notifications do not
        // start the search again.
        const bool changed =
            (id == kSizeEntry && notification == notify::kEntryChange) ||
            ((id == kLevelSpin || id == kColoursSpin) && notification == notify::kSpinChange) ||
            (id >= kSizeRadio && id <= kFramesStepBox && notification == notify::kButtonClicked);
        if (!changed) {
            return;
        }
        if (id == kLevelSpin && slider_ != nullptr) {
            // Stops the slider's valueChanged handler from writing the value back to the spin
            // button it has just come from.
            const Updating updating(updating_);
            slider_->setValue(SpinValue(dialog_, kLevelSpin));
        }
        settingsChanged();
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidCancel) {
            dialog.dismiss(0);
            return;
        }
        if (id != kDidOk) {
            return;
        }
        // The settings are read here to check them; the target itself is not used, because the job
        // for these settings was submitted when they last changed.
        SizeTarget target;
        if (!readSettings(target)) {
            ShowMessageBox(&dialog, MessageText(MSG_ERR_SIZE_TARGET));
            return;
        }
        if (unreachable_) {
            return; // nothing would fit: OK changes nothing
        }
        // If the result is already in, this ends the dialog at once; otherwise finished() does it
        // when the result arrives. A change of settings in between withdraws the OK.
        okPending_ = true;
        finishIfReady();
    }

  private:
    // Raises the flag for the length of a scope. It ends by setting false, not the earlier value,
    // so an inner guard would end the protection of an outer one.
    struct Updating {
        explicit Updating(bool& flag) : flag_(flag) { flag_ = true; }
        ~Updating() { flag_ = false; }
        bool& flag_;
    };

    // Tells the window how the search goes and stops it once superseded.
    class PostingProgress : public SizeSearchProgress {
      public:
        PostingProgress(const LatestJobRunner::Context& context, OptimiseProcedure* procedure)
            : context_(context), procedure_(procedure) {}
        bool Tried(const SizeTargetOutcome& sofar) override {
            const uint64_t bytes = sofar.bytes;
            // The call runs after Tried may have returned, and this object lives on the job's
            // stack, so the lambda copies the procedure pointer and the byte count instead of
            // capturing this or the outcome.
            OptimiseProcedure* procedure = procedure_;
            context_.post([procedure, bytes] {
                procedure->showEstimate(kSearching, MSG_OPTIMISE_SEARCHING, bytes);
            });
            return !context_.superseded();
        }

      private:
        const LatestJobRunner::Context& context_;
        OptimiseProcedure* procedure_;
    };

    // The slider sits in the empty part of the level's row and moves with
    // the spin button.
    void placeSlider(Dialog& dialog) {
        QWidget* spin = dialog.item(kLevelSpin);
        if (spin == nullptr) {
            return;
        }
        slider_ = new QSlider(Qt::Horizontal, &dialog);
        slider_->setObjectName(QStringLiteral("OptimiseLevelSlider"));
        slider_->setRange(0, int(kMaxLossyLevel));
        slider_->setValue(kFirstLevel);
        const QRect at = spin->geometry();
        // Four dialog units make one character column, so 24 columns are 96 units; with characters
        // 8 pixels wide that is 192 pixels, less the margin 184.
        const int width = dialog.units().toPixelsX(kSliderColumns * 4) - kMargin;
        // placeWindow counts from the bottom, Qt from the top, and QRect's bottom() is the last
        // row inside. In a client 200 high, a spin button at top 50 with height 20 has bottom 69,
        // so y is 200 - 69 - 1 = 130.
        dialog.placeWindow(slider_,
                           PmRect{at.right() + kMargin, dialog.clientHeight() - at.bottom() - 1,
                                  width, at.height()});
        // The slider changes just the spin button and starts no search itself; that depends on the
        // spin button's own notification reaching control().
        QObject::connect(slider_, &QSlider::valueChanged, &dialog, [this](int value) {
            if (!updating_) {
                SetSpinValue(dialog_, kLevelSpin, value);
            }
        });
    }

    // The pictures go above the controls, as wide as the dialog.
    void placePreview(Dialog& dialog) {
        preview_ =
            new FrameComparison(Text(MSG_OPTIMISE_BEFORE), Text(MSG_OPTIMISE_AFTER), &dialog);
        preview_->setObjectName(QStringLiteral("OptimisePreview"));
        const int width = std::max(dialog.width() - 2 * kMargin, 200);
        // The rectangle starts above the present top edge of the client, so placeWindow makes the
        // dialog taller to hold it and the controls below keep their places.
        dialog.placeWindow(
            preview_, PmRect{kMargin, dialog.clientHeight() + kMargin / 2, width, kPreviewHeight});
        // Without a current frame both sides stay empty, while the size estimate works as usual.
        if (currentFrame_ != nullptr) {
            preview_->setBefore(FramePicture(doc_, *currentFrame_));
        }
    }

    // The settings shown; false when the size typed is not one.
    bool readSettings(SizeTarget& target) const {
        target.colours.colours = uint32_t(SpinValue(dialog_, kColoursSpin));
        target.colours.dithering = IsChecked(dialog_, kDitherOrderedRadio) ? Dithering::kOrdered
                                   : IsChecked(dialog_, kDitherDiffusionRadio)
                                       ? Dithering::kDiffusion
                                       : Dithering::kNone;
        // With a level chosen, the size and the steps do not apply: they keep SizeTarget's
        // defaults, and a mistyped size does not matter.
        if (!IsChecked(dialog_, kSizeRadio)) {
            target.lossy = uint32_t(SpinValue(dialog_, kLevelSpin));
            return true;
        }
        target.steps.lossy = IsChecked(dialog_, kLossyStepBox);
        target.steps.colours = IsChecked(dialog_, kColoursStepBox);
        target.steps.dropFrames = IsChecked(dialog_, kFramesStepBox);
        const std::optional<uint64_t> bytes =
            ParseByteCount(ControlText(dialog_, kSizeEntry).trimmed().toStdString());
        // Text that is no byte count and sizes below the smallest GIF are refused alike, so no
        // search starts for a limit that cannot be met.
        if (!bytes || *bytes < kSmallestGifBytes) {
            return false;
        }
        target.maxBytes = *bytes;
        return true;
    }

    // The single place where a search starts. Everything known about the previous settings is
    // cleared before the new ones are read, so OK cannot deliver a result that belongs to other
    // settings.
    void settingsChanged() {
        const bool bySize = IsChecked(dialog_, kSizeRadio);
        EnableControl(dialog_, kSizeEntry, bySize);
        EnableControl(dialog_, kLossyStepBox, bySize);
        EnableControl(dialog_, kColoursStepBox, bySize);
        EnableControl(dialog_, kFramesStepBox, bySize);
        EnableControl(dialog_, kLevelSpin, !bySize);
        if (slider_ != nullptr) {
            slider_->setEnabled(!bySize);
        }
        result_.reset();
        unreachable_ = false;
        okPending_ = false;
        stage_ = kNothing;
        EnableControl(dialog_, kDidOk, true);
        preview_->setAfter({});
        SizeTarget target;
        if (!readSettings(target)) {
            // No new job replaces the running one here, so it has to be cancelled explicitly;
            // otherwise its result could still arrive under settings that are not valid.
            runner_->cancel();
            SetControlText(dialog_, kEstimateText, Text(MSG_ERR_SIZE_TARGET));
            return;
        }
        SetControlText(dialog_, kEstimateText, Text(MSG_OPTIMISE_ESTIMATING));
        // The job gets the working copy, not the caller's document, which the window goes on
        // reading for the preview while the job runs.
        GifDocument* working = working_.get();
        const std::string folder = folder_.path().toStdString();
        runner_->submit([this, working, folder, target](const LatestJobRunner::Context& context) {
            const uint64_t rough = EstimateOptimisedSize(*working, target, folder);
            // An estimate of 0 means there is none to show; the line then keeps its waiting text
            // until the search reports.
            if (rough != 0) {
                context.post([this, rough] { showEstimate(kRough, MSG_OPTIMISE_ROUGHLY, rough); });
            }
            // Checked between the estimate and the much longer search, so outdated settings cost
            // no more than the estimate.
            if (context.superseded()) {
                return;
            }
            PostingProgress progress(context, this);
            // The captured target is const inside the lambda, so a copy takes the progress
            // pointer. The progress object is a local of this job and stays valid until
            // OptimiseDocument returns.
            SizeTarget searched = target;
            searched.progress = &progress;
            // Held by a shared pointer so that the posted lambda can be copied without copying the
            // document; finished() then moves the result out.
            auto result =
                std::make_shared<OptimisedDocument>(OptimiseDocument(*working, searched, folder));
            context.post([this, result] { finished(std::move(*result)); });
        });
    }

    // What the estimate line shows, each stage better than the one before.
    enum Stage { kNothing, kRough, kSearching, kFinal };

    void showEstimate(Stage stage, int message, uint64_t bytes) {
        // A message of the same stage replaces the last one, so the search can keep updating the
        // line. An earlier stage is ignored: a rough estimate (1) arriving during the search (2)
        // changes nothing.
        if (stage >= stage_) {
            stage_ = stage;
            SetControlText(dialog_, kEstimateText, SizeLine(message, bytes));
        }
    }

    void finished(OptimisedDocument result) {
        stage_ = kFinal;
        const SizeTargetOutcome& outcome = result.outcome;
        if (outcome.code == kErrNone && result.document != nullptr) {
            SetControlText(dialog_, kEstimateText, SizeLine(MSG_OPTIMISE_SAVES_TO, outcome.bytes));
            if (currentFrame_ != nullptr) {
                // The optimiser may have dropped frames, so the counterpart is found by time and
                // not by position in the list.
                if (const ImageBlock* after =
                        FrameAtSameMoment(doc_, *currentFrame_, *result.document)) {
                    preview_->setAfter(FramePicture(*result.document, *after));
                }
            }
            // Moved last, because the size line and the preview above still read from result.
            result_ = std::move(result);
            finishIfReady();
            return;
        }
        // A waiting OK is withdrawn on failure, so the dialog stays open and shows why. A
        // cancelled search leaves the line as it is.
        okPending_ = false;
        if (outcome.code == kErrSizeUnreachable) {
            unreachable_ = true;
            // Greyed until the settings change; settingsChanged enables the button again. The size
            // shown comes from the outcome of the failed search.
            EnableControl(dialog_, kDidOk, false);
            SetControlText(dialog_, kEstimateText,
                           SizeLine(MSG_OPTIMISE_UNREACHABLE, outcome.bytes));
        } else if (outcome.code != kErrCancelled) {
            SetControlText(dialog_, kEstimateText,
                           QString::fromUtf8(MessageText(ErrorMessageNumber(outcome.code))));
        }
    }

    // OK ends the dialog once the result of the settings shown is in.
    void finishIfReady() {
        // Called from both sides, when OK is pressed and when the result arrives; whichever comes
        // second finds both conditions met and ends the dialog.
        if (okPending_ && result_) {
            chosen = std::move(*result_);
            result_.reset();
            runner_->cancel();
            dialog_->dismiss(kDidOk);
        }
    }

    const GifDocument& doc_;
    // May be null. Otherwise it has to be an image of doc_ itself, since FrameAtSameMoment finds
    // it by address.
    const ImageBlock* currentFrame_;
    Dialog* dialog_ = nullptr;
    QSlider* slider_ = nullptr;
    FrameComparison* preview_ = nullptr;
    // The job writes its files under this path, and QTemporaryDir removes the folder when the
    // procedure goes, so it too has to outlive the runner.
    QTemporaryDir folder_;
    // The copy the worker optimises; it outlives the runner, which waits
    // for the worker when it goes.
    DocumentPtr working_;
    std::optional<OptimisedDocument> result_;
    Stage stage_ = kNothing;
    bool unreachable_ = false;
    bool okPending_ = false;
    // Starts true so that notifications arriving before init has set up the runner and the preview
    // are ignored.
    bool updating_ = true;
    // Declared last on purpose: members are destroyed in reverse order, so the runner goes first,
    // while the copy and the folder its job uses still exist.
    std::unique_ptr<LatestJobRunner> runner_;
};

} // namespace

DialogEntry optimise_dialog::Entry() {
    return MakeDialogEntry(kDialogOptimise, kDialogFrame, MSG_OPTIMISE_TITLE, kDescription);
}

std::optional<OptimisedDocument> RunOptimiseDialog(QWidget* owner, const GifDocument& doc,
                                                   const ImageBlock* currentFrame) {
    // Copies nothing yet: the working copy is made in init, so running out of memory is reported
    // in front of the dialog and ends it without an answer.
    OptimiseProcedure procedure(doc, currentFrame);
    return AskTableDialog(kDialogOptimise, owner, procedure);
}

} // namespace kv
