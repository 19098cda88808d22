#include "Oxal_Alert.h"
#include "Oxal_HTMLabel.h"

#include "Oxal_BitBtn.h"
#include "Oxal_CoreLib1.h"
#include "Oxal_MessageHook.h"
#include "ModalDriver.h"
#include "Oxal_Screens.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_Alert : public QObject
{
    Q_OBJECT

private:
    // Shows a box, presses `key` on whatever has the focus, returns the result.
    static int answerWithKey(const QStringList &buttons, int escButton, Qt::Key key)
    {
        Oxal_WhenModalShown<TOxalAlertF>([key](TOxalAlertF *box) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, key);
        });
        return OxalMessageDlg(u"Ερώτηση;"_s, mtaConfirmation, buttons, escButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Oxal_CalcScreensSize();
        Oxal_InstallAlertBox();
        OxalAlert_Init_Language(1);
    }

    void captionsFollowTheLanguage()
    {
        OxalAlert_Init_Language(2);
        QCOMPARE(OxalCap_DefCancel, u"^&Cancel"_s);
        OxalAlert_Init_Language(7);
        QCOMPARE(OxalCap_Yes, u"&Yes"_s);
        OxalAlert_Init_Language(1);
        QCOMPARE(OxalCap_Cancel, u"Ά&κυρο"_s);
        QCOMPARE(OxalCap_DefYes, u"^&Ναί"_s);
        QCOMPARE(Oxal_MsgOKCaption(), u"&ΟΚ"_s);
    }

    void keys_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("escButton");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        const QStringList cancelYes{u"Ά&κυρο"_s, u"^&Ναί"_s};
        QTest::newRow("cancel/yes, Esc 1: Escape") << cancelYes << 1 << int(Qt::Key_Escape) << 1;
        QTest::newRow("cancel/yes, Esc 1: Enter") << cancelYes << 1 << int(Qt::Key_Return) << 2;
        QTest::newRow("one button, Esc 0: Escape") << QStringList{u"&Ok"_s} << 0 << int(Qt::Key_Escape) << 1;
        QTest::newRow("one button, Esc 0: Enter") << QStringList{u"&Ok"_s} << 0 << int(Qt::Key_Return) << 1;
        QTest::newRow("three buttons, default last: Enter")
            << QStringList{u"Α"_s, u"Β"_s, u"^Γ"_s} << 0 << int(Qt::Key_Enter) << 3;
    }

    void keys()
    {
        QFETCH(QStringList, buttons);
        QFETCH(int, escButton);
        QFETCH(int, key);
        QFETCH(int, expected);
        QCOMPARE(answerWithKey(buttons, escButton, Qt::Key(key)), expected);
    }

    void escapeOutsideTheButtonsDoesNothing()
    {
        Oxal_WhenModalShown<TOxalAlertF>([](TOxalAlertF *box) {
            QTest::keyClick(box, Qt::Key_Escape);
            QVERIFY(box->isVisible());
            box->Button(1)->click();
        });
        QCOMPARE(OxalMessageDlg(u"x"_s, mtaWarning, {u"Α"_s, u"Β"_s}, 3), 2);
    }

    void defaultButtonIsBoldAndFocused()
    {
        Oxal_WhenModalShown<TOxalAlertF>([](TOxalAlertF *box) {
            QCOMPARE(box->DefaultButtonIndex(), 1);
            QVERIFY(box->Button(1)->font().bold());
            QVERIFY(!box->Button(0)->font().bold());
            // The box is active once the window system says so: later than
            // shown on a busy machine.
            QTRY_COMPARE(QApplication::focusWidget(), box->Button(1));
            QCOMPARE(box->Button(1)->text(), u"&Ναί"_s);
            box->Button(0)->click();
        });
        QCOMPARE(OxalMessageDlg(u"x"_s, mtaWarning, {u"Ά&κυρο"_s, u"^&Ναί"_s}, 1), 1);
    }

    void singleUnmarkedButtonIsDefaultNotBold()
    {
        TOxalAlertF box;
        box.Setup(0, 0, 0, 0, u"x"_s, mtaCustom, {u"&Ok"_s}, 0);
        QCOMPARE(box.DefaultButton(), box.Button(0));
        QVERIFY(!box.Button(0)->font().bold());
        QCOMPARE(box.EscButton(), 1);
    }

    void accessKeyPressesItsButton()
    {
        Oxal_WhenModalShown<TOxalAlertF>([](TOxalAlertF *box) { QTest::keyClick(box, Qt::Key_C, Qt::AltModifier); });
        QCOMPARE(OxalMessageDlg(u"x"_s, mtaWarning, {u"^&Ok"_s, u"&Cancel"_s}, 0), 2);
    }

    void lineCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("bar") << u"πρώτη|δεύτερη"_s << 2;
        QTest::newRow("carriage return") << u"πρώτη\rδεύτερη"_s << 2;
        QTest::newRow("br") << u"πρώτη<br>δεύτερη"_s << 2;
        QTest::newRow("hr") << u"πρώτη<hr>δεύτερη"_s << 2;
        QTest::newRow("upper-case BR") << u"πρώτη<BR>δεύτερη"_s << 1;
        QTest::newRow("self-closing br") << u"πρώτη<br/>δεύτερη"_s << 1;
        QTest::newRow("line feed") << u"πρώτη\nδεύτερη"_s << 1;
    }

    void lineCount()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        TOxalAlertF box;
        box.ProcMessage(text);
        QCOMPARE(box.MessageLines(), lines);
    }

    void tagsDoNotCountInTheWidth()
    {
        TOxalAlertF plain, tagged;
        plain.ProcMessage(u"Μήνυμα κειμένου"_s);
        tagged.ProcMessage(u"<b>Μήνυμα</b> κειμένου"_s);
        const QFontMetrics metrics(plain.font());
        QCOMPARE(tagged.MessageWidth(), plain.MessageWidth() + 2 * metrics.horizontalAdvance(u'>'));
        QCOMPARE(tagged.ConvertedMessage(), u"<b>Μήνυμα</b> κειμένου"_s);
    }

    void shortTextWidth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("clientWidth");
        QTest::newRow("no icon") << int(mtaCustom) << 170;
        QTest::newRow("icon") << int(mtaWarning) << 220;
    }

    void shortTextWidth()
    {
        QFETCH(int, kind);
        QFETCH(int, clientWidth);
        TOxalAlertF box;
        box.Setup(0, 0, 0, 0, u"Οκ"_s, kind, {u"&Ok"_s}, 0);
        QCOMPARE(box.width(), clientWidth);
        QCOMPARE(box.Label()->x(), kind == mtaCustom ? 10 : 56);
    }

    void longListScrolls()
    {
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << u"Γραμμή %1"_s.arg(i);
        TOxalAlertF box;
        box.Setup(0, 0, 0, 0, QString::fromLatin1(TOxalAlertF::InListMarker) + lines.join(u'|'), mtaInformation,
                  {u"&Ok"_s}, 0);
        box.show();
        QVERIFY(box.InListOn());
        QVERIFY(box.ScrollBox()->isVisible());
        QCOMPARE(box.ScrollBox()->height(), 150);
        QVERIFY(box.ScrollBox()->verticalScrollBar()->maximum() > 0);
        QVERIFY(!box.Label()->GetFullHTMLText().contains(u"OXAL_INLIST"_s));
        QCOMPARE(box.height(), 150 + 35);
    }

    void markerLaterIsText()
    {
        TOxalAlertF box;
        box.Setup(0, 0, 0, 0, u"x[OXAL_INLIST]"_s, mtaCustom, {u"&Ok"_s}, 0);
        QVERIFY(!box.InListOn());
        QVERIFY(!box.ScrollBox()->isVisible());
        QVERIFY(box.ConvertedMessage().contains(u"[OXAL_INLIST]"_s));
    }

    void buttonsRightAligned_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("spacing");
        QTest::newRow("1") << 1 << 20;
        QTest::newRow("2") << 2 << 10;
        QTest::newRow("3") << 3 << 13;
        QTest::newRow("4") << 4 << 15;
        QTest::newRow("5") << 5 << 16;
    }

    void buttonsRightAligned()
    {
        QFETCH(int, count);
        QFETCH(int, spacing);
        QStringList captions;
        for (int i = 0; i < count; ++i)
            captions << u"Κουμπί %1"_s.arg(i);
        TOxalAlertF box;
        box.Setup(0, 0, 0, 0, u"Ένα αρκετά μεγάλο κείμενο για πέντε κουμπιά στη σειρά τους εδώ"_s, mtaCustom,
                  captions, 0);
        const TOxalBitBtn *last = box.Button(count - 1);
        QCOMPARE(last->geometry().right() + 1, box.ButtonPanel()->width() - 2 * spacing);
        for (int i = 1; i < count; ++i)
            QCOMPARE(box.Button(i)->x() - (box.Button(i - 1)->geometry().right() + 1), spacing);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(box.Button(i)->y(), 5);
            QCOMPARE(box.Button(i)->height(), 25);
            QVERIFY(box.Button(i)->width() >= 55);
        }
    }

    void position_data()
    {
        QTest::addColumn<int>("y");
        QTest::newRow("inside") << 300;
        QTest::newRow("beyond the screen") << 100000;
    }

    void position()
    {
        QFETCH(int, y);
        const TOxalScreensSize &screens = Oxal_ScreensSize();
        TOxalAlertF box;
        box.Setup(0, y, 0, 0, u"x"_s, mtaCustom, {u"&Ok"_s}, 0);
        QCOMPARE(box.x(), (screens.Width - box.width()) / 2);
        QCOMPARE(box.y(), y > screens.Height ? screens.Height - 200 : y);
    }

    void memoTitleAndText()
    {
        QString memo = u"αρχικό"_s;
        Oxal_WhenModalShown<TOxalAlertF>([](TOxalAlertF *box) {
            QVERIFY(box->windowTitle().endsWith(u": Σημείωση"_s));
            QCOMPARE(box->ConvertedMessage(), u"Γράψτε:"_s);
            box->Memo()->selectAll();
            QTest::keyClicks(box->Memo(), u"new"_s);
            QTest::keyClick(box->Memo(), Qt::Key_Return, Qt::ControlModifier);
            QTest::keyClicks(box->Memo(), u"text"_s);
            QTest::keyClick(box->Memo(), Qt::Key_Return);
        });
        QCOMPARE(OxalMessageDlgWithMemo(u"Σημείωση^^Γράψτε:"_s, mtaCustom, {u"^&ΟΚ"_s, u"Ά&κυρο"_s}, 2, memo, 100),
                 1);
        QCOMPARE(memo, u"new\ntext"_s);
    }

    void memoWithoutRequestShrinksTheLabel()
    {
        TOxalAlertF box;
        box.SetupMemo(u"Τίτλος^^"_s, mtaCustom, {u"&Ok"_s}, 0, QString(), 10);
        QCOMPARE(box.Label()->height(), 5);
        QVERIFY(box.Label()->isHidden());
        QCOMPARE(box.Memo()->height(), 70);
    }

    void memoKeepsTheMaximumLength()
    {
        TOxalAlertF box;
        box.SetupMemo(u"x"_s, mtaCustom, {u"&Ok"_s}, 0, QString(), 4);
        QTest::keyClicks(box.Memo(), u"abcdef"_s);
        QCOMPARE(box.MemoText(), u"abcd"_s);
    }

    void coreRoutinesUseTheBox()
    {
        Oxal_WhenModalShown<TOxalAlertF>([](TOxalAlertF *box) {
            QCOMPARE(box->Button(0)->text(), u"&ΟΚ"_s);
            QVERIFY(!box->Image());
            QTest::keyClick(box, Qt::Key_Escape);
        });
        OxalInfoMessage(u"Πληροφορία"_s);
    }
};

QTEST_MAIN(tst_Alert)
#include "tst_Alert.moc"
