// What both action lists do alike with their set: the union over the three
// action tables, reading it, the category column, the thread-opponent
// question and saving the displayed set under a description.
#include "Vell_BaseAllEnerg.h"

#include "Vell_ActionTables.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

#include <QAction>
#include <QGuiApplication>
#include <QScopeGuard>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int baseAllEnergDescrMaxLength = 255;
constexpr int baseAllEnergSavedAttr = 1;

QString baseAllEnergTableName(int subTable)
{
    // A code that is in none of the tables falls back to the first one, which requires
    // Vell_ActionTables() to hold at least one entry.
    for (const TVell_ActionTable &table : Vell_ActionTables())
        if (table.recType == subTable)
            return table.name;
    return Vell_ActionTables().front().name;
}

void baseAllEnergAddIfAny(QStringList &sql, const QString &columns)
{
    // The comma goes in front, so "A,B" becomes ",A,B" and can follow any column. An empty
    // fragment must add nothing, since a lone comma would break the select list.
    if (!columns.isEmpty())
        sql << u","_s + columns;
}

} // namespace

QStringList TVell_BaseAllEnergF::subTableJoins(int subTable, const TUnionOptions &options) const
{
    // The case, the category and the customer are inner joins, so an action lacking one of them
    // drops out of the list. The opponent, thread and other persons are left joins and may be
    // missing. The order matters: later joins refer to CUST and T_THREADS, which must already be
    // named.
    QStringList sql{u"join T_YPOTHES on EN_YPOTH=YP_ID\r\njoin T_ENTYPES on EN_CATEG=ET_ID\r\n"
                    "join T_SYNALL CUST on YP_CUST=CUST.SY_ID\r\nleft Join T_SYNALL ANTI on YP_ANTI=ANTI.SY_ID\r\n"
                    "left JOIN T_SYNALL EDIK on EN_EDIK=EDIK.SY_ID\r\nleft join T_SYNALL DEP on EN_DEP=DEP.SY_ID\r\n"
                    "left join T_THREADS on EN_THREAD=THR_ID\r\nleft join T_SYNALL SYMB on EN_SYMB=SYMB.SY_ID"_s};
    if (options.withFixedPersonFields && NeedJoin_Cust_Arm1)
        sql << u"left join T_SYNALL CUSTARM1 on CUSTARM1.sy_ID=CUST.SY_ARM1"_s;
    if (options.withFixedPersonFields && NeedJoin_Cust_Orig)
        sql << u"left join T_SYNALL CUSTORIG on CUSTORIG.sy_ID=CUST.SY_ORIGINATOR"_s;
    // Finds the price line for the action's category in the customer's price list. As left joins,
    // they keep the row when the customer has no price list or the list has no such line.
    if (NeedJoin_4ProyPol)
        sql << u"left join T_PRICELISTS on CUST.SY_PRICELIST+0=PRILI_ID left join T_PRICELISTS_DET on "
               "PRILIDET_PRICELIST=PRILI_ID and PRILIDET_ENTYPE=EN_CATEG"_s;
    // Tests the same action as the thread columns in subTableSelect; those columns name THRANTI
    // and fail without this join.
    if (DisplayThreadsL->isChecked())
        sql << u"left join T_SYNALL THRANTI on THR_ANTI=THRANTI.SY_ID"_s;
    sql << Vell_ActionInvoiceJoins(subTable);
    return sql;
}

// Builds one branch of the union. SQL matches the columns of the branches by position, so every
// branch must give the same number of columns in the same order with compatible types. The
// conditions here depend on the options and the window, not on subTable; what does vary by table,
// the user fields and the money and file columns, has to line up by itself.
QStringList TVell_BaseAllEnergF::subTableSelect(int subTable, const TUnionOptions &options) const
{
    const bool fixed = options.withFixedPersonFields;
    QStringList sql{u"select 0 TEMP_SEL,"_s, Vell_AllEnergFields()};
    const QString &userFields = subTable == EconomTable    ? Econom_UsrDefSQL
                                : subTable == RelFilesTable ? RelFiles_UsrDefSQL
                                                            : Rest_UsrDefSQL;
    if (!userFields.isEmpty())
        sql << userFields;
    baseAllEnergAddIfAny(sql, Energ_CnsFldSQL);
    baseAllEnergAddIfAny(sql, Case_UsrDefSQL);
    if (fixed)
        baseAllEnergAddIfAny(sql, Case_CnsFldSQL);
    // Goes in without a separator, so the text for each table must start with its own comma.
    sql << Vell_ActionMoneyAndFileColumns(subTable) << u",EN_LANDREG"_s;
    baseAllEnergAddIfAny(sql, Anti_UsrDefSQL);
    if (fixed)
        baseAllEnergAddIfAny(sql, Anti_CnsFldSQL);
    if (DisplayThreadsL->isChecked()) {
        // An action outside any thread shows the case's opponent instead: with EN_THREAD=0 and
        // YP_ANTI=12, THR_ANTI comes out as 12. ThrAntiCardLExecute reads this column.
        sql << u", case when EN_THREAD=0 then YP_ANTI else THR_ANTI end THR_ANTI"_s
            << u", case when EN_THREAD=0 then ANTI.SY_LNAME||' '||ANTI.SY_FNAME else "
               "THRANTI.SY_LNAME||' '||THRANTI.SY_FNAME end THREADANTI_NAME "_s
            << u", THR_DESCR"_s;
        baseAllEnergAddIfAny(sql, ThrAnti_UsrDefSQL);
        if (fixed)
            baseAllEnergAddIfAny(sql, ThrAnti_CnsFldSQL);
    }
    baseAllEnergAddIfAny(sql, Cust_UsrDefSQL);
    if (fixed)
        baseAllEnergAddIfAny(sql, Cust_CnsFldSQL);
    // The right join starts from the set's members. A member whose action row no longer exists
    // arrives with nulls and is then dropped by the inner join on EN_YPOTH.
    sql << u"from %1 right join T_RECSET_DET on RSD_REC=EN_ID"_s.arg(baseAllEnergTableName(subTable));
    sql << subTableJoins(subTable, options);
    // The record type is needed because the same ID can occur in several action tables. For table
    // 2048 and set 77 this reads RSD_RECTYPE=2048 and RSD_RECSET=77 and RSD_ATTR>0.
    sql << u"where RSD_RECTYPE=%1 and RSD_RECSET=%2 and RSD_ATTR>0"_s.arg(subTable).arg(DispSet.SetID);
    return sql;
}

QString TVell_BaseAllEnergF::Union_SQL(const TUnionOptions &options)
{
    // Must come before the first subTableSelect, which reads the list through Vell_AllEnergFields.
    // The column fragments and join flags are taken as they stand, so they have to be prepared
    // before this call too.
    Vell_InitAllEnergFields();
    QStringList sql = subTableSelect(EnergTable, options);
    for (int subTable : {EconomTable, RelFilesTable})
        sql << u"union"_s << subTableSelect(subTable, options);
    // The fetch limit covers the whole union.
    if (options.rowLimit > 0)
        sql << u"rows %1"_s.arg(options.rowLimit);
    sql << u"  "_s;
    // THR_ANTI exists only in a statement built with the thread columns, so its card action is
    // switched here, with the statement, and not when the user toggles the option.
    ThrAntiCardL->setVisible(DisplayThreadsL->isChecked());
    ThrAntiCardL->setEnabled(DisplayThreadsL->isChecked());
    return sql.join(u"\r\n"_s);
}

bool TVell_BaseAllEnergF::ReadDisplayedSet(TOxalGridDBTableView *view, const QString &sql)
{
    const TOxalLongRun run(this);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    view->beginUpdate();
    GAllEnQ->disableControls();
    const bool filtered = GAllEnQ->isFiltered();
    GAllEnQ->setFiltered(false);
    // Runs on every way out, including the return after a server error, so the filter, the
    // controls, the view and the cursor are always put back. Anything switched off above needs its
    // counterpart here.
    const auto restore = qScopeGuard([this, view, filtered] {
        GAllEnQ->setFiltered(filtered);
        GAllEnQ->enableControls();
        view->endUpdate();
        QGuiApplication::restoreOverrideCursor();
    });
    GAllEnQ->close();
    GAllEnQ->setSQL(sql);
    // Recorded before the reading, so a statement the server refuses is in the history as well.
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(sql);
    auto *dm = qobject_cast<TOxal_ClientKbm_DM *>(GAllEnQ->Client());
    try {
        // Without a client of the expected type the result is false and no message appears; only a
        // server error is shown.
        return dm && dm->GetMulti({GAllEnQ});
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"&ΟΚ"_s}, 1);
        return false;
    }
}

void TVell_BaseAllEnergF::DisplayThreadsLExecute()
{
    // The action has toggled itself; the columns follow at the next reading.
    if (DispSet.SetID < 1)
        return;
    const int answer = OxalMessageDlg(
        u"Θέλετε την Άμεση Εφαρμογή της Επιλογής σας, δηλ. την Επαναφόρτωση του Καταλόγου;<br>(Διαφορετικά η επιλογή "
        "σας θα ισχύει από το επόμενο άνοιγμα του παραθύρου)"_s,
        mtaConfirmation, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1);
    // Answers count the buttons from one, so 2 is the second button, Yes. With any other answer
    // the new setting waits for the next reading.
    if (answer == 2)
        Force_Reset_And_ReLoad();
}

bool TVell_BaseAllEnergF::askSetDescription(QString &descr) const
{
    const int answer = OxalMessageDlgWithMemo(
        u"Πρόκειται να καταγράψετε τις συγκεκριμένες εγγραφές ως Σετ.<br>Συμπληρώστε την περιγραφή του και πατήστε το "
        "<b>«Εντάξει»</b>για να συνεχίσετε<br>ή το <b>«Άκυρο»</b> για να ακυρώστε την διαδικασία..."_s,
        mtaConfirmation, {u"Ά&κυρο"_s, u"^&ΟΚ"_s}, 1, descr, baseAllEnergDescrMaxLength);
    return answer == 2;
}

void TVell_BaseAllEnergF::DoSaveSetLExecute()
{
    QString descr;
    if (!askSetDescription(descr))
        return;
    auto *dm = qobject_cast<TOxal_ClientKbm_DM *>(GQ1->Client());
    if (!dm)
        return;
    try {
        GQ1->close();
        // GQ1 also serves other jobs, so its statement, table and key are all set again before it
        // is opened.
        GQ1->setSQL(u"select * from T_RECSETS where rst_id=%1"_s.arg(DispSet.SetID));
        GQ1->setTableName(u"T_RECSETS"_s);
        GQ1->setKeyFields(u"RST_ID"_s);
        GQ1->OxalOpen();
        // A set removed meanwhile by another workstation cannot be saved.
        if (GQ1->isEmpty()) {
            OxalMessageDlg(u"Σφάλμα κατά την Ενημέρωση του Set!"_s, mtaError, {u"&ΟΚ"_s}, 1);
            return;
        }
        // Taken from the row just read, so the closing message gives the count the server holds
        // now and not the one from when the list was loaded.
        DispSet.Recs_Act = GQ1->fieldByName(u"RST_NUMOFRECS_ACT"_s).asInteger();
        DispSet.Recs = GQ1->fieldByName(u"RST_NUMOFRECS"_s).asInteger();
        GQ1->SetAllFieldsAsNoRequired();
        GQ1->edit();
        GQ1->fieldByName(u"RST_DESCR"_s).setValue(descr);
        GQ1->fieldByName(u"RST_ATTR"_s).setValue(baseAllEnergSavedAttr);
        GQ1->post();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"&ΟΚ"_s}, 1);
        return;
    }
    // The post only changes the row held by GQ1; this call sends it on. DispSet.Descr follows only
    // after success, so a failed save leaves the old description in the window.
    if (!dm->SmartResolve({GQ1}))
        return;
    DispSet.Descr = descr;
    OxalMessageDlg(u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>%2</b>!<br>"
                   "Μπορείτε να δείτε ή να τυπώσετε τις εγγραφές του επιλέγοντας το για εμφάνιση ή εκτύπωση..."_s
                       .arg(DispSet.SetID)
                       .arg(DispSet.Recs_Act),
                   mtaInformation, {u"&ΟΚ"_s}, 1);
}
