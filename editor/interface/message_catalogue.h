#pragma once
// The editor's message catalogue: every text the editor shows is one of the
// numbered messages of TIVALA.MSG, loaded once at start-up into one block and
// never changed. Message 0 is the empty text.

#include "tivala_messages.h"

namespace kv {

// The number of messages of the catalogue source this editor was built with;
// a catalogue with any other count is refused.
constexpr int kCatalogueMessageCount = TIVALA_NB_MSG;
constexpr char kCatalogueFileName[] = "TIVALA.MSG";
// What the editor accepts: a catalogue compiled for this program and version.
constexpr char kCatalogueSoftware[] = "TIVALA";
constexpr int kCatalogueSoftwareVersion = 1;

// Result codes of LoadMessageCatalogue.
enum CatalogueLoadResult : int {
    kCatalogueLoaded = 0,
    kCatalogueNoMemory = 1,
    kCatalogueNotReadable = 2, // cannot be opened, or ends early
    kCatalogueBadSignature = 3,
    kCatalogueBadCompilerVersion = 4,
    kCatalogueBadSoftware = 5,
    kCatalogueBadSoftwareVersion = 6,
    kCatalogueBadMessageCount = 7,
    kCatalogueTextOverflow = 8, // a text would run past the total text size
};

// One allocation: this table, then the empty text's zero byte, then the
// zero-terminated texts packed in message-number order.
struct MessageCatalogue {
    char* texts[kCatalogueMessageCount + 1]; // entry k points to text k
};

// The catalogue in use, set once at start-up.
extern MessageCatalogue* Catalogue;

// Loads ProgramDirectory()/TIVALA.MSG. On kCatalogueLoaded *out holds the new
// catalogue; on any other code *out is null and nothing stays allocated.
int LoadMessageCatalogue(MessageCatalogue** out);

// The same from an explicit file path.
int LoadMessageCatalogueFrom(const char* path, MessageCatalogue** out);

// Releases a catalogue from the loaders (tests; the editor keeps its one).
void FreeMessageCatalogue(MessageCatalogue* catalogue);

// The zero-terminated text of message number 0 to kCatalogueMessageCount in
// Catalogue. A number outside that range, or no catalogue loaded, gives the
// empty text.
const char* MessageText(int number);

// The fixed English text shown at start-up when loading failed with result
// (the catalogue cannot supply it): "TIVALA.MSG not open", "out of memory" or
// "Bad TIVALA.MSG"; the message box caption is kCatalogueFailureCaption.
const char* CatalogueFailureText(int result);
constexpr char kCatalogueFailureCaption[] = "error";

} // namespace kv
