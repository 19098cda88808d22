#pragma once

#include <QList>

class QLabel;
class QToolBar;
class QTreeWidget;
class QWidget;
class TOxalPageControl;

// The look of the settings windows: their tool bar above, the tree of their
// groups of options on the left and, on the right, the chosen group's page
// under its bold heading. The pages' own tabs stay hidden: the tree chooses.
void Vell_LayOutOptionPages(QWidget &window, QToolBar *tools, QTreeWidget *tree, QLabel *heading,
                            TOxalPageControl *pages, const QList<QWidget *> &pageWidgets);
