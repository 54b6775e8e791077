#pragma once
// System services that answer from a script and record what was asked, so
// that tests drive message boxes, file and font dialogs, the clipboard and
// the pointer without a screen or a user.

#include "system_services.h"

#include <deque>
#include <vector>

namespace kv {

struct ShownMessageBox {
    QWidget* owner;
    QString text;
    QString caption;
    uint32_t style;
};

class ScriptedSystemServices : public SystemServices {
  public:
    // Answers given in order; when none is queued a box is answered with Ok
    // for Ok styles and Cancel/No otherwise.
    std::deque<int> answers;
    // Files "chosen" in order; an empty path, or nothing queued, cancels.
    std::deque<FileDialogResult> files;
    // Fonts "chosen" in order; an empty family, or nothing queued, cancels.
    std::deque<FontChoice> fonts;
    std::optional<QImage> clipboard;
    QPoint pointer;

    std::vector<ShownMessageBox> shownBoxes;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<FontChoice> fontRequests;
    std::vector<QString> fontDialogTitles; // of every font dialog opened

    int messageBox(QWidget* owner, const QString& text, const QString& caption,
                   uint32_t style) override;
    std::optional<FileDialogResult> fileDialog(QWidget* owner,
                                               const FileDialogRequest& request) override;
    std::optional<FontChoice> fontDialog(QWidget* owner, const FontChoice& initial,
                                         const QString& title) override;
    bool clipboardHasBitmap() override { return clipboard.has_value() && !clipboard->isNull(); }
    QImage clipboardBitmap() override { return clipboard.value_or(QImage()); }
    void setClipboardBitmap(const QImage& image) override { clipboard = image; }
    QPoint pointerPosition() override { return pointer; }
    void setPointerPosition(const QPoint& position) override { pointer = position; }
};

// Installs the scripted services for the lifetime of the object.
class ScopedScriptedServices {
  public:
    ScopedScriptedServices() { SetServices(&services); }
    ~ScopedScriptedServices() { SetServices(nullptr); }
    ScriptedSystemServices services;
};

} // namespace kv
