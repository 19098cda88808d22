/*
 * Lists the current user's entries of T_LAST_ACCESSED for ledger documents and opens the chosen
 * one again. The constructor adds the actions and the settings controls to those of the base
 * window; Init_Form then loads the settings and reads the rows, so it must be called once after
 * construction, as Vell_ShowLastLGDocs does. Make_SQL supplies the query, and the settings page
 * works on the shared UserLogInfo.
 */
#include "Vell_LastLGDocsF.h"

#include "Vell_LGDocOpener.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_SelectCasesSettings.h>

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

using namespace Qt::StringLiterals;

TVell_LastLGDocsF::TVell_LastLGDocsF(QWidget *parent)
    : TVellBaseLastGridF(parent)
{
    GotoDocL = new QAction(u"Εμφάνιση Κάρτας Λογιστικής Πράξης"_s, this);
    GotoDocL->setObjectName(u"GotoDocL"_s);
    AddRecordAction(GotoDocL);
    connect(GotoDocL, &QAction::triggered, this, &TVell_LastLGDocsF::GotoDocLExecute);
    connect(lastView->table(), &QAbstractItemView::doubleClicked, this, &TVell_LastLGDocsF::GotoDocLExecute);
    connect(lastView->table(), &QAbstractItemView::activated, this, &TVell_LastLGDocsF::GotoDocLExecute);
    connect(SaveSettL, &QAction::triggered, this, &TVell_LastLGDocsF::SaveSettLExecute);
    QFormLayout *form = AddMaximaForm(u"Μέγιστος Αριθμός Ανοίγματος/Μεταβολής Εγγραφών:"_s);
    MaxEd = AddMaxEdit(*form, u"MaxEd"_s, QString());
    // The range is set before Init_Form loads the stored number, so QSpinBox brings that into
    // bounds: a stored 50 shows as 100.
    MaxEd->setRange(MinEntries, MaxEntries);
    LogOn = AddLogOn(u"Τήρηση Ιστορικού Λογιστικών Πράξεων"_s);
    SaveB = AddSaveButton();
}

void TVell_LastLGDocsF::Init_Form()
{
    // The section, layout file and key field are filled in before the base class's Init_Form runs,
    // and the rows are read last, when the view is set up.
    const TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    IniSection = u"LAST_LGDOCS"_s;
    SetBasCaption(u"ΤΕΛΕΥΤΑΙΕΣ ΑΝΟΙΓΜΕΝΕΣ ΠΡΑΞΕΙΣ ΛΟΓΙΣΤΙΚΗΣ"_s);
    LayoutFile = Appl_Info->FilesInfo->Private_Path + u"LastLGDocsGrid.ini"_s;
    MaxEd->setValue(log.Max_LastLGDocs);
    LogOn->setChecked(log.Last_LGDocsLog);
    LastKeyField = u"LD_ID"_s;
    TVellBaseLastGridF::Init_Form();
    lastView->setGroupByBoxVisible(false);
    Read_Data();
}

void TVell_LastLGDocsF::Make_SQL()
{
    // The inner join leaves out entries whose document no longer exists. Both numbers put into the
    // text are integers, so they need no quoting.
    QStringList sql{
        u"select LASTACC_ID, LASTACC_UPDATED, LD_ID, LD_DATE, LD_CATEG, LD_STRNUM, LD_DOCDESCR"_s,
        u"from T_LAST_ACCESSED join T_LGDOCS on LD_ID=LASTACC_REC"_s,
        u"where (LASTACC_USER=%1) and (LASTACC_TABLE=%2)"_s.arg(CurrentUserID()).arg(LedgerDocsTable)};
    if (KataxOn->isChecked())
        sql << u"and (LASTACC_UPDATED = 1)"_s;
    // The newest entry has the highest LASTACC_ID, so the descending order puts it first.
    sql << u"order by LASTACC_ID desc"_s;
    LocRQ1->close();
    LocRQ1->setSQL(sql);
}

void TVell_LastLGDocsF::AfterOpen_Customize()
{
    const std::pair<const char16_t *, const char16_t *> captions[] = {
        {u"WHEN_OPEN", u"Άνοιγμα"}, {u"USER_DONE", u"Χειριστής"}, {u"LASTACC_UPDATED", u"Με Αλλαγή"}};
    // A field that has no column in the grid is skipped.
    for (const auto &[field, caption] : captions)
        if (TOxalGridColumn *column = lastView->columnByFieldName(QString::fromUtf16(field)))
            column->caption = QString::fromUtf16(caption);
}

void TVell_LastLGDocsF::GotoDocLExecute()
{
    if (!HasCurrentRow())
        return;
    // A null or non-positive id opens nothing. The category goes along with the id to the opener.
    const TOxalField &document = LocRQ1->fieldByName(u"LD_ID"_s);
    if (!document.isNull() && document.asInteger() > 0)
        Vell_OpenLGDoc(this, document.asInteger(), LocRQ1->fieldByName(u"LD_CATEG"_s).asInteger());
}

void TVell_LastLGDocsF::SaveSettLExecute()
{
    // The store function takes no arguments, so the new values must be in UserLogInfo before it is
    // called.
    TUserLog_Info &log = Vell_ApplInfo->UserLogInfo;
    log.Max_LastLGDocs = MaxEd->value();
    log.Last_LGDocsLog = LogOn->isChecked();
    Vell_Store_LastLGDocsLogSettings();
}

void Vell_ShowLastLGDocs()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_LastLGDocsF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TVell_LastLGDocsF>(TVell_LastLGDocsF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->Init_Form();
    window->show();
}
