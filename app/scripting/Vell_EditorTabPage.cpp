/*
 * Builds a tab in which two text views show the lower editor's document, so an edit in either
 * appears in both. The lower view leads in looks: the constructor copies its font, palette,
 * read-only flag and tab stops to the upper one, and each StatusChanged signal copies them again.
 */
#include "Vell_EditorTabPage.h"

#include "Vell_EditorFrame.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

TEditorTabPage::TEditorTabPage(QWidget *parent)
    : QSplitter(Qt::Vertical, parent)
    , m_slave(new QPlainTextEdit(this))
    , m_master(new TEditorFrame(this))
{
    setObjectName(u"EditorTabPage"_s);
    m_slave->setObjectName(u"EditorSlave"_s);
    m_slave->setDocument(m_master->document());
    m_slave->setLineWrapMode(QPlainTextEdit::NoWrap);
    addWidget(m_slave);
    addWidget(m_master);
    setChildrenCollapsible(false);
    m_slave->setMinimumHeight(1);
    setStretchFactor(1, 1);
    // QSplitter shares the height out in proportion, so 1 to 10000 leaves the upper view at its
    // minimum.
    setSizes({1, 10000});
    setFocusProxy(m_master);
    followMasterLook();
    // The lexer, the zoom and the read-only state change the master's look.
    connect(m_master, &TEditorFrame::StatusChanged, this, &TEditorTabPage::followMasterLook);
}

TEditorFrame *TEditorTabPage::FrameOf(QWidget *page)
{
    auto *tabPage = qobject_cast<TEditorTabPage *>(page);
    return tabPage ? tabPage->Master() : nullptr;
}

void TEditorTabPage::followMasterLook()
{
    m_slave->setFont(m_master->font());
    m_slave->setPalette(m_master->palette());
    m_slave->setReadOnly(m_master->isReadOnly());
    m_slave->setTabStopDistance(m_master->tabStopDistance());
}
