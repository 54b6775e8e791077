// Seeded random sequences of document window commands, canvas gestures and
// dialogs answered by script, with undo and redo at random points. After
// every step the document must be whole; at the end undoing everything must
// give back the opened file exactly and redoing as much the edited one. A
// failure names its seed and the shortest sequence that still fails.
//
// KV_RANDOM_STEPS raises the number of steps run (a few hundred by default);
// KV_RANDOM_SEED replays one seed on every fixture.

#include "canvas_coordinates.h"
#include "canvas_timer.h"
#include "comment_dialog.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "dialog_template.h"
#include "document_closing.h"
#include "document_commands.h"
#include "document_files.h"
#include "document_menus.h"
#include "document_properties_dialog.h"
#include "document_state.h"
#include "editor_test.h"
#include "grid_steps_dialog.h"
#include "image_properties_dialog.h"
#include "installed_font.h"
#include "option_windows.h"
#include "qt_input.h"
#include "reduce_by_count_dialog.h"
#include "reduce_by_tolerance_dialog.h"
#include "shift_dialog.h"
#include "text_dialog.h"
#include "time_line_delays.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

namespace kv::test {
namespace {

using namespace doc_command;

// Commands that change nothing but what is shown, the tool or the history,
// and those that change the document without asking anything.
constexpr int kPlainCommands[] = {
    kDeleteBlock,
    kDuplicateImage,
    kMoveBlockDown,
    kCutImage,
    kCopyImage,
    kPasteImageAfter,
    kPasteImage,
    kFirstFrame,
    kPreviousFrame,
    kNextFrame,
    kLastFrame,
    kZoomFirst,
    kZoomFirst + 1,
    kZoomFirst + 2,
    kZoomFirst + 3,
    kZoomLast,
    kPenSizeBase + 1,
    kPenSizeBase + 2,
    kPenSizeBase + 5,
    kMaskSwitch,
    kMaskEdit,
    kMaskClear,
    kRangeBase,
    kRangeBase + 1,
    kRangeBase + 2,
    kRangeBase + 3,
    kSelectAll,
    kFlipVertically,
    kFlipHorizontally,
    kFlipBothWays,
    kCopySelection,
    kCutSelection,
    kToggleTimeLine,
    kTogglePalette,
    kToggleBlockList,
    kShowGrid,
    doc_command::kSnapToGrid,
    kToggleMagnifier,
    kToggleTools,
    kToggleSelectionWindow,
};

// One step of a sequence. Its numbers are taken modulo what the document
// offers when it runs (lines of the list, visible pixels), so that a step
// still means something once steps before it were removed.
struct Action {
    // The order is relied on twice: RandomActions casts a drawn number to a Kind, and Describe
    // uses the Kind as an index into its names. A new kind goes before kKindCount and needs a name
    // at the same place.
    enum Kind : uint8_t {
        kCommand,     // a: command id
        kSelectLine,  // a: line
        kUndo,        //
        kRedo,        //
        kPencil,      // a, b to c, d; e: button
        kShape,       // a, b to c, d with tool f; e: button
        kFill,        // a, b; e: button
        kPicker,      // a, b; e: button
        kText,        // at a, b; e: button
        kSelect,      // a rectangle from a, b to c, d with the selection tool
        kPasteCanvas, // pastes the clipboard into the canvas at a, b
        kRotate,      // the rotation handle, released at a, b
        kProperties,  // the selected line's dialog; a, b, c: values
        kInsertBlock, // a comment, plain text or application block (f: 0 to 2)
        kReduce,      // by count (f = 0, count a) or tolerance (f = 1, tolerance a)
        kShift,       // the shift dialog: f presses of button a
        kGridSteps,   // a, b
        kDelay,       // image a gets delay b
        kInsertFile,  // f: 0 as it is, 1 rescaled; e: the file
        kMerge,       // a dropped file (e)
        kKindCount,
    };
    Kind kind;
    // The button defaults to 1, the left one; 2 is the right one, as Mouse reads it.
    int a = 0, b = 0, c = 0, d = 0, e = 1, f = 0;
};

std::string Describe(const Action& s) {
    static const char* const kNames[] = {
        "command", "select line", "undo",   "redo",  "pencil",      "shape",      "fill",
        "picker",  "text",        "select", "paste", "rotate",      "properties", "insert",
        "reduce",  "shift",       "grid",   "delay", "insert file", "merge",
    };
    std::ostringstream out;
    // All six numbers are printed whatever the kind, so a step can be rebuilt from the report even
    // where the kind ignores some of them.
    out << kNames[s.kind] << '(' << s.a << ',' << s.b << ',' << s.c << ',' << s.d << ",button "
        << s.e << ',' << s.f << ')';
    return out.str();
}

std::string Describe(const std::vector<Action>& actions) {
    std::string text;
    for (size_t i = 0; i < actions.size(); ++i) {
        text += "  " + std::to_string(i) + ": " + Describe(actions[i]) + "\n";
    }
    return text;
}

std::vector<Action> RandomActions(uint32_t seed, int count) {
    // The standard fixes the output of mt19937, and the plain modulo in pick keeps the results the
    // same with every library, which uniform_int_distribution would not. A seed therefore always
    // gives the same sequence for the same code.
    std::mt19937 random(seed);
    const auto pick = [&random](int n) { return int(random() % uint32_t(n)); };
    std::vector<Action> actions;
    for (int i = 0; i < count; ++i) {
        // Plain commands, lines, undo and redo come more often than any
        // one gesture or dialog.
        static constexpr Action::Kind kExtraWeight[] = {
            Action::kCommand,    Action::kCommand, Action::kCommand, Action::kSelectLine,
            Action::kSelectLine, Action::kUndo,    Action::kUndo,    Action::kRedo,
        };
        // There are 20 kinds and 8 extra places, so 28 equal chances: 4 for a command, 3 each for
        // selecting a line and undo, 2 for redo and 1 for every other kind. A draw of 25 is
        // kExtraWeight[5], an undo.
        const int choice = pick(int(Action::kKindCount + std::size(kExtraWeight)));
        Action s{choice < Action::kKindCount ? Action::Kind(choice)
                                             : kExtraWeight[choice - Action::kKindCount]};
        // These five are drawn for every kind, used or not. Adding, dropping or reordering a draw
        // changes what every seed stands for, so seeds noted earlier would no longer replay the
        // same steps.
        s.a = pick(1000);
        s.b = pick(1000);
        s.c = pick(1000);
        s.d = pick(1000);
        s.e = 1 + pick(2);
        switch (s.kind) {
        case Action::kCommand:
            // Replaces the number drawn above with a command id, which must not be reduced by a
            // modulo later.
            s.a = kPlainCommands[pick(int(std::size(kPlainCommands)))];
            break;
        case Action::kShape:
            s.f = std::array{kToolLine, kToolPolygon, kToolEllipse}[size_t(pick(3))];
            break;
        case Action::kInsertBlock:
        case Action::kInsertFile:
        case Action::kReduce:
            s.f = pick(s.kind == Action::kInsertBlock ? 3 : 2);
            break;
        case Action::kShift:
            // Relies on eight buttons with consecutive ids from kUpButton on; each is pressed one
            // to three times.
            s.a = shift_dialog::kUpButton + pick(8);
            s.f = 1 + pick(3);
            break;
        default:
            break;
        }
        actions.push_back(s);
    }
    return actions;
}

// Presses a button as a click would; OK and Cancel close any dialog.
void Press(Dialog& dialog, int id) {
    // An id that the dialog lacks, or that is no button, fails the cast and nothing is pressed.
    if (id == kDidOk || id == kDidCancel) {
        dialog.command(id);
    } else if (auto* button = qobject_cast<QAbstractButton*>(dialog.item(id))) {
        button->click();
    }
}

// What is wrong with the slot's document, or "".
std::string Fault(DocumentSlot& slot) {
    const GifDocument* doc = slot.document;
    if (doc == nullptr) {
        return "no document";
    }
    std::ostringstream out;
    // Faults are collected in one text rather than returned at the first, so a report shows all
    // that one step upset.
    if (!CaptureDocument(*doc).linksHold) {
        out << "block links, block count or claimed colour counts are wrong; ";
    }
    std::vector<const Block*> blocks;
    std::vector<const ImageBlock*> images;
    // Both lists keep document order; the checks below compare the first with the block table and
    // the second with the frame count and current frame.
    for (const Block* block = doc->first; block != nullptr; block = block->next) {
        blocks.push_back(block);
        if (block->kind != kImageBlock) {
            continue;
        }
        const auto* image = static_cast<const ImageBlock*>(block);
        images.push_back(image);
        // Each image keeps a buffer of the whole canvas, however small its own rectangle, so a
        // change of canvas size has to reach every image.
        if (image->pixels == nullptr || image->bufferWidth != doc->canvasWidth ||
            image->bufferHeight != doc->canvasHeight) {
            out << "image " << images.size() - 1 << " has a buffer of " << image->bufferWidth << "x"
                << image->bufferHeight << " on a canvas of " << doc->canvasWidth << "x"
                << doc->canvasHeight << "; ";
        }
        // In a GIF image descriptor the left, top, width and height follow the separator byte as
        // 16-bit numbers, hence offsets 1, 3, 5 and 7. The sum is made in 32 bits so that it
        // cannot wrap: left 9 and width 4 give 13, beyond a canvas of 12.
        const uint32_t right =
            uint32_t(GetU16(image->descriptor + 1)) + GetU16(image->descriptor + 5);
        const uint32_t bottom =
            uint32_t(GetU16(image->descriptor + 3)) + GetU16(image->descriptor + 7);
        if (right > doc->canvasWidth || bottom > doc->canvasHeight) {
            out << "image " << images.size() - 1 << " reaches beyond the canvas; ";
        }
    }
    // The table has one entry before the first block, so block n is at n + 1. The size is compared
    // first, which keeps std::equal from reading past the end of a table that is too short.
    if (slot.blockTable.size() != blocks.size() + 1 ||
        !std::equal(blocks.begin(), blocks.end(), slot.blockTable.begin() + 1)) {
        out << "the block table does not list the document's " << blocks.size() << " blocks; ";
    }
    // A slot may have no list; if it has one, it holds one line more than there are blocks, like
    // the table.
    const auto* list = static_cast<QListWidget*>(slot.blockList);
    if (list != nullptr && list->count() != doc->blockCount + 1) {
        out << "the block list has " << list->count() << " lines for " << doc->blockCount
            << " blocks; ";
    }
    if (slot.frameCount != int32_t(images.size())) {
        out << "frame count " << slot.frameCount << " for " << images.size() << " images; ";
    }
    // The pointer is only compared, never followed, so one left over from a deleted image is
    // reported instead of read. Without images it has to be null.
    const bool current = std::find(images.begin(), images.end(), slot.currentImage) != images.end();
    if (images.empty() ? slot.currentImage != nullptr : !current) {
        out << "the current frame is no image of the document; ";
    }
    return out.str();
}

// Run plays one sequence in a window of its own and reports the first fault. RunSeeds makes the
// sequences, and hands one that fails to Shrink, which calls Run again and again with fewer steps.
class RandomCommandsTest : public EditorTest {
  protected:
    struct Outcome {
        int failedStep = -1; // the step after which the fault was seen; the count: at the end
        std::string fault;
        bool failed() const { return !fault.empty(); }
    };

    // Opens the file, runs the actions, checks, and closes the window.
    Outcome Run(const std::string& path, const std::vector<Action>& actions) {
        // The file is opened anew for each run, so a shortened sequence starts from the same
        // document as the full one.
        DocumentSlot& slot = open(path);
        if (slot.free != 0 || slot.document == nullptr) {
            return {0, "the file did not open"};
        }
        slot.frameWindow->activateWindow();
        slot.flags |= kDocumentActive;
        CanvasTick(slot); // the first tick shows the first frame
        // Taken before the first action, as the state that undoing everything has to reach.
        const DocumentState opened = CaptureDocument(*slot.document);
        Outcome outcome;
        // Stops at the first fault, with failedStep left at the index of the step that caused it.
        for (size_t i = 0; i < actions.size() && !outcome.failed(); ++i) {
            Perform(slot, actions[i]);
            CanvasTick(slot);
            outcome.fault = Fault(slot);
            outcome.failedStep = int(i);
        }
        if (!outcome.failed()) {
            // Set to the count before the final check, so that a fault found there is told apart
            // from one after the last step, whose index is one less.
            outcome.failedStep = int(actions.size());
            outcome.fault = UndoAndRedoEverything(slot, opened);
        }
        // Cleared so that closing the window meets no script or answer meant for a step.
        SetDialogScript(nullptr);
        scripted_.services.answers.clear();
        slot.flags &= ~uint32_t(kModified); // closes without asking
        CloseDocumentAsking(slot, slot.clientWindow);
        deleteClosedWindows();
        return outcome;
    }

    std::string UndoAndRedoEverything(DocumentSlot& slot, const DocumentState& opened) {
        // The edited state must be captured before the first undo, since the redo loop is measured
        // against it.
        const DocumentState edited = CaptureDocument(*slot.document);
        size_t undone = 0;
        while (slot.history.CanUndo()) {
            RunDocumentCommand(slot, kUndo);
            CanvasTick(slot);
            // Counted because the history need not match the number of actions. If a sequence
            // makes five edits and ends with two undos, three are undone here and just three
            // redone; redoing all that is left would go past the edited state.
            ++undone;
            if (std::string fault = Fault(slot); !fault.empty()) {
                return "after undo " + std::to_string(undone) + ": " + fault;
            }
        }
        // The states are also compared directly, so a mismatch that Difference has no words for
        // still fails, with nothing after the colon.
        if (const std::string difference = Difference(opened, CaptureDocument(*slot.document));
            !difference.empty() || CaptureDocument(*slot.document) != opened) {
            return "undoing everything does not give the opened document: " + difference;
        }
        for (size_t redone = 0; redone < undone; ++redone) {
            RunDocumentCommand(slot, kRedo);
            CanvasTick(slot);
            if (std::string fault = Fault(slot); !fault.empty()) {
                return "after redo " + std::to_string(redone + 1) + ": " + fault;
            }
        }
        if (const std::string difference = Difference(edited, CaptureDocument(*slot.document));
            !difference.empty() || CaptureDocument(*slot.document) != edited) {
            return "redoing everything does not give the edited document: " + difference;
        }
        return {};
    }

    // A pixel shown in the view, from two free numbers.
    static CanvasPoint Visible(const DocumentSlot& slot, int a, int b) {
        // At least 1, so that the modulo below never divides by zero. With columns 4 to 9 in view,
        // first 4 and end 10, a = 500 gives 500 % 6 = 2 and so column 6.
        const int columns = std::max(1, slot.endColumn - slot.firstColumn);
        const int rows = std::max(1, slot.endRow - slot.firstRow);
        return {slot.firstColumn + a % columns, slot.firstRow + b % rows};
    }

    static void Mouse(DocumentSlot& slot, QEvent::Type type, int button, CanvasPoint pixel) {
        // Converted anew for each event, so the place is right for the zoom and scrolling in force
        // at that moment.
        const CanvasPoint at = WindowFromPixel(slot, pixel.x, pixel.y);
        SendMouse(slot.canvasView, type, button == 2 ? Qt::RightButton : Qt::LeftButton, at.x,
                  at.y);
    }
    static void Click(DocumentSlot& slot, int button, CanvasPoint pixel) {
        // The pointer is moved there first, as a real mouse would be, so the press does not come
        // from a place the canvas has not seen.
        Mouse(slot, QEvent::MouseMove, 1, pixel);
        Mouse(slot, QEvent::MouseButtonPress, button, pixel);
        Mouse(slot, QEvent::MouseButtonRelease, button, pixel);
    }
    static void UseTool(DocumentSlot& slot, int tool) {
        if (slot.tool != tool) {
            ChooseTool(slot, tool);
        }
    }

    void Perform(DocumentSlot& slot, const Action& s) {
        // Emptied before and after each step, so that an answer left by one can never serve a
        // question asked by another.
        scripted_.services.answers.clear();
        // Gestures need edit mode and a canvas view to send events to. Without them the step does
        // nothing but still counts as one.
        const bool editing = (slot.flags & kEditMode) != 0 && slot.canvasView != nullptr;
        // Both points are worked out before the step runs, from the part of the document in view
        // at that time.
        const CanvasPoint from = Visible(slot, s.a, s.b);
        const CanvasPoint to = Visible(slot, s.c, s.d);
        switch (s.kind) {
        case Action::kCommand:
            // A command that is not available is passed over, as the user could not choose it
            // either.
            if (DocumentCommandAvailable(slot, s.a)) {
                RunDocumentCommand(slot, s.a);
            }
            break;
        case Action::kSelectLine:
            selectLine(slot, s.a % list(slot)->count());
            break;
        case Action::kUndo:
        case Action::kRedo:
            // Without Action:: in front, kUndo and kRedo are the command ids of doc_command; the
            // same holds for kProperties, kInsertFile and kGridSteps below.
            if (const int id = s.kind == Action::kUndo ? kUndo : kRedo;
                DocumentCommandAvailable(slot, id)) {
                RunDocumentCommand(slot, id);
            }
            break;
        case Action::kPencil:
            if (editing) {
                UseTool(slot, kToolPencil);
                Mouse(slot, QEvent::MouseMove, 1, from);
                // Press and release use the same button; the moves carry button 1 whatever was
                // drawn.
                Mouse(slot, QEvent::MouseButtonPress, s.e, from);
                Mouse(slot, QEvent::MouseMove, 1, to);
                Mouse(slot, QEvent::MouseButtonRelease, s.e, to);
            }
            break;
        case Action::kShape:
            if (editing) {
                UseTool(slot, s.f);
                // The first click uses the drawn button, the closing one always the left, with a
                // move between them to take the shape to its second point.
                Click(slot, s.e, from);
                Mouse(slot, QEvent::MouseMove, 1, to);
                Click(slot, 1, to);
            }
            break;
        case Action::kFill:
        case Action::kPicker:
            if (editing) {
                UseTool(slot, s.kind == Action::kFill ? kToolFill : kToolPicker);
                Click(slot, s.e, from);
            }
            break;
        case Action::kText:
            if (editing && !font_.isEmpty()) {
                UseTool(slot, kToolText);
                // The font and the script must be ready before the click that asks for them. Sizes
                // run from 6 to 15, and c = 257 gives 13.
                scripted_.services.fonts.assign({FontChoice{font_, 6 + s.c % 10}});
                SetDialogScript([](Dialog& dialog) {
                    SetControlText(&dialog, text_dialog::kTextEntry, QStringLiteral("Ab"));
                    Press(dialog, kDidOk);
                });
                Click(slot, s.e, from);
                SetDialogScript(nullptr);
                scripted_.services.fonts.clear();
                // The script is gone by now: this second click comes after the dialog and leaves
                // the text at the other point.
                Mouse(slot, QEvent::MouseMove, 1, to);
                Click(slot, 1, to);
            }
            break;
        case Action::kSelect:
            if (editing) {
                UseTool(slot, kToolSelection);
                Mouse(slot, QEvent::MouseMove, 1, from);
                Mouse(slot, QEvent::MouseButtonPress, 1, from);
                Mouse(slot, QEvent::MouseMove, 1, to);
                Mouse(slot, QEvent::MouseButtonRelease, 1, to);
            }
            break;
        case Action::kPasteCanvas:
            // The command only starts the paste; the click that follows sets it down.
            if (editing && DocumentCommandAvailable(slot, kPasteInCanvas)) {
                RunDocumentCommand(slot, kPasteInCanvas);
                Mouse(slot, QEvent::MouseMove, 1, from);
                Click(slot, 1, from);
            }
            break;
        case Action::kRotate:
            if (editing && DocumentCommandAvailable(slot, kRotationHandle)) {
                RunDocumentCommand(slot, kRotationHandle);
                Click(slot, 1, from);
            }
            break;
        case Action::kProperties:
            SetDialogScript([s](Dialog& dialog) {
                const auto text = [](int value) { return QString::number(value); };
                // Whichever dialog the selected line opens; ids of the others
                // are not in it.
                if (dialog.item(document_properties_dialog::kWidthEntry) != nullptr &&
                    dialog.item(document_properties_dialog::kHeightEntry) != nullptr) {
                    SetControlText(&dialog, document_properties_dialog::kWidthEntry,
                                   text(1 + s.a % 20));
                    SetControlText(&dialog, document_properties_dialog::kHeightEntry,
                                   text(1 + s.b % 16));
                    // An odd c presses the rescale box, where the dialog has one.
                    if (s.c % 2 == 1 &&
                        dialog.item(document_properties_dialog::kRescaleBox) != nullptr) {
                        Press(dialog, document_properties_dialog::kRescaleBox);
                    }
                } else if (dialog.item(image_properties_dialog::kDelayEntry) != nullptr) {
                    SetControlText(&dialog, image_properties_dialog::kDelayEntry, text(s.a % 300));
                    // Counts on four disposal buttons with consecutive ids.
                    Press(dialog, image_properties_dialog::kDisposalRadioFirst + s.b % 4);
                } else if (dialog.item(comment_dialog::kTextMle) != nullptr) {
                    SetControlText(&dialog, comment_dialog::kTextMle, text(s.a));
                }
                // One draw in five cancels, so filled-in dialogs that are then abandoned are tried
                // too.
                Press(dialog, s.d % 5 == 0 ? kDidCancel : kDidOk);
            });
            RunDocumentCommand(slot, kProperties);
            SetDialogScript(nullptr);
            break;
        case Action::kInsertBlock:
            SetDialogScript([s](Dialog& dialog) {
                if (dialog.item(comment_dialog::kTextMle) != nullptr) {
                    SetControlText(&dialog, comment_dialog::kTextMle, QString::number(s.a));
                }
                Press(dialog, kDidOk);
            });
            // The ids for a comment, plain text and an application block must follow each other in
            // that order. Only a dialog with the comment entry gets text; the others are confirmed
            // as they open.
            RunDocumentCommand(slot, kInsertComment + s.f);
            SetDialogScript(nullptr);
            break;
        case Action::kReduce:
            SetDialogScript([s](Dialog& dialog) {
                if (s.f == 0) {
                    // Asks for 2 to 15 colours; the other branch sets the same tolerance, 0 to
                    // 119, for all three channels.
                    SetSpinValue(&dialog, reduce_by_count_dialog::kCountSpin, 2 + s.a % 14);
                } else {
                    for (int id : {reduce_by_tolerance_dialog::kRedSpin,
                                   reduce_by_tolerance_dialog::kGreenSpin,
                                   reduce_by_tolerance_dialog::kBlueSpin}) {
                        SetSpinValue(&dialog, id, s.a % 120);
                    }
                }
                Press(dialog, kDidOk);
            });
            RunDocumentCommand(slot, s.f == 0 ? kReduceByCount : kReduceByTolerance);
            SetDialogScript(nullptr);
            break;
        case Action::kShift:
            if (DocumentCommandAvailable(slot, kShiftSelection)) {
                SetDialogScript([s](Dialog& dialog) {
                    if (s.b % 2 == 1) {
                        Press(dialog, shift_dialog::kFillRadio);
                    }
                    for (int n = 0; n < s.f; ++n) {
                        // Here a is already a button id, set by RandomActions, and not a number to
                        // be reduced.
                        Press(dialog, s.a);
                    }
                    Press(dialog, kDidOk);
                });
                RunDocumentCommand(slot, kShiftSelection);
                SetDialogScript(nullptr);
            }
            break;
        case Action::kGridSteps:
            SetDialogScript([s](Dialog& dialog) {
                // Steps of 1 to 9, so never zero.
                SetSpinValue(&dialog, grid_steps_dialog::kStepXSpin, 1 + s.a % 9);
                SetSpinValue(&dialog, grid_steps_dialog::kStepYSpin, 1 + s.b % 9);
                Press(dialog, kDidOk);
            });
            RunDocumentCommand(slot, kGridSteps);
            SetDialogScript(nullptr);
            break;
        case Action::kDelay:
            // Earlier steps may have deleted every image, and the modulo would then divide by
            // zero.
            if (slot.frameCount > 0) {
                SetImageDelay(slot, s.a % slot.frameCount, s.b % 500);
            }
            break;
        case Action::kInsertFile:
            // The file dialog's answer has to be queued before the command; what is left is
            // cleared afterwards, in case the command never asked.
            scripted_.services.files.assign(
                {FileDialogResult{QString::fromStdString(s.e == 1 ? extra_ : picture_), 0, {}}});
            RunDocumentCommand(slot, s.f == 0 ? kInsertFile : kInsertFileRescaled);
            scripted_.services.files.clear();
            break;
        case Action::kMerge:
            // Dropped files are passed in directly, so no file dialog answer is needed.
            MergeDroppedFiles(slot, {QString::fromStdString(s.e == 1 ? extra_ : picture_)});
            break;
        case Action::kKindCount:
            break;
        }
        scripted_.services.answers.clear();
    }

    // Removes steps while the sequence still fails, longest runs first.
    std::vector<Action> Shrink(const std::string& path, std::vector<Action> actions,
                               Outcome& outcome) {
        // Steps after the one that failed play no part.
        if (outcome.failedStep < int(actions.size())) {
            // failedStep is an index, hence the one added: a fault after step 12 keeps 13 steps. A
            // fault found by the final undo and redo has failedStep equal to the size, and nothing
            // is cut.
            actions.resize(size_t(outcome.failedStep) + 1);
        }
        // The runs to remove halve each time: 30 steps are tried in runs of 15, then 7, 3 and 1.
        for (size_t chunk = std::max<size_t>(1, actions.size() / 2); chunk >= 1; chunk /= 2) {
            for (size_t start = 0; start + chunk <= actions.size();) {
                std::vector<Action> shorter = actions;
                shorter.erase(shorter.begin() + long(start), shorter.begin() + long(start + chunk));
                if (Outcome again = Run(path, shorter); again.failed()) {
                    // start stays where it is, since the steps after the removed run have moved
                    // into its place. Only a run that is needed for the failure is stepped over.
                    actions = std::move(shorter);
                    // The caller's outcome is replaced as well, so the report gives the fault of
                    // the shortened sequence, which may differ from the first one seen.
                    outcome = again;
                } else {
                    start += chunk;
                }
            }
            if (chunk == 1) {
                break;
            }
        }
        return actions;
    }

    void RunSeeds(const std::vector<std::string>& fixtures) {
        const char* stepsText = std::getenv("KV_RANDOM_STEPS");
        const char* seedText = std::getenv("KV_RANDOM_SEED");
        // Text that is no number gives 0 from atoi and is raised to 1, which still runs one
        // sequence. The default of 600 makes 20 sequences of 30 steps, with seeds 1000 to 1019.
        const int totalSteps = stepsText != nullptr ? std::max(1, std::atoi(stepsText)) : 600;
        constexpr int kSequenceLength = 30;
        const int sequences = std::max(1, totalSteps / kSequenceLength);
        for (int n = 0; n < sequences; ++n) {
            // A given seed is used for every sequence; only the fixture then changes from one to
            // the next.
            const uint32_t seed =
                seedText != nullptr ? uint32_t(std::strtoul(seedText, nullptr, 10)) : 1000u + n;
            const std::string& path = fixtures[size_t(n) % fixtures.size()];
            const std::vector<Action> actions = RandomActions(seed, kSequenceLength);
            Outcome outcome = Run(path, actions);
            if (!outcome.failed()) {
                continue;
            }
            const std::vector<Action> shortest = Shrink(path, actions, outcome);
            ADD_FAILURE() << "seed " << seed << " on "
                          << std::filesystem::path(path).filename().string() << ": "
                          << outcome.fault << "\nshortest failing sequence (" << shortest.size()
                          << " of " << actions.size() << " steps):\n"
                          << Describe(shortest);
            return; // one seed's report is enough to start from
        }
    }

    void SetUp() override {
        // The base class goes first; the zoom is set before any test opens a document.
        EditorTest::SetUp();
        settings_.initialZoom = 2;
        // May be empty, in which case the text steps are skipped.
        font_ = test::InstalledFontFamily();
        extra_ = WriteAnimation("extra.gif", {{9, 3}, {10, 4}}, 10, 9);
        picture_ = WriteBitmapFile("picture.bmp", 6, 7, 5);
    }

    QString font_;
    std::string extra_;   // an animation to insert or drop, and a bitmap
    std::string picture_; // (e: 1 or 2)
};

TEST_F(RandomCommandsTest, RandomSequencesKeepTheDocumentWholeAndUndoToTheOpenedFile) {
    std::vector<std::string> fixtures = {
        WriteAnimation("frames.gif", {{2, 5}, {3, 6}, {4, 7}}, 12, 8),
        WriteAnimation("single.gif", {{6, 0}}, 7, 5),
    };
    const std::filesystem::path shared = std::filesystem::path(KV_FIXTURES_DIR) / "gif" /
                                         "animated_transparent_frame_restoreprev_loop.gif";
    // The shared animation is optional, and the runs use a copy in the temporary folder, so
    // nothing they do touches the original.
    if (std::filesystem::exists(shared)) {
        const std::string copy = folder_.File("restoreprev.gif");
        std::filesystem::copy_file(shared, copy);
        fixtures.push_back(copy);
    }
    RunSeeds(fixtures);
}

} // namespace
} // namespace kv::test
