#include "message_numbering.h"

#include "console_texts.h"
#include "text_format.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace kv {

namespace {

using KeyTriple = std::tuple<int32_t, int32_t, int32_t>;

KeyTriple KeysOf(const MessageRecord& record) {
    return {record.keys[0], record.keys[1], record.keys[2]};
}

} // namespace

bool NumberMessages(CatalogueSource& source, std::string& failure) {
    // Taken in source order, the first message whose keys were seen before is
    // the one reported, beside the line of the message that has them.
    std::map<KeyTriple, int> lineByKeys;
    for (const MessageRecord& record : source.messages) {
        const auto [existing, inserted] = lineByKeys.emplace(KeysOf(record), record.line);
        if (!inserted) {
            failure = FormatText(console::kDuplicateMessage, record.keys[0], record.keys[1],
                                 record.keys[2], existing->second, record.line);
            return false;
        }
    }
    std::stable_sort(
        source.messages.begin(), source.messages.end(),
        [](const MessageRecord& a, const MessageRecord& b) { return KeysOf(a) < KeysOf(b); });
    return true;
}

} // namespace kv
