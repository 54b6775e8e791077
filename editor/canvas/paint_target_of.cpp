/*
 * Copies a slot's painting state into one PaintTarget. The switches and coordinates are values of
 * the moment, so a target must be built anew once the slot's flags, shape or colours have changed.
 */
#include "paint_target_of.h"

namespace kv {

PaintTarget PaintTargetOf(DocumentSlot& slot) {
    PaintTarget target{};
    target.document = slot.document;
    target.currentImage = slot.currentImage;
    target.maskCells = slot.maskCells;
    target.protectedColours = slot.protectedColours;
    target.frameRange = slot.frameRange;
    target.maskActive = (slot.flags & kMaskActive) != 0;
    target.maskEditing = (slot.flags & kMaskEditing) != 0;
    target.eraseMask = (slot.flags & kEraseMask) != 0;
    // Only the low byte is kept: 0x105 becomes 5.
    target.drawColour = uint8_t(slot.drawColour);
    target.penSize = slot.penSize;
    target.shape = ShapeTrack{slot.anchorX, slot.anchorY, slot.extentX,
                              slot.extentY, slot.cursorX, slot.cursorY};
    target.polygonSides = slot.polygonSides;
    target.polygonAngle = slot.polygonAngle;
    return target;
}

} // namespace kv
