// Dialogs laid out with the texts of the catalogue that the build compiled.

#include "dialog_ids.h"
#include "dialog_table.h"
#include "message_catalogue.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// The search starts at 1 because item 0 is the frame, not a control. The result points into the
// template's own items; null when no control has the id.
const DialogItem* ItemWithId(const DialogTemplate& dialog, int id) {
    for (size_t i = 1; i < dialog.items.size(); ++i) {
        if (dialog.items[i].id == id) {
            return &dialog.items[i];
        }
    }
    return nullptr;
}

TEST(DialogLayoutCatalogue, DefaultTextsComeFromCatalogueAndFixedTexts) {
    MessageCatalogue* loaded = nullptr;
    ASSERT_EQ(LoadMessageCatalogueFrom(KV_BIN_DIR "/TIVALA.MSG", &loaded), kCatalogueLoaded);
    // MessageText takes only a number and reads the global catalogue, so the loaded one stands in
    // for it during the test.
    MessageCatalogue* const previous = Catalogue;
    Catalogue = loaded;
    BuildDialogTemplates();

    const DialogTemplate* polygon = FindDialogTemplate(kDialogPolygon);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->frame().text, MessageText(256));
    // The codepage is stored in the catalogue as decimal text: "850" gives 850.
    EXPECT_EQ(polygon->codepage, std::atoi(MessageText(252)));
    ASSERT_FALSE(polygon->frame().presParams.empty());
    const std::string font = MessageText(253);
    // The font name is kept with its terminating zero, so "10.Helv" takes eight bytes.
    const std::vector<uint8_t>& fontBytes = polygon->frame().presParams[0].value;
    EXPECT_EQ(std::string(fontBytes.begin(), fontBytes.end()), font + '\0');

    const DialogTemplate* document = FindDialogTemplate(kDialogDocumentProperties);
    ASSERT_NE(document, nullptr);
    const DialogItem* looping = ItemWithId(*document, 157);
    ASSERT_NE(looping, nullptr);
    EXPECT_EQ(looping->text, "Netscape");

    const DialogTemplate* shift = FindDialogTemplate(kDialogShift);
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->frame().text, "");
    const DialogItem* up = ItemWithId(*shift, 205);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->text, "^");

    // Put the previous catalogue back before freeing this one, or the global would point to freed
    // memory.
    Catalogue = previous;
    FreeMessageCatalogue(loaded);
}

} // namespace
} // namespace kv
