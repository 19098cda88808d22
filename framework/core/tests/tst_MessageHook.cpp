/*
 * Shows that message dialogs are answered by a recorder while one exists, so no user is needed.
 * Constructing the recorder takes over the dialogs, and destroying it gives them back, which is
 * why its scope matters.
 */
#include "Oxal_MessageRecorder.h"

#include <QtTest>

class TestMessageHook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recorderAnswersAndRestores();
    void infoMessageHasOneOkButton();
};

void TestMessageHook::recorderAnswersAndRestores()
{
    {
        TOxalMessageRecorder recorder;
        recorder.queueAnswer(2);
        // The queued 2 is used up by this dialog; the two after it find the queue empty and get 1.
        QCOMPARE(OxalMessageDlg(QStringLiteral("Συνέχεια;"), mkQuestion, {QStringLiteral("Ά&κυρο"), QStringLiteral("^&Ναί")}, 1), 2);
        QCOMPARE(OxalMessageDlg(QStringLiteral("Ξανά;"), mkQuestion, {QStringLiteral("Όχι"), QStringLiteral("Ναι")}, 1), 1);
        QCOMPARE(OxalMessageDlgNoEsc(QStringLiteral("x"), mkWarning, {QStringLiteral("OK")}), 1);
        QCOMPARE(recorder.count(), 3);
        QCOMPARE(recorder.messages().at(0).kind, int(mkQuestion));
        // A dialog without an escape button is recorded with 0, since buttons count from 1.
        QCOMPARE(recorder.last().escButton, 0);
    }
    // With the recorder gone no handler is left: the text goes to the log.
    QCOMPARE(OxalMessageDlg(QStringLiteral("τέλος"), mkStop, {QStringLiteral("OK")}, 0), 1);
}

void TestMessageHook::infoMessageHasOneOkButton()
{
    TOxalMessageRecorder recorder;
    OxalInfoMessage(QStringLiteral("<b>Δημιουργήθηκαν</b> οι φάκελοι"));
    QCOMPARE(recorder.count(), 1);
    QCOMPARE(recorder.last().kind, int(mkNoIcon));
    QCOMPARE(recorder.last().buttons, QStringList{Oxal_MsgOKCaption()});
    QCOMPARE(recorder.last().escButton, 1);
}

QTEST_GUILESS_MAIN(TestMessageHook)
#include "tst_MessageHook.moc"
