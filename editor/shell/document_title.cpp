#include "document_title.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {

// Between the name and its folder; punctuation, the same in every language.
constexpr char kFolderSeparator[] = " — ";
constexpr size_t kFolderSeparatorLength = 3;
constexpr char kEllipsis[] = "…";
// A folder shown with fewer characters than this tells nothing.
constexpr size_t kShortestFolder = 6;

// The text as its characters, each the bytes of one UTF-8 sequence.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty()) {
            characters.back() += c;
        } else {
            characters.emplace_back(1, c);
        }
    }
    return characters;
}

std::string Joined(const std::vector<std::string>& characters, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) {
        text += characters[i];
    }
    return text;
}

// The text in at most room characters: whole, or its beginning and its end
// about "…". The end gets the larger part: a name keeps its extension and a
// folder its last parts, which say the most.
std::string ElidedInTheMiddle(const std::string& text, size_t room) {
    const std::vector<std::string> characters = Characters(text);
    if (characters.size() <= room) {
        return text;
    }
    if (room == 0) {
        return std::string();
    }
    const size_t kept = room - 1;
    const size_t head = kept >= 2 ? std::max<size_t>(kept / 3, 1) : 0;
    const size_t tail = kept - head;
    return Joined(characters, 0, head) + kEllipsis +
           Joined(characters, characters.size() - tail, characters.size());
}

size_t Length(const std::string& text) {
    return Characters(text).size();
}

} // namespace

std::string DocumentTitle(const std::string& path, const std::string& mark,
                          const std::string& untitled, size_t maxCharacters) {
    const size_t slash = path.rfind('/');
    const std::string name = path.empty()                 ? untitled
                             : slash == std::string::npos ? path
                                                          : path.substr(slash + 1);
    std::string folder;
    if (slash == 0) {
        folder = "/";
    } else if (slash != std::string::npos) {
        folder = path.substr(0, slash);
    }
    const size_t markLength = Length(mark);
    const size_t room = maxCharacters > markLength ? maxCharacters - markLength : 0;
    const size_t nameLength = Length(name);
    if (nameLength >= room) {
        // At least a character on each side of the "…", whatever the room.
        return mark + ElidedInTheMiddle(name, std::max<size_t>(room, 3));
    }
    const size_t folderRoom = room - nameLength;
    if (folder.empty() || folderRoom < kFolderSeparatorLength + kShortestFolder) {
        return mark + name;
    }
    return mark + name + kFolderSeparator +
           ElidedInTheMiddle(folder, folderRoom - kFolderSeparatorLength);
}

} // namespace kv
