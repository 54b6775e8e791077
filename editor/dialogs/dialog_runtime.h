#pragma once
// Dialogs from templates: a template becomes a modal QDialog whose controls
// sit where the template puts them (dialog units scaled by the dialog font,
// y counted upwards from the bottom), with the template's colours and font.
// Each dialog's behaviour is one DialogProcedure: init, command, control.

#include "dialog_template.h"
#include "notification_target.h"
#include "pm_rect.h"

#include <QDialog>
#include <QFont>
#include <QRect>
#include <functional>
#include <memory>

namespace kv {

// Pixels per dialog unit: a quarter of the font's average character width
// horizontally, an eighth of its character height vertically.
struct DialogUnits {
    int charWidth = 4;
    int charHeight = 8;

    static DialogUnits FromFont(const QFont& font);
    int toPixelsX(int units) const { return units * charWidth / 4; }
    int toPixelsY(int units) const { return units * charHeight / 8; }
};

// Where an item lands in a dialog whose client (below the title bar) is
// clientHeight pixels high; edges are scaled, so neighbours stay flush.
QRect ItemGeometry(const DialogItem& item, const DialogUnits& units, int clientHeight);

class Dialog;

class DialogProcedure {
  public:
    virtual ~DialogProcedure() = default;
    // The controls exist; fill them (WM_INITDLG).
    virtual void init(Dialog&) {}
    // A push button, or Enter/Escape (OK/Cancel). By default the dialog ends
    // with the command's id, as the window system's default dialog handling does.
    virtual void command(Dialog& dialog, int id);
    // A notification from a control.
    virtual void control(Dialog&, int /*id*/, int /*notification*/) {}
};

class Dialog : public QDialog, public NotificationTarget {
  public:
    Dialog(const DialogTemplate& dialogTemplate, QWidget* owner, DialogProcedure& procedure);
    ~Dialog() override;

    // Ends the dialog with result (WinDismissDlg); also before the loop runs.
    void dismiss(int result);
    bool dismissed() const { return dismissed_; }
    int dismissResult() const { return result_; }

    QWidget* item(int id) const; // the control with this id, or nullptr
    // Places a window created by the procedure (a colour wheel, say) at a
    // pixel rectangle counted from the dialog's bottom-left corner; the
    // dialog grows to hold it, its other controls keeping their distance
    // from the bottom.
    void placeWindow(QWidget* window, const PmRect& pixels);
    const DialogUnits& units() const { return units_; }
    int clientHeight() const { return clientHeight_; }

    void command(int id) override;
    void control(int id, int notification) override;
    void scroll(int, bool, int, int) override {}

    // Runs the modal loop; returns the dismiss result.
    int process();

  protected:
    void reject() override; // Escape and the close box: Cancel
    void accept() override; // never ends the dialog by itself

  private:
    DialogProcedure& procedure_;
    DialogUnits units_;
    int clientHeight_ = 0;
    bool dismissed_ = false;
    int result_ = kDidCancel;
};

// Creates the dialog (hidden) and runs the procedure's init.
std::unique_ptr<Dialog> CreateDialog(const DialogTemplate& dialogTemplate, QWidget* owner,
                                     DialogProcedure& procedure);
// CreateDialog, then the modal loop; the dismiss result.
int RunDialog(const DialogTemplate& dialogTemplate, QWidget* owner, DialogProcedure& procedure);

// Tests: while set, the modal loop is replaced by this script, which plays
// the user (sets controls, clicks buttons); a dialog it leaves open counts
// as cancelled.
using DialogScript = std::function<void(Dialog&)>;
void SetDialogScript(DialogScript script);

} // namespace kv
