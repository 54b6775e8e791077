#include "dialog_table.h"

#include "dialog_ids.h"
#include "tivala_messages.h"

#include <array>

namespace kv {

namespace {

using place::kNewRow;
using place::kSameRow;

// Text operands name catalogue messages; negative numbers are fixed texts
// (-1 to -4 the digits, -5, -15 and -16 the About lines, -6 "Netscape", -7 to
// -14 the arrows). Every description starts with the catalogue font, a pale
// yellow background and black text.

// clang-format off
// Dialog 212
constexpr int16_t kPreferencesDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_PREFS_PANELS,
    kOpCheckBox, kNewRow, MSG_PREFS_STATUS_LINE, 158,
    kOpCheckBox, kNewRow, MSG_PREFS_PALETTE, 161,
    kOpCheckBox, kNewRow, MSG_PREFS_MAGNIFIER, 162,
    kOpCheckBox, kNewRow, MSG_PREFS_BLOCK_LIST, 163,
    kOpCheckBox, kNewRow, MSG_PREFS_TOOLS, 160,
    kOpCheckBox, kNewRow, MSG_PREFS_TIME_LINE, 159,
    kOpCheckBox, kNewRow, MSG_PREFS_MASK_WINDOW, 164,
    kOpCheckBox, kNewRow, MSG_PREFS_GRID_WINDOW, 165,
    kOpCheckBox, kNewRow, MSG_PREFS_RANGE_WINDOW, 166,
    kOpCheckBox, kNewRow, MSG_PREFS_SELECTION_WINDOW, 167,
    kOpCheckBox, kNewRow, MSG_PREFS_HINT_WINDOW, 168,
    kOpText, kNewRow, -1, MSG_PREFS_ZOOM,
    kOpRadioFirst, kNewRow, MSG_PREFS_ZOOM_PREVIEW, 140,
    kOpRadio, kSameRow, -1, 141,
    kOpRadio, kSameRow, -2, 142,
    kOpRadio, kSameRow, -3, 143,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 207
constexpr int16_t kTextDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpHeight, 8,
    kOpEntry, kNewRow, 122, 60,
    kOpValueSet, kNewRow, 452, 32, 16, 0,
    kOpPushButton, kNewRow, MSG_TEXT_FONT_BUTTON, 204,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 208
constexpr int16_t kPolygonDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpVSpace, kNewRow, 9,
    kOpText, kNewRow, -1, MSG_POLYGON_SIDES,
    kOpSpinButton, kSameRow, 124, 3,
    kOpText, kNewRow, -1, MSG_POLYGON_ANGLE,
    kOpSpinButton, kSameRow, 125, 3,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 209
constexpr int16_t kReduceByCountDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpListBox, kNewRow, 173, 60, 15,
    kOpText, kNewRow, -1, MSG_REDUCE_COUNT_LABEL,
    kOpSpinButton, kSameRow, 105, 5,
    kOpPushButton, kNewRow, MSG_BUTTON_PREVIEW, 59,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 210
constexpr int16_t kReduceByToleranceDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpListBox, kNewRow, 173, 60, 15,
    kOpText, kNewRow, -1, MSG_LABEL_RED,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, 105, 5,
    kOpText, kSameRow, -1, MSG_LABEL_GREEN,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, 106, 5,
    kOpText, kSameRow, -1, MSG_LABEL_BLUE,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, 107, 5,
    kOpPushButton, kNewRow, MSG_BUTTON_PREVIEW, 59,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 206
constexpr int16_t kPaletteColourDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_COLOUR_IN_USE,
    kOpComboBox, kNewRow, 170, 30, 5,
    kOpText, kNewRow, -1, MSG_COLOUR_NAMED,
    kOpComboBox, kNewRow, 171, 30, 5,
    kOpVSpace, kNewRow, 3,
    kOpWidth, 30,
    kOpHeight, 5,
    kOpText, kNewRow, 180, MSG_COLOUR_SAMPLE,
    kOpVSpace, kNewRow, 2,
    kOpText, kNewRow, -1, MSG_LABEL_RED,
    kOpSpinButton, kSameRow, 105, 4,
    kOpText, kSameRow, -1, MSG_LABEL_GREEN,
    kOpSpinButton, kSameRow, 106, 4,
    kOpText, kSameRow, -1, MSG_LABEL_BLUE,
    kOpSpinButton, kSameRow, 107, 4,
    kOpHSpace, kSameRow, 20,
    kOpPushButton, kSameRow, MSG_BUTTON_PREVIEW, 59,
    kOpPushButton, kSameRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 203
constexpr int16_t kAboutDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpVSpace, kNewRow, 7,
    kOpText, kNewRow, -1, -5,
    kOpText, kNewRow, -1, -15,
    kOpText, kNewRow, -1, -16,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpEnd,
};

// Dialog 200
constexpr int16_t kCommentDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpMle, kNewRow, 160, 40, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 205
constexpr int16_t kApplicationDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_APPLICATION_IDENTIFIER,
    kOpEntry, kNewRow, 122, 15,
    kOpText, kNewRow, -1, MSG_APPLICATION_AUTH_CODE,
    kOpEntry, kNewRow, 123, 15,
    kOpText, kNewRow, -1, MSG_APPLICATION_DATA,
    kOpMle, kNewRow, 160, 50, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 204
constexpr int16_t kImagePropertiesDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpCheckBox, kNewRow, MSG_IMAGE_INTERLACED, 151,
    kOpCheckBox, kNewRow, MSG_IMAGE_USER_INPUT, 155,
    kOpText, kNewRow, -1, MSG_IMAGE_DELAY,
    kOpEntry, kSameRow, 113, 5,
    kOpText, kNewRow, -1, MSG_IMAGE_DISPOSAL,
    kOpRadioFirst, kNewRow, MSG_IMAGE_DISPOSAL_NONE, 140,
    kOpRadio, kNewRow, MSG_IMAGE_DISPOSAL_KEEP, 141,
    kOpRadio, kNewRow, MSG_IMAGE_DISPOSAL_BACKGROUND, 142,
    kOpRadio, kNewRow, MSG_IMAGE_DISPOSAL_PREVIOUS, 143,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 214
constexpr int16_t kGridStepsDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_GRID_STEP_X,
    kOpSpinButton, kSameRow, 104, 3,
    kOpText, kNewRow, -1, MSG_GRID_STEP_Y,
    kOpSpinButton, kSameRow, 103, 3,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 201
constexpr int16_t kDocumentPropertiesDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_DOCUMENT_WIDTH,
    kOpEntry, kSameRow, 104, 5,
    kOpText, kNewRow, -1, MSG_DOCUMENT_HEIGHT,
    kOpEntry, kSameRow, 103, 5,
    kOpCheckBox, kNewRow, MSG_DOCUMENT_RESCALE, 152,
    kOpText, kNewRow, -1, MSG_DOCUMENT_ASPECT,
    kOpEntry, kSameRow, 114, 5,
    kOpCheckBox, kNewRow, -6, 157,
    kOpText, kSameRow, -1, MSG_DOCUMENT_LOOPS,
    kOpEntry, kSameRow, 115, 5,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 213
constexpr int16_t kShiftDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpRadioFirst, kNewRow, MSG_SHIFT_WRAP, 140,
    kOpRadio, kSameRow, MSG_SHIFT_FILL, 141,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -12, 209,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -11, 205,
    kOpWidth, 4,
    kOpPushButton, kNewRow, -10, 212,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -8, 208,
    kOpTab, kSameRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, MSG_SHIFT_CLOSE, 2,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -7, 207,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -9, 211,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -13, 206,
    kOpHSpace, kNewRow, 11,
    kOpWidth, 4,
    kOpPushButton, kSameRow, -14, 210,
    kOpEnd,
};

// Dialog 202
constexpr int16_t kPlainTextDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_GRID,
    kOpTab, kNewRow, 20,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_PLAINTEXT_POSITION,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_PLAINTEXT_SIZE,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_PLAINTEXT_CELL,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_HORIZONTAL,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, 102, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 104, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 112, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_VERTICAL,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, 101, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 103, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 111, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_COLOURS,
    kOpTab, kSameRow, 20,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_PLAINTEXT_INDEX,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_LABEL_RED,
    kOpWidth, 8,
    kOpText, kSameRow, -1, MSG_LABEL_GREEN,
    kOpText, kSameRow, -1, MSG_LABEL_BLUE,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_BACKGROUND,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, 120, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 117, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 118, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, 119, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_FOREGROUND,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, 121, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 108, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 109, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, 110, 5,
    kOpCheckBox, kNewRow, MSG_PLAINTEXT_CONTROL, 156,
    kOpCheckBox, kSameRow, MSG_PLAINTEXT_TRANSPARENT, 153,
    kOpTab, kNewRow, 20,
    kOpEntry, kSameRow, 116, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 105, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 106, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, 107, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_DELAY,
    kOpEntry, kSameRow, 113, 5,
    kOpCheckBox, kNewRow, MSG_PLAINTEXT_USER_INPUT, 155,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_DISPOSAL,
    kOpRadioFirst, kNewRow, MSG_PLAINTEXT_DISPOSAL_NONE, 140,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_KEEP, 141,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_BACKGROUND, 142,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_PREVIOUS, 143,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_TEXT,
    kOpMle, kNewRow, 160, 50, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, 1,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, 2,
    kOpEnd,
};

// Dialog 4099
constexpr int16_t kFileDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, MSG_FILE_NAME,
    kOpEntry, kNewRow, 258, 10,
    kOpText, kNewRow, -1, MSG_FILE_TYPE,
    kOpComboBox, kNewRow, 262, 30, 5,
    kOpText, kNewRow, -1, MSG_FILE_DRIVE,
    kOpComboBox, kNewRow, 260, 30, 5,
    kOpText, kNewRow, -1, MSG_FILE_FILES,
    kOpListBox, kNewRow, 266, 30, 20,
    kOpText, kNewRow, -1, MSG_FILE_DIRECTORY,
    kOpListBox, kNewRow, 264, 30, 20,
    kOpPushButton, kNewRow, MSG_FILE_OK, 1,
    kOpPushButton, kNewRow, MSG_BUTTON_PREVIEW, 2,
    kOpPushButton, kNewRow, 0, 267,
    kOpPushButton, kNewRow, 0, 268,
    kOpEnd,
};
// clang-format on

constexpr uint32_t kFrameVisible = dialog_style::kVisible;
constexpr uint32_t kPlainFrame = frame_flag::kTitleBar | frame_flag::kSysMenu;
constexpr uint32_t kPreferencesFrame = kPlainFrame | frame_flag::kDlgBorder;

DialogEntry Entry(int32_t id, uint32_t frameFlags, int16_t title, LayoutScript description) {
    DialogEntry entry;
    entry.id = id;
    entry.frameStyle = kFrameVisible;
    entry.frameFlags = frameFlags;
    entry.title = title;
    entry.description = description;
    return entry;
}

} // namespace

std::span<DialogEntry> DialogTable() {
    static std::array<DialogEntry, 15> table = {
        Entry(kDialogPreferences, kPreferencesFrame, MSG_PREFS_TITLE, kPreferencesDescription),
        Entry(kDialogText, kPlainFrame, MSG_TEXT_TITLE, kTextDescription),
        Entry(kDialogPolygon, kPlainFrame, MSG_POLYGON_TITLE, kPolygonDescription),
        Entry(kDialogReduceByCount, kPlainFrame, MSG_REDUCE_COUNT_TITLE, kReduceByCountDescription),
        Entry(kDialogReduceByTolerance, kPlainFrame, MSG_REDUCE_TOLERANCE_TITLE,
              kReduceByToleranceDescription),
        Entry(kDialogPaletteColour, kPlainFrame, 0, kPaletteColourDescription),
        Entry(kDialogAbout, kPlainFrame, MSG_ABOUT_TITLE, kAboutDescription),
        Entry(kDialogComment, kPlainFrame, MSG_COMMENT_TITLE, kCommentDescription),
        Entry(kDialogApplication, kPlainFrame, MSG_APPLICATION_TITLE, kApplicationDescription),
        Entry(kDialogImageProperties, kPlainFrame, MSG_IMAGE_TITLE, kImagePropertiesDescription),
        Entry(kDialogGridSteps, kPlainFrame, MSG_GRID_TITLE, kGridStepsDescription),
        Entry(kDialogDocumentProperties, kPlainFrame, MSG_DOCUMENT_TITLE,
              kDocumentPropertiesDescription),
        Entry(kDialogShift, kPlainFrame, 0, kShiftDescription),
        Entry(kDialogPlainText, kPlainFrame, MSG_PLAINTEXT_TITLE, kPlainTextDescription),
        Entry(kDialogFile, kPlainFrame, MSG_FILE_NAME, kFileDescription),
    };
    return table;
}

void BuildDialogTemplates(const DialogTextLookup& texts) {
    LayOutDialogs(DialogTable(), texts);
}

const DialogTemplate* FindDialogTemplate(int dialogId) {
    return FindDialogTemplate(DialogTable(), dialogId);
}

} // namespace kv
