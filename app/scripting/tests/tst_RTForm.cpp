/*
 * Runs Pascal scripts against the parameter dialog and checks from C++ what they built, showed and
 * stored. A test hands a script body to run(), which wraps it in a fixed header, compiles it and
 * executes it; results come back through the script variables Out, Ctl and Ctl2, through the
 * widgets themselves and through the settings file on disk. The registry is set up once for the
 * class, while the script and its temporary folder are new for each row of a test. Tests that show
 * the dialog modally must queue their input before the script starts, because ShowModal does not
 * return until the dialog is closed.
 */
#include "Oxal_RTFormF.h"
#include "ScriptEditorTestEnv.h"
#include "Vell_ScriptingSetup.h"

#include <Oxal_BitBtn.h>
#include <Oxal_ButEdit.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Edit.h>
#include <Oxal_EditWBtn.h>
#include <Oxal_FileDirEdit.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_IniFiles.h>
#include <Oxal_NumEdit.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_StdClasses.h>
#include <Oxal_StdCtrls.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// Scripts build parameter dialogs row by row, show them, and keep the
// answers in a settings file of their choice; the dialog class reaches every
// script through the scripting setup entry.
class TestRTForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void rowsStackWithTheirGeometry_data();
    void rowsStackWithTheirGeometry();
    void rowControlsAreSetUp();
    void buttonPanel_data();
    void buttonPanel();
    void storedPlaceIsKeptOnScreen_data();
    void storedPlaceIsKeptOnScreen();
    void settingsValuesInTheirStoredForms_data();
    void settingsValuesInTheirStoredForms();
    void settingsWithoutAFileAreAScriptError_data();
    void settingsWithoutAFileAreAScriptError();
    void multipleValuesByControlClass_data();
    void multipleValuesByControlClass();
    void multipleValuesFallBackToEmptyDefaults();
    void dateErrorOfTheFocusedControl();
    void answersAreRememberedBetweenRuns();

private:
    // False means that the script did not compile or stopped with an error; failure() then has the
    // text.
    bool run(const QString &body, const QString &declarations = QString());
    // Scripts report plain results as text in Out, often several values joined by commas or
    // semicolons.
    QString out() const { return m_script->variable(u"Out"_s).toString(); }
    QString failure() const { return m_script->error().text(); }
    QObject *objectOf(const QString &variable) const;
    QString iniName() const { return m_env->dir.filePath(u"Private/ScriptParams.ini"_s); }
    QString stored(const QString &key) const { return TOxalIniFile(iniName()).ReadString(u"PARAMS"_s, key, u"<none>"_s); }

    // Members are destroyed in reverse order, so the script goes before the environment, and the
    // registry before the data module and the application info it was built from.
    TVell_ApplInfo m_info;
    TOxal_UserInfo m_user;
    std::unique_ptr<TVell_DM> m_dm;
    std::unique_ptr<TVell_Registry> m_registry;
    std::unique_ptr<TScriptEditorTestEnv> m_env;
    std::unique_ptr<TOxalScript> m_script;
};

namespace {

// Runs `act` on the modal dialog as soon as the script shows it.
void whenModalShown(std::function<void(QDialog *)> act)
{
    // ShowModal blocks the test function inside its own event loop, so the dialog can be reached
    // only from an event handler. Calling this before run() leaves a timer waiting that first
    // fires once events are processed.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        // Null while no modal widget is up, and the cast also gives null for a modal widget that
        // is not a dialog; in both cases the next tick tries again.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && QTest::qWaitForWindowExposed(dialog, 60000)) {
            // Stopped before act runs, since act sends input and may process events, and a further
            // tick would start it a second time. The timer is inside its own timeout here, so it
            // is deleted later and not at once.
            poll->stop();
            poll->deleteLater();
            // A dialog the test failed to close must not hang the run.
            QTimer::singleShot(5000, dialog, [dialog] {
                // The qualified call runs QDialog's own done, past any override in the dialog
                // class, and -1 differs from the 1 and 2 that the tests expect for OK and Cancel.
                // The dialog is the context of the single shot, so the call is dropped if the
                // dialog is gone by then.
                if (dialog->isVisible())
                    dialog->QDialog::done(-1);
            });
            act(dialog);
        }
    });
    poll->start();
}

QRect rowOf(const QWidget *control)
{
    // A row is a panel that holds one caption and one control, so the control's parent is the row.
    // The rectangle is relative to the parent of that panel.
    return control->parentWidget()->geometry();
}

QLabel *captionOf(const QWidget *control)
{
    // The search starts at the row panel, so it finds the caption of this control and not that of
    // another row.
    return control->parentWidget()->findChild<QLabel *>();
}

} // namespace

void TestRTForm::initTestCase()
{
    // The registry takes a reference to the data module, which therefore has to exist first. The
    // setup call comes last and must have run before init() adds the registered modules to a
    // script.
    m_dm = std::make_unique<TVell_DM>(m_info, m_user);
    m_registry = std::make_unique<TVell_Registry>(m_info, *m_dm);
    Vell_ScriptingSetup(*m_registry);
}

void TestRTForm::init()
{
    // The environment comes first because iniName() lies in its folder. The Private subfolder is
    // made here so that a script can create the file in it.
    m_env = std::make_unique<TScriptEditorTestEnv>();
    QDir().mkpath(QFileInfo(iniName()).absolutePath());
    m_script = std::make_unique<TOxalScript>();
    Oxal_AddRegisteredModules(*m_script);
    m_script->addVariable(u"Out"_s, u"string"_s);
    // Given its value now, since the header written by run() creates the settings file object from
    // IniName before the body starts.
    m_script->addVariable(u"IniName"_s, u"string"_s, iniName());
    // Ctl and Ctl2 carry objects in both directions: scripts leave controls in them for
    // objectOf(), and tests put their own widgets in them for the script.
    m_script->addVariable(u"Ctl"_s, u"TObject"_s);
    m_script->addVariable(u"Ctl2"_s, u"TObject"_s);
}

void TestRTForm::cleanup()
{
    // The script is dropped while the folder of its settings file still exists.
    m_script.reset();
    m_env.reset();
}

// The body runs with F, a dialog 400 wide, and Ini, its settings file on
// IniName with the section PARAMS; both are freed afterwards unless the body
// ends in an exception.
bool TestRTForm::run(const QString &body, const QString &declarations)
{
    m_script->setSource(u"var F: TOxalRTFormF; Ini: TOxalIniFile; A, B: TDateTime; %1\n"
                        "begin\n"
                        "  Ini := TOxalIniFile.Create(IniName);\n"
                        "  F := TOxalRTFormF.Create(nil);\n"
                        "  F.Width := 400; F.Height := 300;\n"
                        "  F.IniFile := Ini; F.IniSection := 'PARAMS';\n"
                        "%2\n"
                        "end."_s.arg(declarations, body));
    // A script that does not compile is not executed, so the error that failure() reports is still
    // the one from compiling.
    return m_script->compile() && m_script->execute();
}

QObject *TestRTForm::objectOf(const QString &variable) const
{
    // The script's object value points to a guard and not to the object itself, so the target has
    // to be taken from it. A nil variable gives a null result, which buttonPanel() relies on for a
    // button that was not made.
    void *guard = m_script->variable(variable).objectPointer();
    return guard ? static_cast<TOxalScriptGuard *>(guard)->target() : nullptr;
}

void TestRTForm::rowsStackWithTheirGeometry_data()
{
    // The column moved is the value given to LabWDiff, and caption and control are rectangles
    // inside the row. In the text row the control starts at 10 + 170 + 5 = 185 and ends at 375;
    // with LabWDiff 20 it starts at 205 and is 20 narrower, so its right end stays at 375.
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("caption");
    QTest::addColumn<QRect>("control");
    QTest::newRow("text") << u"F.Create_EditPanel(F.DataSB, 'Όνομα', 400)"_s << 0 << 25 << QRect(10, 6, 170, 13)
                          << QRect(185, 1, 190, 21);
    QTest::newRow("text, caption 20 wider") << u"F.Create_EditPanel(F.DataSB, 'Όνομα', 400)"_s << 20 << 25
                                            << QRect(10, 6, 190, 13) << QRect(205, 1, 170, 21);
    // A last argument of 1 puts the caption over the control, which makes the row 40 high instead
    // of 25. The caption is 371 wide despite a LabWDiff of 20, the same as in the combo row that
    // uses 0.
    QTest::newRow("text above") << u"F.Create_EditPanel(F.DataSB, 'Διεύθυνση', 400, 1)"_s << 20 << 40
                                << QRect(10, 1, 371, 14) << QRect(10, 15, 365, 21);
    // The last argument of a number row is its count of decimals and not the caption's place. The
    // control ends at 240 + 130 = 370, and a wider caption again leaves that end where it is.
    QTest::newRow("number") << u"F.Create_NumPanel(F.DataSB, 'Ποσό', 400, 2)"_s << 0 << 25 << QRect(10, 6, 225, 23)
                            << QRect(240, 1, 130, 21);
    QTest::newRow("number, caption 20 wider") << u"F.Create_NumPanel(F.DataSB, 'Ποσό', 400, 2)"_s << 20 << 25
                                              << QRect(10, 6, 245, 23) << QRect(260, 1, 110, 21);
    QTest::newRow("combo") << u"F.Create_ComboPanel(F.DataSB, 'Είδος', 400)"_s << 0 << 25 << QRect(10, 5, 170, 13)
                           << QRect(185, 1, 190, 21);
    QTest::newRow("combo above") << u"F.Create_ComboPanel(F.DataSB, 'Είδος', 400, 1)"_s << 0 << 40
                                 << QRect(10, 1, 371, 14) << QRect(10, 15, 365, 21);
    QTest::newRow("edit with button") << u"F.Create_EditWBtnPanel(F.DataSB, 'Αρχείο', 400)"_s << 0 << 25
                                      << QRect(10, 6, 170, 13) << QRect(185, 1, 190, 21);
    // The row is 6 higher than the memo, here 60 + 6 = 66.
    QTest::newRow("memo") << u"F.Create_MemoPanel(F.DataSB, 'Σχόλια', 400, 60)"_s << 0 << 66 << QRect(10, 2, 100, 56)
                          << QRect(115, 1, 260, 60);
    // For a memo LabWDiff works the other way: the caption shrinks from 100 to 80 and the memo
    // from 260 to 240, so the right end moves from 375 to 335.
    QTest::newRow("memo, both 20 narrower") << u"F.Create_MemoPanel(F.DataSB, 'Σχόλια', 400, 60)"_s << 20 << 66
                                            << QRect(10, 2, 80, 56) << QRect(95, 1, 240, 60);
    QTest::newRow("memo above") << u"F.Create_MemoPanel(F.DataSB, 'Σχόλια', 400, 60, 1)"_s << 0 << 80
                                << QRect(10, 1, 371, 14) << QRect(10, 17, 365, 60);
}

// A date row first, then the row of the case: the date row ignores LabWDiff.
void TestRTForm::rowsStackWithTheirGeometry()
{
    QFETCH(QString, row);
    QFETCH(int, moved);
    QFETCH(int, height);
    QFETCH(QRect, caption);
    QFETCH(QRect, control);
    // LabWDiff is set before both rows are made, so the unchanged date row proves that it is
    // ignored there. LastY is read at the end, when it gives the place where a further row would
    // start.
    QVERIFY2(run(u"  F.Create_DataSB; F.LabWDiff := %1;\n"
                 "  Ctl := F.Create_DatePanel(F.DataSB, 'Από', 400);\n"
                 "  Ctl2 := %2;\n"
                 "  Out := IntToStr(F.LastY);"_s.arg(moved)
                     .arg(row)),
             qPrintable(failure()));
    auto *date = qobject_cast<TOxalDateEdit *>(objectOf(u"Ctl"_s));
    auto *second = qobject_cast<QWidget *>(objectOf(u"Ctl2"_s));
    QVERIFY(date && second);
    // These three rectangles are the same in each case of the table, whatever LabWDiff was.
    QCOMPARE(rowOf(date), QRect(0, 0, 385, 24));
    QCOMPARE(captionOf(date)->geometry(), QRect(10, 6, 226, 22));
    QCOMPARE(date->geometry(), QRect(241, 2, 130, 19));
    // The second row begins where the date row ends, at 24.
    QCOMPARE(rowOf(second), QRect(0, 24, 385, height));
    QCOMPARE(captionOf(second)->geometry(), caption);
    QCOMPARE(second->geometry(), control);
    // For the memo with its caption above, this is 24 + 80 = 104.
    QCOMPARE(out(), QString::number(24 + height));
}

void TestRTForm::rowControlsAreSetUp()
{
    // The body frees nothing, because the checks below look at the live widgets. A Name set by the
    // script becomes the object name by which findChild finds the control.
    QVERIFY2(run(u"  F.Create_DataSB;\n"
                 "  Ctl := F.Create_MemoPanel(F.DataSB, 'Σχόλια', 400, 60);\n"
                 "  F.Create_NumPanel(F.DataSB, 'Ποσό', 400, 3).Name := 'SumEd';\n"
                 "  F.Create_ComboPanel(F.DataSB, 'Είδος', 400).Name := 'KindCb';\n"
                 "  F.Create_EditWBtnPanel(F.DataSB, 'Αρχείο', 400).Name := 'FileEd';\n"
                 "  Out := F.Font.Name + ';' + BoolToStr(F.BorderIcons = [biSystemMenu], True) + ';'\n"
                 "    + BoolToStr(F.KeyPreview, True) + ';' + BoolToStr(TMemo(Ctl).Parent.Parent = F.DataSB, True);"_s),
             qPrintable(failure()));
    auto *dialog = qobject_cast<TOxalRTFormF *>(objectOf(u"F"_s));
    QVERIFY(dialog);
    // The three True values stand for a title bar with nothing but the system menu, for key
    // preview, and for a memo whose row panel sits directly in DataSB as the script sees it.
    QCOMPARE(out(), u"Tahoma;True;True;True"_s);
    auto *memo = qobject_cast<TOxalMemo *>(objectOf(u"Ctl"_s));
    QVERIFY(memo);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QLabel *caption = captionOf(memo);
    // The script passes the caption without a colon; the row adds it.
    QCOMPARE(caption->text(), u"Σχόλια:"_s);
    QVERIFY(caption->wordWrap());
    QCOMPARE(caption->alignment() & Qt::AlignVertical_Mask, Qt::AlignVCenter);
    QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    auto *number = dialog->findChild<TOxalNumEdit *>(u"SumEd"_s);
    QVERIFY(number);
    // The 3 comes from the last argument of Create_NumPanel.
    QCOMPARE(number->Decimals(), 3);
    QVERIFY(number->Thousands());
    auto *combo = dialog->findChild<TOxalComboBox *>(u"KindCb"_s);
    // Not editable, so the user can choose from the list but not type a text of their own.
    QVERIFY(combo && !combo->isEditable());
    auto *file = dialog->findChild<TOxalEditWBtn *>(u"FileEd"_s);
    QVERIFY(file);
    QVERIFY(file->RightButton()->Visible());
    QCOMPARE(file->RightButton()->ImageIndex(), 21);
    QVERIFY(!file->LeftButton()->Visible());
    // The rows went into the scroll box, which grows to hold them.
    QCOMPARE(memo->parentWidget()->parentWidget(), dialog->DataSB()->widget());
    // The memo row of 60 + 6 and three rows of 25 make 141, the least height at which no row is
    // cut off.
    QCOMPARE(dialog->DataSB()->widget()->minimumHeight(), 66 + 25 + 25 + 25);
}

void TestRTForm::buttonPanel_data()
{
    // The argument is a sum of flags, 1 for OK and 2 for Cancel. A lone button takes the
    // right-hand place at 260, whichever it is, and Cancel moves to 120 only when OK is there too.
    // An empty rectangle is invalid and means that the button must not exist.
    QTest::addColumn<int>("attr");
    QTest::addColumn<QRect>("ok");
    QTest::addColumn<QRect>("cancel");
    QTest::newRow("OK and Cancel") << 3 << QRect(260, 7, 120, 26) << QRect(120, 7, 110, 26);
    QTest::newRow("OK only") << 1 << QRect(260, 7, 120, 26) << QRect();
    QTest::newRow("Cancel only") << 2 << QRect() << QRect(260, 7, 120, 26);
    QTest::newRow("none") << 0 << QRect() << QRect();
}

void TestRTForm::buttonPanel()
{
    QFETCH(int, attr);
    QFETCH(QRect, ok);
    QFETCH(QRect, cancel);
    // The dialog is 300 high and the panel takes the lowest 40, so the panel starts at 260 and the
    // scroll box above it is 260 high.
    QVERIFY2(run(u"  F.Create_DataSB; F.Create_Actpanel(%1);\n"
                 "  Ctl := F.OkB; Ctl2 := F.CancelB;\n"
                 "  Out := IntToStr(F.ActPanel.Top) + ',' + IntToStr(F.ActPanel.Height) + ','\n"
                 "    + IntToStr(F.DataSB.Height);"_s.arg(attr)),
             qPrintable(failure()));
    QCOMPARE(out(), u"260,40,260"_s);
    auto *okButton = qobject_cast<TOxalBitBtn *>(objectOf(u"Ctl"_s));
    auto *cancelButton = qobject_cast<TOxalBitBtn *>(objectOf(u"Ctl2"_s));
    // Checked for both buttons before either pointer is used, as one or both are null in three of
    // the four cases.
    QCOMPARE(okButton != nullptr, ok.isValid());
    QCOMPARE(cancelButton != nullptr, cancel.isValid());
    if (okButton) {
        QCOMPARE(okButton->geometry(), ok);
        QCOMPARE(okButton->text(), u"&Ναί"_s);
        QCOMPARE(okButton->ImageIndex(), 9);
    }
    if (cancelButton) {
        QCOMPARE(cancelButton->geometry(), cancel);
        QCOMPARE(cancelButton->text(), u"Ά&κυρο"_s);
        QCOMPARE(cancelButton->ImageIndex(), 6);
    }
    // The buttons keep to the right edge when the dialog grows.
    auto *dialog = qobject_cast<TOxalRTFormF *>(objectOf(u"F"_s));
    // The dialog goes from 400 to 500 wide, so a button kept to the right edge moves by 100, OK
    // from 260 to 360. Qt holds back the resize event of a hidden widget until it is shown, so the
    // positions are read only after the window is exposed.
    dialog->resize(500, 300);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog, 60000));
    if (okButton)
        QCOMPARE(okButton->x(), ok.x() + 100);
    if (cancelButton)
        QCOMPARE(cancelButton->x(), cancel.x() + 100);
    dialog->hide();
}

void TestRTForm::storedPlaceIsKeptOnScreen_data()
{
    // The limits depend on the machine that runs the test, so the expected places are worked out
    // from the primary screen. On a screen 1080 high, a stored top of 5000 must come out as 1050,
    // which leaves 30 pixels in view.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("top beyond the screen") << u"100,5000,0,0"_s << u"ReadPos_FromIni"_s
                                           << QRect(100, screen.height() - 30, 400, 300);
    QTest::newRow("left beyond the screen") << u"5000,100,0,0"_s << u"ReadPos_FromIni"_s
                                            << QRect(screen.width() - 30, 100, 400, 300);
    // The stored text is left, top, width and height. Here the size in it must be ignored, so the
    // dialog keeps its 400 by 300.
    QTest::newRow("place without the size") << u"60,70,420,310"_s << u"ReadPos_FromIni"_s << QRect(60, 70, 400, 300);
    // The reverse of the row before: the size is taken, and the place stays at the 20,30 that the
    // script sets first.
    QTest::newRow("size without the place") << u"60,70,420,310"_s << u"ReadSize_FromIni"_s << QRect(20, 30, 420, 310);
    QTest::newRow("place and size") << u"60,70,420,310"_s << u"ReadPosSize_FromIni"_s << QRect(60, 70, 420, 310);
    // A stored width of 0 keeps the current 400, while the height of 310 from the same text is
    // used and the top is still limited.
    QTest::newRow("place and a size of 0 kept") << u"60,5000,0,310"_s << u"ReadPosSize_FromIni"_s
                                                << QRect(60, screen.height() - 30, 400, 310);
}

void TestRTForm::storedPlaceIsKeptOnScreen()
{
    QFETCH(QString, place);
    QFETCH(QString, member);
    QFETCH(QRect, expected);
    // The place is set to 20,30 first so that a value that was not read can be told from one that
    // was. After the call under test the position is written back and read again into variables.
    // Out prints A2 before A1 because ReadPosSizeVars_FromIni gives the top first and the left
    // second.
    QVERIFY2(run(u"  F.Left := 20; F.Top := 30;\n"
                 "  F.IniWriteString('WRECT', '%1');\n"
                 "  F.%2;\n"
                 "  Out := IntToStr(F.Left) + ',' + IntToStr(F.Top) + ',' + IntToStr(F.Width) + ','\n"
                 "    + IntToStr(F.Height);\n"
                 "  F.WritePosSize_ToIni;\n"
                 "  F.ReadPosSizeVars_FromIni(A1, A2, A3, A4);\n"
                 "  Out := Out + ';' + IntToStr(A2) + ',' + IntToStr(A1) + ',' + IntToStr(A3) + ','\n"
                 "    + IntToStr(A4);\n"
                 "  Ini.Free; F.Free;"_s.arg(place, member),
                 u"A1, A2, A3, A4: Integer;"_s),
             qPrintable(failure()));
    const QString shown = u"%1,%2,%3,%4"_s.arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height());
    // The same four numbers are expected twice, first from the dialog and then from what it wrote,
    // so a limited place is stored in its limited form.
    QCOMPARE(out(), shown + u';' + shown);
    // Asked for in small letters although the script wrote WRECT, so the lookup has to accept
    // either case.
    QCOMPARE(stored(u"wrect"_s), shown);
}

void TestRTForm::settingsValuesInTheirStoredForms_data()
{
    // Each row has a script body, the key it uses, the raw text expected in the file and the
    // answer the script got by reading. The raw text is checked as well, because a changed format
    // could still read back correctly and yet not match files written before.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("storedText");
    QTest::addColumn<QString>("answer");
    QTest::newRow("date") << u"F.IniWriteDate('D', EncodeDate(2017, 3, 5));\n"
                             "Out := FormatDateTime('yyyy-mm-dd', F.IniReadDate('D', 0));"_s
                          << u"D"_s << u"2017.03.05"_s << u"2017-03-05"_s;
    QTest::newRow("time") << u"F.IniWriteTime('T', EncodeTime(9, 5, 7, 0));\n"
                             "Out := FormatDateTime('hh:nn:ss', F.IniReadTime('T', 0));"_s
                          << u"T"_s << u"09:05:07"_s << u"09:05:07"_s;
    QTest::newRow("date and time") << u"F.IniWriteDateTime('DT', EncodeDate(2017, 3, 5) + EncodeTime(9, 5, 7, 0));\n"
                                      "Out := FormatDateTime('yyyy-mm-dd hh:nn', F.IniReadDateTime('DT', 0));"_s
                                   << u"DT"_s << u"2017.03.05 09:05:07"_s << u"2017-03-05 09:05"_s;
    // The two dates share one key, joined by two bars.
    QTest::newRow("date pair") << u"F.IniWriteDatePair('P', EncodeDate(2017, 3, 5), EncodeDate(2017, 12, 31));\n"
                                  "F.IniReadDatePair('P', 0, 0, A, B);\n"
                                  "Out := FormatDateTime('yyyy-mm-dd', A) + ' ' + FormatDateTime('yyyy-mm-dd', B);"_s
                               << u"P"_s << u"2017.03.05||2017.12.31"_s << u"2017-03-05 2017-12-31"_s;
    // Each date falls back to its own default, and reading stores nothing.
    QTest::newRow("missing date pair") << u"F.IniReadDatePair('P', EncodeDate(2020, 1, 2), EncodeDate(2020, 2, 3), A, B);\n"
                                          "Out := FormatDateTime('yyyy-mm-dd', A) + ' ' + FormatDateTime('yyyy-mm-dd', B);"_s
                                       << u"P"_s << u"<none>"_s << u"2020-01-02 2020-02-03"_s;
    // The readers with Def in their name write the default to the file when the key is missing;
    // the next row shows that the plain reader leaves the file as it was.
    QTest::newRow("missing integer written back") << u"Out := IntToStr(F.IniReadDefInteger('N', 42));"_s << u"N"_s
                                                  << u"42"_s << u"42"_s;
    QTest::newRow("missing integer not written") << u"Out := IntToStr(F.IniReadInteger('N', 42));"_s << u"N"_s
                                                 << u"<none>"_s << u"42"_s;
    // The key exists here, so the stored -7 wins over the default 42 and is not overwritten.
    QTest::newRow("integer") << u"F.IniWriteInteger('N', -7); Out := IntToStr(F.IniReadDefInteger('N', 42));"_s
                             << u"N"_s << u"-7"_s << u"-7"_s;
    QTest::newRow("missing text written back") << u"Out := F.IniReadDefString('S', 'Αθήνα');"_s << u"S"_s
                                               << u"Αθήνα"_s << u"Αθήνα"_s;
    QTest::newRow("text") << u"F.IniWriteString('S', 'Πάτρα'); Out := F.IniReadString('S', '');"_s << u"S"_s
                          << u"Πάτρα"_s << u"Πάτρα"_s;
    // The decimal point is stored as an underscore. The script multiplies by 10 and rounds, so the
    // answer 25 does not depend on how a real number is turned into text.
    QTest::newRow("number") << u"F.iniWriteFloat('X', 2.5); Out := IntToStr(Round(F.IniReadFloat('X', 0) * 10));"_s
                            << u"X"_s << u"2_5"_s << u"25"_s;
    QTest::newRow("missing flag written back") << u"Out := BoolToStr(F.IniReadDefBool('B', True), True);"_s << u"B"_s
                                               << u"1"_s << u"True"_s;
    QTest::newRow("flag") << u"F.iniWriteBool('B', False); Out := BoolToStr(F.IniReadBool('B', True), True);"_s
                          << u"B"_s << u"0"_s << u"False"_s;
}

void TestRTForm::settingsValuesInTheirStoredForms()
{
    QFETCH(QString, body);
    QFETCH(QString, key);
    QFETCH(QString, storedText);
    QFETCH(QString, answer);
    // The objects are freed at the end of each body, before stored() opens the same file for
    // itself.
    QVERIFY2(run(body + u"\nIni.Free; F.Free;"_s), qPrintable(failure()));
    QCOMPARE(out(), answer);
    QCOMPARE(stored(key), storedText);
}

void TestRTForm::settingsWithoutAFileAreAScriptError_data()
{
    QTest::addColumn<QString>("before");
    // The header has already assigned Ini, so the property is cleared again to get a dialog
    // without a file.
    QTest::newRow("never assigned") << u"F.IniFile := nil;"_s;
    // F still refers to the file object when it is freed, and the call must then be refused like
    // one on nil.
    QTest::newRow("freed") << u"Ini.Free;"_s;
}

void TestRTForm::settingsWithoutAFileAreAScriptError()
{
    QFETCH(QString, before);
    // Caught first, then uncaught: the script stops at the line of the call.
    QVERIFY(!run(u"  %1\n"
                 "  try\n"
                 "    F.IniWriteInteger('N', 1);\n"
                 "    Out := 'written';\n"
                 "  except\n"
                 "    on E: EInvalidOperation do Out := 'refused';\n"
                 "  end;\n"
                 "  F.ReadPos_FromIni;"_s.arg(before)));
    // Six header lines come before the body, and the uncaught call is the eighth line of the body:
    // 6 + 8 = 14.
    QCOMPARE(m_script->error().line, 14);
    QVERIFY2(failure().contains(u"IniFile"_s), qPrintable(failure()));
    // This value shows that the first call raised EInvalidOperation and that the line after it was
    // skipped; the script then went on to the second call.
    QCOMPARE(out(), u"refused"_s);
    // Creating and freeing the settings object without a write must not leave a file behind.
    QVERIFY(!QFileInfo::exists(iniName()));
}

namespace {

// One control class of the settings: its control with a value set, the text
// stored for it, a change, and whether the value came back.
struct TMultiValueCase
{
    const char *name;
    // Passed to the script calls as their last argument; when true, a combo box is stored by the
    // object of its entry and not by its index.
    bool useObjVal;
    QString stored;
    // Returns a control that already has its value. The parent owns it and whatever else is made
    // around it.
    std::function<QWidget *(QWidget *parent)> make;
    // Has to move the control away from the stored value, or a read that does nothing would pass
    // unnoticed.
    std::function<void(QWidget *)> change;
    // For a control class that is not stored, this checks that the changed value is still there.
    std::function<bool(QWidget *)> restored;
};

TOxalComboBox *threeKinds(QWidget *parent)
{
    auto *combo = new TOxalComboBox(parent);
    combo->AddItem(u"Αγωγή"_s, 10);
    combo->AddItem(u"Διαταγή"_s, 20);
    combo->AddItem(u"Έφεση"_s, 30);
    // The third entry has index 2 and object 30, so the two ways of storing it give different
    // texts, "2" and "30".
    combo->setCurrentIndex(2);
    return combo;
}

template <class Control>
Control *as(QWidget *widget)
{
    // The cast is not checked at run time, so a case may name only the class that its own make
    // function created.
    return static_cast<Control *>(widget);
}

const std::vector<TMultiValueCase> &multiValueCases()
{
    // Built on the first call and then kept, so an index handed out by the data function means the
    // same case in the test.
    static const std::vector<TMultiValueCase> cases{
        {"mini-HTML check box", false, u"1"_s,
         [](QWidget *p) {
             auto *box = new TOxalHTMLCheckBox(p);
             box->SetChecked(true);
             return box;
         },
         [](QWidget *w) { as<TOxalHTMLCheckBox>(w)->SetChecked(false); },
         [](QWidget *w) { return as<TOxalHTMLCheckBox>(w)->Checked(); }},
        {"mini-HTML radio button unchecks its group", false, u"1"_s,
         [](QWidget *p) {
             // The radio buttons get a parent of their own, which makes them one group and lets
             // the other functions find both from the first. The order of creation fixes the
             // indexes: the returned button is 0 and its neighbour 1.
             auto *group = new QWidget(p);
             auto *first = new TOxalHTMLRadioButton(group);
             new TOxalHTMLRadioButton(group);
             first->SetChecked(true);
             return first;
         },
         [](QWidget *w) { w->parentWidget()->findChildren<TOxalHTMLRadioButton *>().at(1)->SetChecked(true); },
         [](QWidget *w) {
             const auto radios = w->parentWidget()->findChildren<TOxalHTMLRadioButton *>();
             // Checking the first button again is not enough; the second, which the change had
             // checked, has to give way.
             return radios.at(0)->Checked() && !radios.at(1)->Checked();
         }},
        {"framework edit", false, u"Παπαδόπουλος"_s,
         [](QWidget *p) {
             auto *edit = new TOxalEdit(p);
             edit->setText(u"Παπαδόπουλος"_s);
             return edit;
         },
         [](QWidget *w) { as<TOxalEdit>(w)->clear(); },
         [](QWidget *w) { return as<TOxalEdit>(w)->text() == u"Παπαδόπουλος"_s; }},
        {"edit with buttons", false, u"Κέρκυρα"_s,
         [](QWidget *p) {
             auto *edit = new TOxalEditWBtn(p);
             edit->setText(u"Κέρκυρα"_s);
             return edit;
         },
         [](QWidget *w) { as<TOxalEditWBtn>(w)->clear(); },
         [](QWidget *w) { return as<TOxalEditWBtn>(w)->text() == u"Κέρκυρα"_s; }},
        {"button edit", false, u"Λάρισα"_s,
         [](QWidget *p) {
             auto *edit = new TOxalButEdit(p);
             edit->SetText(u"Λάρισα"_s);
             return edit;
         },
         [](QWidget *w) { as<TOxalButEdit>(w)->SetText(QString()); },
         [](QWidget *w) { return as<TOxalButEdit>(w)->Text() == u"Λάρισα"_s; }},
        {"file-name edit", false, u"\"/tmp/Νέα αγωγή.rtf\""_s,
         [](QWidget *p) {
             auto *edit = new TOxalFilenameEdit(p);
             // The name is stored inside double quotes, and FileName() must return it without
             // them.
             edit->SetFileName(u"/tmp/Νέα αγωγή.rtf"_s);
             return edit;
         },
         [](QWidget *w) { as<TOxalFilenameEdit>(w)->SetText(QString()); },
         [](QWidget *w) { return as<TOxalFilenameEdit>(w)->FileName() == u"/tmp/Νέα αγωγή.rtf"_s; }},
        {"date edit", false, u"2017.03.05"_s,
         [](QWidget *p) {
             auto *date = new TOxalDateEdit(p);
             date->SetDate(Oxal_EncodeDate(2017, 3, 5));
             return date;
         },
         [](QWidget *w) { as<TOxalDateEdit>(w)->SetDate(0); },
         [](QWidget *w) { return as<TOxalDateEdit>(w)->Date() == Oxal_EncodeDate(2017, 3, 5); }},
        {"numeric edit", false, u"1234_5"_s,
         [](QWidget *p) {
             auto *number = new TOxalNumEdit(p);
             // Stored as 1234_5, with the underscore for the decimal point and no mark for the
             // thousands.
             number->SetValue(1234.5);
             return number;
         },
         [](QWidget *w) { as<TOxalNumEdit>(w)->SetValue(0); },
         [](QWidget *w) { return as<TOxalNumEdit>(w)->Value() == 1234.5; }},
        {"date range", false, u"2017.01.01||2017.12.31(1)"_s,
         [](QWidget *p) {
             auto *range = new TOxalDateFromTo(p);
             range->SetDateFrom(Oxal_EncodeDate(2017, 1, 1));
             // The whole range goes under one key: both dates joined by two bars, then the way the
             // range is used as a number in brackets, 1 for oxalptNotBetween.
             range->SetDateTo(Oxal_EncodeDate(2017, 12, 31));
             range->SetHowUseRange(oxalptNotBetween);
             return range;
         },
         [](QWidget *w) {
             // The end date is left alone, yet the check below still compares it, so reading must
             // not disturb it.
             as<TOxalDateFromTo>(w)->SetDateFrom(0);
             as<TOxalDateFromTo>(w)->SetHowUseRange(oxalptBetween);
         },
         [](QWidget *w) {
             const TOxalDateRangeValues values = as<TOxalDateFromTo>(w)->Values();
             return values.DateFrom == Oxal_EncodeDate(2017, 1, 1) && values.DateTo == Oxal_EncodeDate(2017, 12, 31)
                 && values.HowUseRange == oxalptNotBetween;
         }},
        {"framework button", false, u"42"_s,
         [](QWidget *p) {
             auto *button = new TOxalBitBtn(p);
             // What is stored for a button is its IntValue, not its caption.
             button->IntValue = 42;
             return button;
         },
         [](QWidget *w) { as<TOxalBitBtn>(w)->IntValue = 0; },
         [](QWidget *w) { return as<TOxalBitBtn>(w)->IntValue == 42; }},
        {"combo by object", true, u"30"_s, [](QWidget *p) { return threeKinds(p); },
         [](QWidget *w) { as<TOxalComboBox>(w)->setCurrentIndex(0); },
         [](QWidget *w) { return as<TOxalComboBox>(w)->currentIndex() == 2; }},
        {"combo by index", false, u"2"_s, [](QWidget *p) { return threeKinds(p); },
         [](QWidget *w) { as<TOxalComboBox>(w)->setCurrentIndex(0); },
         [](QWidget *w) { return as<TOxalComboBox>(w)->currentIndex() == 2; }},
        {"plain edit skipped", false, u"<none>"_s,
         [](QWidget *p) {
             // A plain Qt edit is not one of the supported classes: writing must leave no key, and
             // reading must leave the changed text in place without an error.
             auto *edit = new QLineEdit(p);
             edit->setText(u"απλό"_s);
             return edit;
         },
         [](QWidget *w) { as<QLineEdit>(w)->setText(u"άλλο"_s); },
         [](QWidget *w) { return as<QLineEdit>(w)->text() == u"άλλο"_s; }},
    };
    return cases;
}

} // namespace

void TestRTForm::multipleValuesByControlClass_data()
{
    // The rows carry just the position in the table, since the cases hold functions that the test
    // takes from the table itself.
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < multiValueCases().size(); ++i)
        QTest::newRow(multiValueCases()[i].name) << int(i);
}

// The script stores the control, the test changes it, the script reads it back.
void TestRTForm::multipleValuesByControlClass()
{
    QFETCH(int, index);
    const TMultiValueCase &entry = multiValueCases()[size_t(index)];
    // Owns the control and lives on the stack, so the control is gone when the test function
    // returns.
    QWidget holder;
    QWidget *control = entry.make(&holder);
    m_script->setVariable(u"Ctl"_s, Oxal_ScriptObject(*m_script, control));
    // Lets the change happen between the write and the read of one script run. The function
    // captures locals by reference, so the script may call it only while this test function is
    // running; cleanup() drops the script afterwards.
    m_script->addFunction(u"procedure ChangeTheControl;"_s, [&](TOxalScriptCall &) {
        entry.change(control);
        return TOxalScriptValue();
    });
    // The nil paired with GAP must be passed over without a key and without an error. The word
    // UseObjVal is replaced in both calls, so the value is read in the form it was written in.
    QVERIFY2(run(u"  F.IniWriteMultiVal([Ctl, nil], ['K', 'GAP'], UseObjVal);\n"
                 "  ChangeTheControl;\n"
                 "  F.IniReadMultiVal([Ctl], ['K'], [False], UseObjVal);\n"
                 "  Ini.Free; F.Free;"_s.replace(u"UseObjVal"_s, entry.useObjVal ? u"True"_s : u"False"_s)),
             qPrintable(failure()));
    QCOMPARE(stored(u"K"_s), entry.stored);
    QCOMPARE(stored(u"GAP"_s), u"<none>"_s);
    QVERIFY(entry.restored(control));
}

void TestRTForm::multipleValuesFallBackToEmptyDefaults()
{
    QWidget holder;
    auto *check = new TOxalHTMLCheckBox(&holder);
    auto *edit = new TOxalEdit(&holder);
    // The object names matter later: they serve as keys for controls that have no entry in the
    // list of names.
    edit->setObjectName(u"CityEd"_s);
    edit->setText(u"Αθήνα"_s);
    auto *number = new TOxalNumEdit(&holder);
    number->setObjectName(u"SumEd"_s);
    // Edit and number start with a value, so that empty and 0 after the read are really the work
    // of the read.
    number->SetValue(5);
    auto *combo = threeKinds(&holder);
    m_script->setVariable(u"Ctl"_s, Oxal_ScriptObject(*m_script, check));
    m_script->setVariable(u"Ctl2"_s, Oxal_ScriptObject(*m_script, combo));
    m_script->addVariable(u"Edit"_s, u"TObject"_s, Oxal_ScriptObject(*m_script, edit));
    m_script->addVariable(u"Number"_s, u"TObject"_s, Oxal_ScriptObject(*m_script, number));
    // The file is still empty. The check box has a default and becomes True; the edit and the
    // number come after the end of both lists and are reset to an empty text and 0. For the combo,
    // 7 is neither an index nor an object of its three entries, so it ends with nothing selected.
    QVERIFY2(run(u"  F.IniReadMultiVal([Ctl, Edit, Number], ['Chk'], [True]);\n"
                 "  F.IniWriteInteger('Kind', 7);\n"
                 "  F.IniReadMultiVal([Ctl2], ['Kind'], []);\n"
                 "  Ini.Free; F.Free;"_s),
             qPrintable(failure()));
    QVERIFY(check->Checked());
    QCOMPARE(edit->text(), QString());
    QCOMPARE(number->Value(), 0.0);
    QCOMPARE(combo->currentIndex(), -1);
    // Past the names, each control is kept under its own name.
    edit->setText(u"Βόλος"_s);
    // The second run uses the same script object, and the variables set before the first run still
    // hold their controls.
    QVERIFY2(run(u"  F.IniWriteMultiVal([Ctl, Edit], ['Chk']);\n  Ini.Free; F.Free;"_s), qPrintable(failure()));
    QCOMPARE(stored(u"CityEd"_s), u"Βόλος"_s);
    // The box is still checked from the default it took in the first run, so 1 is stored.
    QCOMPARE(stored(u"Chk"_s), u"1"_s);
}

void TestRTForm::dateErrorOfTheFocusedControl()
{
    QStringList answers;
    // Collects the answers in the order the script gives them, as Check is called three times
    // during one showing of the dialog.
    m_script->addFunction(u"procedure Answer(Value: Boolean);"_s, [&answers](TOxalScriptCall &call) {
        answers << (call.arg(0).toBoolean() ? u"error"_s : u"fine"_s);
        return TOxalScriptValue();
    });
    // Queued before run(), which does not return until this function has closed the dialog.
    whenModalShown([this, &answers](QDialog *dialog) {
        auto *date = dialog->findChild<TOxalDateEdit *>(u"FromEd"_s);
        auto *edit = dialog->findChild<TOxalEdit *>(u"NameEd"_s);
        // The question is about the control that has the focus, so the focus is set before each
        // field is typed into.
        date->setFocus();
        QTest::keyClicks(date, u"31/02/2017"_s);
        // Calls back into the script while its main block is still waiting in ShowModal.
        m_script->call(u"Check"_s);
        // Selects the old text so that the next keys replace it and are not added to it.
        date->selectAll();
        QTest::keyClicks(date, u"28/02/2017"_s);
        m_script->call(u"Check"_s);
        edit->setFocus();
        // The same impossible date is no error here, because the focused control is not a date
        // field.
        QTest::keyClicks(edit, u"31/02/2017"_s);
        m_script->call(u"Check"_s);
        // Escape ends the dialog as Cancel does, which gives the 2 expected in Out.
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    QVERIFY2(run(u"  F.Create_DataSB;\n"
                 "  F.Create_DatePanel(F.DataSB, 'Από', 400).Name := 'FromEd';\n"
                 "  F.Create_EditPanel(F.DataSB, 'Όνομα', 400).Name := 'NameEd';\n"
                 "  Out := IntToStr(F.ShowModal);"_s,
                 u"procedure Check; begin Answer(F.IsError_InDate_ActControl); end;"_s),
             qPrintable(failure()));
    QCOMPARE(out(), u"2"_s);
    QCOMPARE(answers, QStringList({u"error"_s, u"fine"_s, u"fine"_s}));
}

void TestRTForm::answersAreRememberedBetweenRuns()
{
    // The same text is run twice, and only the file left by the first run makes the second one
    // differ. The defaults, today's date and index 0, count while the keys are missing. Giving the
    // buttons a ModalResult is what lets a click end ShowModal, and the values are written only
    // when the result is mrOk.
    const QString script = u"  F.Caption := 'Παράμετροι';\n"
                           "  F.Create_DataSB; F.Create_Actpanel(3);\n"
                           "  D := F.Create_DatePanel(F.DataSB, 'Από', 400); D.Name := 'FromEd';\n"
                           "  C := F.Create_ComboPanel(F.DataSB, 'Είδος', 400); C.Name := 'KindCb';\n"
                           "  C.Items.Add('Αγωγή'); C.Items.Add('Διαταγή'); C.Items.Add('Έφεση');\n"
                           "  F.OkB.ModalResult := mrOk; F.CancelB.ModalResult := mrCancel;\n"
                           "  F.IniReadMultiVal([D, C], ['FROM', 'KIND'], [Date, 0]);\n"
                           "  R := F.ShowModal;\n"
                           "  if R = mrOk then F.IniWriteMultiVal([D, C], ['FROM', 'KIND']);\n"
                           "  Out := IntToStr(R);\n"
                           "  Ini.Free; F.Free;"_s;
    const QString declarations = u"D: TOxalDateEdit; C: TOxalComboBox; R: Integer;"_s;

    QString caption;
    whenModalShown([&caption](QDialog *dialog) {
        caption = dialog->windowTitle();
        auto *date = dialog->findChild<TOxalDateEdit *>(u"FromEd"_s);
        date->setFocus();
        date->selectAll();
        // Day first and without leading zeros: 5/3/2017 is the fifth of March and is stored as
        // 2017.03.05.
        QTest::keyClicks(date, u"5/3/2017"_s);
        QTest::keyClick(date, Qt::Key_Tab);
        auto *combo = dialog->findChild<TOxalComboBox *>(u"KindCb"_s);
        // The combo starts at its default index 0, so one step down selects Διαταγή with index 1.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(dialog->findChild<TOxalBitBtn *>(u"OkB"_s), Qt::LeftButton);
    });
    QVERIFY2(run(script, declarations), qPrintable(failure()));
    QCOMPARE(caption, u"Παράμετροι"_s);
    QCOMPARE(out(), u"1"_s);
    QCOMPARE(stored(u"FROM"_s), u"2017.03.05"_s);
    QCOMPARE(stored(u"KIND"_s), u"1"_s);

    // No new init() comes between the two runs, so the second one finds the same folder and file.
    QDate shownDate;
    QString shownKind;
    whenModalShown([&shownDate, &shownKind](QDialog *dialog) {
        // Both values are noted before any key is sent, so they are what the script read from the
        // file.
        shownDate = Oxal_ToQDate(dialog->findChild<TOxalDateEdit *>(u"FromEd"_s)->Date());
        shownKind = dialog->findChild<TOxalComboBox *>(u"KindCb"_s)->currentText();
        auto *combo = dialog->findChild<TOxalComboBox *>(u"KindCb"_s);
        combo->setFocus();
        // Moves the combo on to index 2 before cancelling; without a change, a wrong write after
        // Cancel would not show.
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(dialog->findChild<TOxalBitBtn *>(u"CancelB"_s), Qt::LeftButton);
    });
    QVERIFY2(run(script, declarations), qPrintable(failure()));
    QCOMPARE(shownDate, QDate(2017, 3, 5));
    QCOMPARE(shownKind, u"Διαταγή"_s);
    QCOMPARE(out(), u"2"_s);
    // Still the index from the first run, as the script skips the write when the result is 2.
    QCOMPARE(stored(u"KIND"_s), u"1"_s);
}

// Creates the application object that widgets need before any test function runs.
QTEST_MAIN(TestRTForm)
#include "tst_RTForm.moc"
