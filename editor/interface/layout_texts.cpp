/*
 * Hands the layout its texts as string copies of the interface texts.
 */
#include "layout_texts.h"

#include "fixed_texts.h"

namespace kv {

std::string CatalogueDialogText(int messageNumber) {
    return InterfaceText(messageNumber);
}

} // namespace kv
