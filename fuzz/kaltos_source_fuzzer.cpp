// Compiles each input as a catalogue source for one language into the
// catalogue image, the header and the listing, all in memory.

#include "catalogue_image.h"
#include "catalogue_source.h"
#include "fuzz_input_file.h"
#include "header_text.h"
#include "listing_text.h"
#include "message_numbering.h"
#include "source_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = kv::WriteFuzzInputFile("src", data, size);
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::perror(path);
        std::abort();
    }
    const std::string language = "en";
    try {
        kv::CatalogueSource source;
        kv::ParseFailure failure;
        const bool parsed = kv::ParseCatalogueSource(file, language, source, failure);
        std::fclose(file);
        file = nullptr;
        std::string duplicate;
        if (parsed && kv::NumberMessages(source, duplicate)) {
            const std::string outputs[] = {kv::ListingText(source, language),
                                           kv::HeaderText(source),
                                           kv::CatalogueImage(source, language)};
            volatile size_t sink = outputs[0].size() + outputs[1].size() + outputs[2].size();
            (void)sink;
        }
    } catch (const std::bad_alloc&) {
        // kaltos refuses a source too big for memory the same way.
    }
    if (file != nullptr) {
        std::fclose(file);
    }
    return 0;
}
