/*
 * Turns error codes into catalogue texts and shows them in a modal warning box through Services().
 * Both ReportError forms end in ShowMessageBox, directly or by way of ShowMessageBoxF. The default
 * owner and the active cell are shared by all boxes and are set beforehand through their setters.
 */
#include "error_report.h"

#include "error_messages.h"
#include "frame_budget.h"
#include "message_catalogue.h"
#include "system_services.h"
#include "text_binding.h"
#include "tivala_messages.h"

#include <cstdarg>
#include <string>

namespace kv {

namespace {

QWidget* defaultOwner = nullptr;
// Not owned: the cell must stay valid for as long as it is set here, since each box writes to it.
uint8_t* activeCell = nullptr;

} // namespace

void SetDefaultMessageBoxOwner(QWidget* owner) {
    defaultOwner = owner;
}

QWidget* DefaultMessageBoxOwner() {
    return defaultOwner;
}

void SetMessageBoxActiveCell(uint8_t* cell) {
    activeCell = cell;
}

void ShowMessageBox(QWidget* owner, const char* text) {
    if (activeCell != nullptr) {
        *activeCell |= kMessageBoxActiveBit;
    }
    // The bit is set before this call and cleared after it, leaving the cell's other bits alone.
    Services().messageBox(owner != nullptr ? owner : defaultOwner, QString::fromUtf8(text),
                          QString::fromUtf8(MessageText(MSG_CAPTION_WARNING)),
                          mb::kOk | mb::kWarning | mb::kMoveable);
    if (activeCell != nullptr) {
        *activeCell &= static_cast<uint8_t>(~kMessageBoxActiveBit);
    }
}

void ShowMessageBoxF(QWidget* owner, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(kMessageBoxBufferSize, format, arguments);
    va_end(arguments);
    ShowMessageBox(owner, text.c_str());
}

int ReportError(QWidget* owner, const FileResult& result) {
    // Number 0 means the code has no message: no box appears, yet the caller still gets 1.
    if (const ErrorMessage message = ErrorMessageFor(result.code); message.number != 0) {
        if (message.namesFile) {
            ShowMessageBoxF(owner, "%s\n%s", MessageText(message.number), result.fileName.c_str());
        } else if (result.code == kErrFrameBudget) {
            // The second line gives the current frame budget in place of a file name.
            ShowMessageBoxF(owner, "%s\n%s", MessageText(message.number),
                            FormatByteCount(FrameBudget()).c_str());
        } else {
            ShowMessageBox(owner, MessageText(message.number));
        }
    }
    return 1;
}

int ReportError(QWidget* owner, ErrorCode code) {
    return ReportError(owner, FileResult::Failure(code));
}

} // namespace kv
