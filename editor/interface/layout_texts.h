#pragma once
// The one road by which the dialog layout obtains its texts: a lookup from a
// message number (1 and up: catalogue, 0: the empty text, -1 to -16: the
// untranslated fixed texts) to the text's bytes. Tests pass their own lookup to
// lay dialogs out with texts they choose.

#include <functional>
#include <string>

namespace kv {

using DialogTextLookup = std::function<std::string(int messageNumber)>;

// Catalogue texts through MessageText, negative numbers through the fixed texts.
std::string CatalogueDialogText(int messageNumber);

} // namespace kv
