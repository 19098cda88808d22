#include "Vell_CreateCustDebitsF.h"

#include "Vell_LedgerAmounts.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_ApplInfo.h>

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString OutOfPeriod = u"Η Ημερομηνία που δώσατε είναι εκτός της τρέχουσας περιόδου!"_s;
const QString RunLockDescr = u"Δημιουργία Λογιστικών Χρεώσεων Πελατών"_s;
// Marks the documents this run made, as the program's own change time.
const QDateTime ChargesMark(QDate(1920, 1, 1), QTime(0, 0));

// Postings go in chunks, each read in one request and written in one
// transaction; a chunk the database refuses is posted again move by move, so
// that each posting stays all or nothing and the run ends at the one that
// fails, with the earlier ones stored.
constexpr int ChunkSize = 250;

const QString DocKeys = u"GEN_LD_ID"_s;
const QString LineKeys = u"GEN_LM_ID"_s;

// The next key of a drawn block, when it fits one (a failed draw is -1).
bool takeKey(qint64 &next, qint64 &key)
{
    if (next < 1 || next > INT32_MAX)
        return false;
    key = next++;
    return true;
}

int keyOf(const TOxalField &field)
{
    return field.isNull() ? 0 : field.asInteger();
}

// Each key once, none for 0: a long list costs the database its planning.
QString keyList(const QList<int> &keys)
{
    QStringList texts;
    QSet<int> seen;
    for (int key : keys)
        if (key != 0 && !seen.contains(key)) {
            seen.insert(key);
            texts << QString::number(key);
        }
    // "in (null)" selects nothing.
    return texts.isEmpty() ? u"null"_s : texts.join(u',');
}

} // namespace

// The selection comes in key order, so the moves of a chunk mostly lie close
// together: a range is read at the cost of its rows, a list of keys at the
// cost of planning each of them.
QString keyCondition(const QString &column, const QList<int> &keys)
{
    const auto [low, high] = std::minmax_element(keys.cbegin(), keys.cend());
    if (low != keys.cend() && qint64(*high) - *low < 4 * qint64(keys.size()))
        return u"%1 between %2 and %3"_s.arg(column).arg(*low).arg(*high);
    return u"%1 in (%2)"_s.arg(column, keyList(keys));
}

// What one found move becomes: its row of the selection and the keys its
// posting keeps or is given.
struct TCreateCustDebitsF::TPlannedPosting
{
    int row = 0;
    int moveID = 0;
    qint64 docID = 0;
    qint64 lineID = 0;
    bool newDoc = false;
    bool newLine = false;
};

// The moves, their lines, the lines' documents and those documents' period
// locks, read in one request; the first three are written back in one.
// Quiet, a refusal shows nothing: the chunk is posted again move by move.
struct TCreateCustDebitsF::TPosting {
    TPosting(TOxal_ClientKbm_DM &dm, bool quiet)
        : Quiet(quiet)
        , Move(dm.NewQuery())
        , Line(dm.NewQuery())
        , Doc(dm.NewQuery())
        , Lock(dm.NewQuery())
    {
        dm.Assign_Queries_WOrigin({Move.get(), Line.get(), Doc.get(), Lock.get()});
        prepare(*Move, u"T_ECONOM"_s, u"EN_ID"_s);
        prepare(*Line, u"T_LGMOVES"_s, u"LM_ID"_s);
        prepare(*Doc, u"T_LGDOCS"_s, u"LD_ID"_s);
        if (quiet)
            for (TOxalKbmClientQuery *query : {Move.get(), Line.get(), Doc.get()})
                query->OnResolveError = [](TOxalKbmClientQuery &, const TOxalTableImage &) {};
    }

    static void prepare(TOxalKbmClientQuery &query, const QString &table, const QString &key)
    {
        query.setTableName(table);
        query.setKeyFields(key);
    }

    void read(TOxal_ClientKbm_DM &dm, const QList<int> &moves, const QList<int> &lines, const QList<int> &docs)
    {
        for (TOxalKbmClientQuery *query : {Move.get(), Line.get(), Doc.get(), Lock.get()})
            query->close();
        Move->setSQL(u"select EN_ID, EN_LG, EN_DATE, EN_CREDIT, EN_DEBIT, EN_YPOTH from T_ECONOM where "_s
                     + keyCondition(u"EN_ID"_s, moves));
        Line->setSQL(u"select * from T_LGMOVES where LM_ID in (%1)"_s.arg(keyList(lines)));
        Doc->setSQL(u"select * from T_LGDOCS where LD_ID in (%1)"_s.arg(keyList(docs)));
        // The periods are few; a join over a long key list costs the
        // database far more to plan than reading them all.
        Lock->setSQL(u"select LGP_ID, LGP_LOCKED from T_LGPERIODS"_s);
        const QList<TOxalKbmClientQuery *> all{Move.get(), Line.get(), Doc.get(), Lock.get()};
        dm.GetMulti(all);
        dm.DataSetsFieldsAsNoRequired(all);
    }

    bool inLockedPeriod(int docID) const
    {
        if (docID == 0 || !Doc->locate(u"LD_ID"_s, docID))
            return false;
        const QVariant period = Doc->fieldByName(u"LD_PERIOD"_s).value();
        return Lock->lookup(u"LGP_ID"_s, {period}, u"LGP_LOCKED"_s).toString() == u"+"_s;
    }

    bool write(TOxal_ClientKbm_DM &dm)
    {
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*Move, u"T_ECONOM"_s, u"EN_"_s);
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*Doc, u"T_LGDOCS"_s, u"LD_"_s);
        TOxal_ClientKbm_DM::SetOrigins_ByPrefix(*Line, u"T_LGMOVES"_s, u"LM_"_s);
        return dm.SmartResolve_WOrigin({Doc.get(), Line.get(), Move.get()});
    }

    const bool Quiet;
    std::unique_ptr<TOxalKbmClientQuery> Move;
    std::unique_ptr<TOxalKbmClientQuery> Line;
    std::unique_ptr<TOxalKbmClientQuery> Doc;
    std::unique_ptr<TOxalKbmClientQuery> Lock;
};

// False after the message: the charges are dated with what the user sees.
bool TCreateCustDebitsF::dateAllowed()
{
    TDateTime typed = 0;
    if (!Oxal_TakeDate(ChargeDateEd, typed, Oxal_NoDateText))
        return false;
    const QDate date = Oxal_ToQDate(typed);
    if (PeriodStart.isValid() && PeriodStart <= date && date <= PeriodEnd)
        return true;
    OxalMessageDlgNoEsc(OutOfPeriod, mkWarning, {OxalCap_Cancel});
    return false;
}

bool TCreateCustDebitsF::CreateCharges()
{
    if (!dateAllowed())
        return false;
    // Two runs at once would each find the other's moves still unposted.
    if (m_dm.Lock_OneRec(RunLockTable, RunLockRow, RunLockDescr) != 1)
        return false;
    const auto release = qScopeGuard([this] { m_dm.Release_OneLock(RunLockTable, RunLockRow); });
    const bool done = runPostings();
    showCounts();
    CreateL->setEnabled(false);
    return done;
}

// A second press of the create command mid-run would post every move again;
// the run takes the window's input, and a confirmed close ends it between
// two chunks, each of which is stored whole.
bool TCreateCustDebitsF::runPostings()
{
    TOxalLongRun run(this);
    const auto idle = qScopeGuard([this] { Progress->setValue(0); });
    const int rows = SelQ->recordCount();
    Progress->setRange(0, rows);
    Progress->setValue(0);
    ResultMemo->clear();
    Inserted = Updated = LeftInLockedPeriod = 0;
    TPosting chunk(m_dm, true);
    TPosting single(m_dm, false);
    for (int first = 0; first < rows; first += ChunkSize) {
        if (!run.Going())
            return false;
        const int count = std::min(ChunkSize, rows - first);
        TChunkResult result = postRows(chunk, first, count);
        for (int row = first; result == ChunkRefused && row < first + count; ++row)
            if (postRows(single, row, 1) == ChunkStopped)
                result = ChunkStopped;
        if (result == ChunkStopped)
            return false;
        Progress->setValue(first + count);
        run.Step();
    }
    return true;
}

// A refusal of a quiet posting changed nothing and showed nothing; any other
// stops the run after its message.
TCreateCustDebitsF::TChunkResult TCreateCustDebitsF::refused(const TPosting &posting, const QString &message)
{
    if (posting.Quiet)
        return ChunkRefused;
    if (!message.isEmpty())
        OxalMessageDlg(OxalHTMLEscape(message), mkWarning, {OxalCap_Cancel}, 1);
    return ChunkStopped;
}

TCreateCustDebitsF::TChunkResult TCreateCustDebitsF::postRows(TPosting &posting, int first, int count)
{
    QList<int> moves, lines, docs;
    for (int row = first; row < first + count; ++row) {
        SelQ->setPosition(row);
        moves << SelQ->fieldByName(u"EN_ID"_s).asInteger();
        lines << keyOf(SelQ->fieldByName(u"LM_ID"_s));
        docs << keyOf(SelQ->fieldByName(u"LD_ID"_s));
    }
    try {
        posting.read(m_dm, moves, lines, docs);
        int locked = 0;
        QList<TPlannedPosting> planned;
        for (int i = 0; i < count; ++i) {
            // A move deleted meanwhile has nothing to post.
            if (!posting.Move->locate(u"EN_ID"_s, moves.at(i)))
                continue;
            // No document of a locked period may change.
            if (posting.inLockedPeriod(docs.at(i))) {
                ++locked;
                continue;
            }
            const bool newDoc = docs.at(i) == 0 || !posting.Doc->locate(u"LD_ID"_s, docs.at(i));
            const bool newLine = lines.at(i) == 0 || !posting.Line->locate(u"LM_ID"_s, lines.at(i));
            planned.append({first + i, moves.at(i), docs.at(i), lines.at(i), newDoc, newLine});
        }
        const std::optional<QString> noID = giveNewKeys(planned);
        if (noID && noID->isEmpty())
            return refused(posting, QString());
        for (const TPlannedPosting &one : std::as_const(planned))
            fillPosting(posting, one);
        if (!planned.isEmpty() && !posting.write(m_dm))
            return refused(posting, QString());
        for (const TPlannedPosting &one : std::as_const(planned))
            ++(one.newLine ? Inserted : Updated);
        LeftInLockedPeriod += locked;
        if (noID) {
            TOxal_ClientKbm_DM::ShowNewIdFailure(*noID);
            return ChunkStopped;
        }
        return ChunkStored;
    } catch (const EOxalServerError &error) {
        return refused(posting, error.message());
    }
}

// The new documents and lines take consecutive keys in the postings' order.
// A key that does not fit ends the postings before the one that needs it, as
// if each had drawn its own: the generator named, or an empty name when the
// request itself failed (the postings are left as they are).
std::optional<QString> TCreateCustDebitsF::giveNewKeys(QList<TPlannedPosting> &planned)
{
    int docs = 0;
    int lines = 0;
    for (const TPlannedPosting &one : std::as_const(planned)) {
        docs += one.newDoc;
        lines += one.newLine;
    }
    QList<std::pair<QString, int>> asked;
    if (docs > 0)
        asked.append({DocKeys, docs});
    if (lines > 0)
        asked.append({LineKeys, lines});
    if (asked.isEmpty())
        return std::nullopt;
    const QList<qint64> drawn = m_dm.Draw_NewRec_IDs(asked);
    if (drawn.size() != asked.size())
        return QString();
    qint64 nextDoc = docs > 0 ? drawn.first() : 0;
    qint64 nextLine = lines > 0 ? drawn.last() : 0;
    for (qsizetype i = 0; i < planned.size(); ++i) {
        TPlannedPosting &one = planned[i];
        const bool docTaken = !one.newDoc || takeKey(nextDoc, one.docID);
        if (!docTaken || (one.newLine && !takeKey(nextLine, one.lineID))) {
            planned.resize(i);
            return docTaken ? LineKeys : DocKeys;
        }
    }
    return std::nullopt;
}

void TCreateCustDebitsF::fillPosting(TPosting &posting, const TPlannedPosting &one)
{
    SelQ->setPosition(one.row);
    if (one.newDoc)
        appendDocument(*posting.Doc, int(one.docID));
    TOxalKbmClientQuery &line = *posting.Line;
    if (one.newLine) {
        line.append();
        line.fieldByName(u"LM_ID"_s).setInteger(int(one.lineID));
    } else {
        line.locate(u"LM_ID"_s, int(one.lineID));
        line.edit();
    }
    if (one.newDoc || one.newLine)
        line.fieldByName(u"LM_DOC"_s).setInteger(int(one.docID));
    posting.Move->locate(u"EN_ID"_s, one.moveID);
    fillLine(line, *posting.Move, SelQ->fieldByName(u"SY_LGACC"_s).asInteger(),
             SelQ->fieldByName(u"SY_ID"_s).asInteger(), SelQ->fieldByName(u"EN_YPOTH"_s).asInteger());
    line.post();
    posting.Move->edit();
    posting.Move->fieldByName(u"EN_LG"_s).setInteger(int(one.lineID));
    posting.Move->post();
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
