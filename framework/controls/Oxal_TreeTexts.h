#pragma once

class QTreeWidget;

// The room the widest text of a tree's column takes, over every node,
// collapsed ones included, in the font each is drawn in, with its branch's
// indentation (none at the top level). The caller adds what the tree draws
// beside the text.
int Oxal_WidestTreeText(const QTreeWidget &tree, int column);
