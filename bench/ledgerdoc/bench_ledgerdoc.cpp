// The ledger document card against the database work it rests on: a
// document of 200 lines with 50 linked case moves, read from the card's
// creation to its first paint on the offscreen platform against the same
// selects run directly on the embedded database in this process (goal: a
// ratio of at most 1.5); and a new document of the same size stored by the
// card in one write-back against one direct insert transaction of the same
// rows (goal: at most 2). Each pair takes turns for 31 rounds: a round takes
// about ten milliseconds, and seven of them on a shared machine gave a
// different ratio at every run.

#include "LGDocTestCard.h"

#include <Tavrion_BenchTimes.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_FbQuery.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rounds = 31;
constexpr int Lines = 200;
constexpr int Moves = 50;
constexpr int Kind = 3001;
constexpr int CustomerAccount = 20;
constexpr int BailiffAccount = 30;
// A hand-picked id, below the range insertDirectly counts through, so the document that is read
// never meets the ones that are inserted.
constexpr int StoredDoc = 900000;

// Each loop runs inside the server as a single block, with the chained arg calls filling %1, %2
// and so on in order. The names with a colon are the block's own variables.
void fillStoredDocument(TTestOffice &office, int caseId)
{
    office.execute(u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_CATEG, LD_PERIOD) "
                   "values (%1, '2026-03-01', 'Μεγάλη πράξη', %2, 2)"_s.arg(StoredDoc).arg(Kind));
    // Row 0 is the bailiff's credit of 248.75; rows 1 to 199 are customer debits of 1.25.
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES, LM_YPOTH) values "
                   "(gen_id(GEN_LM_ID, 1), %2, iif(:i = 0, %3, %4), iif(:i = 0, 0, 1.25), iif(:i = 0, 248.75, 0), "
                   "'Γραμμή ' || :i, %5); i = i + 1; end end"_s.arg(Lines).arg(StoredDoc).arg(BailiffAccount)
                       .arg(CustomerAccount).arg(caseId));
    // EN_INT1 holds the document's id and so ties the move to it. The dates step back a day per
    // row, from today to 49 days ago.
    office.execute(u"execute block as declare i integer = 0; begin while (i < %1) do begin "
                   "insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, "
                   "EN_DEBIT, EN_CURRENCY, EN_INT1) values (gen_id(GEN_ECONOM_ID, 1), 43, %2, 1, current_date - :i, '+', "
                   "'Κίνηση πράξης ' || :i, 0, 5, 0, %3); i = i + 1; end end"_s.arg(Moves).arg(caseId).arg(StoredDoc));
}

// Closes the card and returns only once it is destroyed, when the QPointer turns null, so no round
// leaves its window behind for the next. Both callers read their clock before calling it.
void settle(QPointer<TLGDocTestCard> card)
{
    card->immed_exit = true;
    card->CloseWindow();
    while (card) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents alone need not deliver deferred deletes when no event loop is running, and
        // the wait for the card to go could then last forever.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Milliseconds from the card's creation to the end of its first paint.
double openAndPaint(QStringList &statements)
{
    bool painted = false;
    struct PaintWatch : QObject {
        bool &painted;
        explicit PaintWatch(bool &p) : painted(p) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            // A filter sees the event before the card does, so the flag goes up before the
            // painting. It is read only after processEvents returns, when the paint is over.
            if (event->type() == QEvent::Paint)
                painted = true;
            // Passes the event on; returning true would swallow the paint being timed.
            return false;
        }
    } watch(painted);
    QElapsedTimer timer;
    timer.start();
    TLGDocTestCard *card = TLGDocTestCard::open(Kind, StoredDoc);
    // A failed opening counts as infinitely slow, so it can't pass for a fast round.
    if (!card)
        return std::numeric_limits<double>::infinity();
    // Watches the card itself; paint events of its child widgets don't pass through here.
    card->installEventFilter(&watch);
    while (!painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    card->removeEventFilter(&watch);
    statements.clear();
    // Takes the SQL from the card while it is still open, so that readDirectly runs the very
    // selects of the latest opening.
    for (TOxalKbmClientQuery *query : std::as_const(card->LGDocReadTables))
        statements << query->SqlText();
    settle(card);
    return ms;
}

// Runs all the selects in one transaction and also loads each result into a data set, so the time
// covers building the rows as well as fetching them. The caller makes the attachment beforehand,
// outside the clock.
double readDirectly(const TOxalFbAttachment &attachment, const QStringList &statements)
{
    QElapsedTimer timer;
    timer.start();
    TOxalFbTransaction transaction(attachment);
    for (const QString &sql : statements) {
        TOxalDataSet rows;
        Oxal_LoadDataSetFromImage(rows, Oxal_FbQueryImage(transaction, sql));
    }
    transaction.commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

// A new balanced document: one credit line, the rest debits, and its moves.
double storeByCard(int caseId)
{
    // An id of -1 asks for a new document, where openAndPaint passes the id of a stored one.
    TLGDocTestCard *card = TLGDocTestCard::open(Kind, -1);
    if (!card)
        return std::numeric_limits<double>::infinity();
    card->addLine(BailiffAccount, u"0"_s, u"248.75"_s, u"Γραμμή 0"_s, caseId);
    for (int i = 1; i < Lines; ++i)
        card->addLine(CustomerAccount, u"1.25"_s, u"0"_s, u"Γραμμή %1"_s.arg(i), caseId);
    for (int i = 0; i < Moves; ++i)
        card->addMove(caseId, 43, u"5"_s);
    // The clock starts after the lines and moves are on the card, so filling it in is not counted,
    // only Store_LGDoc.
    QElapsedTimer timer;
    timer.start();
    const bool stored = card->Store_LGDoc();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    settle(card);
    return stored ? ms : std::numeric_limits<double>::infinity();
}

// Takes its ids for all three tables from one counter that the caller keeps, 251 a call: the first
// call uses 2000001 for the document, up to 2000201 for the lines and up to 2000251 for the moves.
// Since the counter is passed by reference, later rounds never repeat a key.
double insertDirectly(const TOxalFbAttachment &attachment, int caseId, int &nextId)
{
    QElapsedTimer timer;
    timer.start();
    TOxalFbTransaction transaction(attachment);
    const int doc = ++nextId;
    TOxalFbStatement(transaction, u"insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_CATEG, LD_PERIOD, "
                                  "LD_USER_INS, LD_USER_UPD) values (?, ?, ?, ?, ?, ?, ?, ?)"_s)
        .execute({doc, QDate(2026, 3, 15), u"Δοκιμαστική πράξη"_s, u"ΔΟΚΙΜΑΣΤΙΚΗ ΠΡΑΞΗ"_s, Kind, 2, 2, 2});
    // One statement object serves all 200 lines; only the parameters change from row to row.
    TOxalFbStatement line(transaction, u"insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, "
                                       "LM_NOTES, LM_YPOTH) values (?, ?, ?, ?, ?, ?, ?)"_s);
    for (int i = 0; i < Lines; ++i)
        line.execute({++nextId, doc, i == 0 ? BailiffAccount : CustomerAccount, i == 0 ? u"0"_s : u"1.25"_s,
                      i == 0 ? u"248.75"_s : u"0"_s, u"Γραμμή %1"_s.arg(i), caseId});
    TOxalFbStatement move(transaction, u"insert into T_ECONOM (EN_ID, EN_CATEG, EN_YPOTH, EN_SYMB, EN_DEBIT, EN_CREDIT, "
                                       "EN_INT1, EN_INT2, EN_INT3, EN_INT4, EN_THREAD, EN_LG) "
                                       "values (?, 43, ?, 0, 5, 0, ?, 0, 0, 0, 0, 0)"_s);
    for (int i = 0; i < Moves; ++i)
        move.execute({++nextId, caseId, doc});
    // Committing inside the clock makes the time cover the whole transaction, not just the
    // inserts.
    transaction.commit();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must come before QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    TTestOffice office;
    if (!office.start()) {
        out << "server did not start: " << office.errorText() << Qt::endl;
        return 1;
    }
    // The lines and moves all hang on this case of the demo office; the select must find it, as
    // at(0) needs a row.
    const int caseId =
        office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'"_s).rows.at(0).at(0).toInt();
    fillStoredDocument(office, caseId);

    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    TTestWorkstation station(office);
    if (!station.logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())))
        return 1;
    TVell_ApplInfo info;
    info.Init_Info();
    // These globals point at objects local to main, so they hold only until it returns and are
    // cleared at the end.
    Appl_Info = &info;
    Vell_ApplInfo = &info;
    User_Info = &station.user;
    info.FilesInfo->Private_Path = dir.path() + u"/"_s;
    info.FilesInfo->Local_IniFName = dir.filePath(u"User_Tavrion.ini"_s);
    // The same period that the stored document and the directly inserted ones carry in LD_PERIOD.
    info.LG_Info->LG_Curr_Period = 2;
    info.LG_Info->LG_Prev_Period = 1;
    info.LG_Info->Vat_Update_Account = 13;
    TVellGlobF globals;
    info.Appl_GlobalsForm = &globals;
    info.Appl_DataModule = &station.dm;
    Vell_ReLoad_CurrUser(globals, station.dm, station.user, false, false);
    Vell_Load_HelpTables(globals, station.dm, 255, u"04.107"_s);
    TOxalMainFormF main;
    info.MainForm = &main;
    main.resize(1366, 768);
    main.show();
    Init_GlWindArray();
    // Nothing waits for a button: the card's boxes answer themselves.
    TOxalMessageRecorder messages;

    QStringList statements;
    openAndPaint(statements); // warm the engine's and the widgets' caches
    const TOxalFbAttachment attachment = TOxalFbAttachment::attach(office.databasePath());
    // Depends on the opening above, which filled the list of statements; with an empty list it
    // would time a bare transaction.
    readDirectly(attachment, statements);
    const auto [shown, read] = Tavrion_BenchSpreadInTurns<2>(Rounds, {
        [&] { return openAndPaint(statements); },
        [&] { return readDirectly(attachment, statements); },
    });

    int nextId = 2000000;
    // One untimed store on each side, results dropped, so that neither enters its first round
    // cold.
    storeByCard(caseId);
    insertDirectly(attachment, caseId, nextId);
    const auto [stored, inserted] = Tavrion_BenchSpreadInTurns<2>(Rounds, {
        [&] { return storeByCard(caseId); },
        [&] { return insertDirectly(attachment, caseId, nextId); },
    });

    // The message count shows whether the card raised boxes during the runs, since the recorder
    // answers them unseen.
    out << "ledger document of " << Lines << " lines and " << Moves << " moves (" << statements.size()
        << " selects), ms: shown and painted against the selects directly " << Tavrion_BenchVersusText(shown, read)
        << " (goal <= 1.5)\n  stored by the card against one direct insert transaction "
        << Tavrion_BenchVersusText(stored, inserted) << " (goal <= 2); " << messages.count() << " messages" << Qt::endl;
    // Cleared while info and station still exist, so that nothing destroyed after this reaches
    // them through a stale pointer.
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
    return 0;
}
