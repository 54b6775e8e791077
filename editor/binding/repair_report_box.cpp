/*
 * Turns a document's repair report into at most one message box; an empty report text means
 * silence.
 */
#include "repair_report_box.h"

#include "error_report.h"
#include "repair_report.h"

namespace kv {

bool ShowRepairReport(QWidget* owner, const GifDocument& doc) {
    const std::string text = RepairReportText(doc, doc.fileName);
    if (text.empty()) {
        return false;
    }
    ShowMessageBox(owner, text.c_str());
    return true;
}

} // namespace kv
