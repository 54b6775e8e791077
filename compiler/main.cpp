// kaltos: compiles the messages of one language of a catalogue source into
// the binary catalogue, a C header and a listing.

#include "catalogue_image.h"
#include "catalogue_source.h"
#include "command_line.h"
#include "console.h"
#include "console_texts.h"
#include "header_text.h"
#include "listing_text.h"
#include "message_numbering.h"
#include "source_parser.h"
#include "text_format.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>

namespace kv {

constexpr int kSuccess = 0;
constexpr int kFailure = 1;

namespace {

// Writes one output whole; a file that cannot be created or written is
// reported by name.
bool WriteOutput(const std::optional<std::string>& path, const std::string& contents) {
    if (!path) {
        return true;
    }
    std::FILE* file = std::fopen(path->c_str(), "wb");
    bool written = false;
    if (file != nullptr) {
        written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        PrintConsole(FormatText(console::kFileInaccessible, path->c_str()));
    }
    return written;
}

int RunKaltos(int argc, const char* const* argv) {
    KaltosArguments arguments;
    if (!ReadKaltosArguments(argc, argv, arguments)) {
        return kFailure;
    }
    std::FILE* file = std::fopen(arguments.sourcePath.c_str(), "rb");
    if (file == nullptr) {
        PrintConsole(FormatText(console::kFileInaccessible, arguments.sourcePath.c_str()));
        return kFailure;
    }
    CatalogueSource source;
    ParseFailure failure;
    const bool parsed = ParseCatalogueSource(file, arguments.language, source, failure);
    std::fclose(file);
    if (!parsed) {
        PrintConsole(FormatText(console::kLinePrefix, failure.line) + failure.message);
        return kFailure;
    }
    std::string duplicate;
    if (!NumberMessages(source, duplicate)) {
        PrintConsole(duplicate);
        return kFailure;
    }
    if (!WriteOutput(arguments.listingPath, ListingText(source, arguments.language)) ||
        !WriteOutput(arguments.headerPath, HeaderText(source)) ||
        !WriteOutput(arguments.cataloguePath, CatalogueImage(source, arguments.language))) {
        return kFailure;
    }
    return kSuccess;
}

} // namespace

} // namespace kv

int main(int argc, char** argv) {
    int status = kv::kFailure;
    try {
        status = kv::RunKaltos(argc, argv);
    } catch (const std::bad_alloc&) {
        // A source too big for the memory at hand is refused, not crashed on.
        kv::PrintConsole(kv::console::kOutOfMemory);
    }
    std::fflush(stdout);
    return status;
}
