/*
 * Runs short Pascal scripts through TOxalScript against real Qt widgets and compares what comes
 * back. A test prepares a script, adds further variables or functions if it needs them, then
 * compiles and executes it; findings come back mostly through the string variable Out, otherwise
 * through the widgets or the script's error. Where a script blocks in ShowModal, the test arms
 * whenModalShown beforehand, because clicks and keys must then be delivered from a timer inside
 * the modal event loop. C++ finds the script's widgets by the Name the script gave them.
 */
#include "Oxal_ScriptModules.h"
#include "Oxal_StdClasses.h"

#include <Oxal_Script.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Scripts build forms on real widgets, answer clicks while a form is shown
// modally, and reach freed objects only as script errors.
class TestScriptForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modalFormReturnsButtonResultAndTypedText();
    // Qt Test pairs a slot ending in _data with the slot of the same name: the first fills a
    // table, the second then runs once per row. Rename both together or the pairing is lost.
    void escapeAnswersCancel_data();
    void escapeAnswersCancel();
    void onClickRunsWhileShowModalWaits();
    void onCloseQueryCanKeepTheFormOpen();
    void nestedModalFormInAClick();
    void freedFormIsAccessViolationAtItsLine_data();
    void freedFormIsAccessViolationAtItsLine();
    void uncaughtAccessViolationNamesTheLine();
    void programObjectsCannotBeFreed();
    void scriptOwnedObjectsDieWithTheScript();
    void ownedComponentsAreFoundByName();
    void alignKeepsPanelsInPlace();
    void memoLinesAndComboItemsShowInTheWidgets();
    void eventsAfterTheScriptIsGoneDoNothing();
    void colourConstantsAndFontReachTheWidget();
};

namespace {

// The && skips execute() when compilation fails, so false covers both kinds of failure and the
// caller turns to script.error() for the reason. Whatever the source refers to must be added to
// the script before this call, since compilation happens here.
bool runFormScript(TOxalScript &script, const QString &source)
{
    script.setSource(source);
    return script.compile() && script.execute();
}

// Out is added without an initial value, and several scripts append to it straight away, so the
// expected texts count on it starting empty.
void prepareFormScript(TOxalScript &script)
{
    Oxal_AddRegisteredModules(script);
    script.addVariable(QStringLiteral("Out"), QStringLiteral("string"));
}

// Runs `act` on the modal dialog as soon as the script shows it.
void whenModalShown(std::function<void(QDialog *)> act)
{
    // Has to be armed before the script runs: ShowModal keeps the thread in an event loop, so code
    // placed after the run would come too late to answer the dialog. The timer is on the heap
    // because this function returns before the first tick.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // With no modal widget, or one that is not a QDialog, the cast gave null and the next tick
        // tries again. Waiting for exposure keeps input from being sent to a window that is not on
        // screen yet.
        if (dialog && QTest::qWaitForWindowExposed(dialog, 60000)) {
            // Stopped before `act`, which may open a nested modal loop: a timer still running
            // would fire there and call `act` again on the inner dialog. deleteLater() is used
            // because this lambda belongs to the timer's own connection; the deletion waits for
            // the loop that delivered this tick, so `act` survives nested loops.
            poll->stop();
            poll->deleteLater();
            // A dialog the test failed to close must not hang the run.
            QTimer::singleShot(5000, dialog, [dialog] {
                // The dialog is also the context object of this single shot, so the call is
                // dropped if the dialog is destroyed first. Naming QDialog::done explicitly
                // bypasses virtual dispatch, so an override cannot keep the dialog open, and -1
                // differs from the results 1 and 2 that the tests expect.
                if (dialog->isVisible())
                    dialog->QDialog::done(-1);
            });
            act(dialog);
        }
    });
    poll->start();
}

// Greek letters have no key codes of their own: each goes as its text.
void typeText(QWidget *widget, const QString &text)
{
    // Sends a press and a release per QChar straight to the given widget, so keyboard focus plays
    // no part. A QChar is one UTF-16 unit, enough for the Greek letters used here; a character
    // outside the basic plane would be split into two events.
    for (QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

// Searches the whole subtree, so a button inside a panel is found too. The match on the object
// name is case-sensitive, and an unmatched name or type gives null, which the callers pass on to
// QTest unchecked; keep these names equal to those in the scripts.
template <class T>
T *childNamed(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Shared by two tests, which must both add a Boolean WithCancel before compiling. Out joins the
// modal result and the edit's text, so OK after typing gives "1:" plus the text and cancelling
// gives "2:" plus the text. E.Text is read after ShowModal returns, so the form has to outlive its
// closing.
const char *const formWithEditAndTwoButtons =
    "var F: TForm; E: TEdit; B1, B2: TButton; R: Integer;\n"
    "begin\n"
    "  F := TForm.Create(nil);\n"
    "  F.Caption := 'Πόλη';\n"
    "  E := TEdit.Create(F); E.Parent := F; E.Name := 'CityEd';\n"
    "  B1 := TButton.Create(F); B1.Parent := F; B1.Name := 'OkB'; B1.Caption := 'OK';\n"
    "  B1.ModalResult := 1; B1.Top := 40;\n"
    "  B2 := TButton.Create(F); B2.Parent := F; B2.Name := 'CancelB'; B2.Caption := 'Άκυρο';\n"
    "  B2.ModalResult := 2; B2.Top := 80; B2.Cancel := WithCancel;\n"
    "  R := F.ShowModal;\n"
    "  Out := IntToStr(R) + ':' + E.Text;\n"
    "end.";

} // namespace

void TestScriptForms::modalFormReturnsButtonResultAndTypedText()
{
    TOxalScript script;
    prepareFormScript(script);
    script.addVariable(QStringLiteral("WithCancel"), QStringLiteral("Boolean"), true);
    QString caption;
    // Runs inside runFormScript below, while the script waits in ShowModal, so capturing the local
    // by reference is valid. The title is copied here because it is checked only after the run.
    whenModalShown([&caption](QDialog *dialog) {
        caption = dialog->windowTitle();
        typeText(childNamed<QLineEdit>(dialog, "CityEd"), QStringLiteral("Αθήνα"));
        QTest::mouseClick(childNamed<QPushButton>(dialog, "OkB"), Qt::LeftButton);
    });
    QVERIFY2(runFormScript(script, QString::fromUtf8(formWithEditAndTwoButtons)), qPrintable(script.error().text()));
    QCOMPARE(caption, QStringLiteral("Πόλη"));
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("1:Αθήνα"));
}

void TestScriptForms::escapeAnswersCancel_data()
{
    QTest::addColumn<bool>("withCancel");
    QTest::newRow("a Cancel button") << true;
    QTest::newRow("no Cancel button") << false;
}

// Both rows expect 2. With B2.Cancel set, that is B2's ModalResult; without it no button claims
// Escape, so the 2 must come from the form's own cancelling. The typed text has to survive either
// way.
void TestScriptForms::escapeAnswersCancel()
{
    QFETCH(bool, withCancel);
    TOxalScript script;
    prepareFormScript(script);
    script.addVariable(QStringLiteral("WithCancel"), QStringLiteral("Boolean"), withCancel);
    whenModalShown([](QDialog *dialog) {
        typeText(childNamed<QLineEdit>(dialog, "CityEd"), QStringLiteral("Πάτρα"));
        QTest::keyClick(childNamed<QLineEdit>(dialog, "CityEd"), Qt::Key_Escape);
    });
    QVERIFY2(runFormScript(script, QString::fromUtf8(formWithEditAndTwoButtons)), qPrintable(script.error().text()));
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("2:Πάτρα"));
}

void TestScriptForms::onClickRunsWhileShowModalWaits()
{
    TOxalScript script;
    prepareFormScript(script);
    // Filled from within the modal callback, which shows that the handlers ran and changed Out
    // before ShowModal returned. If the callback never runs, the list stays empty and the
    // comparison fails.
    QStringList seenDuringModal;
    whenModalShown([&script, &seenDuringModal](QDialog *dialog) {
        QTest::mouseClick(childNamed<QPushButton>(dialog, "CountB"), Qt::LeftButton);
        QTest::mouseClick(childNamed<QPushButton>(dialog, "CountB"), Qt::LeftButton);
        seenDuringModal << script.variable(QStringLiteral("Out")).text();
        // DoneB has both a handler and a ModalResult. The expected text ends in "DoneB;1", so its
        // click handler must run before the script continues after ShowModal and appends the
        // result.
        QTest::mouseClick(childNamed<QPushButton>(dialog, "DoneB"), Qt::LeftButton);
    });
    QVERIFY2(runFormScript(script, QStringLiteral(
        "procedure Clicked(Sender: TObject);\n"
        "begin\n"
        "  Out := Out + TButton(Sender).Name + ';';\n"
        "end;\n"
        "var F: TForm; B, D: TButton; R: Integer;\n"
        "begin\n"
        "  F := TForm.Create(nil);\n"
        "  B := TButton.Create(F); B.Parent := F; B.Name := 'CountB'; B.OnClick := @Clicked;\n"
        "  D := TButton.Create(F); D.Parent := F; D.Name := 'DoneB'; D.Top := 40;\n"
        "  D.ModalResult := mrOk; D.OnClick := @Clicked;\n"
        "  R := F.ShowModal;\n"
        "  Out := Out + IntToStr(R);\n"
        "end.")),
        qPrintable(script.error().text()));
    QCOMPARE(seenDuringModal, QStringList {QStringLiteral("CountB;CountB;")});
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("CountB;CountB;DoneB;1"));
}

void TestScriptForms::onCloseQueryCanKeepTheFormOpen()
{
    TOxalScript script;
    prepareFormScript(script);
    // Recorded here and checked after the run, since a failing QVERIFY inside the lambda would
    // only leave the lambda and not the test.
    bool stillOpen = false;
    whenModalShown([&stillOpen](QDialog *dialog) {
        QTest::mouseClick(childNamed<QPushButton>(dialog, "OkB"), Qt::LeftButton);
        // Lets pending events run first, so that a close that was merely queued would show up in
        // isVisible().
        QCoreApplication::processEvents();
        stillOpen = dialog->isVisible();
        typeText(childNamed<QLineEdit>(dialog, "NameEd"), QStringLiteral("Νίκος"));
        QTest::mouseClick(childNamed<QPushButton>(dialog, "OkB"), Qt::LeftButton);
    });
    QVERIFY2(runFormScript(script, QStringLiteral(
        "var F: TForm; E: TEdit; B: TButton; R: Integer;\n"
        "procedure AskClose(Sender: TObject; var CanClose: Boolean);\n"
        "begin\n"
        "  CanClose := E.Text <> '';\n"
        "  Out := Out + 'q';\n"
        "end;\n"
        "begin\n"
        "  F := TForm.Create(nil); F.OnCloseQuery := @AskClose;\n"
        "  E := TEdit.Create(F); E.Parent := F; E.Name := 'NameEd';\n"
        "  B := TButton.Create(F); B.Parent := F; B.Name := 'OkB'; B.Top := 40; B.ModalResult := mrOk;\n"
        "  R := F.ShowModal;\n"
        "  Out := Out + IntToStr(R) + E.Text;\n"
        "end.")),
        qPrintable(script.error().text()));
    QVERIFY(stillOpen);
    // One 'q' per close attempt: the first click finds the edit empty and is refused, the second
    // finds the typed name and is allowed. ShowModal then returns 1, and the text follows it.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("qq1Νίκος"));
}

void TestScriptForms::nestedModalFormInAClick()
{
    TOxalScript script;
    prepareFormScript(script);
    whenModalShown([](QDialog *outer) {
        // Armed before OpenB is clicked, because that click does not return until the inner form
        // has closed. Only then does the next line click DoneB on the outer form.
        whenModalShown([](QDialog *inner) { QTest::mouseClick(childNamed<QPushButton>(inner, "InnerB"), Qt::LeftButton); });
        QTest::mouseClick(childNamed<QPushButton>(outer, "OpenB"), Qt::LeftButton);
        QTest::mouseClick(childNamed<QPushButton>(outer, "DoneB"), Qt::LeftButton);
    });
    QVERIFY2(runFormScript(script, QStringLiteral(
        "var F: TForm; R: Integer;\n"
        "procedure Clicked(Sender: TObject);\n"
        "begin\n"
        "  Out := Out + TButton(Sender).Name + ';';\n"
        "end;\n"
        "procedure OpenInner(Sender: TObject);\n"
        "var G: TForm; B: TButton; Inner: Integer;\n"
        "begin\n"
        "  G := TForm.Create(F);\n"
        "  B := TButton.Create(G); B.Parent := G; B.Name := 'InnerB'; B.ModalResult := mrOk; B.OnClick := @Clicked;\n"
        "  Inner := G.ShowModal;\n"
        "  Out := Out + TButton(Sender).Name + IntToStr(Inner) + ';';\n"
        "  G.Free;\n"
        "end;\n"
        "var O, D: TButton;\n"
        "begin\n"
        "  F := TForm.Create(nil);\n"
        "  O := TButton.Create(F); O.Parent := F; O.Name := 'OpenB'; O.OnClick := @OpenInner;\n"
        "  D := TButton.Create(F); D.Parent := F; D.Name := 'DoneB'; D.Top := 40; D.ModalResult := mrOk;\n"
        "  R := F.ShowModal;\n"
        "  Out := Out + IntToStr(R);\n"
        "end.")),
        qPrintable(script.error().text()));
    // Reads in order of completion: the inner button's handler, then OpenInner resuming with its
    // sender's name and the inner result 1, then the outer result 1. Sender must still be OpenB
    // after the nested loop.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("InnerB;OpenB1;1"));
}

void TestScriptForms::freedFormIsAccessViolationAtItsLine_data()
{
    QTest::addColumn<QString>("deletion");
    QTest::newRow("freed by the script") << QStringLiteral("F.Free;");
    QTest::newRow("deleted by the program") << QStringLiteral("DeleteHostForm;");
}

// The two rows remove the form by different routes, the script's own Free and a C++ delete the
// script is not told about. Both must lead to the same catchable exception when the stale variable
// is used.
void TestScriptForms::freedFormIsAccessViolationAtItsLine()
{
    QFETCH(QString, deletion);
    TOxalScript script;
    prepareFormScript(script);
    script.addFunction(QStringLiteral("procedure DeleteHostForm;"), [](TOxalScriptCall &) {
        // topLevelWidgets() returns a list by value, so deleting a widget does not alter the list
        // being walked. The caption is the only link between this function and the form, so it
        // must match the script's text.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->windowTitle() == QStringLiteral("Διαγραφή"))
                delete widget;
        }
        return TOxalScriptValue();
    });
    QVERIFY2(runFormScript(script, QStringLiteral(
        "var F: TForm;\n"
        "begin\n"
        "  F := TForm.Create(nil);\n"
        "  F.Caption := 'Διαγραφή';\n"
        "  %1\n"
        "  try\n"
        "    Out := F.Caption;\n"
        "  except\n"
        "    on E: EAccessViolation do Out := E.ClassName + ': ' + E.Message;\n"
        "  end;\n"
        "end.").arg(deletion)),
        qPrintable(script.error().text()));
    QCOMPARE(script.variable(QStringLiteral("Out")).text(),
             QStringLiteral("EAccessViolation: Access violation: the object of 'Caption' no longer exists"));
    // Checks that the widget itself has gone, beyond the script merely refusing to use its
    // variable.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(widget->windowTitle() != QStringLiteral("Διαγραφή"));
}

void TestScriptForms::uncaughtAccessViolationNamesTheLine()
{
    TOxalScript script;
    prepareFormScript(script);
    QVERIFY(!runFormScript(script, QStringLiteral(
        "var F: TForm;\n"
        "begin\n"
        "  F := TForm.Create(nil);\n"
        "  F.Free;\n"
        "  Out := F.Caption;\n"
        "end.")));
    // Lines count from 1 in the source: var is 1, begin 2, Create 3, Free 4, and the read of
    // F.Caption 5. The error belongs to the use, not to the Free before it.
    QCOMPARE(script.error().line, 5);
    QVERIFY2(script.error().message.contains(QLatin1String("'Caption'")), qPrintable(script.error().message));
}

void TestScriptForms::programObjectsCannotBeFreed()
{
    // Lives on the stack and is declared before the script, so it outlives it; a Free that went
    // through would delete an object that C++ also destroys. The script therefore has to get an
    // exception, and the later Lines.Add proves the memo still works.
    QPlainTextEdit resMemo;
    resMemo.setObjectName(QStringLiteral("ResMemo"));
    TOxalScript script;
    prepareFormScript(script);
    script.addVariable(QStringLiteral("ResMemo"), QStringLiteral("TMemo"), Oxal_ScriptObject(script, &resMemo));
    QVERIFY2(runFormScript(script, QStringLiteral(
        "begin\n"
        "  try\n"
        "    ResMemo.Free;\n"
        "  except\n"
        "    on E: Exception do Out := E.ClassName;\n"
        "  end;\n"
        "  ResMemo.Lines.Add('ακόμη εδώ');\n"
        "  Out := Out + ' ' + ResMemo.ClassName;\n"
        "end.")),
        qPrintable(script.error().text()));
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("EInvalidOperation TMemo"));
    QCOMPARE(resMemo.toPlainText(), QStringLiteral("ακόμη εδώ"));
}

void TestScriptForms::scriptOwnedObjectsDieWithTheScript()
{
    // Counts by caption prefix, so only this script's forms matter and top-level widgets left by
    // others do not.
    auto countForms = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->windowTitle().startsWith(QStringLiteral("Φόρμα ")) ? 1 : 0;
        return count;
    };
    TOxalScript script;
    prepareFormScript(script);
    QVERIFY2(runFormScript(script, QStringLiteral(
        "var Forms: array[1..5] of TForm; I: Integer;\n"
        "begin\n"
        "  for I := 1 to 5 do begin\n"
        "    Forms[I] := TForm.Create(nil);\n"
        "    Forms[I].Caption := 'Φόρμα ' + IntToStr(I);\n"
        "  end;\n"
        "  Forms[2].Free;\n"
        "  Forms[4].Free;\n"
        "end.")),
        qPrintable(script.error().text()));
    // Five forms were created and numbers 2 and 4 freed, leaving 3 that still exist although
    // execute() has finished. They go with clear(), which also has to cope with the two already
    // freed.
    QCOMPARE(countForms(), 3);
    script.clear();
    QCOMPARE(countForms(), 0);
}

void TestScriptForms::ownedComponentsAreFoundByName()
{
    TOxalScript script;
    prepareFormScript(script);
    QVERIFY2(runFormScript(script, QStringLiteral(
        "var F: TForm; P: TPanel; B: TButton; L: TLabel;\n"
        "begin\n"
        "  F := TForm.Create(nil);\n"
        "  P := TPanel.Create(F); P.Parent := F; P.Name := 'Bar';\n"
        "  B := TButton.Create(F); B.Parent := P; B.Name := 'SaveB'; B.Tag := 7;\n"
        "  L := TLabel.Create(P); L.Parent := P; L.Name := 'InfoL';\n"
        "  Out := IntToStr(F.ComponentCount) + ' ' + IntToStr(TButton(F.FindComponent('saveb')).Tag)\n"
        "    + ' ' + B.Owner.Name + ' ' + B.Parent.Name + ' ' + L.Owner.Name + ' ' + F.Components[0].Name;\n"
        "  if F.FindComponent('InfoL') = nil then Out := Out + ' none';\n"
        "end.")),
        qPrintable(script.error().text()));
    // F owns the panel and the button, hence 2, and 'saveb' finds SaveB with Tag 7 regardless of
    // case. The double space is B.Owner.Name: the form was never named. The label is owned by the
    // panel, so the form's FindComponent does not see it, even though it sits inside the form.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("2 7  Bar Bar Bar none"));
}

void TestScriptForms::alignKeepsPanelsInPlace()
{
    TOxalScript script;
    prepareFormScript(script);
    QVERIFY2(runFormScript(script, QStringLiteral(
        "var F: TForm; P: TPanel; S: TScrollBox;\n"
        "function Box(C: TControl): string;\n"
        "begin\n"
        "  Result := Format('%d,%d,%d,%d', [C.Left, C.Top, C.Width, C.Height]);\n"
        "end;\n"
        "begin\n"
        "  F := TForm.Create(nil); F.Width := 400; F.Height := 300;\n"
        "  P := TPanel.Create(F); P.Parent := F; P.Align := alBottom; P.Height := 40;\n"
        "  S := TScrollBox.Create(F); S.Parent := F; S.Align := alClient;\n"
        "  Out := Box(P) + ' ' + Box(S);\n"
        "  F.Height := 500;\n"
        "  Out := Out + ' ' + Box(P) + ' ' + Box(S);\n"
        "end.")),
        qPrintable(script.error().text()));
    // Left, Top, Width, Height for panel and box. At height 300 the bottom panel of 40 starts at
    // 260 and the box fills the 260 above; at 500 those become 460 and 460. The form is never
    // shown, so the layout must be up to date as soon as the script reads it.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(),
             QStringLiteral("0,260,400,40 0,0,400,260 0,460,400,40 0,0,400,460"));
}

void TestScriptForms::memoLinesAndComboItemsShowInTheWidgets()
{
    QPlainTextEdit memo;
    QComboBox combo;
    TOxalScript script;
    prepareFormScript(script);
    script.addVariable(QStringLiteral("Memo"), QStringLiteral("TMemo"), Oxal_ScriptObject(script, &memo));
    script.addVariable(QStringLiteral("Combo"), QStringLiteral("TComboBox"), Oxal_ScriptObject(script, &combo));
    QVERIFY2(runFormScript(script, QStringLiteral(
        "begin\n"
        "  Memo.Lines.Add('Αγωγή');\n"
        "  Memo.Lines.Add('Έφεση');\n"
        "  Memo.Lines.Insert(0, 'Υπόθεση 12/2024');\n"
        "  Combo.Items.Add('Αθήνα');\n"
        "  Combo.Items.Add('Θεσσαλονίκη');\n"
        "  Out := IntToStr(Combo.ItemIndex);\n"
        "  Combo.ItemIndex := 1;\n"
        "  Out := Out + ' ' + Combo.Text + ' ' + IntToStr(Memo.Lines.Count);\n"
        "end.")),
        qPrintable(script.error().text()));
    QCOMPARE(memo.toPlainText(), QStringLiteral("Υπόθεση 12/2024\nΑγωγή\nΈφεση"));
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(combo.currentText(), QStringLiteral("Θεσσαλονίκη"));
    // The leading -1 was read after two items had been added. A plain QComboBox selects its first
    // item when filled from empty, so the script's Items.Add has to leave nothing selected.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(), QStringLiteral("-1 Θεσσαλονίκη 3"));
}

void TestScriptForms::eventsAfterTheScriptIsGoneDoNothing()
{
    QPushButton button;
    // Held by pointer so the test can destroy the script while the button, declared earlier, lives
    // on with a handler attached.
    auto script = std::make_unique<TOxalScript>();
    prepareFormScript(*script);
    script->addVariable(QStringLiteral("Btn"), QStringLiteral("TButton"), Oxal_ScriptObject(*script, &button));
    script->addVariable(QStringLiteral("Clicks"), QStringLiteral("Integer"));
    QVERIFY2(runFormScript(*script, QStringLiteral(
        "procedure Clicked(Sender: TObject);\n"
        "begin\n"
        "  Clicks := Clicks + 1;\n"
        "end;\n"
        "begin\n"
        "  Btn.OnClick := @Clicked;\n"
        "end.")),
        qPrintable(script->error().text()));
    button.click();
    // Clicks gets no initial value, so reaching 1 also relies on an Integer variable starting at
    // 0. The handler runs here although execute() has already returned.
    QCOMPARE(script->variable(QStringLiteral("Clicks")).toInteger(), 1);
    script.reset();
    button.click(); // nothing to call any more, and no crash
    QVERIFY(button.isEnabled());
}

void TestScriptForms::colourConstantsAndFontReachTheWidget()
{
    TOxalScript script;
    prepareFormScript(script);
    QVERIFY2(runFormScript(script, QStringLiteral(
        "var F: TForm; L: TLabel;\n"
        "begin\n"
        "  F := TForm.Create(nil);\n"
        "  L := TLabel.Create(F); L.Parent := F; L.Caption := 'Προθεσμία';\n"
        "  L.Color := clYellow; L.Font.Color := clNavy; L.Font.Name := 'Tahoma';\n"
        "  L.Font.Size := 12;\n"
        "  Out := IntToStr(L.Color) + ' ' + IntToStr(L.Font.Color) + ' ' + IntToStr(L.Font.Size);\n"
        "  Out := Out + ' ' + L.Font.Name;\n"
        "  if not (fsItalic in L.Font.Style) then Out := Out + ' upright';\n"
        "  L.Font.Style := [fsBold];\n"
        "  if fsBold in L.Font.Style then Out := Out + ' bold';\n"
        "end.")),
        qPrintable(script.error().text()));
    // Colours carry red in the lowest byte: yellow is red plus green, 0x00FFFF, and navy is half
    // blue, 0x800000. Read as RGB the first would be cyan. 'upright' is tested before Font.Style
    // is assigned, 'bold' after.
    QCOMPARE(script.variable(QStringLiteral("Out")).text(),
             QStringLiteral("%1 %2 12 Tahoma upright bold").arg(0x00FFFF).arg(0x800000));
}

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included below, after
// the class.
QTEST_MAIN(TestScriptForms)
#include "tst_ScriptForms.moc"
