// The e-mail job without a back end: how receivers are taken, the error
// list a caller lends it, its settings in a settings file (defaults written
// back, the password stored protected and never in the clear) and in the
// office-wide settings rows of a real office (no password written there).

#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_EmailLib.h>
#include <Oxal_Field.h>
#include <Oxal_IniFiles.h>
#include <Oxal_MessageRecorder.h>
#include <Tavrion_TestOffice.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The SQL of officeRowsHoldNoPassword spells this name out, so the two must be changed together.
const QString Section = u"EMAIL"_s;
// Holds letters outside ASCII, so the round trip also covers the text encoding.
const QString Secret = u"κωδικός-Γραφείου"_s;

// A file that cannot be opened reads as empty. Tests that want the password absent from it
// therefore also check for something that must have been stored.
QString fileText(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One "address|name" text per receiver, so that a whole list can be compared at once and a failure
// shows both parts.
QStringList receiverTexts(const QList<TOxalEmailReceiverRec> &receivers)
{
    QStringList texts;
    for (const TOxalEmailReceiverRec &receiver : receivers)
        texts << receiver.REmail + u'|' + receiver.RName;
    return texts;
}

// The section's rows of the dataset as "KEY=value", in key order.
QStringList sectionRows(TOxalDataSet &rows)
{
    // Walks the dataset from its first row and leaves it at the end. The section is compared here,
    // because the query reads the whole table.
    QStringList found;
    for (rows.first(); !rows.eof(); rows.next()) {
        if (rows.fieldByName(u"INI_SECTION"_s).asString() == Section)
            found << rows.fieldByName(u"INI_VAR"_s).asString() + u'=' + rows.fieldByName(u"INI_VALUE"_s).asString();
    }
    // The query asks for no order, so sorting is what makes the result comparable to a fixed list.
    found.sort();
    return found;
}

} // namespace

// The settings file tests each work in a temporary folder of their own and can run in any order.
// The office is shared and started once, though only the last test uses its rows.
class TestEmailInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void addReceiver_data();
    void addReceiver();
    void externalErrorList();
    void emptySectionGivesTheDefaultsAndWritesThem();
    void settingsRoundTripWithAProtectedPassword();
    void plainPasswordIsProtectedAtTheNextSave();
    void changedKeyFileEmptiesThePassword();
    void passwordThatCannotBeProtectedIsNotStored();
    void officeRowsHoldNoPassword();

private:
    TTestOffice m_office;
};

void TestEmailInfo::initTestCase()
{
    // When this fails Qt Test runs none of the test functions, including those that need no
    // office.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
}

// Each row names the input and what the three lists must hold afterwards; a rejected receiver
// leaves all three empty. An empty testAddress means normal mode. The name passed in is the same
// for all rows.
void TestEmailInfo::addReceiver_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("testAddress");
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QStringList>("cc");
    QTest::addColumn<QStringList>("bcc");
    const QString none;
    QTest::newRow("To") << u"a@b.gr"_s << 1 << none << QStringList{u"a@b.gr|Α"_s} << QStringList() << QStringList();
    QTest::newRow("Cc, trimmed") << u" a@b.gr "_s << 2 << none << QStringList() << QStringList{u"a@b.gr|Α"_s}
                                 << QStringList();
    QTest::newRow("Bcc") << u"a@b.gr"_s << 3 << none << QStringList() << QStringList() << QStringList{u"a@b.gr|Α"_s};
    // An "@" somewhere is not enough: at the first position there is nothing before it, and the
    // receiver is dropped.
    QTest::newRow("\"@\" first") << u"@b.gr"_s << 1 << none << QStringList() << QStringList() << QStringList();
    QTest::newRow("no \"@\"") << u"ab.gr"_s << 1 << none << QStringList() << QStringList() << QStringList();
    QTest::newRow("empty") << u"   "_s << 1 << none << QStringList() << QStringList() << QStringList();
    // Only kinds 1 to 3 have a list; the values on either side, 4 and 0, drop a valid address
    // without falling back to To.
    QTest::newRow("kind 4") << u"a@b.gr"_s << 4 << none << QStringList() << QStringList() << QStringList();
    QTest::newRow("kind 0") << u"a@b.gr"_s << 0 << none << QStringList() << QStringList() << QStringList();
    // In test mode both the address and the name are replaced, while the kind still decides the
    // list: kind 2 puts the test receiver in Cc.
    const QString testReceiver = u"dokimi@example.com|Test Email Receiver's Name"_s;
    QTest::newRow("test mode") << u"a@b.gr"_s << 2 << u" dokimi@example.com "_s << QStringList()
                               << QStringList{testReceiver} << QStringList();
    // The receiver's own address is not checked in test mode, since it is not the one used.
    QTest::newRow("test mode, address without \"@\"") << u"ab.gr"_s << 1 << u"dokimi@example.com"_s
                                                        << QStringList{testReceiver} << QStringList() << QStringList();
    // A single blank is not empty, so the job is in test mode, but trimming leaves no address. The
    // receiver is dropped and the real address must not be used instead.
    QTest::newRow("test mode, empty test address") << u"a@b.gr"_s << 1 << u" "_s << QStringList() << QStringList()
                                                    << QStringList();
}

void TestEmailInfo::addReceiver()
{
    QFETCH(QString, email);
    QFETCH(int, kind);
    QFETCH(QString, testAddress);
    QFETCH(QStringList, to);
    QFETCH(QStringList, cc);
    QFETCH(QStringList, bcc);
    TOxalEmailInfo job;
    // Derived from the address column, which is why the blank in the last row still switches test
    // mode on.
    job.IsTestEmail = !testAddress.isEmpty();
    job.SendEmailTest = testAddress;
    job.AddReceiver(email, u"Α"_s, kind);
    QCOMPARE(receiverTexts(job.Receivers), to);
    QCOMPARE(receiverTexts(job.CCReceivers), cc);
    QCOMPARE(receiverTexts(job.BCCReceivers), bcc);
}

void TestEmailInfo::externalErrorList()
{
    QStringList callers{u"πρώτο"_s};
    {
        TOxalEmailInfo job;
        job.ApplyExternalErrList(callers);
        // Addresses are compared, not contents: the job has to use the caller's list itself and
        // not a copy.
        QCOMPARE(&job.ErrList(), &callers);
        job.UndoExternalErrList();
        // After the undo the job is back on a list of its own, which took over none of the
        // caller's lines.
        QVERIFY(&job.ErrList() != &callers);
        QVERIFY(job.ErrList().isEmpty());
        // Lent once more so that the job is destroyed while it holds the list. The list belongs to
        // the caller, so the destructor may neither free nor clear it.
        job.ApplyExternalErrList(callers);
    }
    // The job is gone and the caller's list with it untouched.
    QCOMPARE(callers, QStringList{u"πρώτο"_s});
}

void TestEmailInfo::emptySectionGivesTheDefaultsAndWritesThem()
{
    QTemporaryDir dir;
    TOxalIniFile ini(dir.filePath(u"tavrion.ini"_s));
    TOxalEmailInfo job;
    // Set against the expected default, so that the check below proves the read has set it.
    job.WeWantTLS = false;
    job.ReadSettingsFromIni(ini, Section, 255);
    QCOMPARE(job.Port, 25);
    QVERIFY(job.AskReadConf);
    QVERIFY(!job.AskDeliveryConf);
    QCOMPARE(job.Priority, 0);
    QCOMPARE(job.BlockSize, 15);
    QVERIFY(job.WeWantTLS);
    // The keys are compared in the order they stand in the file, so adding, removing or reordering
    // a setting shows up here.
    QCOMPARE(ini.ReadSection(Section),
             (QStringList{u"Host"_s, u"Port"_s, u"UserName"_s, u"Password"_s, u"OurSendName"_s, u"OurSendEmail"_s,
                          u"OurReplyName"_s, u"OurReplyEmail"_s, u"AskReadConf"_s, u"AskDeliveryConf"_s,
                          u"Priority"_s, u"SendEmailTest"_s, u"BlockSize"_s, u"WeWantTLS"_s}));
    QCOMPARE(ini.ReadString(Section, u"Port"_s, {}), u"25"_s);
    // Yes and no values are stored as 1 and 0.
    QCOMPARE(ini.ReadString(Section, u"AskReadConf"_s, {}), u"1"_s);
    QCOMPARE(ini.ReadString(Section, u"BlockSize"_s, {}), u"15"_s);
    QCOMPARE(ini.ReadString(Section, u"WeWantTLS"_s, {}), u"1"_s);
}

// The values differ from the defaults, for instance port 587 against 25, block size 30 against 15
// and priority -1 against 0. A setting that was not stored or not read would come back as its
// default and fail.
void TestEmailInfo::settingsRoundTripWithAProtectedPassword()
{
    QTemporaryDir dir;
    TOxalIniFile ini(dir.filePath(u"tavrion.ini"_s));
    TOxalEmailInfo written;
    written.Host = u"mail.example.gr"_s;
    written.Port = 587;
    written.UserName = u"grafeio"_s;
    written.Password = Secret;
    written.OurSendName = u"Δικηγορικό Γραφείο Δημητρίου"_s;
    written.OurSendEmail = u"grafeio@example.com"_s;
    written.OurReplyName = u"Γραμματεία"_s;
    written.OurReplyEmail = u"grammateia@example.com"_s;
    written.AskReadConf = false;
    written.AskDeliveryConf = true;
    written.Priority = -1;
    written.SendEmailTest = u"dokimi@example.com"_s;
    written.BlockSize = 30;
    written.WeWantTLS = false;
    QVERIFY(written.WriteSettingsToIni(ini, Section, 255));
    const QString text = fileText(ini.FileName());
    QVERIFY2(!text.contains(Secret), qPrintable(text));
    // The prefix marks a protected value. Reading through the file's own interface also proves
    // that the key was written at all.
    QVERIFY(ini.ReadString(Section, u"Password"_s, {}).startsWith(u"enc1:"_s));

    // A fresh job, so that nothing can be left over from the one that wrote.
    TOxalEmailInfo read;
    read.ReadSettingsFromIni(ini, Section, 255);
    QCOMPARE(read.Host, written.Host);
    QCOMPARE(read.Port, 587);
    QCOMPARE(read.UserName, written.UserName);
    QCOMPARE(read.Password, Secret);
    QCOMPARE(read.OurSendName, written.OurSendName);
    QCOMPARE(read.OurSendEmail, written.OurSendEmail);
    QCOMPARE(read.OurReplyName, written.OurReplyName);
    QCOMPARE(read.OurReplyEmail, written.OurReplyEmail);
    QVERIFY(!read.AskReadConf);
    QVERIFY(read.AskDeliveryConf);
    QCOMPARE(read.Priority, -1);
    QCOMPARE(read.SendEmailTest, written.SendEmailTest);
    QCOMPARE(read.BlockSize, 30);
    QVERIFY(!read.WeWantTLS);
}

void TestEmailInfo::plainPasswordIsProtectedAtTheNextSave()
{
    QTemporaryDir dir;
    TOxalIniFile ini(dir.filePath(u"tavrion.ini"_s));
    // Written past the job, as a file with a password in the clear would hold it. The read has to
    // accept it unchanged, and the next save replaces it with the protected form.
    ini.WriteString(Section, u"Password"_s, Secret);
    TOxalEmailInfo job;
    job.ReadSettingsFromIni(ini, Section, 255);
    QCOMPARE(job.Password, Secret);
    QVERIFY(job.WriteSettingsToIni(ini, Section, 255));
    const QString text = fileText(ini.FileName());
    QVERIFY(text.contains(u"Password=enc1:"_s));
    QVERIFY2(!text.contains(Secret), qPrintable(text));
}

void TestEmailInfo::changedKeyFileEmptiesThePassword()
{
    QTemporaryDir dir;
    TOxalIniFile ini(dir.filePath(u"tavrion.ini"_s));
    TOxalEmailInfo job;
    job.Password = Secret;
    // Saved before the key file is touched, so the stored password belongs to the earlier key.
    QVERIFY(job.WriteSettingsToIni(ini, Section, 255));
    QFile key(dir.filePath(u"tavrion.key"_s));
    // Truncated and filled with other bytes: the file is still there and readable, but no longer
    // fits the stored password. The read must then give an empty password, not a garbled one.
    QVERIFY(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write(QByteArray(32, 'x'));
    key.close();
    TOxalEmailInfo read;
    read.ReadSettingsFromIni(ini, Section, 255);
    QCOMPARE(read.Password, QString());
}

void TestEmailInfo::passwordThatCannotBeProtectedIsNotStored()
{
    QTemporaryDir dir;
    TOxalIniFile ini(dir.filePath(u"tavrion.ini"_s));
    // A folder where the key would go: not even the superuser makes the key.
    QVERIFY(QDir().mkpath(dir.filePath(u"tavrion.key"_s)));
    // Records the messages shown, so that the test can count them and compare the text.
    TOxalMessageRecorder messages;
    TOxalEmailInfo job;
    job.Host = u"mail.example.gr"_s;
    job.Password = Secret;
    // The result is false because of the password alone; the remaining settings are still written,
    // as the check of Host shows.
    QVERIFY(!job.WriteSettingsToIni(ini, Section, 255));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, u"Δεν ήταν δυνατή η προστασία του κωδικού· ο κωδικός δεν αποθηκεύτηκε."_s);
    // The fallback "absent" tells a missing key from an empty one: the key is there with an empty
    // value.
    QCOMPARE(ini.ReadString(Section, u"Password"_s, u"absent"_s), QString());
    QCOMPARE(ini.ReadString(Section, u"Host"_s, {}), u"mail.example.gr"_s);
    QVERIFY(!fileText(ini.FileName()).contains(Secret));
}

void TestEmailInfo::officeRowsHoldNoPassword()
{
    // The test expects an exact set of rows, so whatever the office already holds for the section
    // goes first.
    m_office.execute(u"delete from T_DBINI where INI_SECTION = 'EMAIL'"_s);
    m_office.execute(u"insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) "
                     "values (gen_id(GEN_INI_ID, 1), 'EMAIL', 'PASSWORD', ?, 'STR')"_s,
                     {Secret});
    // Read after the insert, so that the dataset contains the password row.
    std::unique_ptr<TOxalDataSet> rows = m_office.read(u"select * from T_DBINI"_s);
    TOxalEmailInfo job;
    // These two have no row in the office settings. The values set here must survive the read
    // instead of being replaced by defaults.
    job.SendEmailTest = u"dokimi@example.com"_s;
    job.BlockSize = 7;
    job.ReadSettingsFromDbIni(*rows, Section, 255);
    // An existing password row is still taken over as it stands, although none is written back
    // later.
    QCOMPARE(job.Password, Secret);
    QCOMPARE(job.SendEmailTest, u"dokimi@example.com"_s);
    QCOMPARE(job.BlockSize, 7);
    QCOMPARE(job.Port, 25);
    QVERIFY(job.WeWantTLS);
    // Reading adds the missing rows with their defaults and leaves the password row in place.
    // Twelve rows result: the fourteen settings of the file without SendEmailTest and BlockSize.
    QCOMPARE(sectionRows(*rows),
             (QStringList{u"ASKDELIVERYCONF=0"_s, u"ASKREADCONF=1"_s, u"HOST="_s, u"OURREPLYEMAIL="_s,
                          u"OURREPLYNAME="_s, u"OURSENDEMAIL="_s, u"OURSENDNAME="_s, u"PASSWORD="_s + Secret,
                          u"PORT=25"_s, u"PRIORITY=0"_s, u"USERNAME="_s, u"WEWANTTLS=1"_s}));

    job.Host = u"mail.example.gr"_s;
    job.WriteSettingsToDbIni(*rows, Section, 255);
    const QStringList written = sectionRows(*rows);
    QVERIFY(written.contains(u"HOST=mail.example.gr"_s));
    // Saving removes the password row that was there before, rather than just leaving it out. The
    // filter matches the word anywhere in a row, so an emptied "PASSWORD=" would fail as well.
    QCOMPARE(written.filter(u"PASSWORD"_s), QStringList());
    QCOMPARE(written.filter(u"SENDEMAILTEST"_s) + written.filter(u"BLOCKSIZE"_s), QStringList());
}

QTEST_MAIN(TestEmailInfo)
#include "tst_EmailInfo.moc"
