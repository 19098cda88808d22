#include "Vell_EditorFindDialog.h"

#include "Vell_EditorFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TEditorFindDialog::TEditorFindDialog(TEditorSource editor, QWidget *parent)
    : QDialog(parent)
    , FindEd(new QLineEdit(this))
    , ReplaceEd(new QLineEdit(this))
    , MatchCaseCh(new QCheckBox(u"Match case"_s, this))
    , WholeWordsCh(new QCheckBox(u"Whole words only"_s, this))
    , BackwardsCh(new QCheckBox(u"Backwards"_s, this))
    , FindNextB(new QPushButton(u"Find Next"_s, this))
    , ReplaceB(new QPushButton(u"Replace"_s, this))
    , ReplaceAllB(new QPushButton(u"Replace All"_s, this))
    , ResultLabel(new QLabel(this))
    , m_editor(std::move(editor))
    , m_replaceCaption(new QLabel(u"Replace with:"_s, this))
{
    setObjectName(u"EditorFindDialog"_s);
    auto *closeB = new QPushButton(u"Close"_s, this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"Text to find:"_s, this), 0, 0);
    grid->addWidget(FindEd, 0, 1);
    grid->addWidget(FindNextB, 0, 2);
    grid->addWidget(m_replaceCaption, 1, 0);
    grid->addWidget(ReplaceEd, 1, 1);
    grid->addWidget(ReplaceB, 1, 2);
    grid->addWidget(MatchCaseCh, 2, 0, 1, 2);
    grid->addWidget(ReplaceAllB, 2, 2);
    grid->addWidget(WholeWordsCh, 3, 0, 1, 2);
    grid->addWidget(closeB, 3, 2);
    grid->addWidget(BackwardsCh, 4, 0, 1, 2);
    grid->addWidget(ResultLabel, 5, 0, 1, 3);
    FindNextB->setDefault(true);
    connect(FindNextB, &QPushButton::clicked, this, &TEditorFindDialog::FindNextClick);
    connect(ReplaceB, &QPushButton::clicked, this, &TEditorFindDialog::ReplaceClick);
    connect(ReplaceAllB, &QPushButton::clicked, this, &TEditorFindDialog::ReplaceAllClick);
    connect(closeB, &QPushButton::clicked, this, &QDialog::close);
    SetReplaceMode(false);
}

void TEditorFindDialog::SetReplaceMode(bool on)
{
    setWindowTitle(on ? u"Replace"_s : u"Find"_s);
    for (QWidget *widget : {static_cast<QWidget *>(m_replaceCaption), static_cast<QWidget *>(ReplaceEd),
                            static_cast<QWidget *>(ReplaceB), static_cast<QWidget *>(ReplaceAllB)})
        widget->setVisible(on);
    ResultLabel->clear();
}

QTextDocument::FindFlags TEditorFindDialog::Flags() const
{
    QTextDocument::FindFlags flags;
    if (MatchCaseCh->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (WholeWordsCh->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (BackwardsCh->isChecked())
        flags |= QTextDocument::FindBackward;
    return flags;
}

void TEditorFindDialog::showResult(bool found)
{
    ResultLabel->setText(found ? QString() : u"Search string '"_s + FindEd->text() + u"' not found"_s);
}

void TEditorFindDialog::FindNextClick()
{
    if (TEditorFrame *editor = m_editor())
        showResult(editor->FindNext(FindEd->text(), Flags()));
}

void TEditorFindDialog::ReplaceClick()
{
    if (TEditorFrame *editor = m_editor())
        showResult(editor->ReplaceNext(FindEd->text(), ReplaceEd->text(), Flags()));
}

void TEditorFindDialog::ReplaceAllClick()
{
    TEditorFrame *editor = m_editor();
    if (!editor)
        return;
    const int count = editor->ReplaceAll(FindEd->text(), ReplaceEd->text(), Flags());
    ResultLabel->setText(QString::number(count) + u" occurrence(s) replaced"_s);
}
