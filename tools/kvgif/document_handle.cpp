#include "document_handle.h"

#include "failure_report.h"
#include "gif_reader.h"
#include "last_error.h"

namespace kv::kvgif {

DocumentHandle ReadGifOrReport(const char* fileName) {
    GifDocument* doc = nullptr;
    int result = ReadGif(fileName, &doc);
    DocumentHandle handle(doc);
    if (result != 0) {
        ReportFailure(LastFileName, result);
        return nullptr;
    }
    return handle;
}

} // namespace kv::kvgif
