/*
 * Edits a plain text block of a GIF: its grid, cell size, colours, optional control data and text.
 * PlainTextProcedure shows the block in init, and while the user types, control refreshes the
 * colour beside a changed index and greys out what the check boxes make irrelevant. At OK,
 * ReadChoice first reads the numbers and stops at one that does not fit, which keeps the dialog
 * open. Only then does it build the answer from a copy of the block's fields and a copy of the
 * document's palette. The document and the block are held by const reference and the result goes
 * back to the caller as a PlainTextChoice.
 */
#include "plain_text_dialog.h"

#include "controls.h"
#include "dialog_choice.h"
#include "dialog_fields.h"
#include "dialog_ids.h"
#include "notifications.h"
#include "tivala_messages.h"

#include <cstring>

namespace kv {

namespace {

using namespace plain_text_dialog;
using place::kNewRow;
using place::kSameRow;

// clang-format off
constexpr int16_t kDescription[] = {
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
    kOpEntry, kSameRow, kGridLeftEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kGridWidthEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kCellWidthEntry, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_VERTICAL,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, kGridTopEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kGridHeightEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kCellHeightEntry, 5,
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
    kOpEntry, kSameRow, kBackgroundIndexEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kBackgroundRedEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kBackgroundGreenEntry, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, kBackgroundBlueEntry, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_FOREGROUND,
    kOpTab, kSameRow, 20,
    kOpEntry, kSameRow, kForegroundIndexEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kForegroundRedEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kForegroundGreenEntry, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, kForegroundBlueEntry, 5,
    kOpCheckBox, kNewRow, MSG_PLAINTEXT_CONTROL, kControlBox,
    kOpCheckBox, kSameRow, MSG_PLAINTEXT_TRANSPARENT, kTransparentBox,
    kOpTab, kNewRow, 20,
    kOpEntry, kSameRow, kTransparentIndexEntry, 5,
    kOpTab, kSameRow, 28,
    kOpEntry, kSameRow, kTransparentRedEntry, 5,
    kOpTab, kSameRow, 36,
    kOpEntry, kSameRow, kTransparentGreenEntry, 5,
    kOpTab, kSameRow, 44,
    kOpEntry, kSameRow, kTransparentBlueEntry, 5,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_DELAY,
    kOpEntry, kSameRow, kDelayEntry, 5,
    kOpCheckBox, kNewRow, MSG_PLAINTEXT_USER_INPUT, kUserInputBox,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_DISPOSAL,
    kOpRadioFirst, kNewRow, MSG_PLAINTEXT_DISPOSAL_NONE, kDisposalRadioFirst,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_KEEP, kDisposalRadioFirst + 1,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_BACKGROUND, kDisposalRadioFirst + 2,
    kOpRadio, kSameRow, MSG_PLAINTEXT_DISPOSAL_PREVIOUS, kDisposalRadioLast,
    kOpText, kNewRow, -1, MSG_PLAINTEXT_TEXT,
    kOpMle, kNewRow, kTextMle, 50, 7,
    kOpPushButton, kNewRow, MSG_BUTTON_OK, kDidOk,
    kOpPushButton, kSameRow, MSG_BUTTON_CANCEL, kDidCancel,
    kOpEnd,
};
// clang-format on

// A palette index and the entries of its red, green and blue values.
struct ColourRow {
    int indexEntry;
    // In the order red, green, blue; ShowChannels and ReadColourRow both depend on it.
    int channelEntries[3];
};
constexpr ColourRow kForegroundRow{
    kForegroundIndexEntry, {kForegroundRedEntry, kForegroundGreenEntry, kForegroundBlueEntry}};
constexpr ColourRow kBackgroundRow{
    kBackgroundIndexEntry, {kBackgroundRedEntry, kBackgroundGreenEntry, kBackgroundBlueEntry}};
constexpr ColourRow kTransparentRow{
    kTransparentIndexEntry, {kTransparentRedEntry, kTransparentGreenEntry, kTransparentBlueEntry}};

// Bits 2 to 4 of the control flags hold the disposal method, so a flags byte of 0x08 means (0x08 &
// 0x1C) >> 2 = 2. Bit 0 marks transparency and bit 1 user input.
constexpr uint8_t kDisposalBits = 0x1C;

// A row as read at OK: the index and the colour typed beside it.
struct ColourChoice {
    uint8_t index;
    Rgb colour;
};

// Handles one run of the dialog. ReadChoice fills chosen, and command dismisses with 1 only after
// that has succeeded.
class PlainTextProcedure : public ChoiceProcedure<PlainTextChoice> {
  public:
    PlainTextProcedure(const GifDocument& doc, const PlainTextBlock& block)
        : doc_(doc), block_(block) {}

    void init(Dialog& dialog) override {
        ShowNumber(dialog, kGridLeftEntry, GetU16(block_.gridLeft), 3);
        ShowNumber(dialog, kGridTopEntry, GetU16(block_.gridTop), 3);
        ShowNumber(dialog, kGridWidthEntry, GetU16(block_.gridWidth), 6);
        ShowNumber(dialog, kGridHeightEntry, GetU16(block_.gridHeight), 6);
        ShowNumber(dialog, kCellWidthEntry, block_.cellWidth, 3);
        ShowNumber(dialog, kCellHeightEntry, block_.cellHeight, 3);
        ShowColourRow(dialog, kForegroundRow, block_.foregroundIndex);
        ShowColourRow(dialog, kBackgroundRow, block_.backgroundIndex);
        // The control bytes are shown even when the block has no control data; UpdateEnabling then
        // disables their fields, and ticking the control box makes the values shown count.
        const uint8_t flags = block_.control[kControlFlags];
        SetCheck(&dialog, kControlBox, block_.hasControl != 0);
        ShowNumber(dialog, kDelayEntry, GetU16(block_.control + 4), 5);
        SetCheck(&dialog, kTransparentBox, (flags & 1) != 0);
        ShowColourRow(dialog, kTransparentRow, block_.control[kControlTransparentIndex]);
        // Three bits can hold 0 to 7, but there are radio buttons only for 0 to 3. For 4 to 7 none
        // is checked here, which keeps the id from running past the last radio button.
        const int disposal = (flags & kDisposalBits) >> 2;
        if (disposal <= kDisposalRadioLast - kDisposalRadioFirst) {
            SetCheck(&dialog, kDisposalRadioFirst + disposal, true);
        }
        SetCheck(&dialog, kUserInputBox, (flags & 2) != 0);
        ShowEscapedText(dialog, kTextMle, block_.text);
        // Comes last because it works from the check boxes set above.
        UpdateEnabling(dialog);
    }

    void control(Dialog& dialog, int id, int notification) override {
        if (notification == notify::kEntryChange) {
            // Only the index entries are matched. The channel entries that FollowIndex rewrites
            // are not, so their own change notifications do not lead back into it.
            for (const ColourRow* row : {&kForegroundRow, &kBackgroundRow, &kTransparentRow}) {
                if (id == row->indexEntry) {
                    FollowIndex(dialog, *row);
                }
            }
        }
        // Runs on each notification, whatever its source, so a click on either check box takes
        // effect at once without being singled out.
        UpdateEnabling(dialog);
    }

    void command(Dialog& dialog, int id) override {
        if (id == kDidOk) {
            // A number that does not fit leaves the dialog open with the user's input in place.
            if (ReadChoice(dialog)) {
                dialog.dismiss(1);
            }
        } else if (id == kDidCancel) {
            dialog.dismiss(0);
        }
    }

  private:
    // A uint8_t index cannot pass the end of a 256-entry palette, so no range test is needed here,
    // unlike in FollowIndex, where the index is typed.
    void ShowColourRow(Dialog& dialog, const ColourRow& row, uint8_t index) {
        ShowNumber(dialog, row.indexEntry, index, 3);
        ShowChannels(dialog, row, doc_.globalColours[index]);
    }

    static void ShowChannels(Dialog& dialog, const ColourRow& row, Rgb colour) {
        ShowNumber(dialog, row.channelEntries[0], colour.red, 3);
        ShowNumber(dialog, row.channelEntries[1], colour.green, 3);
        ShowNumber(dialog, row.channelEntries[2], colour.blue, 3);
    }

    // Another index typed: its colour takes the place of the one shown, so
    // that OK does not give it the colour of the index before.
    void FollowIndex(Dialog& dialog, const ColourRow& row) {
        // This runs while the user is still typing: entering 12 shows the colour of entry 1 and
        // then that of entry 12. A number such as 300 fails the byte test and leaves the channels
        // as they are. The colours come from the document's palette, so channel values typed
        // earlier in this row are replaced.
        const int64_t index = ReadFieldNumber(ControlText(&dialog, row.indexEntry).toStdString());
        if (kByteField.holds(index)) {
            ShowChannels(dialog, row, doc_.globalColours[index]);
        }
    }

    static void UpdateEnabling(Dialog& dialog) {
        const bool control = IsChecked(&dialog, kControlBox);
        // The transparent row needs both boxes. With the control box off, the transparency box
        // keeps its tick but is disabled, and its row is disabled with it.
        const bool transparent = control && IsChecked(&dialog, kTransparentBox);
        for (int id : {kDelayEntry, kTransparentBox, kUserInputBox}) {
            EnableControl(&dialog, id, control);
        }
        for (int id = kDisposalRadioFirst; id <= kDisposalRadioLast; ++id) {
            EnableControl(&dialog, id, control);
        }
        for (int id : {kTransparentIndexEntry, kTransparentRedEntry, kTransparentGreenEntry,
                       kTransparentBlueEntry}) {
            EnableControl(&dialog, id, transparent);
        }
    }

    // Reads the index and the three channels in that order and stops at the first that fails. The
    // choice is written only when the four are in, and the byte limit on each makes the narrowing
    // casts lossless.
    static bool ReadColourRow(Dialog& dialog, const ColourRow& row, ColourChoice& choice) {
        int64_t values[4] = {};
        const int ids[4] = {row.indexEntry, row.channelEntries[0], row.channelEntries[1],
                            row.channelEntries[2]};
        for (int i = 0; i < 4; ++i) {
            if (!ReadNumber(dialog, ids[i], kByteField, values[i])) {
                return false;
            }
        }
        choice = ColourChoice{uint8_t(values[0]),
                              Rgb{uint8_t(values[1]), uint8_t(values[2]), uint8_t(values[3])}};
        return true;
    }

    // Reads every field into the choice; false when a number does not fit
    // its field.
    bool ReadChoice(Dialog& dialog) {
        // Read as 64-bit numbers and narrowed later, once the word or byte limit of each field has
        // been checked. Nothing is written to chosen until the reads have succeeded, so a refused
        // OK leaves it untouched.
        int64_t gridWidth = 0, gridHeight = 0, gridTop = 0, gridLeft = 0;
        int64_t cellWidth = 0, cellHeight = 0, delay = 0;
        ColourChoice foreground{}, background{}, transparent{};
        const bool control = IsChecked(&dialog, kControlBox);
        const bool transparency = IsChecked(&dialog, kTransparentBox);
        if (!ReadNumber(dialog, kGridWidthEntry, kWordField, gridWidth) ||
            !ReadNumber(dialog, kGridHeightEntry, kWordField, gridHeight) ||
            !ReadNumber(dialog, kGridTopEntry, kWordField, gridTop) ||
            !ReadNumber(dialog, kGridLeftEntry, kWordField, gridLeft) ||
            !ReadNumber(dialog, kCellWidthEntry, kByteField, cellWidth) ||
            !ReadNumber(dialog, kCellHeightEntry, kByteField, cellHeight) ||
            !ReadColourRow(dialog, kForegroundRow, foreground) ||
            !ReadColourRow(dialog, kBackgroundRow, background)) {
            return false;
        }
        // The delay is read only with the control box ticked, and the transparent row only with
        // both boxes ticked. A bad number in a disabled field therefore does not block OK.
        if (control && (!ReadNumber(dialog, kDelayEntry, kWordField, delay) ||
                        (transparency && !ReadColourRow(dialog, kTransparentRow, transparent)))) {
            return false;
        }

        // Starting from the block's own fields carries over what the dialog does not edit, such as
        // the upper three bits of the flags.
        PlainTextFields fields = PlainTextFieldsOf(block_);
        PutU16(fields.gridWidth, uint16_t(gridWidth));
        PutU16(fields.gridHeight, uint16_t(gridHeight));
        PutU16(fields.gridTop, uint16_t(gridTop));
        PutU16(fields.gridLeft, uint16_t(gridLeft));
        fields.cellWidth = uint8_t(cellWidth);
        fields.cellHeight = uint8_t(cellHeight);
        fields.foregroundIndex = foreground.index;
        fields.backgroundIndex = background.index;
        // The whole palette is copied and the typed colours are put into the copy. The size is
        // taken from chosen.colours because colours is a pointer, whose sizeof would be that of an
        // address.
        Rgb* colours = chosen.colours;
        std::memcpy(colours, doc_.globalColours, sizeof chosen.colours);
        colours[foreground.index] = foreground.colour;
        colours[background.index] = background.colour; // the background wins a shared index
        // With the box off, the control bytes stay as they were in the block and only hasControl
        // says they do not apply.
        fields.hasControl = control ? 1 : 0;
        if (control) {
            uint8_t flags = fields.control[kControlFlags];
            PutU16(fields.control + 4, uint16_t(delay));
            // Each step clears its own bits before setting them and leaves the others alone. From
            // flags 0x04, ticking transparency gives 0x05, the third disposal radio gives (0x05 &
            // ~0x1C) | (2 << 2) = 0x09, and ticking user input gives 0x0B.
            flags = uint8_t((flags & ~1) | (transparency ? 1 : 0));
            if (transparency) {
                fields.control[kControlTransparentIndex] = transparent.index;
                // Written after the other two, so the transparent colour wins an index it shares
                // with the foreground or background. Without transparency, the index byte already
                // in the block is kept.
                colours[transparent.index] = transparent.colour;
            }
            const int radio = CheckedRadio(&dialog, kDisposalRadioFirst, kDisposalRadioLast);
            // With no radio checked, as for a disposal of 4 to 7 that the user left alone, the
            // block's disposal bits stay unchanged.
            if (radio >= 0) {
                flags = uint8_t((flags & ~kDisposalBits) | ((radio - kDisposalRadioFirst) << 2));
            }
            flags = uint8_t((flags & ~2) | (IsChecked(&dialog, kUserInputBox) ? 2 : 0));
            fields.control[kControlFlags] = flags;
        }
        chosen.fields = fields;
        // Reads back the escaped form that ShowEscapedText put into the field in init.
        chosen.text = ReadEscapedText(dialog, kTextMle);
        return true;
    }

    // Both are references, so the document and the block have to outlive the procedure;
    // RunPlainTextDialog holds them for the whole run.
    const GifDocument& doc_;
    const PlainTextBlock& block_;
};

} // namespace

DialogEntry plain_text_dialog::Entry() {
    return MakeDialogEntry(kDialogPlainText, kDialogFrame, MSG_PLAINTEXT_TITLE, kDescription);
}

// The procedure lives on the stack for the length of the dialog. Since doc and block are const,
// the edits exist only in the returned choice, and it is up to the caller to apply them.
std::optional<PlainTextChoice> RunPlainTextDialog(QWidget* owner, const GifDocument& doc,
                                                  const PlainTextBlock& block) {
    PlainTextProcedure procedure(doc, block);
    return AskTableDialog(kDialogPlainText, owner, procedure);
}

} // namespace kv
