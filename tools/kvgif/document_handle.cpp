#include "document_handle.h"

#include "failure_report.h"
#include "gif_reader.h"
#include "phase_timer.h"

namespace kv::kvgif {

DocumentHandle ReadDocumentOrReport(DocumentReader reader, const char* fileName) {
    GifDocument* doc = nullptr;
    const FileResult result = reader(fileName, &doc);
    DocumentHandle handle(doc);
    if (result.failed()) {
        ReportFailure(result);
        return nullptr;
    }
    return handle;
}

DocumentHandle ReadGifOrReport(const char* fileName) {
    PhaseTimer* timer = CommandPhases();
    if (timer == nullptr) {
        return ReadDocumentOrReport(ReadGif, fileName);
    }
    timer->Start("read");
    return ReadDocumentOrReport(
        [](const char* name, GifDocument** doc) { return ReadGif(name, doc, CommandPhases()); },
        fileName);
}

} // namespace kv::kvgif
