/*
 * Fills a CatalogueSource by recursive descent, pulling one token at a time from the lexer into
 * token_. The three header groups come in fixed order; the body then loops over definitions and
 * messages until the input ends. Names in a message are resolved as they are read, so a definition
 * must stand above its first use. The first fault returns false up to ParseCatalogueSource, which
 * records line and text; whatever was stored before it stays in source.
 */
#include "source_parser.h"

#include "console_texts.h"
#include "source_lexer.h"
#include "text_format.h"

#include <unordered_map>

namespace kv {

namespace {

// The catalogue counts its messages in 16 bits.
constexpr size_t kMostMessages = 0xFFFF;
constexpr uint32_t kNewestSourceVersion = 1;

// Changes ASCII letters only, independent of the locale; other bytes, such as those of accented
// letters, must match exactly.
std::string LowerCase(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// Keeps references to the reader, through the lexer, and to the source being filled, so both must
// outlive it.
class SourceParser {
  public:
    SourceParser(SourceReader& reader, const std::string& language, CatalogueSource& source)
        : lexer_(reader), language_(LowerCase(language)), source_(source) {}

    bool Parse() { return lexer_.Start() && ParseHeader() && ParseBody(); }

    // An empty error_ means the fault came from the lexer, whose text is then the one to show.
    std::string error() const { return error_.empty() ? lexer_.error() : error_; }
    int line() const { return lexer_.line(); }

  private:
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // Reads the next token and checks its kind; false with message otherwise.
    bool Expect(TokenKind kind, const char* message) {
        // Leaves error_ empty, so that the lexer's own message is not hidden by the one passed in.
        if (!lexer_.Next(token_)) {
            return false;
        }
        return token_.kind == kind || Fail(message);
    }

    bool ParseHeader() {
        if (!Expect(TokenKind::kOpenVersion, console::kVersionGroupExpected) ||
            !lexer_.Next(token_)) {
            return false;
        }
        // The token was fetched without Expect because a wrong kind and a wrong word get the same
        // message. The comparison is case-sensitive, unlike that of languages and definition
        // names.
        if (token_.kind != TokenKind::kIdentifier || token_.text != "KALTOS") {
            return Fail(console::kKaltosExpected);
        }
        if (!Expect(TokenKind::kNumber, console::kNumberExpected)) {
            return false;
        }
        if (token_.number > kNewestSourceVersion) {
            return Fail(console::kNewerCompilerNeeded);
        }
        if (!Expect(TokenKind::kClose, console::kCloseExpected) ||
            !Expect(TokenKind::kOpenVersion, console::kVersionGroupExpected) ||
            !Expect(TokenKind::kIdentifier, console::kSoftwareExpected)) {
            return false;
        }
        // A longer identifier is cut to the limit without a message.
        source_.software = token_.text.substr(0, kLongestSoftwareIdentifier);
        if (!Expect(TokenKind::kNumber, console::kNumberExpected)) {
            return false;
        }
        // Keeps the low 16 bits: 65537 is stored as 1.
        source_.softwareVersion = static_cast<uint16_t>(token_.number);
        if (!Expect(TokenKind::kClose, console::kCloseExpected) ||
            !Expect(TokenKind::kOpenVersion, console::kVersionGroupExpected) ||
            !lexer_.Next(token_)) {
            return false;
        }
        if (token_.kind != TokenKind::kIdentifier || token_.text != "HBASE") {
            return Fail(console::kHbaseExpected);
        }
        if (!Expect(TokenKind::kNumber, console::kNumberExpected)) {
            return false;
        }
        source_.hbase = static_cast<int32_t>(token_.number);
        return Expect(TokenKind::kClose, console::kCloseExpected);
    }

    bool ParseBody() {
        for (;;) {
            if (!lexer_.Next(token_)) {
                return false;
            }
            switch (token_.kind) {
            // The input may end only between groups; inside one, the end is a token of the wrong
            // kind and fails there.
            case TokenKind::kEnd:
                return true;
            case TokenKind::kOpenDefinition:
                if (!ParseDefinition()) {
                    return false;
                }
                break;
            case TokenKind::kOpenMessage:
                if (!ParseMessage()) {
                    return false;
                }
                break;
            default:
                return Fail(console::kGroupExpected);
            }
        }
    }

    bool ParseDefinition() {
        if (!Expect(TokenKind::kIdentifier, console::kDefinitionNameExpected)) {
            return false;
        }
        // The name is copied now because the next token overwrites token_.
        Definition definition{token_.text, 0};
        const std::string key = LowerCase(definition.name);
        // Names differing only in case collide: after "Abc", "ABC" is refused.
        if (definitionsByName_.count(key) != 0) {
            return Fail(FormatText(console::kAlreadyDefined, definition.name.c_str()));
        }
        if (!Expect(TokenKind::kNumber, console::kDefinitionValueExpected)) {
            return false;
        }
        // The lexer has no minus sign, so a negative value is written as its unsigned 32-bit
        // equivalent: 4294967295 becomes -1.
        definition.value = static_cast<int32_t>(token_.number);
        if (!Expect(TokenKind::kClose, console::kCloseExpected)) {
            return false;
        }
        // The size before push_back is the index the new definition will get. Indices stay valid
        // as the vector grows, and keyNames stores the same ones.
        definitionsByName_.emplace(key, static_cast<int>(source_.definitions.size()));
        source_.definitions.push_back(std::move(definition));
        return true;
    }

    // Reads the language, the keys, the close, then the text, which stands after the bracket: [MFR
    // 5 NAME] "text". Groups in other languages go through the same checks, so an unknown name
    // there also stops the compilation.
    bool ParseMessage() {
        if (!Expect(TokenKind::kIdentifier, console::kBadMessageOpening)) {
            return false;
        }
        const bool wanted = LowerCase(token_.text) == language_;
        MessageRecord record;
        // Taken before the keys and text are read, so a message spread over several lines is
        // reported near its opening.
        record.line = lexer_.line();
        bool closed = false;
        // Ends at the close or once all key places are filled. In the second case the close is
        // still unread, and the check after the loop demands it.
        for (int k = 0; k < kKeysPerMessage && !closed; ++k) {
            if (!lexer_.Next(token_)) {
                return false;
            }
            if (token_.kind == TokenKind::kClose) {
                closed = true;
            } else if (token_.kind == TokenKind::kNumber) {
                record.keys[k] = static_cast<int32_t>(token_.number);
            } else if (token_.kind == TokenKind::kIdentifier) {
                const auto found = definitionsByName_.find(LowerCase(token_.text));
                if (found == definitionsByName_.end()) {
                    return Fail(FormatText(console::kUnknownName, token_.text.c_str()));
                }
                record.keys[k] = source_.definitions[static_cast<size_t>(found->second)].value;
                // The index is kept beside the value so that the listing can show the name as it
                // was defined.
                record.keyNames[k] = found->second;
            } else {
                return Fail(console::kBadKeyList);
            }
        }
        if (!closed && !Expect(TokenKind::kClose, console::kCloseExpected)) {
            return false;
        }
        if (!Expect(TokenKind::kString, console::kTextExpected)) {
            return false;
        }
        // Leaves only after the text was read, so the next token starts a new group. Dropped
        // messages do not count towards the limit below.
        if (!wanted) {
            return true;
        }
        // Tested before adding: message 65535 is accepted, the next one refused.
        if (source_.messages.size() == kMostMessages) {
            return Fail(console::kTooManyMessages);
        }
        record.text = std::move(token_.text);
        source_.messages.push_back(std::move(record));
        return true;
    }

    SourceLexer lexer_;
    std::string language_;
    CatalogueSource& source_;
    Token token_;
    std::string error_;
    std::unordered_map<std::string, int> definitionsByName_; // lower-case name
};

} // namespace

bool ParseCatalogueSource(std::FILE* file, const std::string& language, CatalogueSource& source,
                          ParseFailure& failure) {
    SourceReader reader(file);
    SourceParser parser(reader, language, source);
    if (parser.Parse()) {
        return true;
    }
    // This is the line the reader had reached when the fault was noticed, which can lie beyond the
    // start of the faulty token.
    failure.line = parser.line();
    failure.message = parser.error();
    return false;
}

} // namespace kv
