// The list's tools over its rows and its set: keeping the latest action of
// each case, the linked files of the marked rows, and the deletion of every
// action of the set.
#include "Vell_AllEnerg.h"

#include "Vell_ActionTables.h"

#include <Oxal_Alert.h>
#include <Oxal_BusyWind.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTabBar>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString massDelCancel = u"Ά&κυρο"_s;

// The set's active members of one table, as the deletion reaches them.
QString massDelMembers(int setID, int recType)
{
    return u"select RSD_REC from T_RECSET_DET where RSD_RECSET=%1 and RSD_RECTYPE=%2 and RSD_ATTR>0"_s.arg(setID)
        .arg(recType);
}

} // namespace

void Vell_KeepLastEnergPerCase(TOxalDataSet &actions)
{
    // Newest first within each case; the index knows one direction for all
    // its fields, and the cases' own order does not matter here.
    actions.sortOn(u"EN_YPOTH;EN_DATE;EN_TIME"_s, TOxalIndexOption::Descending);
    QList<std::pair<int, int>> dropped;
    bool started = false;
    int keptCase = 0;
    int keptID = 0;
    for (actions.first(); !actions.eof(); actions.next()) {
        const int caseID = actions.fieldByName(u"EN_YPOTH"_s).asInteger();
        const int id = actions.fieldByName(u"EN_ID"_s).asInteger();
        if (!started || caseID != keptCase) {
            started = true;
            keptCase = caseID;
            keptID = id;
        } else if (id != keptID) {
            dropped.append({actions.fieldByName(u"RSD_RECTYPE"_s).asInteger(), id});
        }
    }
    for (const auto &[recType, id] : std::as_const(dropped))
        if (actions.locate(u"RSD_RECTYPE;EN_ID"_s, QVariantList{recType, id}))
            actions.deleteRecord();
    actions.first();
}

void TVell_AllEnergF::keepOnlyLastEnLExecute()
{
    if (!GAllEnQ->isActive())
        return;
    const TOxalLongRun run(this);
    View1->beginUpdate();
    GAllEnQ->disableControls();
    const auto restore = qScopeGuard([this] {
        Close_BusyWind();
        GAllEnQ->enableControls();
        View1->endUpdate();
    });
    Show_BusyWind(u"<P align=\"center\"><b>Επεξεργασία Αποτελέσματος.</b> Αφαίρεση μη επιθυμητών ενεργειών!</P>"_s);
    Vell_KeepLastEnergPerCase(*GAllEnQ);
}

void TVell_AllEnergF::LinkedFilesL(bool print)
{
    // Every row is to be seen and none marked before the user picks the files.
    TB->setCurrentIndex(0);
    TempSel_CreateColumn(View1);
    TempSel_Set_All_Checked(View1, 0);
    const QAction *action = print ? PrintAttachedL : CheckRelFilesL;
    const TVell_DocumentsRoutes &documents = Vell_Routes().Documents;
    (print ? documents.Vell_ShowPrAttachedPrint : documents.Vell_ShowPrAttachedCheck).Run(action->text(), this);
}

QString TVell_AllEnergF::MassDeleteBatch(int setID)
{
    QStringList lines;
    for (const TVell_ActionTable &table : Vell_ActionTables())
        lines << u"!delete from %1 where EN_ID in (%2);"_s.arg(table.name, massDelMembers(setID, table.recType));
    return lines.join(u'\n');
}

int TVell_AllEnergF::countSetActions()
{
    QStringList counts;
    for (const TVell_ActionTable &table : Vell_ActionTables())
        counts << u"(select count(*) from %1 where EN_ID in (%2))"_s.arg(table.name,
                                                                         massDelMembers(DispSet.SetID, table.recType));
    try {
        GQ1->close();
        GQ1->setSQL(u"select %1 from RDB$DATABASE"_s.arg(counts.join(u" + "_s)));
        GQ1->setParams({});
        GQ1->OxalOpen();
        const int count = GQ1->field(0)->asInteger();
        GQ1->close();
        return count;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"&ΟΚ"_s}, 1);
        return -1;
    }
}

bool TVell_AllEnergF::askMassDelete(int count)
{
    const QString first = u"Είσθε Σίγουροι γιά τήν ΟΡΙΣΤΙΚΗ και ΜΟΝΙΜΗ διαγραφή από την ΒΑΣΗ<br> των <b>%1</b> ενεργειών "
                          "που εμφανίζονται στό Grid;"_s.arg(count);
    if (OxalMessageDlg(u"<FONT color=\"%1\">%2</FONT>"_s.arg(u"CLRED"_s, first)
                           + u"<br>(Θα διαγραφούν όλες οι εγγραφές του Grid ανεξάρτητα από τσεκάρισμα ή φιλτράρισμα)"_s,
                       mtaConfirmation, {massDelCancel, u"&Ναί"_s}, 1)
        != 2)
        return false;
    return OxalMessageDlg(u"<FONT color=\"%1\"><b>%2</b></FONT>"_s.arg(u"CLRED"_s, u"ΠΡΟΣΟΧΗ:  Τελευταία ΠροΕιδοποίηση!!!"_s)
                              + u"<br>Πρόκειται να διαγράψετε Οριστικά από την ΒΑΣΗ τίς <b>%1</b> εγγραφές τού Grid!"_s
                                    .arg(count),
                          mtaConfirmation, {massDelCancel, u"Ναί, Διαγραφή"_s}, 1)
        == 2;
}

bool TVell_AllEnergF::deleteSetActions()
{
    const TOxalLongRun run(this);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        GQ1->close();
        GQ1->setSQL(MassDeleteBatch(DispSet.SetID));
        GQ1->setParams({});
        GQ1->ExecSQL();
    } catch (const EOxalServerError &error) {
        QGuiApplication::restoreOverrideCursor();
        OxalMessageDlg(error.message(), mtaError, {u"&ΟΚ"_s}, 1);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    return true;
}

void TVell_AllEnergF::DoMassDelLExecute()
{
    if (!DoMassDelL->isEnabled() || DispSet.SetID <= 0)
        return;
    // The loaded rows may be cut by the fetch limit; the deletion reaches
    // every active action of the set, and the questions name them all.
    const int count = countSetActions();
    if (count < 0 || !askMassDelete(count))
        return;
    if (!deleteSetActions())
        return;
    OxalMessageDlg(u" Η Διαγραφή των Εγγραφών Ολοκληρώθηκε κανονικά!<br>Τό παράθυρο θά κλείσει"_s, mtaInformation,
                   {u"&ΟΚ"_s}, 1);
    CloseWindow();
}
