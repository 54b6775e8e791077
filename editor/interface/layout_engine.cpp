/*
 * Turns a dialog description, a stream of 16-bit words, into a template of positioned controls by
 * way of a tree of nodes. A first pass reads the words, makes a node for each control, spacer or
 * group, appends a template item for each control and widens the parents' cells, so sizes flow
 * upwards. A second pass runs down from the dialog and gives the nodes their corners, which needs
 * the finished cells of the parents. Last, the corners, measured from the top, become template
 * coordinates measured from the bottom. Nodes refer to items by index, and item 0 is the frame.
 */
#include "layout_engine.h"

#include "layout_char_widths.h"
#include "layout_pres_params.h"
#include "layout_script.h"
#include "tivala_messages.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace kv {

namespace {

// The work area of the layout holds this many nodes; the shipped descriptions
// need at most 65.
constexpr size_t kMaxLayoutNodes = 400;

// The code page is itself a catalogue text, so it is looked up in the same language as the other
// texts.
constexpr int kMessageCodepage = MSG_DIALOG_CODE_PAGE;

// A static text sits this much lower than a button or entry field on the same
// row, so that the baselines of the texts line up.
constexpr int kStaticTextDrop = 2;

namespace style = dialog_style;

constexpr uint32_t kTextStyle = style::kVisible | style::kStaticText;
constexpr uint32_t kGroupBoxStyle = style::kVisible | style::kTabStop | style::kTextEraseRect |
                                    style::kTextMnemonic | style::kStaticGroupBox;
constexpr uint32_t kPushButtonStyle =
    style::kVisible | style::kTabStop | style::kGroup | style::kPushButton;
constexpr uint32_t kCheckBoxStyle =
    style::kVisible | style::kTabStop | style::kGroup | style::kAutoCheckBox;
constexpr uint32_t kRadioFirstStyle =
    style::kVisible | style::kTabStop | style::kGroup | style::kAutoRadioButton;
constexpr uint32_t kRadioStyle = style::kVisible | style::kTabStop | style::kAutoRadioButton;
constexpr uint32_t kEntryStyle = style::kVisible | style::kTabStop | style::kEntryMargin;
constexpr uint32_t kSpinButtonStyle = style::kVisible | style::kTabStop | style::kGroup |
                                      style::kSpinNumericOnly | style::kSpinMaster |
                                      style::kSpinFastSpin;
constexpr uint32_t kComboBoxStyle =
    style::kVisible | style::kTabStop | style::kGroup | style::kComboDropDownList;
constexpr uint32_t kMleStyle =
    style::kVisible | style::kGroup | style::kMleWordWrap | style::kMleVScroll | style::kMleHScroll;
constexpr uint32_t kListBoxStyle = style::kVisible;
constexpr uint32_t kValueSetStyle =
    style::kVisible | style::kGroup | style::kValueSetText | style::kValueSetBorder;

// The code page written in a catalogue text, read as a decimal integer; 0 when
// the text is not a number or the number is not a code page.
uint16_t ParseCodepage(const std::string& text) {
    // Only spaces and a plus sign are skipped, so "-850" stops at once and gives 0, while "850 x"
    // gives 850.
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    if (i < text.size() && text[i] == '+') {
        ++i;
    }
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after every digit, so value cannot overflow on a long text and the cast below
        // loses nothing: 65535 passes, 65536 gives 0.
        if (value > 0xFFFF) {
            return 0;
        }
    }
    return static_cast<uint16_t>(value);
}

// Shifts fix the byte order whatever the host uses: 0x12345678 gives 78 56 34 12.
std::vector<uint8_t> LittleEndian32(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
}

// Size of a control and the room it takes in the flow.
struct ControlSize {
    int cx;
    int cy;
    int cellWidth;
    int cellHeight;
};

// Reads the description once, front to back, while it fills the tree and the template. It keeps
// references, so the lookup, the nodes and the template must outlive it. Before Interpret runs,
// the parent node must exist and the template must hold the frame, since presentation parameters
// go to the last item.
class LayoutInterpreter {
  public:
    LayoutInterpreter(LayoutScript script, const DialogTextLookup& texts,
                      std::vector<LayoutNode>& nodes, DialogTemplate& result)
        : script_(script), texts_(texts), nodes_(nodes), template_(result) {}

    // Lays out instructions up to the next end word as children of `parent`.
    void Interpret(int parent) {
        // Running extents of the current row and column, and where the
        // previous node started, measured from the parent's origin.
        int rowExtent = 0;
        int horizontalStart = 0;
        int columnExtent = 0;
        int verticalStart = 0;
        for (;;) {
            const int opcode = NextWord();
            switch (opcode) {
            // The read position is shared by the nested calls, so ending a group lets the
            // enclosing call go on with the word after it.
            case kOpEnd:
                return;
            // This opcode and the two size opcodes have no flags word and make no node, so they
            // must be handled before NewNode and the flags are reached.
            case kOpSetPres:
                AttachPresParams();
                continue;
            case kOpWidth:
                pendingWidth_ = NextWord();
                continue;
            case kOpHeight:
                pendingHeight_ = NextWord();
                continue;
            default:
                break;
            }
            // The count includes the dialog's own node. Moving to the end of the script makes the
            // enclosing calls read an end word too, so they finish their groups and return.
            if (nodes_.size() >= kMaxLayoutNodes) {
                position_ = script_.size(); // the rest of the description is dropped
                return;
            }
            const int index = NewNode(parent);
            nodes_[index].flags = static_cast<uint16_t>(NextWord());
            const uint16_t flags = nodes_[index].flags;
            switch (opcode) {
            case kOpGroup:
                // The nested call widens this node's cell as it adds children, so the group's size
                // is known when the extents below are updated.
                Interpret(index);
                break;
            case kOpHSpace:
                nodes_[index].cellWidth = NextWord() * kColumnUnits;
                break;
            case kOpVSpace:
                nodes_[index].cellHeight = NextWord() * kLineUnits;
                break;
            case kOpTab: {
                int width = NextWord() * kColumnUnits;
                // The spacer fills only what is left up to the column: column 10 is 40 units, and
                // after a row extent of 24 it gets 16. A row already past the column gets a width
                // of 0.
                if (flags & place::kAfter) {
                    width -= rowExtent;
                }
                nodes_[index].cellWidth = std::max(width, 0);
                break;
            }
            case kOpVTab:
                nodes_[index].cellHeight = std::max(NextWord() * kLineUnits - columnExtent, 0);
                break;
            default:
                MakeControl(opcode, index);
                break;
            }
            const LayoutNode& node = nodes_[index];
            LayoutNode& owner = nodes_[parent];
            // These extents mirror the steps PlaceChildren takes later, so that the owner's cell
            // has room for the result. Cells of 40 and 24 side by side give row extents of 40 and
            // 64, and the owner becomes at least 64 wide. A node without a horizontal flag keeps
            // the start of the one before it.
            if (flags & place::kAfter) {
                horizontalStart = rowExtent;
            } else if (flags & (place::kLeft | place::kRight | place::kHCenter)) {
                horizontalStart = 0;
            }
            rowExtent = horizontalStart + node.cellWidth;
            owner.cellWidth = std::max(owner.cellWidth, rowExtent);
            if (flags & place::kBelow) {
                verticalStart = columnExtent;
            } else if (flags & (place::kTop | place::kBottom | place::kVCenter)) {
                verticalStart = 0;
            }
            // This follows the latest node and not the tallest of its row, just as PlaceChildren
            // puts a kBelow child under the previous child.
            columnExtent = verticalStart + node.cellHeight;
            owner.cellHeight = std::max(owner.cellHeight, columnExtent);
        }
    }

  private:
    // A description that runs out without its end word ends there.
    int NextWord() { return position_ < script_.size() ? script_[position_++] : int{kOpEnd}; }

    std::string Text(int messageNumber) const { return texts_(messageNumber); }

    // Appends an empty node and links it as the parent's last child, so siblings keep the order of
    // the description. The node limit keeps the indices well within the 16-bit links.
    int NewNode(int parent) {
        const int index = static_cast<int>(nodes_.size());
        nodes_.emplace_back();
        LayoutNode& node = nodes_[index];
        node.parent = static_cast<int16_t>(parent);
        LayoutNode& owner = nodes_[parent];
        if (owner.lastChild < 0) {
            owner.firstChild = static_cast<int16_t>(index);
        } else {
            nodes_[owner.lastChild].nextSibling = static_cast<int16_t>(index);
        }
        owner.lastChild = static_cast<int16_t>(index);
        return index;
    }

    // The parameters go to the item added last. Groups and spacers add none, so before the first
    // control that item is the dialog's frame.
    void AttachPresParams() {
        const int count = NextWord();
        for (int i = 0; i < count; ++i) {
            const int index = NextWord();
            // An index outside the table is skipped but its word is still consumed, so the words
            // after it keep their meaning.
            if (index >= 0 && index < static_cast<int>(DialogPresParams.size())) {
                template_.items.back().presParams.push_back(
                    ResolvePresParam(DialogPresParams[index], texts_));
            }
        }
    }

    // The usual cell: the control plus half a line around it.
    static ControlSize Usual(int cx, int cy) { return {cx, cy, cx + 4, cy + 4}; }

    // Reads the operands of one control in the order its opcode lays down, then fills in its node
    // and appends its item. Each NextWord call moves the position, so reordering the reads would
    // mix up ids, texts and sizes.
    void MakeControl(int opcode, int index) {
        DialogItem item;
        ControlSize size{};
        bool usesPending = true;
        switch (opcode) {
        case kOpPushButton:
        case kOpCheckBox:
        case kOpRadioFirst:
        case kOpRadio: {
            item.text = Text(NextWord());
            item.id = NextWord();
            item.windowClass = DialogClass::Button;
            item.style = opcode == kOpPushButton   ? kPushButtonStyle
                         : opcode == kOpCheckBox   ? kCheckBoxStyle
                         : opcode == kOpRadioFirst ? kRadioFirstStyle
                                                   : kRadioStyle;
            // A text estimated at 8 columns gives a control 40 wide and 10 high in a cell of 44 by
            // 14.
            size = Usual(kColumnUnits * (TextColumns(item.text) + 2), 10);
            break;
        }
        case kOpText:
            item.id = NextWord();
            item.text = Text(NextWord());
            item.windowClass = DialogClass::Static;
            item.style = kTextStyle;
            if (item.text.find('~') != std::string::npos) {
                item.style |= style::kTextMnemonic;
            }
            size = Usual(kColumnUnits * (TextColumns(item.text) + 2), 8);
            break;
        case kOpGroupBox:
            NextWord(); // two operands without effect on the result
            NextWord();
            item.text = Text(NextWord());
            item.windowClass = DialogClass::Static;
            item.style = kGroupBoxStyle;
            size.cx = kColumnUnits * (TextColumns(item.text) + 2);
            size.cy = 12;
            // The box neither takes nor clears a pending width or height, so these wait for the
            // next control that does.
            usesPending = false;
            break;
        case kOpEntry:
            item.id = NextWord();
            item.windowClass = DialogClass::EntryField;
            item.style = kEntryStyle;
            size = Usual(kColumnUnits * (NextWord() + 1), 10);
            break;
        case kOpSpinButton:
            item.id = NextWord();
            item.windowClass = DialogClass::SpinButton;
            item.style = kSpinButtonStyle;
            size = Usual(kColumnUnits * (NextWord() + 2), 10);
            break;
        case kOpComboBox:
        case kOpMle:
        case kOpListBox: {
            item.id = NextWord();
            // Read in separate statements, because the order in which function arguments are
            // evaluated is unspecified.
            const int width = NextWord();
            const int lines = NextWord();
            item.windowClass = opcode == kOpComboBox ? DialogClass::ComboBox
                               : opcode == kOpMle    ? DialogClass::Mle
                                                     : DialogClass::ListBox;
            item.style = opcode == kOpComboBox ? kComboBoxStyle
                         : opcode == kOpMle    ? kMleStyle
                                               : kListBoxStyle;
            // A combo box 12 columns wide with 5 lines becomes 52 by 42, though its cell is only
            // 12 high.
            size = Usual(kColumnUnits * (width + 1),
                         kLineUnits * lines + (opcode == kOpComboBox ? 2 : 0));
            break;
        }
        case kOpValueSet: {
            item.id = NextWord();
            const int width = NextWord();
            const int height = NextWord();
            const int data = NextWord();
            item.windowClass = DialogClass::ValueSet;
            item.style = kValueSetStyle;
            // With an index outside the table the value set is still made, only without control
            // data.
            if (data >= 0 && data < static_cast<int>(DialogControlData.size())) {
                item.controlData.assign(DialogControlData[data].begin(),
                                        DialogControlData[data].end());
            }
            size = Usual(kColumnUnits * width, kLineUnits * height);
            break;
        }
        default:
            // Only the flags word has been consumed here, so any operands would be read as the
            // next opcodes. Pending sizes stay pending.
            return; // reserved opcodes make an empty node without a control
        }
        // A pending size replaces the one worked out from the text or operands and is then
        // cleared, so it serves one control only.
        if (usesPending) {
            if (pendingWidth_) {
                size.cx = *pendingWidth_ * kColumnUnits;
                pendingWidth_.reset();
            }
            if (pendingHeight_) {
                size.cy = *pendingHeight_ * kLineUnits;
                pendingHeight_.reset();
            }
        }
        // The cell is worked out again here because a pending size may have changed the control
        // since Usual was called.
        size.cellWidth = size.cx + 4;
        // A combo box takes a line and a half in the flow: its drop-down part
        // overlaps what follows. A group box takes its own height.
        size.cellHeight = opcode == kOpComboBox || opcode == kOpGroupBox ? 12 : size.cy + 4;

        LayoutNode& node = nodes_[index];
        node.cx = size.cx;
        node.cy = size.cy;
        node.cellWidth = size.cellWidth;
        node.cellHeight = size.cellHeight;
        // The current item count is the index the push below fills, so this line must come first.
        node.templateItem = static_cast<int32_t>(template_.items.size());
        template_.items.push_back(std::move(item));
    }

    LayoutScript script_;
    size_t position_ = 0;
    const DialogTextLookup& texts_;
    std::vector<LayoutNode>& nodes_;
    DialogTemplate& template_;
    std::optional<int> pendingWidth_;  // columns for the next control
    std::optional<int> pendingHeight_; // lines for the next control
};

} // namespace

// The parent's corner and all cell sizes must be final before this is called. Where flags
// conflict, the order of the tests decides: kRight wins over kAfter, and kBelow over kVCenter.
void PlaceChildren(std::vector<LayoutNode>& nodes, int parent) {
    const LayoutNode owner = nodes[parent];
    // The first child follows a node of size 0 at the parent's own position.
    int previousX = owner.x;
    int previousY = owner.y;
    int previousWidth = 0;
    int previousHeight = 0;
    for (int index = owner.firstChild; index >= 0; index = nodes[index].nextSibling) {
        LayoutNode& node = nodes[index];
        const uint16_t flags = node.flags;
        if (flags & place::kRight) {
            // In a parent at 0 that is 200 wide, a cell of 44 starts at 154, which leaves 2 units
            // at the right edge.
            node.x = owner.x + owner.cellWidth - node.cellWidth - 2;
        } else if (flags & place::kAfter) {
            node.x = previousX + previousWidth;
        } else if (flags & place::kLeft) {
            node.x = owner.x + 4;
        } else if (flags & place::kHCenter) {
            node.x = owner.x + (owner.cellWidth - node.cellWidth) / 2;
        } else {
            // Without a horizontal flag the node keeps the previous x, so kBelow alone stacks
            // nodes in one column.
            node.x = previousX;
        }
        if (flags & place::kBelow) {
            node.y = previousY + previousHeight;
        } else if (flags & place::kVCenter) {
            node.y = owner.y + (owner.cellHeight - node.cellHeight) / 2;
        } else if (flags & place::kBottom) {
            node.y = owner.y + owner.cellHeight - node.cellHeight - 2;
        } else if (flags & place::kTop) {
            node.y = owner.y + 2;
        } else {
            node.y = previousY;
        }
        // The group's own corner is set by now, as its children are placed from it.
        if (node.firstChild >= 0) {
            node.cx = node.cellWidth;
            node.cy = node.cellHeight;
            PlaceChildren(nodes, index);
        }
        previousX = node.x;
        previousY = node.y;
        previousWidth = node.cellWidth;
        previousHeight = node.cellHeight;
    }
}

DialogTemplate LayoutDialog(const DialogEntry& entry, const DialogTextLookup& texts,
                            std::vector<LayoutNode>& nodes) {
    nodes.clear();
    // Together with the limit in Interpret this keeps the vector from reallocating, so references
    // to nodes stay valid while others are added.
    nodes.reserve(kMaxLayoutNodes);
    nodes.emplace_back(); // the dialog itself

    DialogTemplate result;
    result.codepage = ParseCodepage(texts(kMessageCodepage));
    DialogItem frame;
    frame.windowClass = DialogClass::Frame;
    frame.style = entry.frameStyle;
    frame.id = entry.id;
    frame.text = texts(entry.title);
    frame.controlData = LittleEndian32(entry.frameFlags);
    // The frame must be item 0: it is sized by that index below, and it receives the parameters
    // given before the first control.
    result.items.push_back(std::move(frame));

    LayoutInterpreter(entry.description, texts, nodes, result).Interpret(0);

    LayoutNode& root = nodes[0];
    root.cx = root.cellWidth;
    root.cy = root.cellHeight;
    root.x = 0;
    root.y = 0;
    PlaceChildren(nodes, 0);

    DialogItem& frameItem = result.items[0];
    frameItem.x = 0;
    frameItem.y = 0;
    frameItem.cx = root.cx + 4;
    frameItem.cy = root.cy;
    // Only the frame grows. The controls are turned over against root.cy, so the title bar does
    // not shift them.
    if (entry.frameFlags & (frame_flag::kTitleBar | frame_flag::kSysMenu)) {
        frameItem.cy += kLineUnits; // room for the title bar
    }

    for (size_t index = 1; index < nodes.size(); ++index) {
        const LayoutNode& node = nodes[index];
        if (node.templateItem < 0) {
            continue;
        }
        DialogItem& item = result.items[node.templateItem];
        // Templates count y upwards from the bottom of the dialog.
        item.x = node.x;
        // In a dialog 60 high, a button 10 high at y 2 gets 60 - 10 - 2 + 2 = 50. A static text 8
        // high on that row gets 52, and the drop below brings it to 50 as well.
        item.y = root.cy - node.cy - node.y + 2;
        // Group boxes share the class Static, so the style is tested too.
        if (item.windowClass == DialogClass::Static && (item.style & style::kStaticText)) {
            item.y -= kStaticTextDrop;
        }
        item.cx = node.cx;
        item.cy = node.cy;
    }
    return result;
}

// For callers that do not need the layout tree, which is discarded on return.
DialogTemplate LayoutDialog(const DialogEntry& entry, const DialogTextLookup& texts) {
    std::vector<LayoutNode> nodes;
    return LayoutDialog(entry, texts, nodes);
}

} // namespace kv
