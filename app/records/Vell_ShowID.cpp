/*
 * Shows a list of IDs as plain text, one per line, in a single MDI window. The caller's function
 * first looks for an open window and creates one only when there is none, then restores its place,
 * fills it and shows it. Closing writes the place back.
 */
#include "Vell_ShowID.h"

#include <Oxal_WindLib.h>

#include <QAction>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TShowIDF::TShowIDF(QWidget *parent)
    : TVell_FormF(parent)
{
    IniSection = u"SHOW_IDS"_s;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DoExitL = new QAction(u"Έξοδος"_s, this);
    DoExitL->setObjectName(u"DoExitL"_s);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    // With this context Escape also works while the focus is in the memo, a child of the form;
    // addAction ties the shortcut to the form.
    DoExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(DoExitL);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    resize(420, 360);
}

void TShowIDF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowIDs(const QString &caption, const QStringList &ids)
{
    TOxalFormF *open = nullptr;
    // When a window is found, the new caption and IDs are dropped and the old text stays.
    if (ShowOpenWindow(TShowIDF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TShowIDF>(TShowIDF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->ReadPosSize_FromIni();
    window->Memo1->setPlainText(ids.join(u'\n'));
    window->SetBasCaption(caption);
    window->show();
}
