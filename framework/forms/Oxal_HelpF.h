#pragma once

#include "Oxal_HelpMap.h"

#include <QWidget>

class QAction;
class QListWidget;
class QTextBrowser;

// The program's help window: the user's guide from the help folder, with its
// contents list on the left and back, forward and home on the tool bar. One
// window serves the whole program; asking for help again brings it forward
// at the page asked.
class TOxalHelpF : public QWidget
{
    Q_OBJECT

public:
    // Opens the help at the page of the context, from the program's help
    // folder; says so when the folder holds no help.
    static void ShowContext(int context);
    // The open help window, if any.
    static TOxalHelpF *Opened();

    explicit TOxalHelpF(const QString &helpFolder, QWidget *parent = nullptr);

    void ShowPage(const QUrl &page);
    QUrl CurrentPage() const;
    const TOxalHelpMap &Map() const { return m_map; }

    QTextBrowser *Browser = nullptr;
    QListWidget *ContentsList = nullptr;
    QAction *BackL = nullptr;
    QAction *ForwardL = nullptr;
    QAction *HomeL = nullptr;

private:
    void buildControls();
    void fillContents();
    void markCurrentTopic(const QUrl &page);

    TOxalHelpMap m_map;
};
