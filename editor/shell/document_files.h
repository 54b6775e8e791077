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

// Opens path in a new document window: 1 when one was opened. A file
// already open gets its window's focus; an unreadable file is reported and
// opens nothing.
int OpenDocumentFile(QWidget* owner, MainWindowState& state, const char* path);

// Opens a recovery copy (a GIF file) as a document that differs from its
// own file, originalPath (empty: untitled), which saving writes. An
// unreadable copy is reported; the slot opened, or none. The caller shows
// the change (ShowDocumentChange) once the copy is its own.
DocumentSlot* OpenRecoveredDocument(QWidget* owner, MainWindowState& state, const char* copyPath,
                                    const char* originalPath);

// A new animation of the size chosen in the document properties dialog:
// 0 on failure, else 1 (also when the dialog was cancelled).
int CreateNewDocument(QWidget* owner, MainWindowState& state);

// A document of one 32 x 32 screen without blocks; 0, or -1 on failure.
int MakeEmptyDocument(const char* name, GifDocument** document);

// The Open dialog; a file opened there becomes the last directory.
void OpenWithDialog(QWidget* owner, MainWindowState& state);

// A file dropped on the main window (path, or the dropped name when it is
// no local file): 1 when it is a GIF file (and, unless testing, was handed
// to OpenDocumentFile), else 0 with its name in LastFileName.
int AcceptDroppedFile(QWidget* owner, MainWindowState& state, const QString& path, bool test);

// Saves to the document's file (untitled: Save As). True when the file was
// written.
bool SaveDocument(DocumentSlot& slot);
// Asks for a name, then saves there; true when the file was written.
bool SaveDocumentAs(DocumentSlot& slot);

// The insert dialog, then the chosen file read and merged after the
// selected block as one change, with the document's rescaleOnMerge set to
// rescale (1: the file's frames fit the canvas; 0: the canvas grows to hold
// them); the window then shows the grown document. Non-zero when something
// was merged.
int InsertFileInDocument(QWidget* owner, DocumentSlot& slot, int rescale);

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
