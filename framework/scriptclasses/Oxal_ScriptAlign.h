#pragma once

class QWidget;

// The Align of scripts' controls, kept as the parent resizes: top and bottom
// controls take the parent's width, left and right ones the height left
// between them, and a client control the rest, in that order.
namespace OxalScriptAlign {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

int alignOf(const QWidget *widget);
void setAlign(QWidget *widget, int align);
// Lays out the aligned children of `parent` again.
void realign(QWidget *parent);

} // namespace OxalScriptAlign
