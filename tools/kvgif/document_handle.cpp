/*
 * Runs a reader on a file and returns either an owned document or none with the failure printed.
 */
#include "document_handle.h"

#include "failure_report.h"
#include "gif_reader.h"
#include "phase_timer.h"

namespace kv::kvgif {

DocumentPtr ReadDocumentOrReport(DocumentReader reader, const char* fileName) {
    GifDocument* doc = nullptr;
    const FileResult result = reader(fileName, &doc);
    // Takes ownership before the check, so a document set despite a failure is released too.
    DocumentPtr handle(doc);
    if (result.failed()) {
        ReportFailure(result);
        return nullptr;
    }
    return handle;
}

DocumentPtr ReadGifOrReport(const char* fileName) {
    PhaseTimer* timer = CommandPhases();
    if (timer == nullptr) {
        return ReadDocumentOrReport(ReadGif, fileName);
    }
    timer->Start("read");
    // Captures nothing, because DocumentReader is a plain function pointer.
    return ReadDocumentOrReport(
        [](const char* name, GifDocument** doc) { return ReadGif(name, doc, CommandPhases()); },
        fileName);
}

} // namespace kv::kvgif
