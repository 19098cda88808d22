// The standard fields of the case and customer cards after a real login: the
// role's restriction lines decide what its users see and change, the user's
// own lines decide over the role's, and the demo's users keep what they had.

#include "LoginAnswer.h"
#include "ShellTestEnv.h"

#include <Oxal_DateTime.h>
#include <Oxal_DateEdit.h>
#include <Oxal_TableImage.h>
#include <Oxal_FormF.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_BaseYpRec.h>
#include <Vell_OneCustF.h>
#include <Vell_Routes.h>
#include <Vell_YpRec.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString DemoCaseArchive = u"Α-102/2026"_s;
const QString DemoCustomerTaxId = u"045123787"_s;
const QString TestPassword = u"periorismoi-1"_s;

// What a card shows of one field and whether it takes typing in edit mode.
struct TFieldState
{
    bool shown;
    bool editable;
};

} // namespace

Q_DECLARE_METATYPE(TFieldState)

class TestStandardFieldRights : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void cardsFollowTheRestrictions_data();
    void cardsFollowTheRestrictions();

private:
    // A user of a new role with the lawyers' rights and the given standard
    // field lines of the role and of the user; his login name.
    QString addRestrictedUser(const QString &roleLines, const QString &userLines);
    bool logIn(const QString &name, const QString &password);
    // Opens the card through its route and puts it in edit mode with F4, as
    // the user's key in the card does.
    template <class Card> Card *openInEditMode(int windowKind, int id, const std::function<void(int)> &open);
    int cell(const QString &sql, const QVariantList &values = {});

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestStandardFieldRights::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(m_env->startServer());
}

void TestStandardFieldRights::cleanupTestCase()
{
    m_env.reset();
}

void TestStandardFieldRights::init()
{
    QFile::remove(m_env->applIniName());
    m_env->knowServer();
}

void TestStandardFieldRights::cleanup()
{
    Vell_ShutDown();
    Init_GlWindArray();
}

int TestStandardFieldRights::cell(const QString &sql, const QVariantList &values)
{
    return m_env->server.query(sql, values).rows.value(0).value(0).toInt();
}

QString TestStandardFieldRights::addRestrictedUser(const QString &roleLines, const QString &userLines)
{
    TTestOffice &server = m_env->server;
    static int made = 0;
    const QString suffix = QString::number(++made);
    const QString roleName = u"Περιορισμένοι "_s + suffix;
    server.execute(u"insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME, ROLE_DEFFLDS_RESTRICTED) "
                   "values (gen_id(GEN_ROL_ID, 1), ?, ?, ?)"_s,
                   {roleName, roleName.toUpper(), roleLines});
    server.execute(u"insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, "
                   "RSE_I_UPDATE, RSE_I_DELETE) select 0, r.ROLE_ID, l.RSE_SEL_ID, l.RSE_I_QUERY, l.RSE_I_INSERT, "
                   "l.RSE_I_UPDATE, l.RSE_I_DELETE from T_ROLE_SELECTIONS l cross join T_ROLES r "
                   "where l.RSE_ROLE_ID = 11 and r.ROLE_NAME = ?"_s,
                   {roleName});
    const QString login = u"PERIORISMOS"_s + suffix;
    const int user = server.addUser(login, TestPassword);
    server.execute(u"update T_USERS set USR_ROLE = (select ROLE_ID from T_ROLES where ROLE_NAME = ?), "
                   "USR_NAME = ?, USR_DEFFLDS_RESTRICTED = ?, "
                   "USR_GROUP = (select USR_GROUP from T_USERS where USR_NAME = 'Γιώργος Αντωνίου') where USR_ID = ?"_s,
                   {roleName, u"Χειριστής "_s + suffix, userLines.isEmpty() ? QVariant() : QVariant(userLines), user});
    return login;
}

bool TestStandardFieldRights::logIn(const QString &name, const QString &password)
{
    Shell_AnswerLoginWith(name, password);
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    m_env->recorder->clear();
    return Vell_StartUpSteps() && Appl_Info->MainForm;
}

template <class Card>
Card *TestStandardFieldRights::openInEditMode(int windowKind, int id, const std::function<void(int)> &open)
{
    open(id);
    auto *card = qobject_cast<Card *>(Find_WindowForm(windowKind, id));
    if (!card)
        return nullptr;
    Appl_Info->MainForm->activateWindow();
    QApplication::setActiveWindow(Appl_Info->MainForm);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_F4);
    return card;
}

void TestStandardFieldRights::cardsFollowTheRestrictions_data()
{
    QTest::addColumn<QString>("demoUser");
    QTest::addColumn<QString>("roleLines");
    QTest::addColumn<QString>("userLines");
    QTest::addColumn<TFieldState>("startDate");
    QTest::addColumn<TFieldState>("internalNotes");
    QTest::newRow("a demo lawyer") << u"giorgos"_s << QString() << QString() << TFieldState{true, true}
                                   << TFieldState{true, true};
    QTest::newRow("the demo secretary") << u"sofia"_s << QString() << QString() << TFieldState{true, true}
                                        << TFieldState{true, true};
    QTest::newRow("the role may not see the start")
        << QString() << u"CASE|YP_BEGDATE|0|0"_s << QString() << TFieldState{false, false} << TFieldState{true, false};
    QTest::newRow("the role sees the start, not the notes")
        << QString() << u"CASE|YP_BEGDATE|1|0\nCUST|SY_INTERNMEMO|0|0"_s << QString() << TFieldState{true, false}
        << TFieldState{false, false};
    QTest::newRow("the user's lines over the role's")
        << QString() << u"CASE|YP_BEGDATE|0|0\nCUST|SY_INTERNMEMO|0|0"_s << u"CASE|YP_BEGDATE|1|1"_s
        << TFieldState{true, true} << TFieldState{false, false};
}

void TestStandardFieldRights::cardsFollowTheRestrictions()
{
    QFETCH(QString, demoUser);
    QFETCH(QString, roleLines);
    QFETCH(QString, userLines);
    QFETCH(TFieldState, startDate);
    QFETCH(TFieldState, internalNotes);
    const QString login = demoUser.isEmpty() ? addRestrictedUser(roleLines, userLines) : demoUser;
    const QString password = demoUser.isEmpty() ? TestPassword : TTestOffice::demoPassword();
    const int caseId = cell(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {DemoCaseArchive});
    const int customerId = cell(u"select SY_ID from T_SYNALL where SY_AFM = ?"_s, {DemoCustomerTaxId});
    QVERIFY(caseId > 0 && customerId > 0);
    QVERIFY(logIn(login, password));

    auto *caseCard = openInEditMode<TYpRecF>(TBaseYpRecF::WindowKind, caseId,
                                             [](int id) { Vell_Routes().Cases.Vell_ShowCaseCard.Run(QString(), id); });
    QVERIFY(caseCard);
    QTRY_VERIFY_WITH_TIMEOUT(caseCard->IsInEdit, 60000);
    QCOMPARE(!caseCard->BegDateEd->isHidden(), startDate.shown);
    QCOMPARE(!caseCard->BegDateEd->isReadOnly(), startDate.editable);
    // Whatever the user may not change, the card still opens unchanged.
    QVERIFY(!caseCard->is_changed);

    auto *customerCard = openInEditMode<TOneCustF>(TOneCustF::WindowKind, customerId, [](int id) {
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(QString(), id);
    });
    QVERIFY(customerCard);
    QTRY_VERIFY_WITH_TIMEOUT(customerCard->IsInEdit, 60000);
    QCOMPARE(!customerCard->InternMemo->isHidden(), internalNotes.shown);
    QCOMPARE(!customerCard->InternMemo->isReadOnly(), internalNotes.editable);
}

QTEST_MAIN(TestStandardFieldRights)
#include "tst_StandardFieldRights.moc"
