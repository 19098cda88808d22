#pragma once

class QString;
class QToolButton;
class QWidget;

// A named tool button that shows its text alone, with its hint.
QToolButton *Vell_TextToolButton(QWidget *parent, const QString &name, const QString &text, const QString &hint);
