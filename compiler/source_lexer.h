#pragma once
// Splits the catalogue source into tokens: numbers, identifiers, strings, the
// group openers "[$", "[V", "[M" and the close "]". Blanks and "[* ... *]"
// comments between tokens are skipped.

#include "source_reader.h"

#include <cstdint>
#include <string>

namespace kv {

enum class TokenKind {
    kEnd,
    kNumber,
    kIdentifier,
    kString,
    kOpenDefinition, // [$
    kOpenVersion,    // [V
    kOpenMessage,    // [M
    kClose,          // ]
};

struct Token {
    TokenKind kind = TokenKind::kEnd;
    uint32_t number = 0; // digits accumulated modulo 2^32
    std::string text;    // identifier, or string after escapes
};

// The longest string text a message may have.
constexpr size_t kLongestText = 16382;

class SourceLexer {
  public:
    explicit SourceLexer(SourceReader& reader) : reader_(reader) {}

    // Reads the first characters. False (with error()) on a read failure.
    bool Start();
    // Reads the next token. False with error() set on a fault in the source.
    bool Next(Token& token);

    const std::string& error() const { return error_; }
    int line() const { return reader_.line(); }

  private:
    bool Advance();
    bool Fail(const char* message);
    bool FailWithCharacter(const char* format, int character);
    bool SkipBlanks();
    bool ReadString(std::string& text);

    SourceReader& reader_;
    std::string error_;
};

} // namespace kv
