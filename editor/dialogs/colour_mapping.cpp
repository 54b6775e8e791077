/*
 * Lists where palette entries would go under a reduction, by filling the document's remap table
 * for a moment and restoring it.
 */
#include "colour_mapping.h"

#include "colour_lists.h"
#include "controls.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QSignalBlocker>
#include <cstring>

namespace kv {

void ShowColourMapping(const GifDocument& doc, QWidget* list) {
    auto* box = qobject_cast<QListWidget*>(list);
    if (box == nullptr) {
        return;
    }
    // The lines are columns of numbers: a font of one pitch keeps them aligned.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(box->font().pointSize());
    box->setFont(font);
    {
        // Signals stay off while clearing, so that no selection change is reported for lines that
        // are going away.
        const QSignalBlocker blocker(box);
        box->clear();
    }
    for (const std::string& line : ColourMappingLines(doc)) {
        AppendListItem(box, QString::fromStdString(line));
    }
}

void PreviewReduction(Dialog& dialog, int listId, GifDocument& doc,
                      const std::function<void(GifDocument*)>& group) {
    uint32_t table[256];
    std::memcpy(table, doc.remapTable, sizeof table);
    group(&doc);
    ShowColourMapping(doc, dialog.item(listId));
    // Has to follow the listing, which reads the table as group left it. Nothing but the remap
    // table is put back.
    std::memcpy(doc.remapTable, table, sizeof table);
}

} // namespace kv
