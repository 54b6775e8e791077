#pragma once
// The standard controls, addressed by id through typed helpers (the control
// messages of the window system: entry text and limit, spin limits and
// values, check state, list and combo contents, value set items, multi-line
// text, static text). control_factory.h creates them.

#include "rgb24.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace kv {

// Typed helpers. Each finds the control among the descendants of parent;
// an unknown id or a control of another kind is ignored (setters) or gives
// the empty value (queries), as a message to a missing window does.
void SetControlText(QWidget* parent, int id, const QString& text); // any kind with a text
QString ControlText(const QWidget* parent, int id);
// The text of a window itself: the title of a frame or dialog, the text of a
// control. Texts are in editor form ('~' for the mnemonic).
void SetWindowText(QWidget* window, const QString& text);
QString WindowText(const QWidget* window);
// Keeps the text a window was created with in editor form, for WindowText.
void RememberWindowText(QWidget* window, const QString& text);
void EnableControl(QWidget* parent, int id, bool enabled);
bool ControlEnabled(const QWidget* parent, int id);
void ShowControl(QWidget* parent, int id, bool shown);

void SetEntryLimit(QWidget* parent, int id, int characters);

void SetSpinLimits(QWidget* parent, int id, int lowest, int highest);
void SetSpinValue(QWidget* parent, int id, int value);
int SpinValue(const QWidget* parent, int id); // 0 when missing
// Replaces the numbers by texts; the value is then the index into texts.
void SetSpinTextArray(QWidget* parent, int id, const QStringList& texts);

void SetCheck(QWidget* parent, int id, bool checked);
bool IsChecked(const QWidget* parent, int id);
// The id of the checked radio button among ids first..last, or -1.
int CheckedRadio(const QWidget* parent, int first, int last);

// List boxes and combo boxes alike.
void ListClear(QWidget* parent, int id);
// Appends to a list box or combo box given itself rather than by id.
void AppendListItem(QWidget* list, const QString& text);
void ListAppend(QWidget* parent, int id, const QString& text);
int ListCount(const QWidget* parent, int id);
QString ListItemText(const QWidget* parent, int id, int index);
// Selects an item; a list box then notifies its owner as if the user had
// selected it (the window system does), a combo box does not.
void ListSelect(QWidget* parent, int id, int index);
int ListSelection(const QWidget* parent, int id); // -1 when none
void ListSetTop(QWidget* parent, int id, int index);
// Index of the first item equal to text (or -1).
int ListSearch(const QWidget* parent, int id, const QString& text, bool caseSensitive);

void SetValueSetText(QWidget* parent, int id, int row, int column, const QString& text);
void SetValueSetColour(QWidget* parent, int id, int row, int column, Rgb24 colour);

// Presentation parameters of any window.
void SetBackgroundColour(QWidget* window, Rgb24 colour);
void SetForegroundColour(QWidget* window, Rgb24 colour);
// "8.Helv": point size, a dot, the face name.
void SetFontNameSize(QWidget* window, const QString& fontNameSize);

} // namespace kv
