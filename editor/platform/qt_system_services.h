/*
 * Declares the Qt implementation of SystemServices, with an override for each service and no data
 * of its own.
 */
#pragma once
// The system services on Qt: QMessageBox, QFileDialog, QFontDialog,
// QClipboard and QCursor.

#include "system_services.h"

namespace kv {

// Services() holds one static instance of this class and hands it out while nothing else is
// installed.
class QtSystemServices : public SystemServices {
  public:
    int messageBox(QWidget* owner, const QString& text, const QString& caption,
                   uint32_t style) override;
    std::optional<FileDialogResult> fileDialog(QWidget* owner,
                                               const FileDialogRequest& request) override;
    std::optional<FontChoice> fontDialog(QWidget* owner, const FontChoice& initial,
                                         const QString& title) override;
    // Asks only whether an image is on offer; clipboardBitmap fetches it.
    bool clipboardHasBitmap() override;
    QImage clipboardBitmap() override;
    void setClipboardBitmap(const QImage& image) override;
    QPoint pointerPosition() override;
    void setPointerPosition(const QPoint& position) override;
};

} // namespace kv
