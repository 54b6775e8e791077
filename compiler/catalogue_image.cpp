/*
 * Copies the header values and the texts, leaving keys and names behind; texts keep the order of
 * source.messages, so the messages must be numbered before this.
 */
#include "catalogue_image.h"

#include "catalogue_layout.h"

namespace kv {

std::string CatalogueImage(const CatalogueSource& source, const std::string& language) {
    CatalogueContents contents;
    contents.software = source.software;
    contents.softwareVersion = source.softwareVersion;
    contents.language = language;
    contents.texts.reserve(source.messages.size());
    for (const MessageRecord& record : source.messages) {
        contents.texts.push_back(record.text);
    }
    return EncodeCatalogue(contents);
}

} // namespace kv
