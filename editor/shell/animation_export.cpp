/*
 * Writes the whole animation to a file the user picks, in the format that goes with the chosen
 * name and type. Control runs through one or two dialogs, then a copy of the document, then a
 * writer; a cancelled dialog ends the run before anything is copied or written. The two variables
 * below carry the last name and WebP options over to the next export.
 */
#include "animation_export.h"

#include "busy_state.h"
#include "document_copy.h"
#include "error_report.h"
#include "export_formats.h"
#include "gif_writer.h"
#include "main_window_state.h"
#include "message_catalogue.h"
#include "settings_block.h"
#include "system_services.h"
#include "tivala_messages.h"
#include "webp_options_dialog.h"
#include "window.h"

#include <QFileInfo>
#include <string>

namespace kv {

namespace {

// What the next export proposes while the program runs.
std::string lastExportName;
WebpSettings lastWebpSettings;

} // namespace

FileOutcome ExportAnimation(DocumentSlot& slot) {
    MainWindowState& state = *slot.owner;
    state.hintNumber = MSG_HINT_EXPORT_ANIMATION_DIALOG;
    FileDialogRequest request;
    request.save = true;
    request.title = QString::fromUtf8(MessageText(MSG_EXPORT_ANIMATION_TITLE));
    request.initialName = QString::fromStdString(lastExportName);
    for (const ExportFormat& row : ExportFormats()) {
        request.types.push_back(
            {QString::fromUtf8(MessageText(row.nameMessage)), QString::fromLatin1(row.mask)});
    }
    const std::optional<FileDialogResult> chosen =
        Services().fileDialog(slot.clientWindow, request);
    // An empty path counts as a cancel, like no answer.
    if (!chosen || chosen->path.isEmpty()) {
        return FileOutcome::kCancelled;
    }
    std::string name = QFileInfo(chosen->path).absoluteFilePath().toStdString();
    if (chosen->path.endsWith(QLatin1Char('/'))) {
        name += '/'; // a folder asked for by its name alone
    }
    const ExportFormat& format = ExportFormatFor(name, chosen->typeIndex);
    WebpSettings webp = lastWebpSettings;
    if (format.format == PictureFormat::kWebp) {
        const std::optional<WebpSettings> options =
            RunWebpOptionsDialog(slot.clientWindow, lastWebpSettings);
        if (!options) {
            return FileOutcome::kCancelled;
        }
        // Remembered as soon as the dialog is accepted, so they are proposed again even if the
        // write fails.
        webp = lastWebpSettings = *options;
    }
    // Set after the last dialog: a cancel in the WebP options keeps the earlier name, a failed
    // write keeps this one.
    lastExportName = name;
    // The writers prepare the frames and renumber the palette in the
    // document they write: a copy, so that the animation stays as it is.
    DocumentPtr copy = CopyDocument(*slot.document);
    if (copy == nullptr) {
        ReportError(slot.clientWindow, FileResult::Failure(kErrMemory, name));
        return FileOutcome::kFailed;
    }
    // No early return may come between here and EndBusy, or the busy state would not be ended.
    BeginBusy(slot);
    const FileResult result =
        format.format == PictureFormat::kGif
            ? WriteGif(name.c_str(), copy.get(), SavingWriteMode(state.settings))
            : WritePictureFile(name.c_str(), *copy, format.format, webp);
    EndBusy(slot);
    if (result.failed()) {
        ReportError(slot.clientWindow, result);
        return FileOutcome::kFailed;
    }
    return FileOutcome::kDone;
}

} // namespace kv
