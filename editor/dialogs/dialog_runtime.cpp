/*
 * Builds a Qt dialog from a template whose coordinates count from the bottom left in font-based
 * units, and runs it modally. CreateDialog constructs the window and its controls, then lets the
 * procedure fill them through init; process waits until dismiss records a result. Escape and
 * closing the window also reach the procedure's command, which decides whether the dialog ends. A
 * script set with SetDialogScript takes the place of the modal loop.
 */
#include "dialog_runtime.h"

#include "control_factory.h"
#include "control_ids.h"
#include "controls.h"
#include "font_name.h"
#include "layout_char_widths.h"
#include "message_catalogue.h"
#include "tivala_messages.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace kv {

namespace {

// Shared by the dialogs of the whole process; while it is empty they run their modal loop.
DialogScript dialogScript;

// Height the layout reserves at the top of a frame for its title bar.
constexpr int kTitleBarUnits = 8;

// A value of 10, 20, 30 means red 30, green 20, blue 10; fewer than three bytes give 0.
Rgb24 ColourFromPresParam(const PresParam& param) {
    // Stored blue, green, red.
    if (param.value.size() < 3) {
        return 0;
    }
    return MakeRgb24(param.value[2], param.value[1], param.value[0]);
}

QString FontFromPresParam(const PresParam& param) {
    const auto end = std::find(param.value.begin(), param.value.end(), uint8_t{0});
    return QString::fromUtf8(reinterpret_cast<const char*>(param.value.data()),
                             static_cast<qsizetype>(end - param.value.begin()));
}

const PresParam* FindPresParam(const DialogItem& item, uint32_t id) {
    const PresParam* found = nullptr;
    for (const PresParam& param : item.presParams) {
        if (param.id == id) {
            found = &param; // the last one attached wins
        }
    }
    return found;
}

// Parameters are applied in the order attached, so a later one overrides an earlier one with the
// same id, as in FindPresParam. Ids not listed here are ignored.
void ApplyPresParams(QWidget* widget, const DialogItem& item, bool isDialog) {
    for (const PresParam& param : item.presParams) {
        switch (param.id) {
        case pres_param::kBackgroundColour:
            if (isDialog) {
                QPalette palette = widget->palette();
                palette.setColor(QPalette::Window, ToQColor(ColourFromPresParam(param)));
                widget->setPalette(palette);
                widget->setAutoFillBackground(true);
            } else {
                SetBackgroundColour(widget, ColourFromPresParam(param));
            }
            break;
        case pres_param::kForegroundColour:
            SetForegroundColour(widget, ColourFromPresParam(param));
            break;
        case pres_param::kFontNameSize:
            SetFontNameSize(widget, FontFromPresParam(param));
            break;
        default:
            break;
        }
    }
}

// The control kind of a template item, or false for a class this runtime
// does not create.
bool KindOf(const DialogItem& item, ControlKind& kind) {
    switch (item.windowClass) {
    case DialogClass::Static:
        kind = (item.style & dialog_style::kStaticKindMask) == dialog_style::kStaticGroupBox
                   ? ControlKind::GroupBox
                   : ControlKind::StaticText;
        return true;
    case DialogClass::Button:
        switch (item.style & dialog_style::kButtonKindMask) {
        case dialog_style::kAutoCheckBox:
            kind = ControlKind::CheckBox;
            return true;
        case dialog_style::kAutoRadioButton:
            kind = ControlKind::RadioButton;
            return true;
        default:
            kind = ControlKind::PushButton;
            return true;
        }
    case DialogClass::EntryField:
        kind = ControlKind::Entry;
        return true;
    case DialogClass::SpinButton:
        kind = ControlKind::SpinButton;
        return true;
    case DialogClass::ComboBox:
        kind = ControlKind::ComboBox;
        return true;
    case DialogClass::Mle:
        kind = ControlKind::Mle;
        return true;
    case DialogClass::ListBox:
        kind = ControlKind::ListBox;
        return true;
    case DialogClass::ValueSet:
        kind = ControlKind::ValueSet;
        return true;
    case DialogClass::Frame:
        return false;
    }
    return false;
}

} // namespace

DialogUnits DialogUnits::FromFont(const QFont& font) {
    const QFontMetrics metrics(font);
    // Layouts size texts with the estimated character widths (tenths of a
    // column); a column must be wide enough that this font's letters fit
    // those estimates, or translated texts would be clipped.
    static const char kSample[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    int estimatedTenths = 0;
    for (const char* c = kSample; *c != '\0'; ++c) {
        estimatedTenths += CharWidths[static_cast<unsigned char>(*c)];
    }
    // The column width is the sample's real width divided by its estimated columns, rounded up.
    // With 432 pixels and 540 tenths, 432 * 10 * 17 / 16 is 4590, and 4590 / 540 = 8.5 becomes 9
    // pixels a column.
    const int advance = metrics.horizontalAdvance(QString::fromLatin1(kSample));
    // A sixteenth more leaves room for the spacing around a check box's mark.
    const int fitted = (advance * 10 * 17 / 16 + estimatedTenths - 1) / estimatedTenths;
    return DialogUnits{std::max({metrics.averageCharWidth(), fitted, 1}),
                       std::max(metrics.height(), 1)};
}

// Template y counts up from the bottom, Qt's down from the top: with a client height of 200, an
// item from 40 to 60 pixels lands at y 140 with height 20. Both edges are converted before
// subtracting, so items that touch in units also touch in pixels.
QRect ItemGeometry(const DialogItem& item, const DialogUnits& units, int clientHeight) {
    const int left = units.toPixelsX(item.x);
    const int right = units.toPixelsX(item.x + item.cx);
    const int bottom = units.toPixelsY(item.y);
    const int top = units.toPixelsY(item.y + item.cy);
    return QRect(left, clientHeight - top, right - left, top - bottom);
}

// Closes the dialog for any id; a procedure that wants some buttons to leave it open has to
// override this.
void DialogProcedure::command(Dialog& dialog, int id) {
    dialog.dismiss(id);
}

Dialog::Dialog(const DialogTemplate& dialogTemplate, QWidget* owner, DialogProcedure& procedure)
    : QDialog(owner), procedure_(procedure) {
    setObjectName(QStringLiteral("Dialog%1").arg(dialogTemplate.frame().id));
    const DialogItem& frame = dialogTemplate.frame();
    ApplyPresParams(this, frame, true);
    // Dialog units come from the dialog's own font, which is the catalogue's.
    const PresParam* fontParam = FindPresParam(frame, pres_param::kFontNameSize);
    const QString fontName = fontParam != nullptr ? FontFromPresParam(*fontParam)
                                                  : QString::fromUtf8(MessageText(MSG_DIALOG_FONT));
    const QFont dialogFont = FontFromNameSize(fontName);
    setFont(dialogFont);
    units_ = DialogUnits::FromFont(dialogFont);
    setWindowTitle(QString::fromUtf8(frame.text).remove(QLatin1Char('~')));

    const uint32_t flags = dialogTemplate.frameFlags();
    const bool titled = (flags & (frame_flag::kTitleBar | frame_flag::kSysMenu)) != 0;
    int width = units_.toPixelsX(frame.cx);
    // The frame's height includes its title bar, which lies outside the client area in Qt: a
    // titled frame of 100 units leaves 92.
    int height = units_.toPixelsY(frame.cy - (titled ? kTitleBarUnits : 0));
    for (size_t i = 1; i < dialogTemplate.items.size(); ++i) {
        const DialogItem& item = dialogTemplate.items[i];
        width = std::max(width, units_.toPixelsX(item.x + item.cx));
        height = std::max(height, units_.toPixelsY(item.y + item.cy));
    }
    // Has to be final before the controls are placed, since ItemGeometry measures from it.
    clientHeight_ = height;
    setFixedSize(width, height);

    bool groupPending = false; // a non-radio item started a group
    for (size_t i = 1; i < dialogTemplate.items.size(); ++i) {
        const DialogItem& item = dialogTemplate.items[i];
        ControlSpec spec;
        if (!KindOf(item, spec.kind)) {
            continue;
        }
        spec.id = item.id;
        spec.text = QString::fromUtf8(item.text);
        spec.visible = (item.style & dialog_style::kVisible) != 0;
        spec.wordBreak = (item.style & 0x4000) != 0; // DT_WORDBREAK
        const bool groupBit = (item.style & dialog_style::kGroup) != 0;
        if (spec.kind == ControlKind::RadioButton) {
            // A radio button starts a group by its own bit or by one on a non-radio item before
            // it, such as a group box; the pending mark is used up here, so later buttons without
            // a bit join the same group.
            spec.groupStart = groupBit || groupPending;
            groupPending = false;
        } else if (groupBit) {
            groupPending = true;
        }
        if (spec.kind == ControlKind::ValueSet) {
            const ValueSetShape shape = ValueSetShapeOf(item);
            spec.rows = shape.rows;
            spec.columns = shape.columns;
        }
        QWidget* control = CreateControl(spec, this, this);
        QRect geometry = ItemGeometry(item, units_, clientHeight_);
        // A cy of 50 gives (50 - 2) / 8 = 6 visible lines. The closed box is no taller than its
        // size hint and keeps its top edge.
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // The template's height includes the dropped-down list.
            combo->setMaxVisibleItems(std::max(1, (item.cy - 2) / 8));
            geometry.setHeight(std::min(geometry.height(), combo->sizeHint().height()));
        }
        if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            spin->setRange(-999999, 999999); // until the procedure sets its limits
        }
        control->setGeometry(geometry);
        ApplyPresParams(control, item, false);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setAutoDefault(true);
        }
    }
    // Enter presses the button that has the focus, else OK (Close in a
    // dialog that acts at once and has no OK), as in every desktop dialog;
    // a multi-line field keeps Enter for itself.
    auto* ok = qobject_cast<QPushButton*>(item(kDidOk));
    if (ok == nullptr) {
        ok = qobject_cast<QPushButton*>(item(kDidCancel));
    }
    if (ok != nullptr) {
        ok->setDefault(true);
    }
}

Dialog::~Dialog() = default;

// Stores the result before done ends the modal loop. It may be called from init already, in which
// case process returns at once without showing anything.
void Dialog::dismiss(int result) {
    result_ = result;
    dismissed_ = true;
    done(result);
}

QWidget* Dialog::item(int id) const {
    return ControlFromId(this, id);
}

void Dialog::placeWindow(QWidget* window, const PmRect& pixels) {
    const int top = pixels.y + pixels.cy;
    if (top > clientHeight_) {
        const int grow = top - clientHeight_;
        // Positions count from the bottom, so extra height is added at the top: with a client
        // height of 200, a window at y 190 that is 30 high needs 220, and the children move down
        // 20 to keep their distance from the lower edge.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->move(child->x(), child->y() + grow);
        }
        clientHeight_ = top;
    }
    window->setParent(this);
    window->setGeometry(ToQtGeometry(pixels, clientHeight_));
    setFixedSize(std::max(width(), pixels.x + pixels.cx), clientHeight_);
    // setParent hides a widget, so it has to be shown again even if it was visible before.
    window->show();
}

void Dialog::command(int id) {
    procedure_.command(*this, id);
}

void Dialog::control(int id, int notification) {
    procedure_.control(*this, id, notification);
}

// Qt calls this on Escape and when the window is closed. It goes through the procedure, so the
// dialog stays open unless command dismisses it.
void Dialog::reject() {
    command(kDidCancel);
}

void Dialog::accept() {
    command(kDidOk);
}

int Dialog::process() {
    if (dismissed_) {
        return result_;
    }
    if (dialogScript) {
        dialogScript(*this);
        return dismissed_ ? result_ : kDidCancel;
    }
    exec();
    return dismissed_ ? result_ : kDidCancel;
}

std::unique_ptr<Dialog> CreateDialog(const DialogTemplate& dialogTemplate, QWidget* owner,
                                     DialogProcedure& procedure) {
    // The controls have to exist before init fills them. The dialog refers to the procedure, which
    // must live at least as long.
    auto dialog = std::make_unique<Dialog>(dialogTemplate, owner, procedure);
    procedure.init(*dialog);
    return dialog;
}

int RunDialog(const DialogTemplate& dialogTemplate, QWidget* owner, DialogProcedure& procedure) {
    // The dialog is destroyed when this statement ends, so the procedure has to take what it needs
    // from the controls before that.
    return CreateDialog(dialogTemplate, owner, procedure)->process();
}

void SetDialogScript(DialogScript script) {
    dialogScript = std::move(script);
}

} // namespace kv
