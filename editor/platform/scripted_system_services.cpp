/*
 * Plays the user's part in modal dialogs. Each call records its arguments first, then takes the
 * front entry of its queue and returns at once. An empty queue gives a fixed fallback, so a dialog
 * nobody scripted is still recorded and never blocks.
 */
#include "scripted_system_services.h"

namespace kv {

int ScriptedSystemServices::messageBox(QWidget* owner, const QString& text, const QString& caption,
                                       uint32_t style) {
    shownBoxes.push_back({owner, text, caption, style});
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Masked as in the Qt version: 0x0024 becomes 4 and is answered No, while kOkCancel and
    // kYesNoCancel reach the default.
    switch (style & 0x000F) {
    case mb::kOk:
        return mb::kAnswerOk;
    case mb::kYesNo:
        return mb::kAnswerNo;
    default:
        return mb::kAnswerCancel;
    }
}

std::optional<FileDialogResult>
ScriptedSystemServices::fileDialog(QWidget*, const FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (files.empty()) {
        return std::nullopt;
    }
    const FileDialogResult chosen = files.front();
    files.pop_front();
    // The entry is already popped here, so a scripted cancel uses up one turn and the next dialog
    // gets the entry after it.
    if (chosen.path.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

std::optional<FontChoice> ScriptedSystemServices::fontDialog(QWidget*, const FontChoice& initial,
                                                             const QString& title) {
    fontRequests.push_back(initial);
    fontDialogTitles.push_back(title);
    if (fonts.empty()) {
        return std::nullopt;
    }
    const FontChoice chosen = fonts.front();
    fonts.pop_front();
    if (chosen.family.isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

} // namespace kv
