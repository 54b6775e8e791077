#pragma once
// Animations between files and document windows: a new animation, opening a
// GIF file (dialog, recent files, a file dropped on the main window or named
// on the command line), saving, inserting GIF and BMP files into an open
// animation (dialog or files dropped on its block list), exporting one
// image, and palette files.

#include "document_slot.h"
#include "main_window_state.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kv {

// Palette files: the 256 global colours, red, green, blue, no header.
constexpr int kPaletteFileSize = 768;

// How a file command ended. A failure has been reported to the user by the
// time the command returns, so callers only choose what comes next; commands
// that return nothing report their failures the same way.
enum class FileOutcome {
    kDone,      // the document was opened, created or written, the file merged
    kCancelled, // nothing done and nothing to tell: the user cancelled
    kFailed,    // nothing done (or, for a merge, not all of it); reported
};

// Opens path in a new document window. A file already open gets its
// window's focus (kCancelled: nothing new opened); an unreadable file is
// reported and opens nothing (kFailed).
FileOutcome OpenDocumentFile(QWidget* owner, MainWindowState& state, const char* path);

// Opens doc, just read, in a new document window as the file path (empty:
// an untitled document); reported kFailed when no window is free.
FileOutcome OpenReadDocument(QWidget* owner, MainWindowState& state, DocumentPtr doc,
                             const char* path);

// Opens a recovery copy (a GIF file) as a document that differs from its
// own file, originalPath (empty: untitled), which saving writes. An
// unreadable copy is reported; the slot opened, or none. The caller shows
// the change (ShowDocumentChange) once the copy is its own.
DocumentSlot* OpenRecoveredDocument(QWidget* owner, MainWindowState& state, const char* copyPath,
                                    const char* originalPath);

// A new animation of the size chosen in the document properties dialog.
FileOutcome CreateNewDocument(QWidget* owner, MainWindowState& state);

// A document of one 32 x 32 screen without blocks; kErrNone, or kErrMemory
// (no document).
ErrorCode MakeEmptyDocument(const char* name, GifDocument** document);

// The Open dialog, where several files may be chosen: several PNG, JPEG or
// BMP pictures open as one animation (sequence_opening.h), any other file
// in a window of its own. The folder of a file opened becomes the last
// directory.
void OpenWithDialog(QWidget* owner, MainWindowState& state);

// A file dropped on the main window (path, or the dropped name when it is
// no local file): whether it is a GIF, PNG or WebP file (and, unless
// testing, was handed to OpenDocumentFile), or a folder or a JPEG or BMP
// picture (opened as an animation of its pictures).
bool AcceptDroppedFile(QWidget* owner, MainWindowState& state, const QString& path, bool test);

// Saves to the document's file (untitled: Save As).
FileOutcome SaveDocument(DocumentSlot& slot);
// Asks for a name, then saves there.
FileOutcome SaveDocumentAs(DocumentSlot& slot);

// The insert dialog, then the chosen file read and merged after the
// selected block as one change, with the document's rescaleOnMerge set to
// rescale (1: the file's frames fit the canvas; 0: the canvas grows to hold
// them); the window then shows the grown document. kFailed when the file
// could not be read or not all of it merged.
FileOutcome InsertFileInDocument(QWidget* owner, DocumentSlot& slot, int rescale);

// After files were merged into the document: the block list, a new mask of
// the canvas size, the time line and the window size follow it.
void ShowInsertedFiles(DocumentSlot& slot);

// Files dropped on the block list: each GIF or BMP file is merged at the end
// of the document, in order, all as one change; other files are passed
// over. Returns how many were merged.
int MergeDroppedFiles(DocumentSlot& slot, const QStringList& paths);
// Whether the list takes a drop of these files (at least one GIF or BMP).
bool AcceptsDroppedFiles(const QStringList& paths);

// Writes one image alone as a GIF or BMP file, the type from the dialog's
// choice or the name's extension.
void ExportImage(DocumentSlot& slot, ImageBlock* image);

// The palette to and from a palette file (reported failures; a short file
// leaves the colours read so far).
void SavePalette(const char* name, DocumentSlot& slot);
void LoadPalette(const char* name, DocumentSlot& slot);
// The palette dialogs, then the above.
void SavePaletteWithDialog(DocumentSlot& slot);
void LoadPaletteWithDialog(DocumentSlot& slot);

// The names remembered for the dialogs while the program runs.
QString LastSaveName();
void ForgetRememberedNames(); // tests

// The file's name in a path: what follows its last "/".
const char* DisplayNameOf(const char* path);

} // namespace kv
