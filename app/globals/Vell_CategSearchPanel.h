#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;
class TVell_CategF;

// The search row of a tree editor, under its tool bar: the kinds of search
// (after a caption when one is given), the key and the two buttons that look
// upwards (-1) and downwards (1), as Enter does. A new key or kind searches
// from the top again.
struct TVell_CategSearchPanel
{
    QWidget *Panel = nullptr;
    QComboBox *KeyCB = nullptr;
    QLineEdit *KeyEd = nullptr;
    QToolButton *KeyEdLeftB = nullptr;
    QToolButton *KeyEdRightB = nullptr;
};

TVell_CategSearchPanel Vell_AddCategSearchPanel(TVell_CategF &window, const QString &caption, const QStringList &kinds,
                                                const std::function<void(int direction)> &search);
