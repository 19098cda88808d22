#pragma once

#include "Vell_PrintFile.h"

#include <Vell_FormF.h>

#include <QPointer>

#include <functional>

class QAction;
class QComboBox;
class QWidget;
class TOxalDataSet;
class TOxalGridDBTableView;
class TOxalHTMLSBar;
class TOxalHTMLabel;

// The small modal window that prints, or only checks, the attached files of
// the related-file actions of an action list: each file printed with its
// own kind of program on the chosen printer, a missing file marked on the
// list's row. The run can be stopped between files.
class TPrAttachedByShellF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int RelatedFilesRecType = 4096;

    explicit TPrAttachedByShellF(QWidget *parent = nullptr);

    // IsPrint and the caller are set first.
    void init_Form();
    // The printers offered, the stored one selected when it is installed,
    // else the default one; Pr names the default.
    void fillPrinters(const QStringList &Installed, const QString &Default);
    void DoPrintAttachedLExecute();
    void CheckAttachedLExecute();
    void DoCancelLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    // Prints the file of the current row, or marks the row when the file is
    // missing; a file that could not be sent counts apart.
    void PrintADoc(int EnID, const QString &FileName);
    // The chosen printer, without a name for the default one.
    bool LowLevelPrintDocument(const QString &FileName);

    QAction *DoPrintAttachedL;
    QAction *CheckAttachedL;
    QAction *DoCancelL;
    QAction *DoExitL;
    QWidget *OxalPanel1;
    QComboBox *PrinterCB;
    TOxalHTMLabel *Pr;
    TOxalHTMLabel *ResultHTM;
    TOxalHTMLSBar *SBar1;

    bool IsPrint = true;
    bool DoCont = false;
    // The list that opened the window, with its grid view of the actions;
    // none once that list is closed.
    QPointer<TOxalcxGridFormF> Caller;
    TOxalDataSet *ADataSet = nullptr;
    int RecNum = 0;
    int Cnt = 0;
    int DoneCnt = 0;
    int NoFound = 0;
    int FailCnt = 0;
    QString DefaultPrinter;
    TVell_PrintPrograms Programs;

private:
    // Visits the list's related-file rows with a path, then shows the result
    // with `doneText` for DoneCnt.
    void runOverRows(QAction *runAction, const QString &doneText, const std::function<void(int, const QString &)> &work);
    void showResult(const QString &doneText);
    TOxalGridDBTableView *callerView() const;
};

void Vell_ShowPrAttachedPrint(TOxalFormF *ActionList);
void Vell_ShowPrAttachedCheck(TOxalFormF *ActionList);
