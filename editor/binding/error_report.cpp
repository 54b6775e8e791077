#include "error_report.h"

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

// Codes 2 to 9 concern a file: its name follows the message.
bool NamesFile(int32_t code) {
    return code >= kErrRead && code <= 9;
}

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

int ErrorMessageNumber(int32_t code) {
    if (code == 0 || code == kErrMemory) {
        return MSG_ERR_MEMORY;
    }
    if (code >= 2 && code <= 9) {
        return code + 86; // 2 -> MSG_ERR_READ
    }
    if (code >= 10 && code <= 99) {
        return code + 74; // 10 -> MSG_ERR_DEVICE_CONTEXT
    }
    if (code >= 100 && code <= 199) {
        return code - 8; // 100 -> MSG_ERR_GIF_100
    }
    if (code >= 200 && code <= 299) {
        return code - 100; // 200 -> MSG_ERR_BMP_FORMAT
    }
    return 0;
}

int ReportError(QWidget* owner, int32_t code) {
    if (code != 0) {
        LastError = code;
    }
    if (const int message = ErrorMessageNumber(LastError); message != 0) {
        if (NamesFile(LastError)) {
            ShowMessageBoxF(owner, "%s\n%s", MessageText(message), LastFileName);
        } else {
            ShowMessageBox(owner, MessageText(message));
        }
    }
    LastFileName[0] = '\0';
    LastError = kErrNone;
    return 1;
}

} // namespace kv
