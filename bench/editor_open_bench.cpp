/*
 * Measures the whole editor opening a file and stepping through its frames.
 * RunEditorRecordingBench starts the benchmark program again with --open-editor, and RunEditorOpen
 * does the work in that child, so the peak memory belongs to this one task. The child prints the
 * peak and then the step time, and the parent reads them back by position.
 */
#include "editor_open_bench.h"

#include "canvas_timer.h"
#include "command_ids.h"
#include "dialog_table.h"
#include "document_commands.h"
#include "document_files.h"
#include "main_window.h"
#include "main_window_state.h"
#include "measure.h"
#include "message_catalogue.h"
#include "program_directory.h"
#include "settings_block.h"
#include "settings_file.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kv::bench {

namespace {

constexpr int kSteps = 15;

// The open document's slot, or none.
DocumentSlot* OpenSlot(MainWindowState& state) {
    // Returns the first slot in use. The pointer leads into the window's state and must not be
    // followed once the window is destroyed.
    for (DocumentSlot& slot : state.documentSlots) {
        if (slot.free == 0) {
            return &slot;
        }
    }
    return nullptr;
}

} // namespace

int RunEditorOpen(const std::string& path) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int argc = 1;
    char name[] = "kv_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    const std::string catalogue = OwnFolder() + "/TIVALA.MSG";
    if (LoadMessageCatalogueFrom(catalogue.c_str(), &Catalogue) != kCatalogueLoaded ||
        BuildDialogTemplates() != kErrNone) {
        std::fprintf(stderr, "kv_bench: no catalogue at %s\n", catalogue.c_str());
        return 1;
    }
    // Settings of the editor's defaults, in a folder of this run's own.
    std::string folder = std::filesystem::temp_directory_path().string() + "/kv-editor-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    SetProgramDirectoryFromPath(folder + "/kvedit");
    // The write comes before the main window is created, so the defaults are already on disk by
    // then.
    bool ok = WriteSettingsFile(folder + "/KELVA.CFG", DefaultSettings()).code == kErrNone;
    MainWindowState& state = CreateMainWindow(0, nullptr);
    ok = ok && OpenDocumentFile(state.clientWindow, state, path.c_str()) == FileOutcome::kDone;
    // Lets events queued by the opening run, so that their memory counts in the peak.
    QApplication::processEvents();
    // Read before the target image and the stepping, which would otherwise add to it.
    const long long peak = OwnPeakResident();
    DocumentSlot* slot = OpenSlot(state);
    double step = -1;
    if (ok && slot != nullptr && slot->frameCount > 2) {
        // From the middle: the frames there were packed long ago.
        QWidget* view = slot->canvasView;
        ok = ok && !view->size().isEmpty();
        QImage target(view->size(), QImage::Format_ARGB32_Premultiplied);
        const int first = slot->frameCount / 2;
        // Also ends when the command fails; the frame check after the timing then reports it.
        while (slot->currentFrame < first && RunDocumentCommand(*slot, doc_command::kNextFrame)) {
        }
        // The canvas's own timer does the step's work at its next tick; here
        // the tick comes at once.
        StopCanvasTimer(*slot);
        step = MedianMilliseconds(kSteps, [&] {
            // The command comes before ok so that a failed step does not stop the later ones.
            ok = RunDocumentCommand(*slot, doc_command::kNextFrame) && ok;
            CanvasTick(*slot);
            view->render(&target);
        });
        // Proves that each timed step advanced one frame: with 3000 frames it starts at 1500 and
        // must end at 1515.
        ok = ok && slot->currentFrame == first + kSteps;
    }
    // From here on slot is compared with null but not followed.
    DestroyMainWindow();
    std::error_code ignored;
    // The error code overload keeps a failed removal from throwing or changing the result.
    std::filesystem::remove_all(folder, ignored);
    if (!ok || slot == nullptr) {
        std::fprintf(stderr, "kv_bench: the editor could not open and step %s\n", path.c_str());
        return 1;
    }
    std::printf("peak %lld\nstep %.3f\n", peak, step);
    return 0;
}

bool RunEditorRecordingBench(const std::string& path, const std::string& name,
                             const std::string& stepName) {
    const std::vector<double> figures = FiguresOfRun({"--open-editor", path});
    // A failed child prints no figures, so any count but two means failure.
    if (figures.size() != 2) {
        std::fprintf(stderr, "kv_bench: the editor run on %s failed\n", path.c_str());
        return false;
    }
    // The child reports bytes; dividing by 1048576 gives megabytes.
    std::printf("memory_peak_mb editor_open_%s %.1f\n", name.c_str(), figures[0] / 1048576.0);
    std::printf("canvas_ms step_%s %.2f\n", stepName.c_str(), figures[1]);
    return true;
}

} // namespace kv::bench
