#include "Vell_BaseLGDocF.h"

#include "Vell_LedgerAmounts.h"

#include <Oxal_Alert.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>
#include <Vell_ApplInfo.h>
#include <Vell_ControlsPause.h>
#include <Vell_OneRecF.h>

#include <QScopeGuard>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The database's code of a unique-key violation: the refusal has been shown.
const QString UniqueKeyCode = u"335544665"_s;

// What the generator answers when it gave no IDs.
constexpr int NoID = -1;

double vatPercent()
{
    const TVell_LGInfo *info = TBaseLGDocF::LedgerInfo();
    return info ? info->Vat_PC_ForCalc : 0;
}

void zeroWhenEmpty(TOxalDataSet &row, const QString &field)
{
    TOxalField &f = row.fieldByName(field);
    if (f.isNull())
        f.setInteger(0);
}

// The rows with a temporary (negative) key, in dataset order.
QList<TOxalBookmark> rowsWithNewKeys(TOxalDataSet &rows, const QString &key)
{
    QList<TOxalBookmark> found;
    for (rows.first(); !rows.eof(); rows.next())
        if (rows.fieldByName(key).asInteger() < 0)
            found << rows.bookmark();
    return found;
}

// Origins for the table's own columns of that prefix, and the further ones
// named: computed and joined columns that share the prefix are not written.
void setTableOrigins(TOxalKbmClientQuery &query, const QString &table, const QString &prefix,
                     const QStringList &more = {})
{
    QStringList foreign;
    for (int i = 0; i < query.fieldCount(); ++i)
        if (query.field(i)->tableName().compare(table, Qt::CaseInsensitive) != 0)
            foreign << query.field(i)->name();
    query.SetOrigins_ByPrefix_Complex(table, prefix, foreign, more);
}

} // namespace

int TBaseLGDocF::newIDs(const QString &Generator, int Count, const TDrawnIDs &Drawn)
{
    if (Drawn.Count == Count)
        return Drawn.First;
    return m_dataModule ? m_dataModule->Get_NewRec_ID(Generator, Count) : NoID;
}

int TBaseLGDocF::newLineIDsNeeded()
{
    TVell_ControlsPause paused(*RDQ);
    const TOxalBookmark current = RDQ->bookmark();
    const int fresh = int(rowsWithNewKeys(*RDQ, u"LM_ID"_s).size());
    if (current.isValid())
        RDQ->gotoBookmark(current);
    return fresh + (Use_HiddenVat && RDQ2->isEmpty() ? 1 : 0);
}

bool TBaseLGDocF::drawNewIDs()
{
    m_newIDs = {};
    QList<std::pair<QString, int>> blocks;
    QList<TDrawnIDs *> into;
    const auto ask = [&](const QString &generator, int count, TDrawnIDs &drawn) {
        if (count < 1)
            return;
        blocks.append({generator, count});
        into.append(&drawn);
    };
    ask(u"GEN_LD_ID"_s, open_mode == ModeNew ? 1 : 0, m_newIDs.Doc);
    ask(u"GEN_LM_ID"_s, newLineIDsNeeded(), m_newIDs.Lines);
    if (Use_Econom) {
        TVell_ControlsPause paused(*RECQ);
        ask(u"GEN_ECONOM_ID"_s, int(rowsWithNewKeys(*RECQ, u"EN_ID"_s).size()), m_newIDs.Moves);
    }
    if (blocks.isEmpty())
        return true;
    const QList<int> firsts = m_dataModule ? m_dataModule->Get_NewRec_IDs(blocks) : QList<int>();
    if (firsts.size() != blocks.size())
        return false;
    for (qsizetype i = 0; i < blocks.size(); ++i)
        *into.at(i) = {blocks.at(i).second, firsts.at(i)};
    return true;
}

int TBaseLGDocF::Fill_LGDOC_Base()
{
    NewWritten_ID = rec_id;
    if (open_mode == ModeNew) {
        const int id = newIDs(u"GEN_LD_ID"_s, 1, m_newIDs.Doc);
        if (id == NoID)
            return 0;
        // A row left by an earlier refused write-back is the same document.
        if (RQ->isEmpty()) {
            RQ->append();
        } else {
            RQ->first();
            RQ->edit();
        }
        NewWritten_ID = id;
        RQ->fieldByName(u"LD_ID"_s).setInteger(id);
    } else {
        RQ->first();
        RQ->edit();
    }
    if (Fill_LGDOC_Rest() != 1) {
        RQ->cancel();
        return 0;
    }
    return RQ->post() ? 1 : 0;
}

namespace {

constexpr int lgFoldedNotesLength = 50;

// The notes' upper-case copy, which the move search compares, as the line's
// notes now stand; empty when the lines carry no such copy.
QString lgFoldedNotes(const TOxalDataSet &lines)
{
    return Uni_UpperCase(lines.fieldByName(u"LM_NOTES"_s).asString()).left(lgFoldedNotesLength);
}

bool lgFoldedNotesStale(const TOxalDataSet &lines)
{
    const TOxalField *folded = lines.findField(u"LM_UNOTES"_s);
    return folded && folded->asString() != lgFoldedNotes(lines);
}

} // namespace

// The IDs of the new lines (and of a new hidden VAT line, drawn last) come
// in one block, drawn before any line changes, so that a failed draw leaves
// the lines as they were.
int TBaseLGDocF::Fill_LGMoves()
{
    TVell_ControlsPause paused(*RDQ);
    const TOxalBookmark current = RDQ->bookmark();
    const QList<TOxalBookmark> fresh = rowsWithNewKeys(*RDQ, u"LM_ID"_s);
    const bool newVatLine = Use_HiddenVat && RDQ2->isEmpty();
    const int needed = int(fresh.size()) + (newVatLine ? 1 : 0);
    int first = 0;
    if (needed > 0) {
        first = newIDs(u"GEN_LM_ID"_s, needed, m_newIDs.Lines);
        if (first == NoID)
            return 0;
    }
    for (RDQ->first(); !RDQ->eof(); RDQ->next()) {
        const TOxalField &doc = RDQ->fieldByName(u"LM_DOC"_s);
        const bool added = doc.isNull() || doc.asInteger() != rec_id;
        const int freshIndex = int(fresh.indexOf(RDQ->bookmark()));
        const bool foldNotes = lgFoldedNotesStale(*RDQ);
        if (!added && freshIndex < 0 && !foldNotes)
            continue;
        RDQ->edit();
        if (added)
            RDQ->fieldByName(u"LM_DOC"_s).setInteger(NewWritten_ID);
        if (freshIndex >= 0)
            RDQ->fieldByName(u"LM_ID"_s).setInteger(first + freshIndex);
        if (foldNotes)
            RDQ->fieldByName(u"LM_UNOTES"_s).setString(lgFoldedNotes(*RDQ));
        RDQ->post();
    }
    if (current.isValid())
        RDQ->gotoBookmark(current);
    if (Use_HiddenVat)
        fillHiddenVatLine(newVatLine ? first + int(fresh.size()) : 0);
    return 1;
}

void TBaseLGDocF::fillHiddenVatLine(int NewID)
{
    if (RDQ2->isEmpty()) {
        RDQ2->append();
        RDQ2->fieldByName(u"LM_ID"_s).setInteger(NewID);
        RDQ2->fieldByName(u"LM_ACCOUNT"_s).setInteger(VatAccount());
    } else {
        RDQ2->first();
        RDQ2->edit();
    }
    TOxalField &doc = RDQ2->fieldByName(u"LM_DOC"_s);
    if (doc.isNull() || doc.asInteger() != rec_id)
        doc.setInteger(NewWritten_ID);
    Vell_SetAmountCents(RDQ2->fieldByName(u"LM_DEBIT"_s), Vell_VatOfGross(VatDebit_BaseValue, vatPercent()));
    Vell_SetAmountCents(RDQ2->fieldByName(u"LM_CREDIT"_s), Vell_VatOfGross(VATCredit_BaseValue, vatPercent()));
    RDQ2->fieldByName(u"LM_YPOTH"_s).setInteger(0);
    RDQ2->fieldByName(u"LM_CURRENCY"_s).setInteger(0);
    RDQ2->post();
}

// The moves' new IDs are drawn first, as the lines' are.
int TBaseLGDocF::Fill_Econom()
{
    TVell_ControlsPause paused(*RECQ);
    const QList<TOxalBookmark> fresh = rowsWithNewKeys(*RECQ, u"EN_ID"_s);
    const int first = fresh.isEmpty() ? 0 : newIDs(u"GEN_ECONOM_ID"_s, int(fresh.size()), m_newIDs.Moves);
    if (first == NoID)
        return 0;
    for (RECQ->first(); !RECQ->eof(); RECQ->next()) {
        RECQ->edit();
        if (const int freshIndex = int(fresh.indexOf(RECQ->bookmark())); freshIndex >= 0)
            RECQ->fieldByName(u"EN_ID"_s).setInteger(first + freshIndex);
        TOxalField &document = RECQ->fieldByName(u"EN_INT1"_s);
        if (document.isNull() || document.asInteger() != rec_id) {
            for (const QString &field : {u"EN_INT2"_s, u"EN_INT3"_s, u"EN_INT4"_s, u"EN_THREAD"_s, u"EN_LG"_s})
                zeroWhenEmpty(*RECQ, field);
            document.setInteger(NewWritten_ID);
        }
        RECQ->post();
    }
    return 1;
}

bool TBaseLGDocF::Resolve_LGDoc()
{
    if (!m_dataModule)
        return false;
    setTableOrigins(*RQ, u"T_LGDOCS"_s, u"LD_"_s);
    for (TOxalKbmClientQuery *lines : {RDQ, RDQ2})
        setTableOrigins(*lines, u"T_LGMOVES"_s, u"LM_"_s);
    setTableOrigins(*RECQ, u"T_ECONOM"_s, u"EN_"_s, EconomMoreColumns);
    const TOxalWaitCursor cursor;
    try {
        return m_dataModule->SmartResolve_WOrigin(LGDocUpdTables);
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return false;
    }
}

bool TBaseLGDocF::Store_LGDoc()
{
    if (!AreAll_Ok() || Tsek_LGVar() != 1)
        return false;
    const bool wasNew = open_mode == ModeNew;
    if (!Write_LGDoc())
        return false;
    if (wasNew) {
        DoRefreshL->setVisible(true);
        EnterEditMode();
    }
    Update_Caption();
    return true;
}

// The new keys come in one request before the steps, which take them; a
// repeated write draws afresh.
bool TBaseLGDocF::Write_LGDoc()
{
    const auto forgetIDs = qScopeGuard([this] { m_newIDs = {}; });
    if (!drawNewIDs() || Fill_LGDOC_Base() != 1 || Fill_LGMoves() != 1)
        return false;
    if (Use_Econom && Fill_Econom() != 1)
        return false;
    if (!Resolve_LGDoc()) {
        Update_res = -1;
        return false;
    }
    Update_res = 1;
    IsEdited = true;
    is_changed = false;
    DoStoreRecL->setVisible(false);
    if (open_mode == ModeNew) {
        rec_id = NewWritten_ID;
        open_mode = ModeExisting;
        SetRecID_InWindArray(rec_id);
    }
    return true;
}

int TBaseLGDocF::TryDeletion()
{
    try {
        TOxalKbmClientQuery *query = m_dataModule ? m_dataModule->NewQuery() : nullptr;
        if (!query)
            throw EOxalServerError(u"no data module"_s);
        const std::unique_ptr<TOxalKbmClientQuery> owned(query);
        query->setSQL(u"delete from T_LGDOCS where ld_id=%1"_s.arg(rec_id));
        query->ExecSQL();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(Vell_DeletionRefusedText(Oxal_Texts.common.deleteFailed, error), mkWarning, {OxalCap_Cancel}, 1);
        return 0;
    }
    OxalMessageDlg(Oxal_Texts.common.deleteSucceeded, mkInformation, {OxalCap_Ok}, 1);
    return 1;
}

void TBaseLGDocF::DoDeleteLExecute()
{
    if (open_mode == ModeNew) {
        OxalMessageDlg(u"Δεν έχει νόημα η Διαγραφή Νέας Εγγραφής"_s, mkInformation, {OxalCap_Ok}, 1);
        return;
    }
    if (OxalMessageDlg(Oxal_Texts.common.confirmFinalDelete, mkQuestion, {OxalCap_Yes, OxalCap_Cancel}, 2) != 1)
        return;
    if (!IsDeletionPermitted())
        return;
    if (!LockWritten && !EnterEditMode())
        return;
    deleteDocument();
}

// The card closes, unasked, only when the document is gone: a refused
// deletion has been told and leaves the document on screen.
void TBaseLGDocF::deleteDocument()
{
    try {
        const TOxalWaitCursor cursor;
        if (TryDeletion() != 1)
            return;
    } catch (const EOxalServerError &error) {
        if (!error.message().contains(UniqueKeyCode))
            OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {OxalCap_Cancel}, 1);
        return;
    }
    Deleted = true;
    immed_exit = true;
    DoExitL->trigger();
}
