/*
 * Puts catalogue texts and printf-style texts into menus, windows and list boxes. The functions
 * that read menu texts walk one shared table up to its end row. The formatting functions pass
 * their variable arguments to FormatTextV with a fixed buffer size and hand the UTF-8 result on as
 * a QString.
 */
#include "text_binding.h"

#include "controls.h"
#include "fixed_texts.h"
#include "menu.h"
#include "menu_texts.h"
#include "mnemonic.h"

#include <cstdarg>
#include <string>

namespace kv {

void SetMenuTexts(Menu& menu, int menuNumber) {
    for (const MenuTextRow& row : MenuTextTable()) {
        if (row.menu == 0) {
            // Menu number 0 marks the end of the table, so no real menu can have that number.
            break;
        }
        if (row.menu == menuNumber) {
            menu.setItemText(row.item, QString::fromUtf8(InterfaceText(row.message)));
        }
    }
}

QString MenuItemLabel(int menuNumber, int id) {
    for (const MenuTextRow& row : MenuTextTable()) {
        if (row.menu == 0) {
            break;
        }
        if (row.menu == menuNumber && row.item == id) {
            const QString text = WithoutMnemonic(QString::fromUtf8(InterfaceText(row.message)));
            // A tab separates the item's words from its key: "Pencil", tab, "P" splits at index 6
            // and becomes "Pencil (P)".
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            return tab < 0 ? text
                           : QStringLiteral("%1 (%2)").arg(text.left(tab), text.mid(tab + 1));
        }
    }
    return QString();
}

void SetMenuItemEnabled(Menu& menu, int id, bool enabled) {
    menu.setItemEnabled(id, enabled);
}

void SetMenuItemChecked(Menu& menu, int id, bool checked) {
    menu.setItemChecked(id, checked);
}

void SetWindowTextF(QWidget* window, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(kWindowTextBufferSize, format, arguments);
    va_end(arguments);
    SetWindowText(window, QString::fromUtf8(text));
}

void SetOwnerTextF(QWidget* window, const char* format, ...) {
    // A top-level window can still have a Qt parent, its owner; the isWindow test keeps that
    // owner's title from being overwritten.
    if (window == nullptr || window->isWindow() || window->parentWidget() == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(kWindowTextBufferSize, format, arguments);
    va_end(arguments);
    SetWindowText(window->parentWidget(), QString::fromUtf8(text));
}

void ListBoxAddF(QWidget* listBox, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatTextV(kListLineBufferSize, format, arguments);
    va_end(arguments);
    AppendListItem(listBox, QString::fromUtf8(text));
}

} // namespace kv
