#include "Tavrion_TestOffice.h"
#include "Tavrion_TestWorkstation.h"
#include "Tavrion_WindowDriver.h"

#include <Oxal_DataSet.h>
#include <Oxal_FormF.h>
#include <Oxal_MessageRecorder.h>

#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

class TNamedForm : public TOxalFormF
{
    Q_OBJECT
public:
    TNamedForm()
    {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(u"NameEd"_s);
    }
};

} // namespace

// The test office itself: its demo office, its workstations and its driver.
class TestTestOffice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void demoUsersLogIn_data();
    void demoUsersLogIn();
    void noticeIsWaitedFor();
    void windowOpensByKind();
    void modalDialogIsAnswered();

private:
    TTestOffice m_office;
    TOxalMessageRecorder m_messages;
};

void TestTestOffice::initTestCase()
{
    Init_GlWindArray();
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

void TestTestOffice::demoUsersLogIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("demo") << u"demo"_s << TTestOffice::demoPassword();
    QTest::newRow("giorgos") << u"giorgos"_s << TTestOffice::demoPassword();
    QTest::newRow("administrator") << TTestOffice::adminUser() << TTestOffice::adminPassword();
}

void TestTestOffice::demoUsersLogIn()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    TTestWorkstation station(m_office);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(station.logIn(name, password)));
    QVERIFY(m_office.read(u"select * from T_ROLES"_s)->recordCount() >= 2);
}

void TestTestOffice::noticeIsWaitedFor()
{
    TTestWorkstation a(m_office, u"PC-A"_s);
    TTestWorkstation b(m_office, u"PC-B"_s);
    QVERIFY(a.logInDrainingByHand(TTestOffice::adminUser(), TTestOffice::adminPassword()));
    QVERIFY(b.logInDrainingByHand(u"sofia"_s, TTestOffice::demoPassword()));
    QStringList seen;
    b.dm.NoticeHooks.OnTable(16, [&seen] { seen.append(u"16"_s); });
    QVERIFY(!b.dm.waitForMessages(1, 100));
    QVERIFY(a.dm.Publish_NeedUpdMsg_ATable(16));
    QVERIFY(b.dm.waitForMessages(1));
    QVERIFY(b.dm.messageSubjects().at(0).endsWith(u".NEED_UPD"_s));
    b.dm.drain();
    QCOMPARE(seen, QStringList{u"16"_s});
}

void TestTestOffice::windowOpensByKind()
{
    const TTestWindowDriver driver([](int kind, const QVariant &key) {
        if (kind != 5100)
            return false;
        TOxalFormF::CreateSDI<TNamedForm>(kind, key, true)->show();
        return true;
    });
    QCOMPARE(driver.open(5101), nullptr);
    TOxalFormF *form = driver.open(5100, 3);
    QVERIFY(form && form->isVisible());
    QVERIFY(TTestWindowDriver::find<QLineEdit>(form, u"NameEd"_s));
    QCOMPARE(TTestWindowDriver::find<QLineEdit>(form, u"Nothing"_s), nullptr);
    form->CloseWindow();
}

void TestTestOffice::modalDialogIsAnswered()
{
    int steps = 0;
    TTestWindowDriver::answer<TNamedForm>(5200, [&steps](TNamedForm *dialog) {
        ++steps;
        TTestWindowDriver::find<QLineEdit>(dialog, u"NameEd"_s)->setText(u"απάντηση"_s);
        dialog->ModalResult = 1;
        dialog->CloseWindow();
        return false;
    });
    TNamedForm *dialog = TOxalFormF::CreateSDI<TNamedForm>(5200, 0, false);
    QCOMPARE(dialog->ShowModal(), 1);
    QCOMPARE(steps, 1);
}

QTEST_MAIN(TestTestOffice)
#include "tst_TestOffice.moc"
