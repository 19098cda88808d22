#include "Vell_HandCall.h"

#include <Oxal_ApplLib.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

constexpr int HandCallInOut = 2;
constexpr int HandCallKind = 99;
// Thirty seconds, and half a day connected, as parts of a day.
constexpr double HandCallRing = 1.0 / 2880;
constexpr double HandCallConnected = 0.5;

} // namespace

TVell_HandCall Vell_AskHandCall()
{
    const int answer = OxalMessageDlg(
        u"Πρόκειται να Καταχωρήσετε Χειροκίνητα μιά <b></b>Κλήση στο τρέχον τηλ.νούμερο!<br>(Χρησιμοποιείται ΜΟΝΟ όταν "
        "έχει αποτύχει η αυτόματη καταγραφή<br>ώστε να ενημερωθεί χειροκίνητα το αρχείο τηλεφωνικών κλήσεων && "
        "αριθμών!)"_s,
        mkQuestion, {u"Ά&κυρο"_s, u"Με Απάντηση"_s, u"Αναπάντητη"_s}, 1);
    switch (answer) {
    case 2: return TVell_HandCall::Answered;
    case 3: return TVell_HandCall::Unanswered;
    default: return TVell_HandCall::Cancelled;
    }
}

void Vell_InsertHandCall(TOxalKbmClientQuery &query, int phone, int user, bool answered)
{
    query.close();
    query.setSQL(u"insert into T_COLL_TELCALLS_DONE (TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED,TCD_DURATION, TCD_INOUT, "
                 "TCD_CALL_KIND, TCD_ISDN_CALL, TCD_RESULT,TCD_DURATION_CONN, TCD_ORIGINKIND) values"
                 "(?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 0)"_s);
    query.setParams({phone, QDateTime::currentDateTime(), user, answered ? u"+"_s : u"-"_s, HandCallRing, HandCallInOut,
                     HandCallKind, answered ? HandCallConnected : 0.0});
    if (Appl_Info && Appl_Info->SQLDInfo)
        Appl_Info->SQLDInfo->Add_SQL(query.SqlText());
    query.ExecSQL();
}
