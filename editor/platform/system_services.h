#pragma once
// The modal and system services the editor uses (message boxes, the file and
// font dialogs, the clipboard bitmap, the pointer position) behind one
// interface: the real one on Qt, and a scripted one for tests.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QWidget;

namespace kv {

// Message box styles and answers, with the window system's numbers.
namespace mb {
constexpr uint32_t kOk = 0x0000;
constexpr uint32_t kOkCancel = 0x0001;
constexpr uint32_t kYesNo = 0x0004;
constexpr uint32_t kYesNoCancel = 0x0005;
constexpr uint32_t kWarning = 0x0020;
constexpr uint32_t kMoveable = 0x4000;
constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
} // namespace mb

struct FileType {
    QString name; // "GIF"
    QString mask; // "*.GIF"
};

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString initialName;         // a directory, a pattern, or a file, possibly combined
    std::vector<FileType> types; // offered in this order; empty: every file
    bool multiple = false;       // opening: several files may be chosen at once
};

struct FileDialogResult {
    QString path;       // the chosen file, full path
    int typeIndex = -1; // index into FileDialogRequest::types, -1 none chosen
    QStringList paths;  // with FileDialogRequest::multiple: every file chosen, path first
};

struct FontChoice {
    QString family;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};

class SystemServices {
  public:
    virtual ~SystemServices() = default;

    // Modal; returns the answer (mb::kAnswer...). owner nullptr: no owner.
    virtual int messageBox(QWidget* owner, const QString& text, const QString& caption,
                           uint32_t style) = 0;
    // Modal; nothing when cancelled or no file was chosen.
    virtual std::optional<FileDialogResult> fileDialog(QWidget* owner,
                                                       const FileDialogRequest& request) = 0;
    // Modal; nothing when cancelled. title: what the font is chosen for.
    virtual std::optional<FontChoice> fontDialog(QWidget* owner, const FontChoice& initial,
                                                 const QString& title) = 0;

    virtual bool clipboardHasBitmap() = 0;
    virtual QImage clipboardBitmap() = 0; // null when none
    virtual void setClipboardBitmap(const QImage& image) = 0;

    // Pointer position on the screen, Qt coordinates (origin top-left).
    virtual QPoint pointerPosition() = 0;
    virtual void setPointerPosition(const QPoint& position) = 0;
};

// The services in use: the Qt ones unless a test installed others.
SystemServices& Services();
// Installs services (not owned); nullptr goes back to the Qt ones.
void SetServices(SystemServices* services);

} // namespace kv
