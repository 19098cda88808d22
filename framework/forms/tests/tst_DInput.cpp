/*
 * Tests a dialog that is built from a text description and returns its values in
 * Appl_Info->Inp_Arr. Rows are separated by a line break, and the fields of a row by bars: type,
 * label, start value and further settings. runInputDialog registers a handler that works on the
 * dialog while it is open, then opens it and returns whether it was confirmed. Rows count from 1,
 * both in the dialog's co array and in Inp_Arr. A fresh environment is made for each test, and
 * both result arrays start with a known filler.
 */
#include "FormsTestEnv.h"
#include "ModalDriver.h"

#include "Oxal_BitBtn.h"
#include "Oxal_DInput.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateTime.h"
#include "Oxal_Edit.h"
#include "Oxal_HTMLCheckBox.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_NumEdit.h"
#include "Oxal_StdCtrls.h"

#include <QScreen>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// COMBO rows take the first list and COMBO2 rows the second. The numbers are the values of the
// entries; in the second list they differ from the positions, so mixing the two up would show.
const QList<TOxalInputItems> inputTestLists = {
    {{u"Μηδέν"_s, 0}, {u"Πρώτο"_s, 1}, {u"Δεύτερο"_s, 2}},
    {{u"Άλφα"_s, 10}, {u"Βήτα"_s, 20}},
};

// Opens the dialog, lets `drive` work on it while it is shown, and gives the
// dialog's result.
bool runInputDialog(const QString &caption, const QString &fields, std::function<void(TSimpleInputForm *)> drive,
                    int x = -1, int y = -1)
{
    // The handler must be registered before the call below, since that call does not return until
    // the dialog is closed. The handler therefore has to close it by OK or by cancelling.
    Oxal_WhenModalShown<TSimpleInputForm>(std::move(drive));
    return OxalInputDlgExt(x, y, caption, u"Συμπληρώστε"_s, fields, inputTestLists, {}, nullptr, nullptr);
}

void clickOk(TSimpleInputForm *dialog)
{
    QTest::mouseClick(dialog->OkB, Qt::LeftButton);
}

void clickCancel(TSimpleInputForm *dialog)
{
    QTest::mouseClick(dialog->UndoB, Qt::LeftButton);
}

} // namespace

class TestDInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The Greek locale is needed for start values such as 05/03/2017 and 1,5.
        QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
        env = std::make_unique<TFormsTestEnv>();
        // With this filler in each place a test can tell a value the dialog wrote, even an empty
        // or zero one, from a place it left alone.
        Appl_Info->Inp_Arr.fill(u"earlier"_s);
        Appl_Info->Strict_Inp_Arr.fill(u"earlier"_s);
    }

    void cleanup() { env.reset(); }

    // The first click on OK finds the required name empty, gives one message and leaves the dialog
    // open. After a name is typed the second click succeeds.
    void requiredEditStopsTheOk()
    {
        TOxalMessageRecorder messages;
        bool stayedOpen = false;
        // The exclamation mark makes the row required and is not part of the label, as the message
        // text below shows.
        const bool confirmed = runInputDialog(u"Στοιχεία"_s, u"STR|!Όνομα|\r\nSTR|Επώνυμο|Παπάς"_s,
                                              [&](TSimpleInputForm *dialog) {
                                                  clickOk(dialog);
                                                  stayedOpen = dialog->isVisible();
                                                  auto *name = qobject_cast<TOxalEdit *>(dialog->co[1].input);
                                                  name->setText(u"Νίκος"_s);
                                                  clickOk(dialog);
                                              });
        QVERIFY(stayedOpen);
        QVERIFY(confirmed);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, u"Όνομα: Κενό Πεδίο"_s);
        QCOMPARE(messages.last().buttons, QStringList{u"OK"_s});
        QCOMPARE(Appl_Info->Inp_Arr[1].toString(), u"Νίκος"_s);
        QCOMPARE(Appl_Info->Strict_Inp_Arr[2].toString(), u"Παπάς"_s);
    }

    void requiredListWithoutSelection()
    {
        TOxalMessageRecorder messages;
        bool stayedOpen = false;
        QString label;
        // The start value 7 is not in the first list, so nothing is selected and the required row
        // refuses OK.
        const bool confirmed = runInputDialog(u"Τύπος"_s, u"COMBO|!Τύπος|7"_s, [&](TSimpleInputForm *dialog) {
            label = dialog->co[1].label->text();
            QCOMPARE(qobject_cast<TOxalComboBox *>(dialog->co[1].input)->currentIndex(), -1);
            clickOk(dialog);
            stayedOpen = dialog->isVisible();
            clickCancel(dialog);
        });
        QVERIFY(stayedOpen);
        QVERIFY(!confirmed);
        QCOMPARE(label, u"Τύπος:"_s);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, u"Τύπος: Δεν έχετε επιλέξει "_s);
        QCOMPARE(messages.last().buttons, QStringList{Oxal_MsgOKCaption()});
        // Cancelling must not write any result, so the filler is still there.
        QCOMPARE(Appl_Info->Inp_Arr[1].toString(), u"earlier"_s);
    }

    void captionIDAndTheApplyHook()
    {
        QList<QPair<QWidget *, QWidget *>> calls;
        // The hook refers to a local variable of this test, so it must not stay set afterwards.
        // The dialog empties it after use, which is checked further down.
        OxalInputDlg_ApplyThreadHook = [&](QWidget *row1, QWidget *row2, TOxalFormF *) { calls.append(qMakePair(row1, row2)); };
        QString formID;
        QString title;
        QPair<QWidget *, QWidget *> rows;
        runInputDialog(u"<APPLY_THREAD>Εφαρμογή"_s, u"COMBO|Νήμα|1\rCOMBO2|Ενέργεια|20\rSTR|Σημείωση|"_s,
                       [&](TSimpleInputForm *dialog) {
                           formID = dialog->FormID;
                           title = dialog->BasCaption();
                           rows = {dialog->co[1].input, dialog->co[2].input};
                           // Opening the dialog must not call the hook; that happens once, after
                           // OK, with the input widgets of rows 1 and 2.
                           QVERIFY(calls.isEmpty());
                           qobject_cast<TOxalComboBox *>(dialog->co[1].input)->setCurrentIndex(2);
                           clickOk(dialog);
                       });
        QCOMPARE(formID, u"APPLY_THREAD"_s);
        QCOMPARE(title, u"Εφαρμογή"_s);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first(), rows);
        QVERIFY(!OxalInputDlg_ApplyThreadHook);
        QCOMPARE(Appl_Info->Inp_Arr[1].toInt(), 2);
        // The result is the value of the entry and not its position: 20 stands at position 1 in
        // the second list.
        QCOMPARE(Appl_Info->Inp_Arr[2].toInt(), 20);
    }

    void captionForms_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("formID");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << u"Ρυθμίσεις"_s << QString() << u"Ρυθμίσεις"_s;
        QTest::newRow("ID") << u"<AMEND_THREAD>Αλλαγή"_s << u"AMEND_THREAD"_s << u"Αλλαγή"_s;
        // A bracket that is never closed leaves both the ID and the title empty, so the text after
        // it is not shown.
        QTest::newRow("no closing bracket") << u"<Χωρίς"_s << QString() << QString();
        // Empty brackets give no ID but are still removed from the title.
        QTest::newRow("empty ID") << u"<>Κενό"_s << QString() << u"Κενό"_s;
    }

    void captionForms()
    {
        QFETCH(QString, caption);
        QFETCH(QString, formID);
        QFETCH(QString, title);
        TSimpleInputForm dialog;
        dialog.SetDialogCaption(caption);
        QCOMPARE(dialog.FormID, formID);
        QCOMPARE(dialog.BasCaption(), title);
    }

    void startValuesAndWhatStaysUnwritten()
    {
        // These variables start with the opposite of what is expected, so the test fails if the
        // handler never runs.
        bool boxChecked = false;
        bool zeroBoxChecked = true;
        int listIndex = -1;
        bool disabled = false;
        const bool confirmed = runInputDialog(
            u"Τιμές"_s, u"DATE|Από|\rCHECKBOX|Ενεργό\rCOMBO|Λίστα|x\rCHECKBOX|Κλειστό|0\rCOMBO2|@Άλλη|"_s,
            [&](TSimpleInputForm *dialog) {
                boxChecked = qobject_cast<TOxalHTMLCheckBox *>(dialog->co[2].input)->Checked();
                zeroBoxChecked = qobject_cast<TOxalHTMLCheckBox *>(dialog->co[4].input)->Checked();
                listIndex = qobject_cast<TOxalComboBox *>(dialog->co[3].input)->currentIndex();
                disabled = !dialog->co[5].input->isEnabled();
                clickOk(dialog);
            });
        QVERIFY(confirmed);
        QVERIFY(boxChecked);
        QVERIFY(!zeroBoxChecked);
        QCOMPARE(listIndex, 0);
        QVERIFY(disabled);
        // An empty date is not written back as zero: the place keeps what it held before.
        QCOMPARE(Appl_Info->Inp_Arr[1].toString(), u"earlier"_s);
        QCOMPARE(Appl_Info->Inp_Arr[2].toInt(), 1);
        QCOMPARE(Appl_Info->Inp_Arr[3].toInt(), 0);
        QCOMPARE(Appl_Info->Inp_Arr[4].toInt(), 0);
        // The disabled list without a start value also leaves its place untouched.
        QCOMPARE(Appl_Info->Inp_Arr[5].toString(), u"earlier"_s);
    }

    // Being disabled does not exempt a required list. The value 99 is not in the second list, so
    // OK is refused with one message and the dialog must be cancelled. Both marks are removed from
    // the label.
    void disabledRequiredList()
    {
        TOxalMessageRecorder messages;
        bool disabled = false;
        QString label;
        runInputDialog(u"Λίστα"_s, u"COMBO2|@!Άλλη|99"_s, [&](TSimpleInputForm *dialog) {
            disabled = !dialog->co[1].input->isEnabled();
            label = dialog->co[1].label->text();
            clickOk(dialog);
            clickCancel(dialog);
        });
        QVERIFY(disabled);
        QCOMPARE(label, u"Άλλη:"_s);
        QCOMPARE(messages.count(), 1);
    }

    void typedValuesAreReturned()
    {
        const bool confirmed = runInputDialog(
            u"Ποσά"_s, u"INT|Ποσό|12|0|100\rDATE|Ημ/νία|05/03/2017\rFLOAT|Τόκος|1,5\rLSTR|Σχόλιο|κείμενο|4"_s,
            [&](TSimpleInputForm *dialog) {
                // The two numbers after the start value of an INT row are its limits, here 0 and
                // 100.
                QCOMPARE(qobject_cast<TOxalNumEdit *>(dialog->co[1].input)->MaxValue(), 100.0);
                // In an LSTR row the last field is the greatest length, so the seven letters of
                // the start text are cut to "κείμ".
                QCOMPARE(qobject_cast<TOxalEdit *>(dialog->co[4].input)->maxLength(), 4);
                clickOk(dialog);
            });
        QVERIFY(confirmed);
        QCOMPARE(Appl_Info->Inp_Arr[1].toDouble(), 12.0);
        QCOMPARE(Appl_Info->Strict_Inp_Arr[1].toDouble(), 12.0);
        QCOMPARE(Appl_Info->Inp_Arr[2].toDouble(), Oxal_EncodeDate(2017, 3, 5));
        // A date is written to Inp_Arr only, while the INT row fills both arrays.
        QCOMPARE(Appl_Info->Strict_Inp_Arr[2].toString(), u"earlier"_s);
        QCOMPARE(Appl_Info->Inp_Arr[3].toDouble(), 1.5);
        QCOMPARE(Appl_Info->Inp_Arr[4].toString(), u"κείμ"_s);
    }

    void rowsTakeTheirPlaces()
    {
        QList<QRect> inputs;
        QSize client;
        QPoint ok;
        runInputDialog(u"Θέσεις"_s, u"CHECKBOX|Ένα|1|500|2\rCOMBO|Λίστα|\rSTR|Κείμενο|"_s,
                       [&](TSimpleInputForm *dialog) {
                           // The geometry is copied here because the dialog is only at hand while
                           // the handler runs.
                           for (int row = 1; row <= 3; ++row)
                               inputs.append(dialog->co[row].input->geometry());
                           client = dialog->size();
                           ok = dialog->OkB->pos();
                           clickCancel(dialog);
                       });
        // The height adds up from the top: 45 above the rows, 42 for the check box, 45 for the
        // list, 25 for the text and 30 for the buttons, 187 in all. The width of 500 asked for in
        // the first row widens the dialog to 515.
        QCOMPARE(client, QSize(515, 45 + 42 + 45 + 25 + 30));
        QCOMPARE(inputs.at(0), QRect(10, 42, 500, 34));
        // A list stands 16 below the top of its row, leaving room for the label above it: 45 + 42
        // + 16 = 103.
        QCOMPARE(inputs.at(1), QRect(10, 45 + 42 + 16, 500, 20));
        // A text input stands to the right of its label, from 130 to 510, and 2 above the top of
        // its row at 132.
        QCOMPARE(inputs.at(2), QRect(130, 45 + 42 + 45 - 2, 515 - 135, 20));
        QCOMPARE(ok, QPoint(515 - 80, client.height() - 29));
    }

    // A position of -1, -1 asks for the centre. Otherwise only the coordinate that would leave the
    // screen is corrected, and the other stays as asked.
    void placement_data()
    {
        QTest::addColumn<QPoint>("asked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("centred") << QPoint(-1, -1) << u"centre"_s;
        QTest::newRow("past the right edge") << QPoint(100000, 50) << u"right"_s;
        QTest::newRow("past the bottom") << QPoint(50, 100000) << u"bottom"_s;
        QTest::newRow("above the top") << QPoint(50, -20) << u"top"_s;
    }

    void placement()
    {
        QFETCH(QPoint, asked);
        QFETCH(QString, expected);
        QRect placed;
        QRect screen;
        runInputDialog(
            u"Θέση"_s, u"STR|Α|"_s,
            [&](TSimpleInputForm *dialog) {
                // The frame is included, because the margins are measured from the outer edge of
                // the window.
                placed = dialog->frameGeometry();
                screen = dialog->screen()->geometry();
                clickCancel(dialog);
            },
            asked.x(), asked.y());
        const QSize size = placed.size();
        QPoint wanted = asked;
        // On a screen 1920 wide a window of 400 is centred at (1920 - 400) / 2 = 760. One pushed
        // past the right edge ends at 1920 - 400 - 40 = 1480, which keeps 40 pixels free.
        if (expected == u"centre")
            wanted = QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
        else if (expected == u"right")
            wanted.setX(screen.width() - size.width() - 40);
        else if (expected == u"bottom")
            wanted.setY(screen.height() - size.height() - 30);
        else
            wanted.setY(40);
        QCOMPARE(placed.topLeft(), wanted);
    }

    void fullRegistryRefusesTheDialog()
    {
        TOxalMessageRecorder messages;
        // These 199 windows fill the register of open windows, so the dialog cannot be entered and
        // the call returns false with a message. No handler is registered, since no dialog should
        // appear.
        for (int i = 0; i < 199; ++i)
            QVERIFY(TOxalFormF::CreateSDI<TTestForm>(400, i, true));
        QVERIFY(!OxalInputDlg(-1, -1, u"Α"_s, QString(), u"STR|Α|"_s));
        QCOMPARE(messages.last().text, u"Error During Creation!"_s);
        TOxalArrayOfForm forms;
        // The loop kept no pointers to its windows, so they are collected by their kind, 400, in
        // order to be deleted.
        Get_OpenWindowsByKind(400, forms);
        qDeleteAll(forms);
    }

    void validationKeepsTheDialogOpen()
    {
        int asked = 0;
        bool stayedOpen = false;
        Oxal_WhenModalShown<TSimpleInputForm>([&](TSimpleInputForm *dialog) {
            clickOk(dialog);
            stayedOpen = dialog->isVisible();
            clickOk(dialog);
        });
        // The check is called for each click on OK and refuses the first time, when asked becomes
        // 1. It also requires the pointer given to the dialog to arrive unchanged, since a
        // different one would make it refuse again.
        const bool confirmed = OxalInputDlgExt(-1, -1, u"Έλεγχος"_s, QString(), QString(), {},
                                               [&](void *argument) { return ++asked > 1 && argument == &asked; },
                                               &asked, nullptr);
        QVERIFY(stayedOpen);
        QVERIFY(confirmed);
        // The count of 2 shows that one click leads to exactly one call of the check.
        QCOMPARE(asked, 2);
    }

private:
    // init builds a new environment and cleanup destroys it, so windows and settings of one test
    // do not reach the next.
    std::unique_ptr<TFormsTestEnv> env;
};

QTEST_MAIN(TestDInput)
#include "tst_DInput.moc"
