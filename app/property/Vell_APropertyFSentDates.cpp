// Clearing the marks that the property or its encumbrances were sent to the
// creditor: each statement runs at once, and the card's rows follow it.
#include "Vell_APropertyF.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The values equal the bracketed numbers of the question, which lets ClearSentLExecute turn a
// button into a choice by one subtraction.
enum TSentChoice { SentPropertyOnly = 1, SentPropertyAndAll = 2, SentAllEncumbrances = 3, SentFocused = 4 };

// The focused encumbrance's ID is shown in the fourth line when it is positive; 0 for no row, or a
// new row's negative ID, leaves the number out.
QString sentQuestion(int focused)
{
    return u"Διαγραφή Ένδειξης Αποστολής για μία ή περισσότερες Ιδιοκτησιών & Βάρη <br>"
           "[ 1 ] : Διαγραφή Ένδειξης Αποστολής Ιδιοκτησίας MONO<br>"
           "[ 2 ] : Διαγραφή Ένδειξης Αποστολής Ιδιοκτησίας ΚΑΙ ΟΛΩΝ των βαρών<br>"
           "[ 3 ] : Διαγραφή Ένδειξης Αποστολής MONO ΟΛΩΝ των βαρών<br>"_s +
           (focused > 0 ? u"[ 4 ] : Διαγραφή Ένδειξης Αποστολής MONO ΕΠΙΛΕΓΜΕΝΟΥ Βαρους (: %1)<br>"_s.arg(focused)
                        : u"[ 4 ] : Διαγραφή Ένδειξης Αποστολής MONO ΕΠΙΛΕΓΜΕΝΟΥ Βαρους<br>"_s) +
           u"Επιλέγξτε..."_s;
}

void clearDate(TOxalDataSet &rows, const QString &field)
{
    // Edit is called just from browse, so a row already in edit keeps its other changes and is
    // posted with them.
    if (rows.state() == TOxalDataSetState::Browse)
        rows.edit();
    rows.fieldByName(field).clear();
    rows.post();
}

} // namespace

void TVell_APropertyF::ClearSentLExecute()
{
    const int focused = BarhQ->isActive() && !BarhQ->isEmpty() ? BarhQ->fieldByName(u"PROPBA_ID"_s).asInteger() : 0;
    const int answer = OxalMessageDlg(sentQuestion(focused), mkQuestion,
                                      {u"Ά&κυρο"_s, u"[ 1 ]"_s, u"[ 2 ]"_s, u"[ 3 ]"_s, u"[ 4 ]"_s}, 1);
    // Buttons count from 1 and the first one cancels: button [ 3 ] answers 4, which becomes choice
    // 3, while an answer of 1 or less changes nothing.
    if (answer >= 2)
        ClearSentDates(answer - 1);
}

void TVell_APropertyF::ClearSentDates(int Choice)
{
    const int property = rec_id.toInt();
    const int focused = BarhQ->isActive() && !BarhQ->isEmpty() ? BarhQ->fieldByName(u"PROPBA_ID"_s).asInteger() : 0;
    // Without a positive property ID there is no stored row to clear, so no statement is sent.
    if (Choice < SentPropertyOnly || Choice > SentFocused || property <= 0)
        return;
    TOxalKbmClientQuery statement;
    DataModule()->Assign_Queries({&statement});
    // The card's own changes of these rows are not the user's.
    const bool trapping = Trap_changes;
    Trap_changes = false;
    try {
        if (Choice == SentPropertyOnly || Choice == SentPropertyAndAll) {
            // The statement goes before the card's own row: a server error jumps to the catch, and
            // the row keeps its mark as the base does.
            statement.setSQL(u"update T_PROPERTIES set PROP_COLL_SENTDATE=null where PROP_ID=%1"_s.arg(property));
            statement.ExecSQL();
            if (!RQ->isEmpty()) {
                // When the row was already in edit, the date is cleared inside that edit, which is
                // left open with the user's other changes.
                const bool browsing = RQ->state() == TOxalDataSetState::Browse;
                if (browsing)
                    RQ->edit();
                RQ->fieldByName(u"PROP_COLL_SENTDATE"_s).clear();
                if (browsing)
                    RQ->post();
            }
            SentL->setVisible(false);
        }
        if (Choice != SentPropertyOnly) {
            QString sql = u"update T_PROP_BARH set PROPBA_COLL_SENTDATE=null where PROPBA_PROPERTY=%1"_s.arg(property);
            if (Choice == SentFocused)
                sql += u" and (PROPBA_ID=%1)"_s.arg(focused);
            statement.setSQL(sql);
            statement.ExecSQL();
            // Posts an encumbrance still in edit before first() moves off its row.
            postPendingEncumbrance();
            for (BarhQ->first(); !BarhQ->eof(); BarhQ->next())
                if (Choice != SentFocused || BarhQ->fieldByName(u"PROPBA_ID"_s).asInteger() == focused)
                    clearDate(*BarhQ, u"PROPBA_COLL_SENTDATE"_s);
        }
    } catch (const EOxalServerError &error) {
        // Escaped because the dialog takes HTML, as the line breaks of the question show.
        OxalMessageDlg(OxalHTMLEscape(error.message()), mkWarning, {Oxal_MsgOKCaption()}, 1);
    }
    // Reached after a server error as well, because the catch falls through to it; otherwise later
    // edits would go untrapped.
    Trap_changes = trapping;
}
