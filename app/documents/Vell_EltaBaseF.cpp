#include "Vell_EltaBaseF.h"

#include "Vell_FocusAfterShow.h"

#include <Oxal_GuardedRun.h>
#include <Oxal_LongRun.h>

#include <QAction>

using namespace Qt::StringLiterals;

TEltaBaseF::TEltaBaseF(QWidget *parent) : TVell_FormF(parent)
{
    ExitL = new QAction(u"Έξοδος"_s, this);
    ExitL->setObjectName(u"ExitL"_s);
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    ExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ExitL);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
}

void TEltaBaseF::FormClose(TOxalCloseAction &Action)
{
    WriteSettings();
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void TEltaBaseF::RunCommand(const QString &caption, const std::function<void()> &work)
{
    const TOxalLongRun run(this);
    Oxal_GuardedRun(caption, work);
}

void TEltaBaseF::opened(TEltaBaseF *window, const QString &section, const QString &caption)
{
    if (!window)
        return;
    window->IniSection = section;
    window->ReadPosSize_FromIni();
    window->ReadSettings();
    window->SetBasCaption(caption);
    window->show();
    Vell_FocusAfterShow(window->FirstControl());
}
