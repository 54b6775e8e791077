/*
 * Gives each test an editor of its own, with its program folder, settings file and documents
 * inside a temporary folder. Animations are built in memory, written to disk and opened through
 * the program's own file code, so tests work on a document slot as a user's window would have it.
 * The main window is made only when state() is first called, directly or through open(), and the
 * settings are written just before. A test must therefore change settings_ ahead of that call.
 */
#include "editor_test.h"

#include "bmp_writer.h"
#include "colour.h"
#include "dialog_runtime.h"
#include "dialog_table.h"
#include "document_commands.h"
#include "document_files.h"
#include "gif_document.h"
#include "gif_writer.h"
#include "main_window.h"
#include "message_catalogue.h"
#include "program_directory.h"
#include "settings_file.h"

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>

namespace kv::test {

namespace {

// A palette of sixteen distinct colours.
void FillTestColours(GifDocument* doc) {
    for (int i = 1; i < 16; ++i) {
        // Entry 3 becomes 48, 207, 21. Red is 16 times the index, which lets tests find the index
        // again from the colour.
        doc->globalColours[i] = Rgb{uint8_t(16 * i), uint8_t(255 - 16 * i), uint8_t(i * 7)};
    }
}

ImageBlock* AddTestFrame(GifDocument* doc, const TestFrame& frame, size_t seed) {
    const size_t size = size_t(doc->canvasWidth) * doc->canvasHeight;
    ImageBlock* image = NewImageBlock();
    // In a GIF image descriptor the width is at byte 5 and the height at byte 7, after the
    // separator, left and top.
    PutU16(image->descriptor + 5, uint16_t(doc->canvasWidth));
    PutU16(image->descriptor + 7, uint16_t(doc->canvasHeight));
    image->bufferWidth = doc->canvasWidth;
    image->bufferHeight = doc->canvasHeight;
    image->pixels = static_cast<uint8_t*>(std::calloc(size, 1));
    std::memset(image->pixels, frame.colour, size);
    // One pixel gets the next colour, with 15 wrapping to 1, so it differs from the fill and stays
    // within 1 to 15.
    image->pixels[seed % size] = uint8_t(1 + (frame.colour % 15));
    // A GIF keeps a frame's delay in its graphic control extension, so the frame needs one.
    image->hasControl = 1;
    image->delay = frame.delay;
    InsertBlock(doc, image, doc->last);
    return image;
}

} // namespace

void EditorTest::SetUp() {
    if (!LoadBuiltCatalogue()) {
        // A fatal failure here makes GoogleTest skip the test body.
        FAIL() << "TIVALA.MSG is not built beside kvedit";
    }
    EXPECT_EQ(BuildDialogTemplates(), kErrNone);
    SetProgramDirectoryFromPath((folder_.path() / "kvedit").string());
    ForgetRememberedNames();
    settings_ = DefaultSettings();
    settings_.panelFlags = kPanelAll & ~kPanelHints;
}

void EditorTest::TearDown() {
    SetDialogScript(nullptr);
    DestroyMainWindow();
    // The pointer refers to the window just destroyed.
    state_ = nullptr;
}

MainWindowState& EditorTest::state() {
    if (state_ == nullptr) {
        // EXPECT, because ASSERT returns without a value and this function must return a
        // reference.
        EXPECT_EQ(WriteSettingsFile((folder_.path() / "KELVA.CFG").string(), settings_).code,
                  kErrNone);
        state_ = &CreateMainWindow(0, nullptr);
    }
    return *state_;
}

std::string EditorTest::WriteAnimation(const std::string& name,
                                       const std::vector<TestFrame>& frames, uint32_t width,
                                       uint32_t height) {
    DocumentPtr doc(NewDocument(name.c_str()));
    doc->canvasWidth = width;
    doc->canvasHeight = height;
    PutU16(doc->screenWidth, uint16_t(width));
    PutU16(doc->screenHeight, uint16_t(height));
    FillTestColours(doc.get());
    for (size_t i = 0; i < frames.size(); ++i) {
        // Seeds 1, 4, 7 and so on put the odd pixel in a different place in successive frames.
        AddTestFrame(doc.get(), frames[i], 3 * i + 1);
    }
    const std::string path = folder_.File(name);
    EXPECT_EQ(WriteGif(path.c_str(), doc.get()).code, kErrNone) << path;
    return path;
}

std::string EditorTest::WriteBitmapFile(const std::string& name, uint8_t colour, uint32_t width,
                                        uint32_t height) {
    DocumentPtr doc(NewDocument(name.c_str()));
    doc->canvasWidth = width;
    doc->canvasHeight = height;
    FillTestColours(doc.get());
    AddTestFrame(doc.get(), TestFrame{colour, 0}, 2);
    const std::string path = folder_.File(name);
    EXPECT_EQ(WriteBmp(path.c_str(), doc.get(), kBmpHeaderWindows).code, kErrNone) << path;
    return path;
}

DocumentSlot& EditorTest::open(const std::string& path) {
    MainWindowState& main = state();
    const int before = openCount();
    EXPECT_EQ(OpenDocumentFile(main.clientWindow, main, path.c_str()), FileOutcome::kDone) << path;
    EXPECT_EQ(openCount(), before + 1);
    for (DocumentSlot& slot : main.documentSlots) {
        // A slot whose free is 0 is in use.
        if (slot.free == 0 && path == slot.path) {
            return slot;
        }
    }
    ADD_FAILURE() << "no window for " << path;
    // The caller needs some valid reference; the test has already failed.
    return main.documentSlots[0];
}

void EditorTest::command(DocumentSlot& slot, int id) {
    EXPECT_TRUE(RunDocumentCommand(slot, id)) << id;
}

QListWidget* EditorTest::list(DocumentSlot& slot) {
    return static_cast<QListWidget*>(slot.blockList);
}

void EditorTest::selectLine(DocumentSlot& slot, int line) {
    // ClearAndSelect makes the line both current and the only one selected.
    list(slot)->setCurrentItem(list(slot)->item(line), QItemSelectionModel::ClearAndSelect);
}

void EditorTest::deleteClosedWindows() {
    // Deferred deletions normally wait for the event loop, which these tests do not run, so they
    // are delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int EditorTest::openCount() {
    int count = 0;
    for (const DocumentSlot& slot : state().documentSlots) {
        count += slot.free == 0 ? 1 : 0;
    }
    return count;
}

std::vector<QString> EditorTest::shownTexts() const {
    std::vector<QString> texts;
    for (const ShownMessageBox& box : scripted_.services.shownBoxes) {
        texts.push_back(box.text);
    }
    return texts;
}

QString EditorTest::text(int message) const {
    return QString::fromUtf8(MessageText(message));
}

} // namespace kv::test
