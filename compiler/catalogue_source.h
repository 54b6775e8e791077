#pragma once
// What kaltos keeps from a catalogue source: the header values, the named
// constants and the messages of the language being compiled.

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

constexpr size_t kLongestSoftwareIdentifier = 20;
constexpr int kKeysPerMessage = 3;
constexpr int kNoName = -1;

struct Definition {
    std::string name; // as written in its [$ group
    int32_t value;
};

struct MessageRecord {
    int32_t keys[kKeysPerMessage] = {}; // keys not written are 0
    // For a key written as a name, the index of its definition; else kNoName.
    int keyNames[kKeysPerMessage] = {kNoName, kNoName, kNoName};
    int line = 0; // source line once the language identifier had been read
    std::string text;
};

struct CatalogueSource {
    std::string software; // at most kLongestSoftwareIdentifier characters
    uint16_t softwareVersion = 0;
    int32_t hbase = 0;
    std::vector<Definition> definitions;
    std::vector<MessageRecord> messages; // source order until numbered
};

} // namespace kv
