/*
 * Checks, previews and stores a ledger document as rows that belong together: the document's own
 * row in RQ, one ledger line in RDQ and one case move in RECQ. DisplayConfirmPage turns the two
 * amount edits into cents in PersonAmount and CaseAmount; the checks and the rows read those
 * members, so it has to run before them. DoStoreRecLExecute therefore calls it again first, then
 * validates, fills the line and the move, and writes. The line takes the person's amount and the
 * move the case's, both as debits with a zero credit.
 */
#include "Vell_WiDoT1F.h"

#include "Vell_LedgerAmounts.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Vell_Lookups.h>

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

const QString CancelCaption = u"Ά&κυρο"_s;
const QString OkCaption = u"&ΟΚ"_s;
const QString OneAmountZero =
    u"Ένα ποσό είναι μηδενικό!\rΓια να προχωρήσετε στη καταχώρηση επιλέγξτε Οκ αλλοιώς Άκυρο."_s;

// Returns false whatever the answer, so that a check can warn and fail in one return statement.
bool refused(const QString &text)
{
    OxalMessageDlg(text, mkWarning, {CancelCaption}, 1);
    return false;
}

// The double serves the display alone: 123456 cents become 1234.56 before formatting, while the
// rows are filled from the whole cents.
QString money(qint64 cents)
{
    return Oxal_FormatFloat(u"###,##0.00"_s, double(cents) / 100.0, TOxalNumberSeparators());
}

// The edit's amount in cents, halves away from zero.
qint64 centsOf(const TOxalNumEdit &edit)
{
    const qint64 tenThousandths = edit.AsCurrency();
    // Integer division cuts toward zero, so the 50 must carry the amount's sign: 12.345 arrives as
    // 123450 and gives 123500 / 100 = 1235 cents, and -12.345 gives -1235.
    return (tenThousandths + (tenThousandths < 0 ? -50 : 50)) / 100;
}

int currentUser()
{
    return User_Info ? User_Info->User_id : 0;
}

void setZeroWhenEmpty(TOxalField &field)
{
    if (field.isNull())
        field.setInteger(0);
}

} // namespace

QDate TWiDoT1F::documentDate()
{
    return Oxal_TypedDate(DateE);
}

void TWiDoT1F::DisplayConfirmPage()
{
    PersonAmount = centsOf(*PersonAmountE);
    CaseAmount = centsOf(*CaseAmountE);
    const QDate date = documentDate();
    // The label interprets tags, so free text is escaped first. The texts of the first part then
    // go in through a single arg call, which keeps a "%3" typed in the description from being
    // replaced; in the chained calls further down the free text comes last for the same reason.
    const QString escaped = OxalHTMLEscape(DescrE->text());
    ConfirmL->SetHTMLText({
        u"Περιγραφή: <br><IND x=\"10\"><b>%1</b><br>Ημερ/νία:  <br><IND x=\"10\"><b>%2</b><br>Παρ/κό: <br>"
        "<IND x=\"10\"><b>%3</b><br>%4: <b>%5</b><br>"_s
            .arg(escaped, date.isValid() ? Oxal_FormatDateTime(u"ddd, dd.mm.yyyy"_s, Oxal_FromQDate(date)) : QString(),
                 OxalHTMLEscape(PaperE->text()), u"Κίνηση Λογ/σμού"_s, OxalHTMLEscape(Get_LGA_FullDescr(account_id)))
        + u"με το ποσό: <br><IND x=\"10\"><b>%1</b> €<br><br><IND x=\"10\">Η Υπόθεση με ID:%2 ( Κωδ.Φακ.Α: <b>%3</b> )"
          "<br> θα «κινηθεί» με "_s.arg(money(PersonAmount)).arg(Yp_ID).arg(OxalHTMLEscape(yp_arc1))
        + u"<br><IND x=\"10\"><b>%1</b><br>και ποσό:<br><IND x=\"10\"><b><IND x=\"10\">%2</b> €"_s.arg(
            OxalHTMLEscape(Get_ET_FullDescr(case_movekind)), money(CaseAmount))});
}

bool TWiDoT1F::AreAll_Ok()
{
    if (!Tsek_DocDateEdit(DateE))
        return false;
    // A payment may go without a person; the other kinds need at least one of the three IDs.
    if (ld_categ != PaymentKind && dep_id < 1 && symb_id < 1 && edik_id < 1)
        return refused(u"Δεν έχετε επιλέξει Άτομο!"_s);
    if (account_id == 0)
        return refused(u"Δεν έχετε επιλέξει Λογ/σμό Λογιστικής!"_s);
    // Comes last because it may ask a question, and the user should not have to answer it for a
    // document that another check refuses.
    return amountsConfirmed();
}

bool TWiDoT1F::amountsConfirmed()
{
    if (PersonAmount == 0 && CaseAmount == 0)
        return refused(u"Μη ορισθέντα ποσά!"_s);
    if (PersonAmount != 0 && CaseAmount != 0)
        return true;
    // The answer counts the captions from 1, so 2 means OK. Amounts of 100.00 and 0.00 lead here.
    return OxalMessageDlg(OneAmountZero, mkQuestion, {CancelCaption, OkCaption}, 1) == 2;
}

// The line and the move are filled before the card's steps, so that their
// new keys come in the one request with the document's.
void TWiDoT1F::DoStoreRecLExecute()
{
    DisplayConfirmPage();
    if (!AreAll_Ok())
        return;
    fillLine();
    fillMove();
    if (!Write_LGDoc())
        return;
    Update_Caption();
    // Set before the trigger, because slots connected directly to the action run inside that call.
    immed_exit = true;
    DoExitL->trigger();
}

// Writes into RQ's current row without an append, edit or post of its own, unlike fillLine and
// fillMove.
int TWiDoT1F::Fill_LGDOC_Rest()
{
    const int user = currentUser();
    const QString description = DescrE->text().trimmed();
    RQ->fieldByName(u"LD_DATE"_s).setDate(documentDate());
    RQ->fieldByName(u"LD_DOCDESCR"_s).setString(description);
    RQ->fieldByName(u"LD_UDOCDESCR"_s).setString(Uni_UpperCase(description));
    RQ->fieldByName(u"LD_PERIOD"_s).setInteger(UseDateLimits.PID);
    RQ->fieldByName(u"LD_STRNUM"_s).setString(Uni_UpperCase(PaperE->text().trimmed()));
    RQ->fieldByName(u"LD_CATEG"_s).setInteger(ld_categ);
    RQ->fieldByName(u"LD_USER_UPD"_s).setInteger(user);
    // The empty date lets the history box show the database's change time.
    RQ->fieldByName(u"LD_WHEN_LUPD"_s).setDateTime(QDateTime(TMinMaxDates::Vell_LedgerEmptyDate(), QTime(0, 0)));
    // The inserting user is written only while the column is 0, so storing again changes just
    // LD_USER_UPD.
    if (RQ->fieldByName(u"LD_USER_INS"_s).asInteger() == 0)
        RQ->fieldByName(u"LD_USER_INS"_s).setInteger(user);
    return 1;
}

void TWiDoT1F::fillLine()
{
    // A row already present is edited under its own key, so storing again does not add a second
    // line; only a new row takes a temporary key.
    if (RDQ->isEmpty()) {
        RDQ->append();
        RDQ->fieldByName(u"LM_ID"_s).setInteger(Get_NextNegRecID_ByForm());
    } else {
        RDQ->first();
        RDQ->edit();
    }
    Vell_SetAmountCents(RDQ->fieldByName(u"LM_DEBIT"_s), PersonAmount);
    Vell_SetAmountCents(RDQ->fieldByName(u"LM_CREDIT"_s), 0);
    RDQ->fieldByName(u"LM_YPOTH"_s).setInteger(Yp_ID);
    RDQ->fieldByName(u"LM_ACCOUNT"_s).setInteger(account_id);
    RDQ->fieldByName(u"LM_NOTES"_s).setString(LineNotesE->text());
    RDQ->fieldByName(u"LM_SYNALL"_s).setInteger(0);
    RDQ->fieldByName(u"LM_CURRENCY"_s).setInteger(0);
    RDQ->post();
}

// The first ID set wins, in the order dep_id, symb_id, edik_id. With none set the result is -1,
// which a payment can reach, and fillMove then writes 0 in all three columns.
int TWiDoT1F::chosenPersonColumn() const
{
    if (dep_id >= 1)
        return 0;
    if (symb_id >= 1)
        return 1;
    return edik_id > 0 ? 2 : -1;
}

void TWiDoT1F::fillMove()
{
    if (RECQ->isEmpty()) {
        RECQ->append();
        RECQ->fieldByName(u"EN_ID"_s).setInteger(Get_NextNegRecID_ByForm());
    } else {
        RECQ->first();
        RECQ->edit();
    }
    const int user = currentUser();
    const QString paper = Uni_UpperCase(PaperE->text().trimmed());
    RECQ->fieldByName(u"EN_MEMO"_s).setString(MemoE->text());
    RECQ->fieldByName(u"EN_DATE"_s).setDate(documentDate());
    RECQ->fieldByName(u"EN_CUSTST"_s).setInteger(0);
    Vell_SetAmountCents(RECQ->fieldByName(u"EN_DEBIT"_s), CaseAmount);
    Vell_SetAmountCents(RECQ->fieldByName(u"EN_CREDIT"_s), 0);
    // This is the user the payment concerns, taken from user_id; the user who stores goes into
    // CR_USER and UPD_USER below.
    RECQ->fieldByName(u"EN_USER"_s).setInteger(ld_categ == PaymentKind ? user_id : 0);
    RECQ->fieldByName(u"EN_CATEG"_s).setInteger(case_movekind);
    RECQ->fieldByName(u"EN_YPOTH"_s).setInteger(Yp_ID);
    // The person in its own column, 0 in the other two.
    const int person = chosenPersonColumn();
    RECQ->fieldByName(u"EN_DEP"_s).setInteger(person == 0 ? dep_id : 0);
    RECQ->fieldByName(u"EN_SYMB"_s).setInteger(person == 1 ? symb_id : 0);
    RECQ->fieldByName(u"EN_EDIK"_s).setInteger(person == 2 ? edik_id : 0);
    RECQ->fieldByName(u"EN_DIKAST"_s).setInteger(Dikast_ID);
    RECQ->fieldByName(u"EN_LANDREG"_s).setInteger(landreg_id);
    // A thread or status the move already has is kept; the defaults only fill gaps.
    setZeroWhenEmpty(RECQ->fieldByName(u"EN_THREAD"_s));
    if (RECQ->fieldByName(u"EN_STATUS"_s).asString().isEmpty())
        RECQ->fieldByName(u"EN_STATUS"_s).setString(u"*"_s);
    // The same trimmed, upper-cased paper number as in LD_STRNUM, so a change to one conversion
    // has to be made in both.
    RECQ->fieldByName(u"EN_USRSTR1"_s).setString(paper);
    if (RECQ->fieldByName(u"CR_USER"_s).asInteger() == 0)
        RECQ->fieldByName(u"CR_USER"_s).setInteger(user);
    RECQ->fieldByName(u"UPD_USER"_s).setInteger(user);
    RECQ->fieldByName(u"EN_WHEN_LUPD"_s).setDateTime(QDateTime(TMinMaxDates::Vell_LedgerEmptyDate(), QTime(0, 0)));
    RECQ->post();
}
