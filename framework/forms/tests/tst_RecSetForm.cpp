// The record-set naming dialog on the offscreen platform: its layout from the
// message, the rows it shows, the description it accepts, its result codes,
// and the values chosen on its row buttons.
#include "FormsTestEnv.h"
#include "ModalDriver.h"

#include "Oxal_BitBtn.h"
#include "Oxal_HTMLabel.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_RecSetForm.h"

#include <QPlainTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Types the description into the shown dialog and presses the button.
void recSetFormTypeAndPress(TOxal_RecSetForm *form, const QString &text, bool ok)
{
    // Replaces the whole text, including a description the dialog was opened with.
    form->FMemo->setPlainText(text);
    QTest::mouseClick(ok ? form->OKBtn : form->CancelBtn, Qt::LeftButton);
}

// The defaults do not touch MemoText, FSetID or OwnerID, so a test that depends on one of these
// sets it afterwards.
TOxal_RecSetFormInfo recSetFormInfo()
{
    TOxal_RecSetFormInfo info;
    Oxal_RecSetFormInfo_Defaults(info);
    return info;
}

} // namespace

// QtTest runs init and cleanup around each test function and, for data-driven ones, around each
// row, so no two cases share an environment.
class TestRecSetForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { env = std::make_unique<TFormsTestEnv>(); }
    void cleanup() { env.reset(); }

    void defaultsAndReset();
    void layoutFollowsTheMessage_data();
    void layoutFollowsTheMessage();
    void rowsStandAboveTheButtons();
    void description_data();
    void description();
    void escapeCancels();
    void rowValueChosenBeforeCancelStays();
    void changeShowsTheRowValues();

private:
    // Held by pointer so that it can be built and destroyed once per case, while the test object
    // itself lives through the whole run.
    std::unique_ptr<TFormsTestEnv> env;
};

void TestRecSetForm::defaultsAndReset()
{
    TOxal_RecSetFormInfo info;
    info.MinW = 600;
    info.FUseDept = true;
    info.MemoText = u"Πελάτες"_s;
    info.FSetID = 12;
    info.DeptID = 5;
    info.CategID = 6;
    info.OwnerID = 7;
    info.AMess = u"κάτι"_s;
    Oxal_RecSetFormInfo_Defaults(info);
    // The fields were filled with other values first, so a reset that skipped one would show:
    // MinW, for instance, must go from 600 back to 250.
    QCOMPARE(info.MinW, 250);
    QCOMPARE(info.MinH, 100);
    QCOMPARE(info.MinMemoH, 50);
    QCOMPARE(info.LeftSpace, 10);
    QVERIFY(!info.FUseDept);
    QVERIFY(!info.FUseCateg);
    QCOMPARE(info.AMess, QString());
    QCOMPARE(info.DeptID, 0);
    QCOMPARE(info.CategID, 0);
    QCOMPARE(info.WinCaption, QGuiApplication::applicationDisplayName());
    // What the reset leaves for the caller to set.
    QCOMPARE(info.MemoText, u"Πελάτες"_s);
    QCOMPARE(info.FSetID, 12);
    QCOMPARE(info.OwnerID, 7);
}

void TestRecSetForm::layoutFollowsTheMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("widest"); // the widest line's visible text
    QTest::newRow("three lines by |") << u"Πρώτη|Δεύτερη γραμμή|Τρίτη"_s << 3 << u"Δεύτερη γραμμή"_s;
    // Tags take up no width: the middle line is measured without its b element.
    QTest::newRow("carriage returns and tags")
        << u"Αρχή\r<b>Μέση</b> εδώ<br>Τέλος"_s << 3 << u"Μέση εδώ"_s;
    QTest::newRow("a rule ends a line") << u"Πάνω<hr>Κάτω"_s << 2 << u"Πάνω"_s;
    const QString wide = QString(u"Μια πολύ μεγάλη γραμμή μηνύματος "_s).repeated(4);
    // The repeated sentence ends in a blank, and that blank counts towards the expected width.
    QTest::newRow("a line wider than the minimum") << wide + u"|δύο"_s << 2 << wide;
}

void TestRecSetForm::layoutFollowsTheMessage()
{
    QFETCH(QString, message);
    QFETCH(int, lines);
    QFETCH(QString, widest);
    TOxal_RecSetFormInfo info = recSetFormInfo();
    info.AMess = message;
    TOxal_RecSetForm form(info);
    form.Init_Form();
    QCOMPARE(form.fmsg_lines, lines);
    const QFontMetrics metrics(form.font());
    // The label is one text line higher than the message, so three lines get the height of four.
    QCOMPARE(form.MessLabel->height(), metrics.height() * (lines + 1));
    const int width = qMax(250, metrics.horizontalAdvance(widest));
    // fmsg_width is the bare text width; the minimum of 250 applies to the label and the memo
    // only, so a short message keeps a smaller value here.
    QCOMPARE(form.fmsg_width, metrics.horizontalAdvance(widest));
    QCOMPARE(form.MessLabel->width(), width);
    QCOMPARE(form.FMemo->width(), width);
    QCOMPARE(form.FMemo->height(), 50);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // it.
    QCOMPARE(form.FMemo->y(), form.MessLabel->geometry().bottom() + 1);
    QCOMPARE(form.width(), width + 20);
    // Below the memo come a gap of 10 and 35 for the buttons; no optional row is switched on here.
    QCOMPARE(form.height(), form.FMemo->geometry().bottom() + 1 + 10 + 35);
    QVERIFY(!form.MessageHtml.contains(u'|'));
    QCOMPARE(form.OKBtn->geometry(), QRect(form.width() - 140, 5, 120, 25));
    QCOMPARE(form.CancelBtn->geometry(), QRect(form.width() - 280, 5, 100, 25));
}

void TestRecSetForm::rowsStandAboveTheButtons()
{
    TOxal_RecSetFormInfo info = recSetFormInfo();
    info.FUseDept = true;
    info.FUseCateg = true;
    info.FUseOwner = true;
    TOxal_RecSetForm form(info);
    form.Init_Form();
    QVERIFY(form.DeptPanel && form.CategPanel && form.OwnerPanel);
    // The callbacks in the later tests tell the row buttons apart by these object names.
    QCOMPARE(form.DeptBtn->objectName(), u"DEPTBTN"_s);
    QCOMPARE(form.CategBtn->objectName(), u"CATEGBTN"_s);
    QCOMPARE(form.OwnerBtn->objectName(), u"OWNERBTN"_s);
    QVERIFY(form.DeptPanel->y() < form.CategPanel->y());
    QVERIFY(form.CategPanel->y() < form.OwnerPanel->y());
    QVERIFY(form.OwnerPanel->y() < form.BtnPanel->y());
    // Each of the three rows adds 24 to the height, 72 in total.
    QCOMPARE(form.height(), form.FMemo->geometry().bottom() + 1 + 10 + 35 + 3 * 24);
    // The button starts at 60 and ends 20 short of the form's right edge, as 60 + (width - 80) =
    // width - 20.
    QCOMPARE(form.DeptBtn->geometry(), QRect(60, 1, form.width() - 80, 22));
}

void TestRecSetForm::description_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("setID");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("refused");
    // Three characters were typed, but the outer blanks do not count towards the minimum of two.
    // The result 1 comes from the cancel that follows the refusal.
    QTest::newRow("one character between blanks") << u" a "_s << 0 << 1 << true;
    QTest::newRow("only blanks") << u"     "_s << 0 << 1 << true;
    QTest::newRow("two characters, a new set") << u"ab"_s << 0 << 2 << false;
    // An accepted description gives 2 for a new set and 3 for an existing one, here the one with
    // ID 12.
    QTest::newRow("a set being changed") << u"ab"_s << 12 << 3 << false;
    // Blanks are ignored only when the length is checked; the description is stored exactly as
    // typed.
    QTest::newRow("blanks kept around the name") << u"  Πελάτες Αθήνας "_s << 0 << 2 << false;
}

void TestRecSetForm::description()
{
    QFETCH(QString, typed);
    QFETCH(int, setID);
    QFETCH(int, result);
    QFETCH(bool, refused);
    TOxalMessageRecorder messages;
    TOxal_RecSetFormInfo info = recSetFormInfo();
    info.FSetID = setID;
    info.MemoText = u"πριν"_s;
    // Must be registered before the dialog is opened, because the call that shows it returns only
    // after the dialog has closed.
    Oxal_WhenModalShown<TOxal_RecSetForm>([typed, refused](TOxal_RecSetForm *form) {
        recSetFormTypeAndPress(form, typed, true);
        // A refused description leaves the dialog open: the user cancels.
        if (refused && form->isVisible())
            QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
    });
    QCOMPARE(Oxal_ShowRecSetForm(info, setID > 0), result);
    if (refused) {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, u"Απαιτείται να ονοματίσετε το Set (Ελάχιστο Μήκος 2 Χαρ/ρες)"_s);
        QCOMPARE(messages.last().kind, int(mkStop));
        QCOMPARE(messages.last().buttons, QStringList{u"Ά&κυρο"_s});
        QCOMPARE(messages.last().escButton, 0);
        // Neither the refused text nor the cancel may overwrite the caller's description.
        QCOMPARE(info.MemoText, u"πριν"_s);
    } else {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(info.MemoText, typed);
    }
}

void TestRecSetForm::escapeCancels()
{
    TOxal_RecSetFormInfo info = recSetFormInfo();
    info.MemoText = u"Αρχικό"_s;
    Oxal_WhenModalShown<TOxal_RecSetForm>([](TOxal_RecSetForm *form) {
        form->FMemo->setPlainText(u"Άλλο"_s);
        // The key goes to the memo, which has the text, so this also shows that the editor does
        // not swallow Escape.
        QTest::keyClick(form->FMemo, Qt::Key_Escape);
    });
    QVERIFY(!Oxal_AskNewRecSetInfo(&info));
    QCOMPARE(info.MemoText, u"Αρχικό"_s);
    QVERIFY(!info.FUseOwner);
    QVERIFY(info.AMess.startsWith(u"Πρόκειται να καταγράψετε"_s));
}

void TestRecSetForm::rowValueChosenBeforeCancelStays()
{
    TOxal_RecSetFormInfo info = recSetFormInfo();
    info.FUseDept = true;
    info.FUseCateg = true;
    QStringList shown;
    // Records each value handed to a button, in order, which lets the test check both the initial
    // display and later updates.
    info.AssignBtnValProc = [&shown](TOxalBitBtn *button, int value) {
        button->setText(QString::number(value));
        shown << button->objectName() + u'=' + QString::number(value);
    };
    // Returning false means nothing was chosen, and the value must then stay as it was; true
    // passes on the new value through the reference.
    info.SelectbtnClickFunc = [](TOxalBitBtn *button, int &value) {
        if (button->objectName() != u"DEPTBTN"_s)
            return false;
        value = 41;
        return true;
    };
    Oxal_WhenModalShown<TOxal_RecSetForm>([](TOxal_RecSetForm *form) {
        QTest::mouseClick(form->CategBtn, Qt::LeftButton); // nothing chosen
        QTest::mouseClick(form->DeptBtn, Qt::LeftButton);
        QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
    });
    QVERIFY(!Oxal_AskNewRecSetInfo(&info));
    // Cancelling drops an edited description, but a value picked on a row button is written to the
    // info at once and stays.
    QCOMPARE(info.DeptID, 41);
    QCOMPARE(info.CategID, 0);
    // Both rows are shown with 0 when the form is set up. The click on the category button chose
    // nothing and so adds no entry; the department's choice adds the third.
    QCOMPARE(shown, (QStringList{u"DEPTBTN=0"_s, u"CATEGBTN=0"_s, u"DEPTBTN=41"_s}));
}

void TestRecSetForm::changeShowsTheRowValues()
{
    TOxal_RecSetFormInfo info = recSetFormInfo();
    info.FUseDept = true;
    info.FSetID = 12;
    info.DeptID = 3;
    info.OwnerID = 9;
    info.MemoText = u"Υποθέσεις"_s;
    QStringList shown;
    info.AssignBtnValProc = [&shown](TOxalBitBtn *button, int value) {
        shown << button->objectName() + u'=' + QString::number(value);
    };
    Oxal_WhenModalShown<TOxal_RecSetForm>([](TOxal_RecSetForm *form) {
        // A failed check here returns from the lambda alone, before Return is pressed.
        QCOMPARE(form->FMemo->toPlainText(), u"Υποθέσεις"_s);
        QVERIFY(form->OwnerPanel);
        QVERIFY(!form->CategPanel);
        // Return in the memo accepts the dialog instead of adding a line break, which is why the
        // description is compared unchanged below.
        QTest::keyClick(form->FMemo, Qt::Key_Return);
    });
    QVERIFY(Oxal_AskChangeRecSetInfo(&info));
    // The test never sets this flag: asking for a change switches the owner row on, while asking
    // for a new set leaves it off.
    QVERIFY(info.FUseOwner);
    QCOMPARE(info.AMess, u"Αλλάξτε την Περιγραφή ή τα τυχόν λοιπά χαρακτηριστικά του Set!"_s);
    QCOMPARE(shown, (QStringList{u"DEPTBTN=3"_s, u"OWNERBTN=9"_s}));
    QCOMPARE(info.MemoText, u"Υποθέσεις"_s);
}

QTEST_MAIN(TestRecSetForm)
#include "tst_RecSetForm.moc"
