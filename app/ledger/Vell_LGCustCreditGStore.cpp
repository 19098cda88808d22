/*
 * Stores a customer's payment from its card as a ledger document. DoStoreRecLExecute drives it:
 * the checks run first, then fillLines writes the cash and the customer line, fillCredits stamps
 * the case credits in EcoMT, and Write_LGDoc saves. Fill_LGDOC_Rest puts the header controls into
 * the RQ row. Header and credits read the date and paper number from the same controls, so they
 * agree.
 */
#include "Vell_LGCustCreditG.h"

#include "Vell_LedgerAmounts.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Vell_ControlsPause.h>

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const QString ZeroAmountText = u"Δεν έχει Νόημα η καταχώρηση Μηδενικού ποσού!"_s;
const QString NoAccountsText = u"Δεν έχετε συμπληρώσει τους Λογ/σμούς Λογιστικής!"_s;
const QString CreditsDifferText =
    u"Το ποσό των Πιστώσεων σε Υποθέσεις διαφέρει από το Ποσό Καταβολής του Πελάτη!"_s;
constexpr int PaymentLines = 2;

int currentUser()
{
    return User_Info ? User_Info->User_id : 0;
}

void zeroWhenEmpty(TOxalField &field)
{
    if (field.isNull())
        field.setInteger(0);
}

QDateTime emptyDateTime()
{
    return QDateTime(TMinMaxDates::Vell_LedgerEmptyDate(), QTime(0, 0));
}

} // namespace

QDate TLGCustCreditG::documentDate()
{
    return Oxal_TypedDate(DateE);
}

bool TLGCustCreditG::AreAll_Ok()
{
    if (!Tsek_DocDateEdit(DateE))
        return false;
    // A credit still being typed is posted first, since DoStoreRecLExecute next compares the
    // credits' total and fillCredits then moves through the rows. A refused post stops the store.
    if (EcoMT->isActive() && EcoMT->state() != TOxalDataSetState::Browse && !EcoMT->post())
        return false;
    if (Amount() != 0)
        return true;
    OxalMessageDlg(ZeroAmountText, mkInformation, {OxalCap_Ok}, 1);
    return false;
}

// Each check comes before any row changes, so that a refused store leaves
// the lines and moves as they were; the new keys then come in one request
// and the whole payment goes in one write-back.
void TLGCustCreditG::DoStoreRecLExecute()
{
    // The store can start while the date is still being typed. An unreadable date then goes to
    // Tsek_DocDate as an empty one, and the store ends before the other checks.
    if (DateE->hasFocus() && !documentDate().isValid()) {
        Tsek_DocDate(QDate());
        return;
    }
    if (!AreAll_Ok())
        return;
    if (cash_account == 0 || cust_account == 0) {
        OxalMessageDlg(NoAccountsText, mkInformation, {OxalCap_Ok}, 1);
        return;
    }
    // Payments with no credit rows skip this test. Otherwise the totals must match to the cent:
    // credits of 9999 against an amount of 10000 stop the store before fillLines runs.
    if (EcoMT->isActive() && !EcoMT->isEmpty() && CreditsTotal() != Amount()) {
        OxalMessageDlg(CreditsDifferText, mkWarning, {OxalCap_Cancel}, 1);
        return;
    }
    fillLines();
    fillCredits();
    // After a failed write the card stays open. Trying again rewrites the same lines, because
    // fillLines appends only while fewer than two exist.
    if (!Write_LGDoc())
        return;
    Update_Caption();
    immed_exit = true;
    DoExitL->trigger();
}

// Returns 0 after the message when an account is missing, before a field of RQ is touched, and 1
// once the header is filled.
int TLGCustCreditG::Fill_LGDOC_Rest()
{
    if (cash_account == 0 || cust_account == 0) {
        OxalMessageDlg(NoAccountsText, mkInformation, {OxalCap_Ok}, 1);
        return 0;
    }
    const int user = currentUser();
    const TDateTime delta = Appl_Info ? Appl_Info->DeltaTime : 0;
    RQ->fieldByName(u"LD_DATE"_s).setDate(documentDate());
    // The upper-case copy lets the ledger's search find payments by description.
    RQ->fieldByName(u"LD_DOCDESCR"_s).setString(DescrE->text().trimmed());
    RQ->fieldByName(u"LD_UDOCDESCR"_s).setString(Uni_UpperCase(DescrE->text().trimmed()));
    RQ->fieldByName(u"LD_PERIOD"_s).setInteger(UseDateLimits.PID);
    RQ->fieldByName(u"LD_CATEG"_s).setInteger(ld_categ);
    RQ->fieldByName(u"LD_STRNUM"_s).setString(Uni_UpperCase(StrNumE->text().trimmed()));
    RQ->fieldByName(u"LD_USER_UPD"_s).setInteger(user);
    RQ->fieldByName(u"LD_WHEN_LUPD"_s).setDateTime(Oxal_ToQDateTime(Oxal_Now() + delta));
    // The first user is kept: a document entered by user 5 and stored again by user 8 has 5 here
    // and 8 in LD_USER_UPD.
    if (RQ->fieldByName(u"LD_USER_INS"_s).asInteger() == 0)
        RQ->fieldByName(u"LD_USER_INS"_s).setInteger(user);
    return 1;
}

// Always the two lines, cash first: the card's own step then gives the new
// ones their keys and the document's.
void TLGCustCreditG::fillLines()
{
    TVell_ControlsPause paused(*RDQ);
    for (RDQ->first(); !RDQ->eof(); RDQ->next()) {
        RDQ->edit();
        RDQ->fieldByName(u"LM_ACCOUNT"_s).setInteger(0);
        RDQ->fieldByName(u"LM_NOTES"_s).setString(QString());
        RDQ->post();
    }
    while (RDQ->recordCount() < PaymentLines) {
        RDQ->append();
        RDQ->fieldByName(u"LM_ID"_s).setInteger(Get_NextNegRecID_ByForm());
        RDQ->fieldByName(u"LM_ACCOUNT"_s).setInteger(0);
        RDQ->fieldByName(u"LM_CURRENCY"_s).setInteger(0);
        RDQ->post();
    }
    RDQ->first();
    fillLine(cash_account, CashNotesE->text());
    RDQ->next();
    fillLine(cust_account, CustNotesE->text());
}

// Works on the current row, so the caller must place the cursor. The other amounts are set to zero
// so that a reused row keeps none of them from an earlier store.
void TLGCustCreditG::fillLine(int Account, const QString &Notes)
{
    RDQ->edit();
    RDQ->fieldByName(u"LM_ACCOUNT"_s).setInteger(Account);
    RDQ->fieldByName(u"LM_NOTES"_s).setString(Notes);
    Vell_SetAmountCents(RDQ->fieldByName(u"LM_CREDIT"_s), Amount());
    for (const QString &amount : {u"LM_CREDIT2"_s, u"LM_DEBIT"_s, u"LM_DEBIT2"_s})
        Vell_SetAmountCents(RDQ->fieldByName(amount), 0);
    for (const QString &zero : {u"LM_YPOTH"_s, u"LM_SYNALL"_s, u"LM_CURRENCY"_s})
        RDQ->fieldByName(zero).setInteger(0);
    RDQ->post();
}

void TLGCustCreditG::fillCredits()
{
    if (!EcoMT->isActive())
        return;
    TVell_ControlsPause paused(*EcoMT);
    const int user = currentUser();
    const QDate date = documentDate();
    const QString paper = StrNumE->text().trimmed();
    // Built once before the loop, so the rows share one text. It holds the paper number as typed,
    // whereas EN_USRSTR1 gets it in upper case.
    const QString memo = u"Πληρωμή Πελάτη Νο: "_s + paper + u" από "_s + date.toString(u"dd.MM.yyyy"_s);
    for (EcoMT->first(); !EcoMT->eof(); EcoMT->next()) {
        EcoMT->edit();
        EcoMT->fieldByName(u"EN_MEMO"_s).setString(memo);
        EcoMT->fieldByName(u"EN_DATE"_s).setDate(date);
        Vell_SetAmountCents(EcoMT->fieldByName(u"EN_DEBIT"_s), 0);
        EcoMT->fieldByName(u"EN_USER"_s).setInteger(user);
        for (const QString &zero : {u"EN_CUSTST"_s, u"EN_DEP"_s, u"EN_SYMB"_s, u"EN_EDIK"_s, u"EN_DIKAST"_s,
                                    u"EN_LANDREG"_s})
            EcoMT->fieldByName(zero).setInteger(0);
        // Unlike the fields above, these keep a value they already have; only null becomes 0.
        for (const QString &empty : {u"EN_THREAD"_s, u"EN_LG"_s})
            zeroWhenEmpty(EcoMT->fieldByName(empty));
        if (EcoMT->fieldByName(u"EN_STATUS"_s).asString().isEmpty())
            EcoMT->fieldByName(u"EN_STATUS"_s).setString(u"*"_s);
        EcoMT->fieldByName(u"EN_USRSTR1"_s).setString(Uni_UpperCase(paper));
        if (EcoMT->fieldByName(u"CR_USER"_s).asInteger() == 0)
            EcoMT->fieldByName(u"CR_USER"_s).setInteger(user);
        EcoMT->fieldByName(u"UPD_USER"_s).setInteger(user);
        EcoMT->fieldByName(u"EN_WHEN_LUPD"_s).setDateTime(emptyDateTime());
        EcoMT->post();
    }
}
