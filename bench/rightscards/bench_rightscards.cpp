// The user card of a demo user and the role card of the trainees against the
// customer card of a demo customer: each timed from its opening routine to
// the end of its first paint on the offscreen platform, in the same run, the
// three in turn, as the administrator. Best of three; the goal is a ratio of
// at most 1.5 for each of the two rights cards.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_TableImage.h>

#include <Oxal_WindLib.h>
#include <Vell_AUserF.h>
#include <Vell_OneCustF.h>
#include <Vell_OneRoleF.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Runs = 3;

struct PaintWatch : QObject
{
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Milliseconds from `open` to the end of the first paint of the card of
// `kind` and `key`, which is closed afterwards.
double openAndPaint(int kind, int key, const std::function<void()> &open)
{
    QElapsedTimer timer;
    timer.start();
    open();
    TOxalFormF *card = Find_WindowForm(kind, key);
    if (!card)
        return std::numeric_limits<double>::infinity();
    PaintWatch watch;
    card->installEventFilter(&watch);
    card->show();
    while (!watch.painted)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    card->removeEventFilter(&watch);
    QPointer<TOxalFormF> closing(card);
    card->CloseWindow();
    while (closing) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ms;
}

QString ratio(double card, double peer)
{
    return QString::number(card, 'f', 1) + u" ms, ratio "_s + QString::number(card / peer, 'f', 2);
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
    const int user = office.query(u"select USR_ID from T_USERS where USR_NAME = 'Μαρία Κωνσταντίνου'"_s).rows.at(0).at(0).toInt();
    const int role = office.query(u"select ROLE_ID from T_ROLES where ROLE_NAME = 'Ασκούμενοι'"_s).rows.at(0).at(0).toInt();
    const int customer = office.query(u"select min(SY_ID) from T_SYNALL where SY_ID > 0"_s).rows.at(0).at(0).toInt();

    TTestWindowDesk desk(office);
    if (!desk.open(1366, 768, TTestOffice::adminUser(), TTestOffice::adminPassword()))
        return 1;
    desk.info.Appl_Level = 900;

    const auto userCard = [user] {
        return openAndPaint(TVell_AUserF::WindowKind, user, [user] { Vell_OpenUserCard(user); });
    };
    const auto roleCard = [role] {
        return openAndPaint(TOne_RoleF::WindowKind, role, [role] { Vell_OpenRoleCard(role); });
    };
    const auto customerCard = [customer] {
        return openAndPaint(TOneCustF::WindowKind, customer,
                            [customer] { TOneCustF::CreatePersRec(TOneCustF::WindowKind, true, 1, customer); });
    };
    double users = std::numeric_limits<double>::infinity();
    double roles = users;
    double customers = users;
    userCard(); // warm the caches of all three
    roleCard();
    customerCard();
    for (int i = 0; i < Runs; ++i) {
        users = std::min(users, userCard());
        roles = std::min(roles, roleCard());
        customers = std::min(customers, customerCard());
    }
    out << "customer card " << QString::number(customers, 'f', 1) << " ms; user card " << ratio(users, customers)
        << "; role card of the trainees " << ratio(roles, customers) << " (goal <= 1.5 each)" << Qt::endl;
    return 0;
}
