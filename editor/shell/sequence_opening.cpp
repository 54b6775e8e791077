/*
 * Decides which paths can be opened as a picture sequence and reads them into one new document.
 * OpenPictureSequence settles the delay first, then reads either a single folder or a sorted list
 * of files, and hands the result on to OpenReadDocument. Cancelling happens before anything is
 * read, and a read error is reported here.
 */
#include "sequence_opening.h"

#include "error_report.h"
#include "png_sequence.h"
#include "sequence_delay_dialog.h"
#include "sequence_picture.h"
#include "tivala_messages.h"

#include <QFileInfo>
#include <string>
#include <vector>

namespace kv {

namespace {

bool IsFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

} // namespace

bool IsSequenceSource(const QString& path) {
    return IsFolder(path) || IsSequencePictureName(path.toStdString());
}

// Folders are left out even when their names look like pictures. One picture among three names
// gives an empty list, since a sequence needs at least two.
QStringList SequencePicturesAmong(const QStringList& names) {
    QStringList pictures;
    for (const QString& name : names) {
        if (!IsFolder(name) && IsSequencePictureName(name.toStdString())) {
            pictures << name;
        }
    }
    return pictures.size() >= 2 ? pictures : QStringList();
}

FileOutcome OpenPictureSequence(QWidget* owner, MainWindowState& state, const QStringList& paths) {
    if (paths.isEmpty()) {
        return FileOutcome::kCancelled;
    }
    SequenceSettings settings;
    settings.delay = kFirstSequenceDelay;
    // A single picture file skips the dialog and keeps the first delay; a single folder is asked
    // about, as it may hold many pictures.
    if (paths.size() > 1 || IsFolder(paths.front())) {
        state.hintNumber = MSG_HINT_SEQUENCE_DIALOG;
        const std::optional<uint16_t> delay = RunSequenceDelayDialog(owner, settings.delay);
        if (!delay) {
            return FileOutcome::kCancelled;
        }
        settings.delay = *delay;
    }
    GifDocument* read = nullptr;
    FileResult result;
    if (paths.size() == 1 && IsFolder(paths.front())) {
        const std::string folder = QFileInfo(paths.front()).absoluteFilePath().toStdString();
        result = ReadPictureFolder(folder.c_str(), settings, &read);
    } else {
        std::vector<std::string> files;
        for (const QString& path : paths) {
            files.push_back(QFileInfo(path).absoluteFilePath().toStdString());
        }
        SortNaturally(files);
        // Taken from the first path as given, not the first after sorting, which changes only
        // files.
        const std::string folder = QFileInfo(paths.front()).absolutePath().toStdString();
        result = ReadPictureSequence(files, settings, folder.c_str(), &read);
    }
    // Takes ownership before the result is checked, so the early return on failure also frees
    // whatever was read.
    DocumentPtr doc(read);
    if (result.failed()) {
        ReportError(owner, result);
        return FileOutcome::kFailed;
    }
    return OpenReadDocument(owner, state, std::move(doc), "");
}

} // namespace kv
