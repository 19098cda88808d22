#include "Vell_CreateCustDebitsF.h"

#include "Vell_LedgerAmounts.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_ApplInfo.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString OutOfPeriod = u"Η Ημερομηνία που δώσατε είναι εκτός της τρέχουσας περιόδου!"_s;
const QString RunLockDescr = u"Δημιουργία Λογιστικών Χρεώσεων Πελατών"_s;
// Marks the documents this run made, as the program's own change time.
const QDateTime ChargesMark(QDate(1920, 1, 1), QTime(0, 0));

enum TPostResult { PostFailed = 0, Posted = 1, LeftLocked = -1, MoveGone = -2 };

int keyOf(const TOxalField &field)
{
    return field.isNull() ? 0 : field.asInteger();
}

} // namespace

// The move, its line, the line's document and that document's period lock,
// read in one request; the first three are written back in one.
struct TCreateCustDebitsF::TPosting {
    explicit TPosting(TOxal_ClientKbm_DM &dm)
        : Move(dm.NewQuery())
        , Line(dm.NewQuery())
        , Doc(dm.NewQuery())
        , Lock(dm.NewQuery())
    {
        dm.Assign_Queries_WOrigin({Move.get(), Line.get(), Doc.get(), Lock.get()});
        prepare(*Move, u"T_ECONOM"_s, u"EN_ID"_s);
        prepare(*Line, u"T_LGMOVES"_s, u"LM_ID"_s);
        prepare(*Doc, u"T_LGDOCS"_s, u"LD_ID"_s);
    }

    static void prepare(TOxalKbmClientQuery &query, const QString &table, const QString &key)
    {
        query.setTableName(table);
        query.setKeyFields(key);
    }

    void read(TOxal_ClientKbm_DM &dm, int moveID, int lineID, int docID)
    {
        for (TOxalKbmClientQuery *query : {Move.get(), Line.get(), Doc.get(), Lock.get()})
            query->close();
        Move->setSQL(u"select EN_ID, EN_LG, EN_DATE, EN_CREDIT, EN_DEBIT, EN_YPOTH from T_ECONOM where EN_ID=%1"_s
                         .arg(moveID));
        Line->setSQL(u"select * from T_LGMOVES where LM_ID=%1"_s.arg(lineID));
        Doc->setSQL(u"select * from T_LGDOCS where LD_ID=%1"_s.arg(docID));
        Lock->setSQL(u"select P.LGP_LOCKED from T_LGDOCS D join T_LGPERIODS P on P.LGP_ID=D.LD_PERIOD "
                     "where D.LD_ID=%1"_s.arg(docID));
        const QList<TOxalKbmClientQuery *> all{Move.get(), Line.get(), Doc.get(), Lock.get()};
        dm.GetMulti(all);
        dm.DataSetsFieldsAsNoRequired(all);
    }

    bool inLockedPeriod() const
    {
        return !Doc->isEmpty() && !Lock->isEmpty() && Lock->field(0)->asString() == u"+"_s;
    }

    bool write(TOxal_ClientKbm_DM &dm)
    {
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*Move, u"T_ECONOM"_s, u"EN_"_s);
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*Doc, u"T_LGDOCS"_s, u"LD_"_s);
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*Line, u"T_LGMOVES"_s, u"LM_"_s);
        return dm.SmartResolve_WOrigin({Doc.get(), Line.get(), Move.get()});
    }

    std::unique_ptr<TOxalKbmClientQuery> Move;
    std::unique_ptr<TOxalKbmClientQuery> Line;
    std::unique_ptr<TOxalKbmClientQuery> Doc;
    std::unique_ptr<TOxalKbmClientQuery> Lock;
};

bool TCreateCustDebitsF::dateAllowed() const
{
    const QDate date = Oxal_ToQDate(ChargeDateEd->Date());
    return ChargeDateEd->Date() != 0 && PeriodStart.isValid() && PeriodStart <= date && date <= PeriodEnd;
}

bool TCreateCustDebitsF::CreateCharges()
{
    ChargeDateEd->DoDate();
    if (!dateAllowed()) {
        OxalMessageDlgNoEsc(OutOfPeriod, mkWarning, {OxalCap_Cancel});
        return false;
    }
    // Two runs at once would each find the other's moves still unposted.
    if (m_dm.Lock_OneRec(RunLockTable, RunLockRow, RunLockDescr) != 1)
        return false;
    const auto release = qScopeGuard([this] { m_dm.Release_OneLock(RunLockTable, RunLockRow); });
    const bool done = runPostings();
    showCounts();
    CreateL->setEnabled(false);
    return done;
}

bool TCreateCustDebitsF::runPostings()
{
    Form_Is_Busy = true;
    const auto idle = qScopeGuard([this] {
        Form_Is_Busy = false;
        Progress->setValue(0);
    });
    Progress->setRange(0, SelQ->recordCount());
    Progress->setValue(0);
    ResultMemo->clear();
    Inserted = Updated = LeftInLockedPeriod = 0;
    TPosting posting(m_dm);
    for (int row = 0; row < SelQ->recordCount(); ++row) {
        const int result = postOne(posting, row);
        if (result == PostFailed)
            return false;
        LeftInLockedPeriod += result == LeftLocked;
        Progress->setValue(row + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

int TCreateCustDebitsF::postOne(TPosting &posting, int row)
{
    SelQ->setPosition(row);
    const int moveID = SelQ->fieldByName(u"EN_ID"_s).asInteger();
    const int account = SelQ->fieldByName(u"SY_LGACC"_s).asInteger();
    const int customer = SelQ->fieldByName(u"SY_ID"_s).asInteger();
    const int caseID = SelQ->fieldByName(u"EN_YPOTH"_s).asInteger();
    try {
        posting.read(m_dm, moveID, keyOf(SelQ->fieldByName(u"LM_ID"_s)), keyOf(SelQ->fieldByName(u"LD_ID"_s)));
        if (posting.Move->isEmpty())
            return MoveGone;
        // No document of a locked period may change.
        if (posting.inLockedPeriod())
            return LeftLocked;
        const bool newDoc = posting.Doc->isEmpty();
        const bool newLine = posting.Line->isEmpty();
        QList<std::pair<QString, int>> blocks;
        if (newDoc)
            blocks.append({u"GEN_LD_ID"_s, 1});
        if (newLine)
            blocks.append({u"GEN_LM_ID"_s, 1});
        const QList<int> ids = blocks.isEmpty() ? QList<int>() : m_dm.Get_NewRec_IDs(blocks);
        if (ids.size() != blocks.size())
            return PostFailed;
        const int doc = newDoc ? ids.first() : posting.Doc->fieldByName(u"LD_ID"_s).asInteger();
        if (newDoc)
            appendDocument(*posting.Doc, doc);
        TOxalKbmClientQuery &line = *posting.Line;
        if (newLine) {
            line.append();
            line.fieldByName(u"LM_ID"_s).setInteger(ids.last());
        } else {
            line.first();
            line.edit();
        }
        if (newDoc || newLine)
            line.fieldByName(u"LM_DOC"_s).setInteger(doc);
        fillLine(line, *posting.Move, account, customer, caseID);
        const int lineID = line.fieldByName(u"LM_ID"_s).asInteger();
        line.post();
        posting.Move->first();
        posting.Move->edit();
        posting.Move->fieldByName(u"EN_LG"_s).setInteger(lineID);
        posting.Move->post();
        if (!posting.write(m_dm))
            return PostFailed;
        ++(newLine ? Inserted : Updated);
        return Posted;
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return PostFailed;
    }
}

void TCreateCustDebitsF::appendDocument(TOxalKbmClientQuery &doc, int id)
{
    const int user = User_Info ? User_Info->User_id : 0;
    const TVell_LGInfo *info = Vell_ApplInfo ? Vell_ApplInfo->LG_Info.get() : nullptr;
    const QString remark = RemarkEd->text().trimmed();
    doc.append();
    doc.fieldByName(u"LD_ID"_s).setInteger(id);
    doc.fieldByName(u"LD_DATE"_s).setDate(Oxal_ToQDate(ChargeDateEd->Date()));
    doc.fieldByName(u"LD_USER_INS"_s).setInteger(user);
    doc.fieldByName(u"LD_USER_UPD"_s).setInteger(user);
    doc.fieldByName(u"LD_STRNUM"_s).setString(QString());
    doc.fieldByName(u"LD_CATEG"_s).setInteger(ChargesKind);
    doc.fieldByName(u"LD_DOCDESCR"_s).setString(remark);
    // The lists search the upper-case copy, as for every other document.
    doc.fieldByName(u"LD_UDOCDESCR"_s).setString(Uni_UpperCase(remark));
    doc.fieldByName(u"LD_WHEN_LUPD"_s).setDateTime(ChargesMark);
    doc.fieldByName(u"LD_LOCKED"_s).setString(u"-"_s);
    doc.fieldByName(u"LD_PERIOD"_s).setInteger(info ? info->LG_Curr_Period : 0);
    doc.post();
}

// The debit is the move's net amount, exactly in cents: negative for a net
// credit, zero for a zero move. Notes a user wrote stay.
void TCreateCustDebitsF::fillLine(TOxalKbmClientQuery &line, TOxalKbmClientQuery &move, int account, int customer,
                                  int caseID)
{
    move.first();
    const qint64 net = Vell_AmountCents(move.fieldByName(u"EN_DEBIT"_s)) - Vell_AmountCents(move.fieldByName(u"EN_CREDIT"_s));
    Vell_SetAmountCents(line.fieldByName(u"LM_DEBIT"_s), net);
    for (const QString &zero : {u"LM_DEBIT2"_s, u"LM_CREDIT"_s, u"LM_CREDIT2"_s})
        Vell_SetAmountCents(line.fieldByName(zero), 0);
    line.fieldByName(u"LM_ACCOUNT"_s).setInteger(account);
    line.fieldByName(u"LM_SYNALL"_s).setInteger(customer);
    line.fieldByName(u"LM_YPOTH"_s).setInteger(caseID);
    if (TOxalField &notes = line.fieldByName(u"LM_NOTES"_s); notes.asString().trimmed().isEmpty())
        notes.setString(RemarkEd->text().trimmed());
}

void TCreateCustDebitsF::showCounts()
{
    ResultMemo->appendPlainText(QString());
    ResultMemo->appendPlainText(u"Εισήχθησαν   %1 Λογ.Κινήσεις"_s.arg(Inserted));
    ResultMemo->appendPlainText(u"Ενημερώθηκαν %1 Λογ.Κινήσεις"_s.arg(Updated));
    if (LeftInLockedPeriod > 0)
        ResultMemo->appendPlainText(
            u"Δεν ενημερώθηκαν %1 Λογ.Κινήσεις (οριστικοποιημένη περίοδος)"_s.arg(LeftInLockedPeriod));
}
