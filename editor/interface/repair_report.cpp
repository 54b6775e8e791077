/*
 * Builds the repair report by joining catalogue texts with the repairs recorded in a document. The
 * wording comes through MessageText, so without a loaded catalogue only the file name, the numbers
 * and the punctuation remain.
 */
#include "repair_report.h"

#include "message_catalogue.h"
#include "tivala_messages.h"

#include <cstdio>

namespace kv {

int RepairMessageNumber(RepairKind kind) {
    switch (kind) {
    case RepairKind::kEndCodeMissing:
        return MSG_REPAIR_END_CODE_MISSING;
    case RepairKind::kPixelsMissing:
        return MSG_REPAIR_PIXELS_MISSING;
    case RepairKind::kExtraData:
        return MSG_REPAIR_EXTRA_DATA;
    case RepairKind::kBadCode:
        return MSG_REPAIR_BAD_CODE;
    case RepairKind::kBadCodeSize:
        return MSG_REPAIR_BAD_CODE_SIZE;
    case RepairKind::kEmptyImage:
        return MSG_REPAIR_EMPTY_IMAGE;
    case RepairKind::kFileCutShort:
        return MSG_REPAIR_FILE_CUT_SHORT;
    case RepairKind::kTrailerMissing:
        return MSG_REPAIR_TRAILER_MISSING;
    }
    // Message 0 is the empty text, so a value outside the enumerators adds no wording.
    return 0;
}

std::string RepairReportText(const GifDocument& doc, const char* fileName) {
    if (doc.repairs.count == 0) {
        return {};
    }
    std::string text = MessageText(MSG_REPAIR_HEADING);
    text += '\n';
    text += fileName;
    text += "\n\n";
    // With 15 repairs, 12 get a line each and the closing MSG_REPAIR_MORE line stands for the
    // other 3.
    const int32_t listed =
        doc.repairs.count < kRepairReportLines ? doc.repairs.count : kRepairReportLines;
    for (int32_t i = 0; i < listed; ++i) {
        const Repair& repair = doc.repairs.entries[i];
        char number[16];
        // Frames are stored counted from 0, so frame 0 is shown as " 1: ".
        std::snprintf(number, sizeof number,
                      " %lu: ", static_cast<unsigned long>(repair.frame) + 1);
        text += MessageText(MSG_BLOCK_LINE_IMAGE);
        text += number;
        text += MessageText(RepairMessageNumber(repair.kind));
        text += '\n';
    }
    if (doc.repairs.count > listed) {
        text += MessageText(MSG_REPAIR_MORE);
        text += '\n';
    }
    // The text ends in a line feed whichever branch ran last, so this removes nothing else.
    text.pop_back(); // no line feed after the last line
    return text;
}

} // namespace kv
