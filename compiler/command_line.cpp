/*
 * Walks the command line once, filling the arguments and echoing each one as it is met. An error
 * later on the line therefore comes after the echoes of what precedes it, and leaves the arguments
 * partly filled.
 */
#include "command_line.h"

#include "console.h"
#include "console_texts.h"

namespace kv {

namespace {

void PrintCallSyntax() {
    PrintConsole(console::kBadCallSyntax);
    PrintConsole(console::kCallSyntax);
}

} // namespace

bool ReadKaltosArguments(int argc, const char* const* argv, KaltosArguments& arguments) {
    // argc counts the program's name, so 3 means a source and a language.
    if (argc < 3) {
        PrintCallSyntax();
        return false;
    }
    arguments.sourcePath = argv[1];
    arguments.language = argv[2];
    PrintConsoleFormat(console::kAnalysing, argv[1], argv[2]);
    for (int i = 3; i < argc; i += 2) {
        // An option word in last place names no file: that output is not written.
        const bool named = i + 1 < argc;
        const char* fileName = named ? argv[i + 1] : "";
        std::optional<std::string>* output = nullptr;
        const char* line = nullptr;
        // Only the first character counts, so "Obj" works as "o" does. An empty word has a zero
        // byte here and is refused.
        switch (argv[i][0]) {
        case 'O':
        case 'o':
            output = &arguments.cataloguePath;
            line = console::kCatalogueFile;
            break;
        case 'H':
        case 'h':
            output = &arguments.headerPath;
            line = console::kHeaderFile;
            break;
        case 'I':
        case 'i':
            output = &arguments.listingPath;
            line = console::kListingFile;
            break;
        default:
            PrintCallSyntax();
            return false;
        }
        PrintConsoleFormat(line, fileName);
        if (named) {
            *output = fileName;
        } else {
            // Also cancels an earlier pair: "O a.msg O" ends with no catalogue path.
            output->reset();
        }
    }
    return true;
}

} // namespace kv
