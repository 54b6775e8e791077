#include "error_report.h"

#include "error_messages.h"
#include "last_error.h"
#include "message_catalogue.h"
#include "system_services.h"
#include "text_binding.h"
#include "tivala_messages.h"

#include <cstdarg>
#include <string>

namespace kv {

namespace {

QWidget* defaultOwner = nullptr;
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

int ReportError(QWidget* owner, int32_t code) {
    if (code != 0) {
        LastError = code;
    }
    if (const ErrorMessage message = ErrorMessageFor(LastError); message.number != 0) {
        if (message.namesFile) {
            ShowMessageBoxF(owner, "%s\n%s", MessageText(message.number), LastFileName);
        } else {
            ShowMessageBox(owner, MessageText(message.number));
        }
    }
    LastFileName[0] = '\0';
    LastError = kErrNone;
    return 1;
}

} // namespace kv
