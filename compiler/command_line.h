#pragma once
// kaltos file_in langue [O file_obj] [H file_h] [I file_inf]
// Each option is a word whose first character (either case) picks the output
// and the next argument names its file; a later pair replaces an earlier one.

#include <optional>
#include <string>

namespace kv {

struct KaltosArguments {
    std::string sourcePath;
    std::string language;
    std::optional<std::string> cataloguePath; // O
    std::optional<std::string> headerPath;    // H
    std::optional<std::string> listingPath;   // I
};

// Reads the arguments, printing the console lines that name the source and
// each output as it goes. False, after printing the call syntax, when the
// command line is wrong.
bool ReadKaltosArguments(int argc, const char* const* argv, KaltosArguments& arguments);

} // namespace kv
