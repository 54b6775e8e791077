// The editor as the crash recovery test runs it: the real start-up, with a
// scripted user. KV_RECOVERY_CHILD=paint paints a square on the first
// document opened and waits to be killed; =recover answers the recovery
// dialog with Open, saves what it opened and ends. What it did goes to
// standard output, one line each. Built for the tests only.

#include "change_step.h"
#include "controls.h"
#include "dialog_runtime.h"
#include "document_files.h"
#include "document_window.h"
#include "editor_startup.h"
#include "image_index.h"
#include "main_window_state.h"
#include "pixel_change_scope.h"
#include "recovery_dialog.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using namespace kv;

// The square the test expects: columns and rows 2 to 5 of the first frame,
// colour 1.
void PaintSquare(DocumentSlot& slot) {
    ImageBlock* image = NthImage(slot.document, 0);
    const PixelRect square{2, 2, 4, 4};
    {
        ChangeStep step(slot.history, *slot.document);
        PixelChangeScope scope(step, {image}, square);
        for (int row = square.bottom; row < square.bottom + square.height; ++row) {
            std::memset(image->pixels + size_t(row) * image->bufferWidth + size_t(square.left), 1,
                        size_t(square.width));
        }
    }
    ShowDocumentChange(slot, 0);
}

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = std::getenv("KV_RECOVERY_CHILD");
    StartedHook started;
    if (mode != nullptr && std::strcmp(mode, "paint") == 0) {
        started = [](MainWindowState& state) {
            DocumentSlot& slot = state.documentSlots[0];
            if (slot.free == 0 && NthImage(slot.document, 0) != nullptr) {
                PaintSquare(slot);
                Say(QStringLiteral("painted"));
            }
        };
    } else if (mode != nullptr && std::strcmp(mode, "recover") == 0) {
        SetDialogScript([](Dialog& dialog) {
            for (int i = 0; i < ListCount(&dialog, recovery_dialog::kCopiesList); ++i) {
                Say(QStringLiteral("offered: ") +
                    ListItemText(&dialog, recovery_dialog::kCopiesList, i));
            }
            dialog.command(kDidOk);
        });
        started = [](MainWindowState& state) {
            for (DocumentSlot& slot : state.documentSlots) {
                if (slot.free != 0) {
                    continue;
                }
                Say(QStringLiteral("opened: ") + QString::fromUtf8(slot.path) +
                    ((slot.flags & kModified) ? QStringLiteral(" modified") : QString()));
                if (SaveDocument(slot) == FileOutcome::kDone) {
                    Say(QStringLiteral("saved"));
                }
            }
            // Ends the loop as it stands: quit() would first ask the windows to close.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        };
    }
    return RunEditor(argc, argv, started);
}
