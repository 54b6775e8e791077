/*
 * Moves documents between files and the window slots. An opening finds a free slot, reads the file
 * into a DocumentPtr and only then hands it to the slot, marks the slot used and creates the
 * window, so a failed read leaves the slot free. Saving picks the format from the name; a document
 * without a path goes through the Save As dialog, which sets the path and calls the save again.
 * Inserted files and loaded palettes are changed inside a ChangeStep on the slot's history, and
 * the views are refreshed after that step has ended.
 */
#include "document_files.h"

#include "block_list.h"
#include "bmp_reader.h"
#include "bmp_writer.h"
#include "change_step.h"
#include "checked_io.h"
#include "document_copy.h"
#include "document_edits.h"
#include "document_menus.h"
#include "document_properties_dialog.h"
#include "document_window.h"
#include "error_report.h"
#include "file_extension.h"
#include "file_types.h"
#include "frame_memory_limit.h"
#include "frame_window.h"
#include "gif_reader.h"
#include "gif_writer.h"
#include "main_window.h"
#include "message_catalogue.h"
#include "open_progress.h"
#include "picture_file.h"
#include "recorded_save.h"
#include "repair_report_box.h"
#include "sequence_opening.h"
#include "system_services.h"
#include "time_line.h"
#include "tivala_messages.h"
#include "video_reader.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace kv {

namespace {

// The side, in pixels, of a new document before its dialog, and of a frameless file whose canvas
// side is 0.
constexpr uint32_t kEmptyCanvasSide = 32;
constexpr uint32_t kLargestSide = 65535; // what a GIF file can store

// Names proposed by the next dialogs of their kind while the program runs.
std::string lastSaveName;
std::string lastExportName;
std::string lastPaletteName;

QString Text(int message) {
    return QString::fromUtf8(MessageText(message));
}

QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The absolute form of a path, so that a file opened by two spellings of
// its name is seen as one.
std::string AbsolutePath(const char* path) {
    const QString absolute = QFileInfo(Utf8(path)).absoluteFilePath();
    return absolute.isEmpty() ? std::string(path) : absolute.toStdString();
}

// Two names of one file: the same file on disk, or the same text when
// either is not there.
bool SameFile(const char* a, const char* b) {
    std::error_code error;
    // This overload reports a missing file through error instead of throwing, and the comparison
    // of the texts then decides.
    if (std::filesystem::equivalent(a, b, error) && !error) {
        return true;
    }
    return std::strcmp(a, b) == 0;
}

// Gives the first unused slot, or null when all are taken. The slot is not reserved: its free
// field stays set until the caller clears it, so a caller that fails before that can simply
// return.
DocumentSlot* FirstFreeSlot(MainWindowState& state) {
    for (DocumentSlot& slot : state.documentSlots) {
        if (slot.free != 0) {
            return &slot;
        }
    }
    return nullptr;
}

void SetSlotPath(DocumentSlot& slot, const char* path) {
    // strncpy writes no end mark when the path fills the space, so the last byte is set by hand.
    // displayName points into slot.path and is not a copy, which is why both are set together
    // here.
    std::strncpy(slot.path, path, kSlotPathSize - 1);
    slot.path[kSlotPathSize - 1] = '\0';
    slot.displayName = DisplayNameOf(slot.path);
}

// Moves the path to the front of the recent files, unless it is one of them.
void RememberRecentFile(MainWindowState& state, const char* path) {
    // A path already listed keeps its place and the list stays as it is. Otherwise the entries
    // move down from the end: with A, B, C in the list, D gives D, A, B and C drops out. Copying
    // in the other order would overwrite entries before they had moved.
    auto& recent = state.settings.recentFiles;
    for (const SettingsPath& entry : recent) {
        if (entry[0] != '\0' && SameFile(entry.data(), path)) {
            return;
        }
    }
    recent[2] = recent[1];
    recent[1] = recent[0];
    recent[0].fill('\0');
    std::strncpy(recent[0].data(), path, recent[0].size() - 1);
}

// An image of the whole canvas, every pixel colour 0, at the head of doc.
int InsertEmptyImage(QWidget* owner, GifDocument* doc) {
    // The limit is asked about one frame of the canvas size before the image is made, so a canvas
    // too large is reported as a lack of memory without an attempt to allocate it.
    if (!FramesFitMemoryLimit(1, doc->canvasWidth, doc->canvasHeight)) {
        return ReportError(owner, kErrMemory);
    }
    BlockPtr<ImageBlock> image = NewCanvasImage(*doc);
    if (image == nullptr) {
        return ReportError(owner, kErrMemory);
    }
    // In a GIF image descriptor the separator takes byte 0 and the position bytes 1 to 4, so the
    // width stands at byte 5 and the height at byte 7.
    PutU16(image->descriptor + 5, uint16_t(doc->canvasWidth));
    PutU16(image->descriptor + 7, uint16_t(doc->canvasHeight));
    InsertBlock(doc, image.release(), nullptr);
    return 0;
}

// Reads a GIF or BMP file, or a PNG, APNG or WebP file or a video (told by
// content), into a new document; reports a failure and gives none. A long
// GIF or video read shows its progress, with Cancel; cancelled tells (when given) whether that
// was pressed.
DocumentPtr ReadPictureFile(QWidget* owner, const char* path, int type, bool* cancelled = nullptr) {
    GifDocument* read = nullptr;
    FileResult result;
    const PictureFormat format = PictureFormatOfFile(path);
    // Only BMP is decided by the caller's type; otherwise the content decides. That is why
    // OpenDocumentFile can pass kFileTypeGif for whatever it opens and a PNG still reaches its own
    // reader.
    if (type == kFileTypeBmp) {
        result = ReadBitmap(path, &read);
    } else if (format == PictureFormat::kPng || format == PictureFormat::kWebp) {
        // The kv:: prefix picks the reader declared in the namespace itself; without it the name
        // would mean this function.
        result = kv::ReadPictureFile(path, &read);
    } else if (format == PictureFormat::kVideo) {
        // The progress lives only inside this branch, so it is gone before an error or the repair
        // report is shown.
        OpenProgress progress(owner);
        result = ReadVideo(path, VideoImport{}, &read, &progress);
    } else {
        OpenProgress progress(owner);
        result = ReadGif(path, &read, nullptr, &progress);
    }
    DocumentPtr doc(read); // freed here when the read failed or was cancelled
    if (cancelled != nullptr) {
        *cancelled = result.code == kErrCancelled;
    }
    // Cancelling is tested before failure so that the user's own Cancel brings up no error
    // message.
    if (result.code == kErrCancelled) {
        return nullptr;
    }
    if (result.failed()) {
        ReportError(owner, result);
        return nullptr;
    }
    ShowRepairReport(owner, *doc);
    return doc;
}

// Puts a document just read into slot's new window, as the file path
// (empty: untitled); a document with no frame gets one empty frame.
FileOutcome PlaceDocument(QWidget* owner, MainWindowState& state, DocumentSlot& slot,
                          DocumentPtr doc, const char* path);

} // namespace

// Brings the window in line with a document that has had files merged into it. It reads
// slot.document as it stands, so it is called after the ChangeStep has ended. InsertFileInDocument
// calls it after a failed merge too; MergeDroppedFiles only when at least one file went in.
void ShowInsertedFiles(DocumentSlot& slot) {
    RefreshBlockList(slot, slot.document);
    if (ReplaceMaskCells(slot)) {
        ClearMasks(slot);
    }
    // The time line is recounted only when it exists and its rebuilding returned 0, which stands
    // for success here.
    if (slot.timeLineFrame != nullptr && RebuildTimeLine(slot) == 0) {
        slot.timeLineView->command(time_line::kRecountCommand);
    }
    ShowBlockInEveryView(slot, nullptr);
    FitWindowToContents(slot);
    slot.flags |= kRebuildPending | kLayoutReady;
    slot.document->coloursStale = 1;
    ShowDocumentChange(slot, 0);
}

namespace {

// Gives no value when the dialog ends without a result. Callers also test for an empty path,
// because a result may carry one.
std::optional<FileDialogResult> AskForFile(QWidget* owner, bool save, int title,
                                           const QString& initialName,
                                           std::vector<FileType> types) {
    FileDialogRequest request;
    request.save = save;
    request.title = Text(title);
    request.initialName = initialName;
    request.types = std::move(types);
    return Services().fileDialog(owner, request);
}

// The indices are used on FileTypeTable without a check, so they must be rows of it. The types
// keep the order of the list given.
std::vector<FileType> TypesOf(std::initializer_list<int> indices) {
    std::vector<FileType> types;
    for (int index : indices) {
        const FileTypeEntry& entry = FileTypeTable()[size_t(index)];
        types.push_back({Utf8(entry.name), Utf8(entry.mask)});
    }
    return types;
}

QString LastDirectory(const MainWindowState& state) {
    return Utf8(state.settings.lastDirectory.data());
}

// Takes in the image's colours after a save renumbered the palette by use:
// the drawing colours and the protected colours keep naming the same colours.
void FollowRenumberedPalette(DocumentSlot& slot) {
    // remapTable is read as old number to new number. If entry 5 holds 2, a drawing colour of 5
    // becomes 2 and the protection of colour 5 moves to place 2.
    const uint32_t* table = slot.document->remapTable;
    slot.colour1 = int32_t(table[uint8_t(slot.colour1)]);
    slot.colour2 = int32_t(table[uint8_t(slot.colour2)]);
    // The marks are gathered in a second array because writing in place would overwrite marks not
    // yet moved. The array has no starting values, so the table must give the 256 old numbers 256
    // different new ones.
    uint8_t protectedColours[256];
    for (int old = 0; old < 256; ++old) {
        protectedColours[table[old] & 0xFF] = slot.protectedColours[old];
    }
    std::memcpy(slot.protectedColours, protectedColours, sizeof protectedColours);
}

bool WritePaletteFile(QWidget* owner, const char* name, const GifDocument& doc) {
    std::FILE* file = OpenWriteOrReport(owner, name);
    if (file == nullptr) {
        return false;
    }
    const bool written = WriteOrReport(owner, doc.globalColours, kPaletteFileSize, file, name) == 0;
    std::fclose(file);
    return written;
}

} // namespace

// The result points into path and lives only as long as it does. "pics/cat.gif" gives "cat.gif"; a
// path without a slash is given back whole.
const char* DisplayNameOf(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

QString LastSaveName() {
    return Utf8(lastSaveName.c_str());
}

// After this the Save As dialog starts again from the last directory, the palette dialog from
// *.PAL and the export dialog with an empty name.
void ForgetRememberedNames() {
    lastSaveName.clear();
    lastExportName.clear();
    lastPaletteName.clear();
}

// Opens a file in a window of its own. A file that is already open has its window raised and
// focused instead; the answer is then kCancelled, as no document was added, and callers do not
// count it as opened.
FileOutcome OpenDocumentFile(QWidget* owner, MainWindowState& state, const char* path) {
    const std::string fullPath = AbsolutePath(path);
    for (DocumentSlot& slot : state.documentSlots) {
        if (slot.free == 0 && SameFile(slot.path, fullPath.c_str())) {
            slot.frameWindow->raise();
            slot.frameWindow->activateWindow();
            slot.clientWindow->setFocus();
            return FileOutcome::kCancelled;
        }
    }
    DocumentSlot* slot = FirstFreeSlot(state);
    if (slot == nullptr) {
        ShowMessageBox(owner, MessageText(MSG_ERR_NO_FREE_WINDOW));
        return FileOutcome::kFailed;
    }
    state.creatingSlot = slot;
    // A length equal to kSlotPathSize is refused too, since the end mark needs one byte.
    if (fullPath.size() >= size_t(kSlotPathSize)) {
        // A path the document could not be saved back to.
        ReportError(owner, FileResult::Failure(kErrOpen, fullPath));
        return FileOutcome::kFailed;
    }
    bool cancelled = false;
    DocumentPtr doc = ReadPictureFile(owner, fullPath.c_str(), kFileTypeGif, &cancelled);
    if (doc == nullptr) {
        return cancelled ? FileOutcome::kCancelled : FileOutcome::kFailed;
    }
    return PlaceDocument(owner, state, *slot, std::move(doc), fullPath.c_str());
}

// Takes a document that is already in memory. It does not look for another window with the same
// path, and the document is freed with the parameter when no slot is free.
FileOutcome OpenReadDocument(QWidget* owner, MainWindowState& state, DocumentPtr doc,
                             const char* path) {
    DocumentSlot* slot = FirstFreeSlot(state);
    if (slot == nullptr) {
        ShowMessageBox(owner, MessageText(MSG_ERR_NO_FREE_WINDOW));
        return FileOutcome::kFailed;
    }
    state.creatingSlot = slot;
    return PlaceDocument(owner, state, *slot, std::move(doc), path);
}

namespace {

// Gives a document without frames an empty one, then fills the slot and creates its window. The
// slot is touched only after the last step that can return a failure; until then doc still owns
// the document and frees it.
FileOutcome PlaceDocument(QWidget* owner, MainWindowState& state, DocumentSlot& slot,
                          DocumentPtr doc, const char* path) {
    if (Images(*doc).empty()) {
        // The sides are mended separately: a canvas of 0 by 100 becomes 32 by 100.
        if (doc->canvasWidth == 0) {
            doc->canvasWidth = kEmptyCanvasSide;
        }
        if (doc->canvasHeight == 0) {
            doc->canvasHeight = kEmptyCanvasSide;
        }
        if (InsertEmptyImage(owner, doc.get()) != 0) {
            return FileOutcome::kFailed;
        }
    }
    slot.free = 0;
    SetSlotPath(slot, path);
    slot.document = doc.release(); // the slot's until CloseDocument
    slot.blockTable.clear();
    slot.history.Clear();
    // What was just read matches its source, so the empty history starts out as saved.
    slot.history.MarkSaved();
    if (path[0] != '\0') {
        RememberRecentFile(state, path);
    }
    CreateDocumentWindow(state, slot);
    return FileOutcome::kDone;
}

} // namespace

// Reads the recovery copy but gives the slot the original's path, so a later save goes to the
// original and not to the copy. The history is marked unsaved, because the recovered state has yet
// to be written there. Unlike PlaceDocument it leaves the recent files alone. Null means that no
// window was created.
DocumentSlot* OpenRecoveredDocument(QWidget* owner, MainWindowState& state, const char* copyPath,
                                    const char* originalPath) {
    DocumentSlot* slot = FirstFreeSlot(state);
    if (slot == nullptr) {
        ShowMessageBox(owner, MessageText(MSG_ERR_NO_FREE_WINDOW));
        return nullptr;
    }
    if (std::strlen(originalPath) >= size_t(kSlotPathSize)) {
        return nullptr; // never written by this program
    }
    state.creatingSlot = slot;
    DocumentPtr doc = ReadPictureFile(owner, copyPath, kFileTypeGif);
    if (doc == nullptr) {
        return nullptr;
    }
    std::strncpy(doc->fileName, originalPath, kFileNameMax);
    doc->fileName[kFileNameMax] = '\0';
    slot->free = 0;
    SetSlotPath(*slot, originalPath);
    slot->document = doc.release(); // the slot's until CloseDocument
    slot->blockTable.clear();
    slot->history.Clear();
    slot->history.MarkUnsaved();
    CreateDocumentWindow(state, *slot);
    return slot;
}

// The result is null unless kErrNone is returned, and then it belongs to the caller. The document
// has a canvas but no image yet; CreateNewDocument adds that once the size is chosen.
ErrorCode MakeEmptyDocument(const char* name, GifDocument** document) {
    *document = nullptr;
    DocumentPtr doc = NewDocument(name);
    if (doc == nullptr) {
        return kErrMemory;
    }
    doc->hasLoop = 0;
    PutU16(doc->screenWidth, uint16_t(kEmptyCanvasSide));
    PutU16(doc->screenHeight, uint16_t(kEmptyCanvasSide));
    doc->canvasWidth = kEmptyCanvasSide;
    doc->canvasHeight = kEmptyCanvasSide;
    doc->globalColourBits = 7;
    *document = doc.release();
    return kErrNone;
}

FileOutcome CreateNewDocument(QWidget* owner, MainWindowState& state) {
    DocumentSlot* slot = FirstFreeSlot(state);
    if (slot == nullptr) {
        ShowMessageBox(owner, MessageText(MSG_ERR_NO_FREE_WINDOW));
        return FileOutcome::kFailed;
    }
    state.creatingSlot = slot;
    GifDocument* made = nullptr;
    if (const ErrorCode error = MakeEmptyDocument("", &made); error != kErrNone) {
        ReportError(owner, error);
        return FileOutcome::kFailed;
    }
    DocumentPtr doc(made);
    slot->path[0] = '\0';
    slot->displayName = slot->path;
    // The slot only borrows the document while the dialog runs, and doc remains the owner. Each
    // way out before the release below must therefore set slot->document back to null, or it would
    // point at freed memory.
    slot->document = doc.get();
    slot->blockTable.clear();
    doc->blockCount = 0;
    const std::optional<DocumentPropertiesChoice> chosen = RunDocumentPropertiesDialog(owner, *doc);
    if (!chosen) {
        slot->document = nullptr;
        return FileOutcome::kCancelled;
    }
    {
        // What the dialog chose makes the new animation: nothing to undo.
        ChangeHistory setup;
        // The step is declared after the history it writes to, so it is destroyed first, and both
        // are gone before the slot's own history is cleared.
        ChangeStep step(setup, *doc);
        // An error is reported but does not stop the creation, which goes on with the sizes the
        // document then holds.
        if (const ErrorCode error = ApplyDocumentProperties(step, *chosen); error != kErrNone) {
            ReportError(owner, error);
        }
    }
    PutU16(doc->screenWidth, uint16_t(doc->canvasWidth));
    PutU16(doc->screenHeight, uint16_t(doc->canvasHeight));
    // The image added next is filled with colour 0, so a new animation starts out white.
    doc->globalColours[0] = Rgb{255, 255, 255};
    if (InsertEmptyImage(owner, doc.get()) != 0) {
        // The slot is still marked free, so CloseDocumentAsking would pass over it; what was put
        // into it is taken back here.
        std::free(slot->maskCells);
        slot->maskCells = nullptr;
        slot->document = nullptr;
        return FileOutcome::kFailed;
    }
    slot->free = 0;
    slot->document = doc.release(); // the slot's until CloseDocument
    slot->history.Clear();
    slot->history.MarkSaved();
    CreateDocumentWindow(state, *slot);
    return FileOutcome::kDone;
}

// Opens the files chosen in one dialog. The pictures that form a sequence are opened first as one
// animation, then the remaining files one by one. The directory is remembered and the settings
// saved only if at least one of them opened.
void OpenWithDialog(QWidget* owner, MainWindowState& state) {
    state.hintNumber = MSG_HINT_OPEN_DIALOG;
    std::vector<FileType> types = TypesOf({kFileTypeGif, kFileTypePng, kFileTypeWebp});
    types.insert(types.begin(), FileType{QStringLiteral("GIF, PNG, WEBP, JPEG, BMP"),
                                         QStringLiteral("*.GIF *.PNG *.WEBP *.JPG *.JPEG *.BMP")});
    FileDialogRequest request;
    request.title = Text(MSG_TITLE_CHOOSE_FILE);
    request.initialName = LastDirectory(state) + "*.GIF";
    request.types = std::move(types);
    request.multiple = true;
    const std::optional<FileDialogResult> chosen = Services().fileDialog(owner, request);
    if (!chosen || chosen->path.isEmpty()) {
        return;
    }
    // When the dialog fills in only the single path, a list of one is made from it.
    const QStringList paths = chosen->paths.isEmpty() ? QStringList{chosen->path} : chosen->paths;
    // Several pictures chosen at once are the frames of one animation; any
    // other file opens in a window of its own.
    const QStringList pictures = SequencePicturesAmong(paths);
    bool opened =
        !pictures.isEmpty() && OpenPictureSequence(owner, state, pictures) == FileOutcome::kDone;
    for (const QString& path : paths) {
        if (pictures.contains(path)) {
            continue;
        }
        // A sequence source left over opens as a sequence by itself, except a PNG, which goes to
        // OpenDocumentFile because it can hold an animation of its own.
        if (IsSequenceSource(path) && FileTypeOfPath(path.toStdString().c_str()) != kFileTypePng) {
            opened |= OpenPictureSequence(owner, state, {path}) == FileOutcome::kDone;
        } else {
            // With |= the call is made even when opened is already true; a short-circuiting ||
            // would leave the later files unopened.
            opened |=
                OpenDocumentFile(owner, state, path.toStdString().c_str()) == FileOutcome::kDone;
        }
    }
    if (!opened) {
        return;
    }
    const std::string path = chosen->path.toStdString();
    state.settings.lastDrive = path[0];
    // The slash is kept because the dialogs append "*.GIF" directly: "pics/cat.gif" gives "pics/".
    // Without a slash, npos + 1 wraps to 0 and the directory is empty.
    const std::string directory = path.substr(0, path.find_last_of('/') + 1);
    state.settings.lastDirectory.fill('\0');
    std::strncpy(state.settings.lastDirectory.data(), directory.c_str(),
                 state.settings.lastDirectory.size() - 1);
    SaveSettings(state);
}

// Tells whether the file is of a kind the program takes; with test set it does nothing more. True
// does not mean that the opening succeeded, since that outcome is not passed on.
bool AcceptDroppedFile(QWidget* owner, MainWindowState& state, const QString& path, bool test) {
    const std::string name = path.toStdString();
    const int type = FileTypeOfPath(name.c_str());
    // Videos have too many names to list: they are known by their content.
    const bool document = type == kFileTypeGif || type == kFileTypePng || type == kFileTypeWebp ||
                          (type == kFileTypeNone && !IsSequenceSource(path) &&
                           PictureFormatOfFile(name.c_str()) == PictureFormat::kVideo);
    if (!document && !IsSequenceSource(path)) {
        return false;
    }
    if (!test) {
        state.menuDirty |= kRecentFilesDirty | kWindowMenuDirty;
        if (document) {
            OpenDocumentFile(owner, state, name.c_str());
        } else {
            OpenPictureSequence(owner, state, {path}); // a folder, a JPEG or BMP picture
        }
    }
    return true;
}

// Writes the document to the slot's path in the format its name asks for. An untitled one goes to
// SaveDocumentAs, which calls back here only after setting a path, so the two do not call each
// other endlessly.
FileOutcome SaveDocument(DocumentSlot& slot) {
    if (slot.path[0] == '\0') {
        return SaveDocumentAs(slot);
    }
    GifDocument* doc = slot.document;
    // The new colour order is followed only when both sides fit a GIF: 65535 still counts, 65536
    // does not.
    const bool renumbers = doc->canvasWidth <= kLargestSide && doc->canvasHeight <= kLargestSide;
    const GifWriteMode mode = slot.owner != nullptr ? SavingWriteMode(slot.owner->settings)
                                                    : GifWriteMode::kUnchangedTransparent;
    // A name ending in .png or .webp is written in that format (the
    // document is not changed by it); any other as GIF.
    const PictureFormat format = OutputFormatForName(slot.path);
    if (format == PictureFormat::kPng || format == PictureFormat::kWebp) {
        if (const FileResult written = WritePictureFile(slot.path, *doc, format);
            written.failed()) {
            ReportError(slot.clientWindow, written);
            return FileOutcome::kFailed;
        }
        slot.history.MarkSaved();
        ShowDocumentChange(slot, 0);
        EnableDocumentMenuItem(slot, doc_command::kSave, true);
        return FileOutcome::kDone;
    }
    const FileResult result = WriteGifRecorded(slot.history, slot.path, doc, mode);
    // This comes before the test for failure, so the drawing and protected colours follow the
    // table after a failed write as well.
    if (renumbers) {
        FollowRenumberedPalette(slot);
    }
    // The writer leaves the frames cropped and the palette in a new order.
    slot.flags |= kRebuildPending;
    doc->coloursStale = 1;
    if (result.failed()) {
        ReportError(slot.clientWindow, result);
        ShowDocumentChange(slot, 0);
        return FileOutcome::kFailed;
    }
    ShowDocumentChange(slot, 0);
    EnableDocumentMenuItem(slot, doc_command::kSave, true);
    return FileOutcome::kDone;
}

FileOutcome SaveDocumentAs(DocumentSlot& slot) {
    MainWindowState& state = *slot.owner;
    state.hintNumber = MSG_HINT_SAVE_AS_DIALOG;
    const QString initial =
        !lastSaveName.empty() ? Utf8(lastSaveName.c_str()) : LastDirectory(state) + "*.GIF";
    const std::optional<FileDialogResult> chosen =
        AskForFile(slot.clientWindow, true, MSG_SAVE_AS_TITLE, initial,
                   TypesOf({kFileTypeGif, kFileTypePng, kFileTypeWebp}));
    if (!chosen || chosen->path.isEmpty()) {
        return FileOutcome::kCancelled;
    }
    QString path = QFileInfo(chosen->path).absoluteFilePath();
    // A name typed without an extension gets the one the file will have.
    if (FileExtension(QFileInfo(path).fileName().toStdString().c_str()) == nullptr) {
        path += QStringLiteral(".gif");
    }
    const std::string name = path.toStdString();
    // Tested before anything is changed, so a name too long leaves the slot's path and the
    // remembered name as they were.
    if (name.size() >= size_t(kSlotPathSize)) {
        ReportError(slot.clientWindow, FileResult::Failure(kErrCreate, name));
        return FileOutcome::kFailed;
    }
    lastSaveName = name;
    // The slot takes the new name before the file is written and keeps it if the write fails.
    SetSlotPath(slot, name.c_str());
    state.menuDirty |= kWindowMenuDirty;
    return SaveDocument(slot);
}

FileOutcome InsertFileInDocument(QWidget* owner, DocumentSlot& slot, int rescale) {
    MainWindowState& state = *slot.owner;
    state.hintNumber = MSG_HINT_INSERT_DIALOG;
    const std::optional<FileDialogResult> chosen =
        AskForFile(owner, false, MSG_INSERT_FILE_TITLE, LastDirectory(state),
                   {FileType{QStringLiteral("GIF, BMP"), QStringLiteral("*.GIF *.BMP")}});
    if (!chosen || chosen->path.isEmpty()) {
        return FileOutcome::kCancelled;
    }
    const std::string path = chosen->path.toStdString();
    // A name of unknown type leaves the slot's earlier choice in force, and the file is then read
    // as that type. Only when there is no earlier choice either does the insert end here.
    if (const int type = FileTypeOfPath(path.c_str()); type != kFileTypeNone) {
        slot.fileTypeChoice = int16_t(type);
    }
    if (slot.fileTypeChoice == kFileTypeNone) {
        return FileOutcome::kCancelled; // a name of no type it reads: nothing to do
    }
    DocumentPtr source = ReadPictureFile(owner, path.c_str(), slot.fileTypeChoice);
    if (source == nullptr) {
        return FileOutcome::kFailed;
    }
    FileOutcome outcome = FileOutcome::kDone;
    {
        ChangeStep step(slot.history, *slot.document);
        // The fields are recorded before rescaleOnMerge is set, so the step holds the value from
        // before the insert.
        RecordDocumentFields(step);
        slot.document->rescaleOnMerge = uint16_t(rescale);
        if (const ErrorCode error = EditMergeDocument(step, std::move(source), slot.selectedBlock);
            error != kErrNone) {
            ReportError(owner, error);
            outcome = FileOutcome::kFailed;
        }
    }
    ShowInsertedFiles(slot);
    return outcome;
}

// One file of a known type is enough. Only the names are looked at, so a file accepted here may
// still fail to be read.
bool AcceptsDroppedFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        if (FileTypeOfPath(path.toStdString().c_str()) != kFileTypeNone) {
            return true;
        }
    }
    return false;
}

// Merges the files into the document as one step of the history and returns how many went in.
// Files that fail are passed over: of a GIF, a text file and a damaged BMP, only the GIF counts
// and the result is 1.
int MergeDroppedFiles(DocumentSlot& slot, const QStringList& paths) {
    if (slot.free != 0 || !AcceptsDroppedFiles(paths)) {
        return 0;
    }
    int merged = 0;
    {
        ChangeStep step(slot.history, *slot.document);
        RecordDocumentFields(step);
        slot.document->rescaleOnMerge = 0;
        for (const QString& path : paths) {
            const std::string name = path.toStdString();
            const int type = FileTypeOfPath(name.c_str());
            if (type == kFileTypeNone) {
                continue; // not a picture file: passed over
            }
            DocumentPtr source = ReadPictureFile(slot.clientWindow, name.c_str(), type);
            if (source == nullptr) {
                continue;
            }
            if (const ErrorCode error =
                    EditMergeDocument(step, std::move(source), slot.document->last);
                error != kErrNone) {
                ReportError(slot.clientWindow, error);
                continue;
            }
            ++merged;
        }
        if (merged == 0) {
            // With nothing merged, the change to rescaleOnMerge is taken back as well.
            step.Revert();
        }
    }
    if (merged > 0) {
        ShowInsertedFiles(slot);
    }
    return merged;
}

// Writes one frame as a file of its own, through a temporary document that has the source's header
// and colours. The dialog returns until it is cancelled or a GIF or BMP type is settled; after
// that a failure is reported and ends the export.
void ExportImage(DocumentSlot& slot, ImageBlock* image) {
    MainWindowState& state = *slot.owner;
    const GifDocument& source = *slot.document;
    for (;;) {
        state.hintNumber = MSG_HINT_EXPORT_DIALOG;
        const std::optional<FileDialogResult> chosen =
            AskForFile(slot.clientWindow, true, MSG_TITLE_CHOOSE_FILE, Utf8(lastExportName.c_str()),
                       TypesOf({kFileTypeGif, kFileTypeBmp}));
        if (!chosen) {
            return;
        }
        if (chosen->path.isEmpty()) {
            continue;
        }
        const std::string name = chosen->path.toStdString();
        lastExportName = name;
        // The type picked in the dialog comes before the name; the extension is asked only when
        // that type is neither GIF nor BMP.
        int type = chosen->typeIndex;
        if (type != kFileTypeGif && type != kFileTypeBmp) {
            type = FileTypeOfPath(name.c_str());
        }
        if (type != kFileTypeGif && type != kFileTypeBmp) { // a single frame: GIF or BMP
            type = kFileTypeNone;
        }
        if (type == kFileTypeNone) {
            slot.fileTypeChoice = kFileTypeNone;
            ShowMessageBox(slot.clientWindow, MessageText(MSG_ERR_EXPORT_TYPE));
            lastExportName.clear();
            continue;
        }
        slot.fileTypeChoice = int16_t(type);
        DocumentPtr doc = NewDocument(nullptr);
        if (doc == nullptr) {
            ReportError(slot.clientWindow, kErrMemory);
            return;
        }
        std::memcpy(doc->signature, source.signature, sizeof doc->signature);
        std::memcpy(doc->screenWidth, source.screenWidth, sizeof doc->screenWidth);
        std::memcpy(doc->screenHeight, source.screenHeight, sizeof doc->screenHeight);
        doc->screenFlags = source.screenFlags;
        doc->backgroundIndex = source.backgroundIndex;
        doc->aspectRatio = source.aspectRatio;
        std::memcpy(doc->globalColours, source.globalColours, sizeof doc->globalColours);
        doc->globalColourBits = source.globalColourBits;
        doc->canvasWidth = source.canvasWidth;
        doc->canvasHeight = source.canvasHeight;
        // The editor's frames hold no local colours (reading moves them
        // into the palette), so the copy is on the global colours.
        BlockPtr<ImageBlock> copy = CloneImage(*image);
        if (copy == nullptr) {
            ReportError(slot.clientWindow, kErrMemory);
            return;
        }
        // In a GIF descriptor bit 0x80 announces a local colour table. Clearing it keeps the other
        // bits: 0x87 becomes 0x07.
        copy->descriptor[kDescriptorFlags] &= ~0x80;
        PutU16(copy->control + 4, 0); // one picture: no delay
        copy->delay = 0;
        InsertBlock(doc.get(), copy.release(), doc->last);
        const GifWriteMode mode = slot.owner != nullptr ? SavingWriteMode(slot.owner->settings)
                                                        : GifWriteMode::kUnchangedTransparent;
        const FileResult result = type == kFileTypeGif
                                      ? WriteGif(name.c_str(), doc.get(), mode)
                                      : WriteBmp(name.c_str(), doc.get(), kBmpHeaderOs2);
        if (result.failed()) {
            ReportError(slot.clientWindow, result);
        }
        return;
    }
}

void SavePalette(const char* name, DocumentSlot& slot) {
    WritePaletteFile(slot.clientWindow, name, *slot.document);
}

// Replaces the palette with the file's colours as one change that can be undone. A file that holds
// the present colours adds no step to the history.
void LoadPalette(const char* name, DocumentSlot& slot) {
    std::FILE* file = OpenReadOrReport(slot.clientWindow, name);
    if (file == nullptr) {
        return;
    }
    Rgb colours[256];
    // Starting from the present palette lets the colours that a short file does not reach stay as
    // they are.
    std::memcpy(colours, slot.document->globalColours, sizeof colours);
    // A short file is reported; the colours read so far are taken.
    ReadOrReport(slot.clientWindow, colours, kPaletteFileSize, file, name);
    std::fclose(file);
    if (std::memcmp(colours, slot.document->globalColours, sizeof colours) == 0) {
        return;
    }
    {
        ChangeStep step(slot.history, *slot.document);
        EditPalette(step, colours);
    }
    slot.flags |= kRebuildPending;
    ShowDocumentChange(slot, kChangedPalette);
}

void SavePaletteWithDialog(DocumentSlot& slot) {
    slot.owner->hintNumber = MSG_HINT_PALETTE_FILE_DIALOG;
    const QString initial =
        !lastPaletteName.empty() ? Utf8(lastPaletteName.c_str()) : QStringLiteral("*.PAL");
    const std::optional<FileDialogResult> chosen =
        AskForFile(slot.clientWindow, true, MSG_TITLE_PALETTE_FILE, initial,
                   {FileType{QStringLiteral("PAL"), QStringLiteral("*.PAL")}});
    if (!chosen || chosen->path.isEmpty()) {
        return;
    }
    // The name is remembered before the write, so the next palette save proposes it even if this
    // one fails.
    lastPaletteName = chosen->path.toStdString();
    SavePalette(lastPaletteName.c_str(), slot);
}

// Unlike the saving dialog, this one neither proposes nor changes the remembered palette name.
void LoadPaletteWithDialog(DocumentSlot& slot) {
    slot.owner->hintNumber = MSG_HINT_PALETTE_FILE_DIALOG;
    const std::optional<FileDialogResult> chosen =
        AskForFile(slot.clientWindow, false, MSG_TITLE_PALETTE_FILE, QStringLiteral("*.PAL"),
                   {FileType{QStringLiteral("PAL"), QStringLiteral("*.PAL")}});
    if (!chosen || chosen->path.isEmpty()) {
        return;
    }
    LoadPalette(chosen->path.toStdString().c_str(), slot);
}

} // namespace kv
