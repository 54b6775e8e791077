// Reads each input as a WebP file (libwebp's demuxing and composition, and the conversion
// to a document) and frees whatever document came back.

#include "frame_budget.h"
#include "frame_check.h"
#include "gif_document.h"
#include "webp_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Huge canvases are refused the same way at any bound; a small one keeps
    // each run short enough to explore.
    kv::SetFrameBudget(uint64_t(1) << 20);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::GifDocument* read = nullptr;
    const kv::FileResult result = kv::ReadWebpFromMemory(data, size, "fuzz.webp", &read);
    const kv::DocumentPtr doc(read);
    if (result.ok() && doc != nullptr) {
        kv::CheckReadDocument(doc.get());
    }
    return 0;
}
