/*
 * Answers dialog, clipboard and pointer requests with Qt's own objects. Each dialog is built on
 * the stack from the request and run with exec(), which blocks until it is closed; the outcome is
 * then translated into the project's plain types, or an empty optional on cancel. Clipboard and
 * pointer calls pass straight through. Nothing is kept between calls, but a QApplication must
 * exist before the first one.
 */
#include "qt_system_services.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeData>

namespace kv {

int QtSystemServices::messageBox(QWidget* owner, const QString& text, const QString& caption,
                                 uint32_t style) {
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    box.setText(text);
    // The icon is a separate bit above the button number, so it combines with every button set:
    // 0x0024 is a warning with Yes and No.
    box.setIcon((style & mb::kWarning) ? QMessageBox::Warning : QMessageBox::Information);
    // The low four bits are one number, not flags: 0x4024 masks to 4, which is kYesNo. kMoveable
    // falls outside the mask and changes nothing here.
    switch (style & 0x000F) {
    case mb::kYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case mb::kYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case mb::kOkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return mb::kAnswerYes;
    case QMessageBox::No:
        return mb::kAnswerNo;
    case QMessageBox::Ok:
        return mb::kAnswerOk;
    // Takes Cancel and also a result that matches none of the buttons above.
    default:
        return mb::kAnswerCancel;
    }
}

std::optional<FileDialogResult> QtSystemServices::fileDialog(QWidget* owner,
                                                             const FileDialogRequest& request) {
    QFileDialog dialog(owner, request.title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving takes precedence over multiple, and AnyFile admits a name that does not exist yet.
    dialog.setFileMode(request.save       ? QFileDialog::AnyFile
                       : request.multiple ? QFileDialog::ExistingFiles
                                          : QFileDialog::ExistingFile);
    // Masks match whatever the case of the names on disk.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QStringList filters;
    for (const FileType& type : request.types) {
        // "GIF" with "*.GIF" becomes "GIF (*.gif *.GIF)". One filter is added per type, in order,
        // so that a filter's index is also the index of its type; typeIndex below depends on this.
        filters << QStringLiteral("%1 (%2 %3)")
                       .arg(type.name, type.mask.toLower(), type.mask.toUpper());
    }
    // An initial name may carry a directory and a pattern ("C:/pics/*.GIF").
    const QFileInfo initial(request.initialName);
    QString initialPattern;
    if (!request.initialName.isEmpty()) {
        if (initial.fileName().contains(QLatin1Char('*')) ||
            initial.fileName().contains(QLatin1Char('?'))) {
            initialPattern = initial.fileName();
            dialog.setDirectory(initial.path());
        } else if (request.initialName.endsWith(QLatin1Char('/'))) {
            dialog.setDirectory(request.initialName);
        } else {
            dialog.selectFile(request.initialName);
        }
    }
    // The pattern serves as a filter only when the request offers no types; otherwise the types
    // alone decide what is listed.
    if (filters.isEmpty() && !initialPattern.isEmpty()) {
        filters << QStringLiteral("%1 %2").arg(initialPattern.toLower(), initialPattern.toUpper());
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    // Accepting without a usable name counts as cancelling, so a returned result has a non-empty
    // path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        dialog.selectedFiles().first().isEmpty()) {
        return std::nullopt;
    }
    FileDialogResult result;
    result.path = dialog.selectedFiles().first();
    if (request.multiple) {
        result.paths = dialog.selectedFiles();
    }
    // Without types the list may still hold the filter made from the pattern. Its index 0 would
    // point into an empty types vector, so typeIndex stays at -1.
    if (!request.types.empty()) {
        result.typeIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    }
    return result;
}

std::optional<FontChoice> QtSystemServices::fontDialog(QWidget* owner, const FontChoice& initial,
                                                       const QString& title) {
    QFont font(initial.family, initial.pointSize);
    font.setBold(initial.bold);
    font.setItalic(initial.italic);
    font.setUnderline(initial.underline);
    font.setStrikeOut(initial.strikeOut);
    QFontDialog dialog(font, owner);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QFont chosen = dialog.selectedFont();
    FontChoice result;
    result.family = chosen.family();
    // pointSize() is -1 for a font sized in pixels; the initial size is kept then.
    result.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : initial.pointSize;
    result.bold = chosen.bold();
    result.italic = chosen.italic();
    result.underline = chosen.underline();
    result.strikeOut = chosen.strikeOut();
    return result;
}

bool QtSystemServices::clipboardHasBitmap() {
    // mimeData() can be null, which counts as having no bitmap.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasImage();
}

QImage QtSystemServices::clipboardBitmap() {
    return QApplication::clipboard()->image();
}

void QtSystemServices::setClipboardBitmap(const QImage& image) {
    QApplication::clipboard()->setImage(image);
}

QPoint QtSystemServices::pointerPosition() {
    return QCursor::pos();
}

void QtSystemServices::setPointerPosition(const QPoint& position) {
    QCursor::setPos(position);
}

} // namespace kv
