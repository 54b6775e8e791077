/*
 * Builds the proofreading listing in one string: a heading, then the messages in the order they
 * stand in source.messages. NumberMessages has to run first if the listing is to follow the
 * message numbers.
 */
#include "listing_text.h"

#include "text_format.h"

namespace kv {

std::string ListingText(const CatalogueSource& source, const std::string& language) {
    std::string out;
    AppendFormat(out, "\nKALTOS Version %d", 1);
    AppendFormat(out, "\nLogiciel %s Version %d", source.software.c_str(), source.softwareVersion);
    AppendFormat(out, "\nnb mes   %d", static_cast<int>(source.messages.size()));
    AppendFormat(out, "\nLangue   %s", language.c_str());
    for (const MessageRecord& record : source.messages) {
        for (int k = 0; k < kKeysPerMessage; ++k) {
            // Key 1 is printed even when it is 0, later keys only when nonzero: 5, 0, 7 gives
            // "message [5 7]".
            if (k > 0 && record.keys[k] == 0) {
                continue;
            }
            AppendFormat(out, k == 0 ? "\n\nmessage [%d" : " %d", record.keys[k]);
            if (record.keyNames[k] != kNoName) {
                AppendFormat(
                    out, " (%s)",
                    source.definitions[static_cast<size_t>(record.keyNames[k])].name.c_str());
            }
        }
        AppendFormat(out, "] lg %d\n", static_cast<int>(record.text.size()));
        out += record.text;
    }
    return out;
}

} // namespace kv
