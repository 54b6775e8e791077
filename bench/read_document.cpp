/*
 * Whatever ReadGif left in read gets its DocumentPtr before the result is checked, so the failing
 * way out has an owner for it too.
 */
#include "read_document.h"

#include "gif_reader.h"

#include <cstdio>

namespace kv::bench {

DocumentPtr ReadOrReport(const std::string& path) {
    GifDocument* read = nullptr;
    const FileResult result = ReadGif(path.c_str(), &read);
    DocumentPtr doc(read);
    if (result.failed()) {
        std::fprintf(stderr, "kv_bench: cannot read %s (error %d)\n", path.c_str(),
                     int(result.code));
        return nullptr;
    }
    return doc;
}

} // namespace kv::bench
