/*
 * Walks the rows of the action list that opened the window and either sends each attached file to
 * a printer or checks that it exists, then shows the counts. Both actions go through runOverRows,
 * which hands the path of a related-file row to a small function that raises DoneCnt, NoFound or
 * FailCnt; showResult turns these into the closing text. A run is stopped through the DoCont flag,
 * tested between rows. IsPrint and Caller must be set before init_Form, since the mode decides
 * which action, ini section and printer panel are used.
 */
#include "Vell_PrAttachedbyShell.h"

#include "Vell_DocumentsKinds.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int attachedInfoPanel = 0;
constexpr int attachedProgressPanel = 1;
const QString attachedPrinterKey = u"PrinterName"_s;
const QString attachedLpKey = u"LpProgram"_s;
const QString attachedOfficeKey = u"OfficeProgram"_s;

// The action is added to the owner as well as parented to it: the Escape shortcut of DoExitL has a
// widget context, and without this it would not cover the whole window.
QAction *attachedAction(QWidget *owner, const QString &name, const QString &hint)
{
    auto *action = new QAction(hint, owner);
    action->setObjectName(name);
    action->setToolTip(hint);
    owner->addAction(action);
    return action;
}

QString attachedRed(const QString &text)
{
    return u"<br><FONT color=\"clRed\">%1</FONT>"_s.arg(text);
}

void attachedShow(TOxalFormF *ActionList, int kind, bool print)
{
    // The open window is only brought forward: pointing it at another list
    // would change the rows under its run.
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(kind, 0, open))
        return;
    auto *window = TOxalFormF::CreateSDI<TPrAttachedByShellF>(kind, 0, false);
    if (!window)
        return;
    // Both are set before init_Form, which branches on IsPrint. A list that is not a
    // TOxalcxGridFormF gives a null Caller, and a run then finds no rows and shows zero counts.
    window->IsPrint = print;
    window->Caller = qobject_cast<TOxalcxGridFormF *>(ActionList);
    window->init_Form();
    window->ShowModal();
}

} // namespace

// PrinterCB and Pr take OxalPanel1 as their parent. Members are built in the order the class
// declares them, so OxalPanel1 must stay declared above the two.
TPrAttachedByShellF::TPrAttachedByShellF(QWidget *parent)
    : TVell_FormF(parent)
    , DoPrintAttachedL(attachedAction(this, u"DoPrintAttachedL"_s, u"Εκτύπωση Συνημμένων"_s))
    , CheckAttachedL(attachedAction(this, u"CheckAttachedL"_s, u"Έλεγχος Συνδεδεμένων Αρχείων"_s))
    , DoCancelL(attachedAction(this, u"DoCancelL"_s, u"Διακοπή Διαδικασίας"_s))
    , DoExitL(attachedAction(this, u"DoExitL"_s, u"Κλείσιμο Παραθύρου"_s))
    , OxalPanel1(new QWidget(this))
    , PrinterCB(new QComboBox(OxalPanel1))
    , Pr(new TOxalHTMLabel(OxalPanel1))
    , ResultHTM(new TOxalHTMLabel(this))
    , SBar1(new TOxalHTMLSBar(this))
{
    bool_FreeAfterUse = true;
    OxalPanel1->setObjectName(u"OxalPanel1"_s);
    PrinterCB->setObjectName(u"PrinterCB"_s);
    Pr->setObjectName(u"Pr"_s);
    ResultHTM->setObjectName(u"ResultHTM"_s);
    SBar1->setObjectName(u"SBar1"_s);
    // The order matters: the first panel is attachedInfoPanel (0) and the second
    // attachedProgressPanel (1) in the progress calls of runOverRows.
    for (int width : {200, 200})
        SBar1->Panels().Add()->SetWidth(width);
    auto *tools = new TOxalWrappingToolBar(this);
    tools->addActions({DoPrintAttachedL, CheckAttachedL, DoCancelL, DoExitL});
    auto *printer = new QVBoxLayout(OxalPanel1);
    printer->addWidget(PrinterCB);
    printer->addWidget(Pr);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(OxalPanel1);
    layout->addWidget(ResultHTM, 1);
    layout->addWidget(SBar1);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    DoExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DoCancelL->setVisible(false);
    connect(DoPrintAttachedL, &QAction::triggered, this, &TPrAttachedByShellF::DoPrintAttachedLExecute);
    connect(CheckAttachedL, &QAction::triggered, this, &TPrAttachedByShellF::CheckAttachedLExecute);
    connect(DoCancelL, &QAction::triggered, this, &TPrAttachedByShellF::DoCancelLExecute);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    resize(460, 240);
}

void TPrAttachedByShellF::init_Form()
{
    // Both run actions are switched off first and the one of this mode is then switched on, so a
    // window opened for checking offers no printing and the other way round.
    for (QAction *run : {DoPrintAttachedL, CheckAttachedL}) {
        run->setVisible(false);
        run->setEnabled(false);
    }
    QAction *mine = IsPrint ? DoPrintAttachedL : CheckAttachedL;
    mine->setVisible(true);
    mine->setEnabled(true);
    if (IsPrint) {
        IniSection = u"PR_ATTACHED"_s;
        SetBasCaption(u"Εκτύπωση Σώματος Συνημμένων Εγγράφων"_s);
        // The value already in Programs is handed over as the default for a key that the ini
        // lacks.
        Programs.Lp = IniReadDefString(attachedLpKey, Programs.Lp);
        Programs.Office = IniReadDefString(attachedOfficeKey, Programs.Office);
        fillPrinters(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
        OxalPanel1->show();
    } else {
        IniSection = u"CHECK_ATTACHED"_s;
        SetBasCaption(u"Έλεγχος Συνημμένων Εγγράφων"_s);
        OxalPanel1->hide();
    }
    ReadPosSize_FromIni();
}

void TPrAttachedByShellF::fillPrinters(const QStringList &Installed, const QString &Default)
{
    DefaultPrinter = Default;
    PrinterCB->clear();
    PrinterCB->addItems(Installed);
    const QString stored = IniReadString(attachedPrinterKey, QString());
    // With "A" stored, "B" and "C" installed and "C" the default, the stored name is not found
    // (-1) and index 1 is selected. When the default is not found either, the box stays without a
    // selection, which FormClose deals with.
    const int storedAt = stored.isEmpty() ? -1 : PrinterCB->findText(stored);
    PrinterCB->setCurrentIndex(storedAt >= 0 ? storedAt : PrinterCB->findText(Default));
    Pr->SetHTMLText({Default.isEmpty() ? u"Δεν υπάρχει"_s
                                       : u"Default Εκτυπωτής: <b>%1</b>"_s.arg(OxalHTMLEscape(Default))});
}

TOxalGridDBTableView *TPrAttachedByShellF::callerView() const
{
    return Caller ? Caller->Temp_Selection_View : nullptr;
}

void TPrAttachedByShellF::runOverRows(QAction *runAction, const QString &doneText,
                                      const std::function<void(int, const QString &)> &work)
{
    Cnt = 0;
    NoFound = 0;
    DoneCnt = 0;
    FailCnt = 0;
    // Before the run's first step, where a Stop may already come in.
    DoCont = true;
    // The rows belong to the list that opened the window: the run ends
    // before the next row once that list is closed.
    const QPointer<TOxalGridDBTableView> view = callerView();
    const QPointer<TOxalDataSet> rows = view ? view->dataSet() : nullptr;
    ADataSet = rows;
    TOxalLongRun run(this, DoCancelL, mess_FormCantBeClosed);
    run.Watch(rows);
    // The run's first step lets events in: the list may have gone in it.
    const bool listed = rows && view && rows->isActive();
    Form_Is_Busy = true;
    runAction->setVisible(false);
    if (listed) {
        view->beginUpdate();
        rows->disableControls();
    }
    // Runs on every way out, the early return included, so the busy flag, the action and the list
    // are put back. Controls and grid are released in the reverse order of their locking, and both
    // pointers are tested again because the list may have closed during the run.
    const auto finish = qScopeGuard([&] {
        Form_Is_Busy = false;
        runAction->setVisible(true);
        if (listed && rows)
            rows->enableControls();
        if (listed && view)
            view->endUpdate();
        HTMLProgressBar_Finish(SBar1, attachedInfoPanel, attachedProgressPanel);
        showResult(doneText);
    });
    if (!listed)
        return;
    rows->first();
    RecNum = rows->recordCount();
    HTMLProgressBar_Init(SBar1, attachedInfoPanel, 0, false, QString(), RecNum, attachedProgressPanel);
    // DoCont is tested after Step because a Stop may come in while Step lets events through.
    while (run.Step() && DoCont && !rows->eof()) {
        const QString path = rows->fieldByName(u"EN_FNAME"_s).asString().trimmed();
        const bool attached = rows->fieldByName(u"RSD_RECTYPE"_s).asInteger() == RelatedFilesRecType && !path.isEmpty();
        if (attached)
            work(rows->fieldByName(u"EN_ID"_s).asInteger(), path);
        // Rows without an attached file must move on too, or the loop would stay on the first of
        // them.
        rows->next();
        // The progress lets events in: the list may be gone after it.
        if (attached)
            HTMLProgressBar_Upd(SBar1, attachedProgressPanel, ++Cnt);
    }
}

// doneText carries one %1, filled with DoneCnt. With 8 files sent, 2 missing and none failed, the
// text shows 8, then one red line with 2. A check leaves FailCnt at 0, so the line about failed
// sending cannot appear there.
void TPrAttachedByShellF::showResult(const QString &doneText)
{
    QString text = doneText.arg(DoneCnt);
    if (NoFound > 0)
        text += attachedRed(u"Δεν βρέθηκαν <b>%1</b> συνδεδεμένα αρχεία"_s.arg(NoFound));
    if (FailCnt > 0)
        text += attachedRed(u"Απέτυχε η αποστολή <b>%1</b> αρχείων"_s.arg(FailCnt));
    ResultHTM->SetHTMLText({text});
}

void TPrAttachedByShellF::DoPrintAttachedLExecute()
{
    runOverRows(DoPrintAttachedL, u" Στάλθηκαν για Εκτύπωση <b>%1</b> αρχεία!"_s,
                [this](int id, const QString &path) { PrintADoc(id, path); });
}

void TPrAttachedByShellF::CheckAttachedLExecute()
{
    runOverRows(CheckAttachedL, u" Ελέγθηκαν <b>%1</b> αρχεία!"_s, [this](int, const QString &path) {
        if (QFileInfo::exists(path))
            ++DoneCnt;
        else
            ++NoFound;
    });
}

// Marks the row on which ADataSet stands, so it must be called from within runOverRows, which sets
// ADataSet and keeps it on the row the path came from. A missing file or a failed sending is
// counted and the run goes on.
void TPrAttachedByShellF::PrintADoc(int, const QString &FileName)
{
    if (!QFileInfo::exists(FileName)) {
        ADataSet->edit();
        ADataSet->fieldByName(u"TEMP_SEL"_s).setInteger(1);
        ADataSet->post();
        ++NoFound;
    } else if (LowLevelPrintDocument(FileName)) {
        ++DoneCnt;
    } else {
        ++FailCnt;
    }
}

bool TPrAttachedByShellF::LowLevelPrintDocument(const QString &FileName)
{
    const QString chosen = PrinterCB->currentText();
    return Vell_PrintFile(FileName, chosen == DefaultPrinter ? QString() : chosen, Programs);
}

void TPrAttachedByShellF::DoCancelLExecute()
{
    // An answer other than 1, the first button, clears DoCont. The file in hand is still finished,
    // since the flag is read when the loop comes to the next row.
    if (OxalMessageDlg(u"Είσθε σίγουροι για την διακοπή της Διαδικασίας;"_s, mkQuestion, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1)
        != 1)
        DoCont = false;
}

void TPrAttachedByShellF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    // With nothing selected the first printer is taken, so that an empty name is not stored while
    // printers exist. A check does not fill the box, and the IsPrint test keeps it from
    // overwriting the stored printer.
    if (PrinterCB->currentIndex() < 0 && PrinterCB->count() > 0)
        PrinterCB->setCurrentIndex(0);
    if (IsPrint)
        IniWriteString(attachedPrinterKey, PrinterCB->currentText());
    TVell_FormF::FormClose(Action);
}

void Vell_ShowPrAttachedPrint(TOxalFormF *ActionList)
{
    attachedShow(ActionList, VellKind_PrAttachedPrint, true);
}

void Vell_ShowPrAttachedCheck(TOxalFormF *ActionList)
{
    attachedShow(ActionList, VellKind_PrAttachedCheck, false);
}
