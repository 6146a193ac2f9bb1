#pragma once

#include "optimization/LayoutDrawing.h"

#include <functional>

// Where the labels of a map go once their texts are measured: one rule for the screen and the paper, each target
// measuring with its own fonts. Plain labels, which stay where they are, come first; the others are placed in order
// of importance (a piece's sizes, then its code, then the size labels of remnants and waste), each within the bounds
// and never over one placed before it, since a covered number reads as a wrong one:
// - a piece's label that would cover another slides along its piece to the nearest free place, then shrinks to the
//   smallest legible size, and is left out when even that finds no room; a code stays within its piece (a bar's under
//   its segment) and keeps a word's room from any label on its line, so that a size and a code, or a code and the
//   word of a narrow remnant beside it, never read as one;
// - no label stands on a piece other than its own: the sizes of a strip too thin for them stand beside it, above or
//   below it or at an end, only where no other piece lies, clear of its edges so that no border runs through them,
//   and on the white backing that an area's size has, since hatching or a line beneath would strike them through;
// - an area's size label stands within its own area, on no piece and no other area, since a size on a neighbour
//   reads as the neighbour's: it slides along its area's longer side to the nearest free place, is set smaller down
//   to its `smallest` where none is free, and is left out where even that finds no room.
// Plain labels stay as they are, but a bar's measures and words fit their room: a value too wide for its line is
// left out unless it is always shown, which, like a word, grows beyond its segment; one that would print over
// another slides along its line while it still names its own segment, and is left out where it cannot.
// With `spill` (paper, which cannot be zoomed to read a piece closer), a piece's size or code that finds no such
// place still prints where its text stands unfitted, spilling over its piece's edges on a white backing, or the
// nearest place along its piece from there that covers no other label.
// Returns the labels to paint, in order, and with sizes the measured size of each.
QList<DrawnLabel> placeLabels(const QList<DrawnLabel> &labels, const QRectF &bounds, const QList<QRectF> &pieces,
                              const std::function<QSizeF(const DrawnLabel &)> &measure, QList<QSizeF> *sizes = nullptr,
                              bool spill = false);
