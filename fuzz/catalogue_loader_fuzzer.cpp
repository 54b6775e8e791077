// Loads each input as a message catalogue; a catalogue accepted must give
// every message as a zero-terminated text inside its one allocation.

#include "fuzz_input_file.h"
#include "message_catalogue.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* path = kv::WriteFuzzInputFile("msg", data, size);
    kv::MessageCatalogue* catalogue = nullptr;
    const int result = kv::LoadMessageCatalogueFrom(path, &catalogue);
    if (result != kv::kCatalogueLoaded) {
        if (catalogue != nullptr) {
            std::fprintf(stderr, "catalogue handed out with result %d\n", result);
            std::abort();
        }
        return 0;
    }
    size_t total = 0;
    for (const char* text : catalogue->texts) {
        if (text == nullptr) {
            std::fprintf(stderr, "catalogue accepted with a missing text\n");
            std::abort();
        }
        // Reading past the allocation is what the address sanitizer reports.
        total += std::strlen(text);
    }
    if (std::strlen(catalogue->texts[0]) != 0) {
        std::fprintf(stderr, "message 0 is not the empty text\n");
        std::abort();
    }
    volatile size_t sink = total;
    (void)sink;
    kv::FreeMessageCatalogue(catalogue);
    return 0;
}
