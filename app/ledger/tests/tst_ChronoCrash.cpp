// Running work timers survive a crash: a probe workstation logs in to the
// test office's server, runs its timers to the sixty-second save and is
// killed with SIGKILL; the next login reads both timers back with their
// kind, action, type, time, comments and counting state.

#include "ChronoTestDesk.h"

#include <Tavrion_TestOffice.h>

#include <OxalChrono.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_MChrono.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestChronoCrash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWorkstationsTimersComeBack();
};

void TestChronoCrash::killedWorkstationsTimersComeBack()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString privateFolder = dir.filePath(u"Private/"_s);
    QVERIFY(QDir().mkpath(privateFolder));
    TTestOffice office;
    QVERIFY2(office.start(), qPrintable(office.errorText()));
    const int caseId =
        office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {u"Ε-302/2026"_s}).rows.at(0).at(0).toInt();
    const int actionId = 82001;
    office.execute(u"insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, "
                   "EN_MEMO, EN_DURATION) values (?, 1, 1, 1001, ?, 1, current_date, '+', 'Προετοιμασία δικασίμου', 0)"_s,
                   {actionId, caseId});

    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(qEnvironmentVariable("TAVRION_BUILD_DIR") + u"/bin/vell_ledger_crashprobe"_s,
                {QString::number(office.port()), privateFolder, QString::number(actionId)});
    QVERIFY2(probe.waitForStarted(), qPrintable(probe.errorString()));
    QByteArray said;
    while (!said.contains("saved") && probe.state() == QProcess::Running && probe.waitForReadyRead(60000))
        said += probe.readAllStandardOutput();
    QVERIFY2(said.contains("saved"), qPrintable(u"probe ended with %1"_s.arg(probe.exitCode())));
    probe.kill();
    QVERIFY(probe.waitForFinished());
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    const QString file = privateFolder + u"Chrono_TempSaved_Bin_v1.bin"_s;
    QVERIFY(QFile::exists(file));

    TChronoTestDesk desk(office.port(), privateFolder);
    QVERIFY(desk.logIn());
    TOxalMessageRecorder messages;
    Init_GlWindArray();
    Vell_LoadCurrentChronos(file);
    TMChronoF *form = Vell_ChronosForm();
    QVERIFY(form);
    QCOMPARE(form->ChronoCount(), 2);
    // The file holds the last timer first.
    const TOxalChrono &phone = *form->Chrono(1).TheChrono;
    QCOMPARE(phone.IntValue1, int(ChronoKindPhone));
    QCOMPARE(phone.IntValue2, TMChronoF::PhoneEnType);
    QCOMPARE(phone.text(), u"0:00:20"_s);
    QCOMPARE(phone.StrValue1, u"Κλήση κ. Ιωάννου για την εξόφληση"_s);
    QVERIFY(!phone.Active);
    const TOxalChrono &bound = *form->Chrono(0).TheChrono;
    QCOMPARE(bound.IntValue1, int(ChronoKindBound));
    QCOMPARE(bound.IntValue2, 1001);
    QCOMPARE(bound.IntValue3, caseId);
    QCOMPARE(bound.IntValue4, actionId);
    QCOMPARE(bound.text(), u"0:00:40"_s);
    QCOMPARE(bound.StrValue1, u"Προετοιμασία δικασίμου"_s);
    QVERIFY(bound.Active);
    // The names come from the case again.
    QCOMPARE(form->Chrono(0).YpArc1, u"Ε-302/2026"_s);
    QVERIFY(!bound.StrValue2.isEmpty());
    QVERIFY(bound.toolTip().contains(u"Κωδ.Φακ.Α: Ε-302/2026"_s));

    messages.queueAnswer(2);
    form->DeleteAllLExecute();
    form->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desk.forget();
}

QTEST_MAIN(TestChronoCrash)
#include "tst_ChronoCrash.moc"
