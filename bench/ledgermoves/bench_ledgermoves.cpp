// The ledger move search over years of moves: 200,000 lines of 100,000
// documents over three periods and the demo office's accounts. The list
// window opened by "Αναζήτηση" for one group account ("Πελάτες") and one
// period, timed to its first paint, against the same statement run directly
// on the embedded database in this process with all rows fetched. The two
// take turns for seven rounds; the goal is a ratio of at most 1.5.

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_CheckedComboBox.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AllLGMovesF.h>
#include <Vell_GetLGMovesF.h>
#include <Vell_HelpTableReloads.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rounds = 7;
constexpr int FirstDocument = 1000000;
constexpr int Customers = 2; // "Πελάτες"
constexpr int SearchedPeriod = 2;

// A third period, and two lines a document: one on a customer or a cash
// account, one on the fees or the rent, over the three periods in turn.
void fillOffice(TTestOffice &office)
{
    office.execute(u"insert into T_LGPERIODS (LGP_ID, LGP_DESCR, LGP_BEGDATE, LGP_ENDDATE, LGP_LOCKED) "
                   "values (3, 'Χρήση 2027', '2027-01-01', '2027-12-31', '-')"_s);
    office.execute(u"execute block as declare i integer = 0; declare d integer; begin while (i < 100000) do begin "
                   "d = %1 + :i; "
                   "insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_CATEG, LD_PERIOD, LD_USER_INS, "
                   "LD_USER_UPD) values (:d, dateadd(mod(:i, 360) day to date '2025-01-01') + 365 * mod(:i, 3), "
                   "'Πράξη ' || :i, 'ΠΡΑΞΗ ' || :i, 1011, 1 + mod(:i, 3), 1, 1); "
                   "insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values "
                   "(2 * :d, :d, iif(mod(:i, 2) = 0, 20 + mod(:i, 7), 1), 100, 0, 'Κίνηση'); "
                   "insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values "
                   "(2 * :d + 1, :d, iif(mod(:i, 2) = 0, 3, 16), 0, 100, 'Κίνηση'); "
                   "i = i + 1; end end"_s.arg(FirstDocument));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    fillOffice(office);
    TTestWindowDesk desk(office);
    if (!desk.open(1366, 768)) {
        out << "the demo user could not log in" << Qt::endl;
        return 1;
    }
    desk.info.Appl_Level = 600;
    Vell_ReLoad_LGPeriods(*desk.globals, desk.client.dm);
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());

    Vell_ShowGetLGMoves();
    auto *criteria = qobject_cast<TGetLGMovesF *>(Find_WindowForm(TGetLGMovesF::WindowKind, 0));
    criteria->PeriodOn->setChecked(true);
    for (int i = 0; i < criteria->PeriodsCB->ItemCount(); ++i)
        criteria->PeriodsCB->SetChecked(i, criteria->PeriodsCB->ItemID(i) == SearchedPeriod);
    desk.info.Var_Arr[0] = Customers;
    criteria->CallBack(nullptr, TGetLGMovesF::AccountAnswer, nullptr);
    const auto search = [&] {
        criteria->SearchB->click();
        auto *list = qobject_cast<TAll_LGMovesF *>(Find_WindowForm(TAll_LGMovesF::WindowKind, 0));
        list->grab();
    };
    search(); // warm the server's and the engine's caches, and make the columns
    const QString sql = criteria->SearchSQL().join(u'\n');
    Tavrion_BenchReadDirectly(attachment, sql);
    const auto [window, direct] = Tavrion_BenchSpreadInTurns<2>(Rounds, {
        [&] { return Tavrion_BenchMs(search); },
        [&] { return Tavrion_BenchReadDirectly(attachment, sql); },
    });
    auto *list = qobject_cast<TAll_LGMovesF *>(Find_WindowForm(TAll_LGMovesF::WindowKind, 0));
    out << "moves of one group account in one period over 200,000 lines (" << list->VQ->recordCount()
        << " rows), ms: the window against the statement directly " << Tavrion_BenchVersusText(window, direct)
        << " (goal <= 1.5)" << Qt::endl;
    return 0;
}
