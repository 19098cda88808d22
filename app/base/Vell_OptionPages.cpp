/*
 * Arranges widgets that the caller has already made into one settings window, and connects no
 * signals: making the tree switch the page is left to the caller.
 */
#include "Vell_OptionPages.h"

#include <Oxal_StdCtrls.h>

#include <QFont>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

void Vell_LayOutOptionPages(QWidget &window, QToolBar *tools, QTreeWidget *tree, QLabel *heading,
                            TOxalPageControl *pages, const QList<QWidget *> &pageWidgets)
{
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    pages->tabBar()->hide();
    // The titles are empty because the tab bar is hidden. Pages are added in list order, so with
    // an empty control the first widget gets index 0.
    for (QWidget *page : pageWidgets)
        pages->addTab(page, QString());
    auto *right = new QWidget(&window);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(heading);
    rightLayout->addWidget(pages, 1);
    auto *split = new QSplitter(&window);
    split->addWidget(tree);
    split->addWidget(right);
    // Index 1 is the right side, which takes the extra width when the window grows.
    split->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(tools);
    layout->addWidget(split, 1);
}
