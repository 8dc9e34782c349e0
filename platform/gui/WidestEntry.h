#pragma once

class QAbstractItemView;

// The width the widest entry of a list's column needs, as the list's own
// delegate measures it: for lists of one-line plain texts, which lay their
// lines out at one size (uniform item sizes) and so never measure each.
// Fast enough for a list of every record of years of work.
int WidestEntryWidth(const QAbstractItemView* list, int column = 0);
