/*
 * Holds the layouts of the editor's dialogs as constant int16_t scripts and ties each script to a
 * dialog id, frame flags and a title message in one table. A script is a run of kOp codes with
 * their operands and ends with kOpEnd. DialogTable hands the table out for writing:
 * BuildDialogTemplates lays out the scripts in table order and stores a template in each entry,
 * and FindDialogTemplate later searches the same entries by id. The layout therefore has to run
 * before a lookup can give anything but null. A new dialog needs a script, a row and a larger
 * array size.
 */
#include "dialog_ids.h"
#include "dialog_table.h"

#include <array>

namespace kv {

namespace {

using place::kNewRow;
using place::kSameRow;

// Numbers in text positions are catalogue messages (negative: fixed texts);
// every description starts with the catalogue font, a pale yellow background
// and black text.

// clang-format off
// Dialog 212
constexpr int16_t kPreferencesDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, 233,
    kOpCheckBox, kNewRow, 234, 158,
    kOpCheckBox, kNewRow, 235, 161,
    kOpCheckBox, kNewRow, 236, 162,
    kOpCheckBox, kNewRow, 237, 163,
    kOpCheckBox, kNewRow, 238, 160,
    kOpCheckBox, kNewRow, 239, 159,
    kOpCheckBox, kNewRow, 242, 164,
    kOpCheckBox, kNewRow, 243, 165,
    kOpCheckBox, kNewRow, 244, 166,
    kOpCheckBox, kNewRow, 245, 167,
    kOpCheckBox, kNewRow, 246, 168,
    kOpText, kNewRow, -1, 240,
    kOpRadioFirst, kNewRow, 241, 140,
    kOpRadio, kSameRow, -1, 141,
    kOpRadio, kSameRow, -2, 142,
    kOpRadio, kSameRow, -3, 143,
    kOpPushButton, kNewRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 207
constexpr int16_t kTextDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpHeight, 8,
    kOpEntry, kNewRow, 122, 60,
    kOpValueSet, kNewRow, 452, 32, 16, 0,
    kOpPushButton, kNewRow, 255, 204,
    kOpPushButton, kSameRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 208
constexpr int16_t kPolygonDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpVSpace, kNewRow, 9,
    kOpText, kNewRow, -1, 257,
    kOpSpinButton, kSameRow, 124, 3,
    kOpText, kNewRow, -1, 258,
    kOpSpinButton, kSameRow, 125, 3,
    kOpPushButton, kNewRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 209
constexpr int16_t kReduceByCountDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpListBox, kNewRow, 173, 60, 15,
    kOpText, kNewRow, -1, 260,
    kOpSpinButton, kSameRow, 105, 5,
    kOpPushButton, kNewRow, 230, 59,
    kOpPushButton, kSameRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 210
constexpr int16_t kReduceByToleranceDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpListBox, kNewRow, 173, 60, 15,
    kOpText, kNewRow, -1, 227,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, 105, 5,
    kOpText, kSameRow, -1, 228,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, 106, 5,
    kOpText, kSameRow, -1, 229,
    kOpTab, kSameRow, 15,
    kOpSpinButton, kSameRow, 107, 5,
    kOpPushButton, kNewRow, 230, 59,
    kOpPushButton, kSameRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 206
constexpr int16_t kPaletteColourDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, 262,
    kOpComboBox, kNewRow, 170, 30, 5,
    kOpText, kNewRow, -1, 263,
    kOpComboBox, kNewRow, 171, 30, 5,
    kOpVSpace, kNewRow, 3,
    kOpWidth, 30,
    kOpHeight, 5,
    kOpText, kNewRow, 180, 231,
    kOpVSpace, kNewRow, 2,
    kOpText, kNewRow, -1, 227,
    kOpSpinButton, kSameRow, 105, 4,
    kOpText, kSameRow, -1, 228,
    kOpSpinButton, kSameRow, 106, 4,
    kOpText, kSameRow, -1, 229,
    kOpSpinButton, kSameRow, 107, 4,
    kOpHSpace, kSameRow, 20,
    kOpPushButton, kSameRow, 230, 59,
    kOpPushButton, kSameRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 203
constexpr int16_t kAboutDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpVSpace, kNewRow, 7,
    kOpText, kNewRow, -1, -5,
    kOpText, kNewRow, -1, -15,
    kOpText, kNewRow, -1, -16,
    kOpPushButton, kNewRow, 225, 1,
    kOpEnd,
};

// Dialog 200
constexpr int16_t kCommentDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpMle, kNewRow, 160, 40, 7,
    kOpPushButton, kNewRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 205
constexpr int16_t kApplicationDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, 267,
    kOpEntry, kNewRow, 122, 15,
    kOpText, kNewRow, -1, 268,
    kOpEntry, kNewRow, 123, 15,
    kOpText, kNewRow, -1, 269,
    kOpMle, kNewRow, 160, 50, 7,
    kOpPushButton, kNewRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 204
constexpr int16_t kImagePropertiesDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpCheckBox, kNewRow, 271, 151,
    kOpCheckBox, kNewRow, 272, 155,
    kOpText, kNewRow, -1, 273,
    kOpEntry, kSameRow, 113, 5,
    kOpText, kNewRow, -1, 274,
    kOpRadioFirst, kNewRow, 275, 140,
    kOpRadio, kNewRow, 276, 141,
    kOpRadio, kNewRow, 277, 142,
    kOpRadio, kNewRow, 278, 143,
    kOpPushButton, kNewRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 214
constexpr int16_t kGridStepsDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, 280,
    kOpSpinButton, kSameRow, 104, 3,
    kOpText, kNewRow, -1, 281,
    kOpSpinButton, kSameRow, 103, 3,
    kOpPushButton, kNewRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 201
constexpr int16_t kDocumentPropertiesDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, 283,
    kOpEntry, kSameRow, 104, 5,
    kOpText, kNewRow, -1, 284,
    kOpEntry, kSameRow, 103, 5,
    kOpCheckBox, kNewRow, 285, 152,
    kOpText, kNewRow, -1, 286,
    kOpEntry, kSameRow, 114, 5,
    kOpCheckBox, kNewRow, -6, 157,
    kOpText, kSameRow, -1, 287,
    kOpEntry, kSameRow, 115, 5,
    kOpPushButton, kNewRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 213
constexpr int16_t kShiftDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpRadioFirst, kNewRow, 288, 140,
    kOpRadio, kSameRow, 289, 141,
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
    kOpPushButton, kSameRow, 290, 2,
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
    kOpText, kNewRow, -1, 292,
    kOpTab, kNewRow, 20,
    kOpWidth, 8,
    kOpText, kSameRow, -1, 293,
    kOpWidth, 8,
    kOpText, kSameRow, -1, 294,
    kOpWidth, 8,
    kOpText, kSameRow, -1, 295,
    kOpText, kNewRow, -1, 296,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, 102, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 104, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 112, 5,
    kOpText, kNewRow, -1, 297,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, 101, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 103, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 111, 5,
    kOpText, kNewRow, -1, 298,
    kOpTab, kSameRow, 20,
    kOpWidth, 8,
    kOpText, kSameRow, -1, 299,
    kOpWidth, 8,
    kOpText, kSameRow, -1, 227,
    kOpWidth, 8,
    kOpText, kSameRow, -1, 228,
    kOpText, kSameRow, -1, 229,
    kOpText, kNewRow, -1, 300,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, 120, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 117, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 118, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, 119, 5,
    kOpText, kNewRow, -1, 301,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, 121, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 108, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 109, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, 110, 5,
    kOpCheckBox, kNewRow, 303, 156,
    kOpCheckBox, kSameRow, 302, 153,
    kOpTab, kNewRow, 20,
    kOpEntry, kSameRow, 116, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, 105, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, 106, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, 107, 5,
    kOpText, kNewRow, -1, 304,
    kOpEntry, kSameRow, 113, 5,
    kOpCheckBox, kNewRow, 305, 155,
    kOpText, kNewRow, -1, 306,
    kOpRadioFirst, kNewRow, 307, 140,
    kOpRadio, kSameRow, 308, 141,
    kOpRadio, kSameRow, 309, 142,
    kOpRadio, kSameRow, 310, 143,
    kOpText, kNewRow, -1, 311,
    kOpMle, kNewRow, 160, 50, 7,
    kOpPushButton, kNewRow, 225, 1,
    kOpPushButton, kSameRow, 224, 2,
    kOpEnd,
};

// Dialog 4099
constexpr int16_t kFileDescription[] = {
    kOpSetPres, 3, 10, 3, 7,
    kOpText, kNewRow, -1, 312,
    kOpEntry, kNewRow, 258, 10,
    kOpText, kNewRow, -1, 313,
    kOpComboBox, kNewRow, 262, 30, 5,
    kOpText, kNewRow, -1, 314,
    kOpComboBox, kNewRow, 260, 30, 5,
    kOpText, kNewRow, -1, 315,
    kOpListBox, kNewRow, 266, 30, 20,
    kOpText, kNewRow, -1, 316,
    kOpListBox, kNewRow, 264, 30, 20,
    kOpPushButton, kNewRow, 317, 1,
    kOpPushButton, kNewRow, 230, 2,
    kOpPushButton, kNewRow, 0, 267,
    kOpPushButton, kNewRow, 0, 268,
    kOpEnd,
};
// clang-format on

constexpr uint32_t kFrameVisible = dialog_style::kVisible;
// The two bits 0x1 and 0x2 give 0x3. These are frame creation flags and go into frameFlags, while
// kFrameVisible is a window style and goes into frameStyle; the two sets of bits have separate
// meanings and must not be mixed in one field.
constexpr uint32_t kPlainFrame = frame_flag::kTitleBar | frame_flag::kSysMenu;
// Adds the dialog border to the shared bits: 0x3 | 0x100 = 0x103. As it builds on kPlainFrame, a
// flag added there reaches the preferences dialog too, the one row that uses this constant.
constexpr uint32_t kPreferencesFrame = kPlainFrame | frame_flag::kDlgBorder;

// Makes a table row that is not laid out yet. It sets every field except dialogTemplate, which
// stays empty until BuildDialogTemplates fills it; up to then a lookup of this id gives null, just
// as for an unknown id. The first three parameters are integers that convert into one another, so
// the compiler accepts them in the wrong order: keep to id, flags, title.
DialogEntry Entry(int32_t id, uint32_t frameFlags, int16_t title, LayoutScript description) {
    DialogEntry entry;
    // Has to be unique in the table: FindDialogTemplate stops at the first match, so a second row
    // with the same id would never be found.
    entry.id = id;
    // The same for all rows, which is why it is not a parameter.
    entry.frameStyle = kFrameVisible;
    entry.frameFlags = frameFlags;
    // A message number rather than text, because the wording is looked up during layout through
    // the DialogTextLookup. With 0 the title is empty, as in the palette colour and shift rows.
    entry.title = title;
    // The script arrays have static storage, so their numbers stay in place for the whole run even
    // if a LayoutScript merely refers to them. A script built in a local array would not give that
    // guarantee.
    entry.description = description;
    return entry;
}

} // namespace

// Each call returns a view of the same array, so a template stored through one call is there for
// the next. BuildDialogTemplates and FindDialogTemplate depend on this: with a fresh table per
// call the templates would be lost as soon as they were built. The elements are not const for the
// same reason.
std::span<DialogEntry> DialogTable() {
    // Built on the first call and kept until the program ends. The size must match the rows: a
    // sixteenth row does not compile, while a missing one leaves a default entry with id 0 and a
    // default script that would still be passed to LayoutDialog. Row order is also layout order,
    // so when memory runs out halfway, the rows before that point keep their new templates and the
    // later ones get none.
    static std::array<DialogEntry, 15> table = {
        Entry(kDialogPreferences, kPreferencesFrame, 232, kPreferencesDescription),
        Entry(kDialogText, kPlainFrame, 254, kTextDescription),
        Entry(kDialogPolygon, kPlainFrame, 256, kPolygonDescription),
        Entry(kDialogReduceByCount, kPlainFrame, 259, kReduceByCountDescription),
        Entry(kDialogReduceByTolerance, kPlainFrame, 261, kReduceByToleranceDescription),
        Entry(kDialogPaletteColour, kPlainFrame, 0, kPaletteColourDescription),
        Entry(kDialogAbout, kPlainFrame, 264, kAboutDescription),
        Entry(kDialogComment, kPlainFrame, 265, kCommentDescription),
        Entry(kDialogApplication, kPlainFrame, 266, kApplicationDescription),
        Entry(kDialogImageProperties, kPlainFrame, 270, kImagePropertiesDescription),
        Entry(kDialogGridSteps, kPlainFrame, 279, kGridStepsDescription),
        Entry(kDialogDocumentProperties, kPlainFrame, 282, kDocumentPropertiesDescription),
        Entry(kDialogShift, kPlainFrame, 0, kShiftDescription),
        Entry(kDialogPlainText, kPlainFrame, 291, kPlainTextDescription),
        Entry(kDialogFile, kPlainFrame, 312, kFileDescription),
    };
    // Converts to a span over the 15 entries without copying them. The view outlives this call
    // only because the array is static; over an automatic array it would dangle.
    return table;
}

} // namespace kv
