#pragma once
// The automatic dialog layout: turns a dialog description and the texts of
// the current language into a dialog template. Control sizes follow from the
// estimated widths of their texts, so every translation gets dialogs that fit.

#include "dialog_entry.h"
#include "dialog_template.h"
#include "layout_node.h"
#include "layout_texts.h"

#include <vector>

namespace kv {

// Dialog units per column and per line of the descriptions.
constexpr int kColumnUnits = 4;
constexpr int kLineUnits = 8;

// Lays out one dialog. `nodes` is the work area; it is cleared first and holds
// the layout tree afterwards (node 0 is the dialog).
DialogTemplate LayoutDialog(const DialogEntry& entry, const DialogTextLookup& texts,
                            std::vector<LayoutNode>& nodes);
DialogTemplate LayoutDialog(const DialogEntry& entry, const DialogTextLookup& texts);

// Places the children of `parent` (and their children, depth first) by their
// placement flags, from the parent's position and cell and the previous child.
void PlaceChildren(std::vector<LayoutNode>& nodes, int parent);

} // namespace kv
