/*
 * Turns the reader's characters into tokens, one per call of Next. Next skips blanks and comments,
 * picks the token's kind from the current character, and leaves the reader on the first character
 * after the token. Start has to come first, because until then the reader shows the end of input.
 * On a fault, error_ is set and false is passed up through the callers.
 */
#include "source_lexer.h"

#include "console_texts.h"
#include "text_format.h"

namespace kv {

namespace {

// Zero bytes count as blanks between tokens. The end of input, -1, matches none of these character
// tests, so it stops the loops built on them.
bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsIdentifierStart(int c) {
    return IsLetter(c) || c == '_';
}

bool IsIdentifierPart(int c) {
    return IsIdentifierStart(c) || IsDigit(c);
}

} // namespace

bool SourceLexer::Start() {
    return reader_.Start() || Fail(console::kReadProblem);
}

bool SourceLexer::Advance() {
    return reader_.Advance() || Fail(console::kReadProblem);
}

bool SourceLexer::Fail(const char* message) {
    error_ = message;
    return false;
}

bool SourceLexer::FailWithCharacter(const char* format, int character) {
    error_ = FormatText(format, character);
    return false;
}

bool SourceLexer::SkipBlanks() {
    for (;;) {
        if (IsBlank(reader_.current())) {
            if (!Advance()) {
                return false;
            }
        } else if (reader_.current() == '[' && reader_.lookahead() == '*') {
            // The opening star may also close the comment: "[*]".
            if (!Advance()) {
                return false;
            }
            // Comments do not nest: the first "*]" ends the comment, whatever "[*" stands inside
            // it.
            while (!(reader_.current() == '*' && reader_.lookahead() == ']')) {
                if (reader_.current() == kEndOfInput) {
                    return Fail(console::kUnexpectedEnd);
                }
                if (!Advance()) {
                    return false;
                }
            }
            // Two steps, over the star and the bracket; the outer loop then takes further blanks
            // or another comment.
            if (!Advance() || !Advance()) {
                return false;
            }
        } else {
            return true;
        }
    }
}

bool SourceLexer::Next(Token& token) {
    // Callers reuse one token, and identifiers and strings are built by appending, so the old text
    // must go first.
    token.number = 0;
    token.text.clear();
    if (!SkipBlanks()) {
        return false;
    }
    const int c = reader_.current();
    if (c == kEndOfInput) {
        token.kind = TokenKind::kEnd;
        return true;
    }
    if (IsDigit(c)) {
        token.kind = TokenKind::kNumber;
        // The run stops at the first non-digit without needing a blank: "12ab" gives the number
        // 12, then the identifier "ab". Large values wrap, so 4294967297 gives 1.
        while (IsDigit(reader_.current())) {
            token.number = token.number * 10 + static_cast<uint32_t>(reader_.current() - '0');
            if (!Advance()) {
                return false;
            }
        }
        return true;
    }
    if (IsIdentifierStart(c)) {
        token.kind = TokenKind::kIdentifier;
        while (IsIdentifierPart(reader_.current())) {
            token.text += static_cast<char>(reader_.current());
            if (!Advance()) {
                return false;
            }
        }
        return true;
    }
    switch (c) {
    case ']':
        token.kind = TokenKind::kClose;
        return Advance();
    // Only a double quote starts a string; a single quote can open just the later parts.
    case '"':
        token.kind = TokenKind::kString;
        return ReadString(token.text);
    case '[': {
        if (!Advance()) {
            return false;
        }
        // The letter must touch the bracket: "[ M" is refused with the blank as unknown opener.
        // What follows needs no blank, so "[MFR" gives kOpenMessage, then the identifier "FR".
        // "[*" was already taken by SkipBlanks.
        const int opener = reader_.current();
        if (opener == kEndOfInput) {
            return Fail(console::kUnexpectedEnd);
        }
        if (opener == '$') {
            token.kind = TokenKind::kOpenDefinition;
        } else if (opener == 'V') {
            token.kind = TokenKind::kOpenVersion;
        } else if (opener == 'M') {
            token.kind = TokenKind::kOpenMessage;
        } else {
            return FailWithCharacter(console::kUnknownOpener, opener);
        }
        return Advance();
    }
    default:
        return FailWithCharacter(console::kIllegalCharacter, c);
    }
}

// A string is one or more quoted parts, each opened by " or ' and closed by
// the same quote; blanks and comments may separate the parts.
bool SourceLexer::ReadString(std::string& text) {
    int quote = reader_.current();
    for (;;) {
        if (!Advance()) {
            return false;
        }
        while (reader_.current() != quote) {
            int byte = reader_.current();
            if (byte == kEndOfInput) {
                return Fail(console::kUnexpectedEnd);
            }
            if (byte == '\\') {
                if (!Advance()) {
                    return false;
                }
                // The escaped byte skips the closing-quote test, so a backslash puts the part's
                // own quote into the text. Other than n and t, an escaped byte stands for itself.
                byte = reader_.current();
                if (byte == kEndOfInput) {
                    return Fail(console::kUnexpectedEnd);
                }
                byte = byte == 'n' ? '\n' : byte == 't' ? '\t' : byte;
            }
            // Tested before appending and counted over all parts together: 16382 bytes pass, one
            // more fails.
            if (text.size() == kLongestText) {
                return Fail(console::kStringTooLong);
            }
            text += static_cast<char>(byte);
            if (!Advance()) {
                return false;
            }
        }
        // Looks past blanks and comments for another part: "ab" 'cd' gives abcd.
        if (!Advance() || !SkipBlanks()) {
            return false;
        }
        quote = reader_.current();
        if (quote != '"' && quote != '\'') {
            break;
        }
    }
    // The text ends at its first zero byte.
    text.resize(std::char_traits<char>::length(text.c_str()));
    return true;
}

} // namespace kv
