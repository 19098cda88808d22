// A script's MessageDlg on every road the program runs scripts by: the
// script window, its run-only screen, a window's form script, the action
// card's script and a creditor's stored script. Each shows the program's own
// box and goes on with the button the user pressed.
#include <OneEnCardDesk.h>

#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_MessageHook.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptValue.h>
#include <Oxal_StdCtrls.h>
#include <Vell_ApplScriptFormF.h>
#include <Vell_CommonScript.h>
#include <Vell_EditorFrame.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_ProductScriptModule.h>
#include <Vell_ScriptingSetup.h>

#include <QPlainTextEdit>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The data rows carry these values as int and runOn turns each one back into the helper that runs
// the script. A new road needs a value here, a case in runOn and a row in
// messageDlgOnEveryRoad_data.
enum TScriptRoad { ScriptWindow, RunOnlyScreen, WindowFormScript, ActionCardScript, CreditorScript };

// Row ids of the scripts that the helpers store. cleanup deletes them by id, so another id has to
// be added to its statement too.
constexpr int CardScriptRowId = 317;
constexpr int CreditorScriptRowId = 318;
// The demo office's own form script of the property card: the test replaces
// it, since the cache takes the first stored script of a kind.
constexpr int FormScriptRowId = 37061;
constexpr int FormScriptWindowKind = 636;
// A window's script is stored under this base plus the kind of the window: 100000 + 636 gives
// category 100636 for the property card.
constexpr int FormScriptCategoryBase = 100000;
constexpr int EditorAttribute = 255;
constexpr int RunOnlyAttribute = 0;

// An expression, not a whole script, so that each road can set it where its own script needs a
// text. IntToStr is there because Lines.Add, Apply_Changes and the string Result take text, not
// the number that MessageDlg returns.
const QString Question = u"IntToStr(MessageDlg('Να συνεχίσω;', mtConfirmation, mbYesNo, 0))"_s;

} // namespace

class TestScriptBoxes : public TOneEnCardDesk
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { initDesk(); }
    void cleanup();
    void cleanupTestCase() { stopDesk(); }

    void messageDlgOnEveryRoad_data();
    void messageDlgOnEveryRoad();

private:
    // What the script made of the answer, as the road shows it.
    QString runOn(int road);
    QString runInScriptWindow(int attribute);
    QString runFormScript();
    QString runCardScript();
    QString runCreditorScript();
    void setScript(int id, int categ, const QString &code, const QString &source);
};

void TestScriptBoxes::initTestCase()
{
    startDesk();
    // What the cases' and the scripting's setup entries register for every script.
    Oxal_RegisterScriptModule(std::make_shared<TFunctions>());
    Vell_ScriptingSetup(*m_info.Registry);
}

// The rows go before the help tables are loaded again, so that the load finds the table without
// them. Deleting FormScriptRowId removes the row that setScript overwrote; its earlier text is not
// put back here. The script window is looked up by kind because runInScriptWindow leaves it open;
// after the other roads the lookup may find none.
void TestScriptBoxes::cleanup()
{
    m_office.execute(u"delete from T_RT_SCRIPTS where RSCR_ID in (?, ?, ?)"_s,
                     {CardScriptRowId, CreditorScriptRowId, FormScriptRowId});
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    if (TOxalFormF *window = Find_WindowForm(TApplScriptFormF::WindowKind, 0)) {
        window->immed_exit = true;
        window->CloseWindow();
    }
    cleanupDesk();
}

// Matching on RSCR_ID makes this replace a row that exists, as with FormScriptRowId, and add one
// that does not. The single script is then loaded again, so the helpers must call this before they
// open the window or card that runs it.
void TestScriptBoxes::setScript(int id, int categ, const QString &code, const QString &source)
{
    m_office.execute(u"update or insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, "
                     "RSCR_MEMO) values (?, ?, ?, 'Δοκιμή', 1, ?) matching (RSCR_ID)"_s,
                     {id, categ, code, source});
    Vell_ReLoad_OneScript(*m_globals, m_station->dm, id);
}

// "pressed" counts the buttons from 1 in the order of the box, Yes and then No. "result" is the
// code MessageDlg gives for that button, as text: mrYes is 6 and mrNo is 7, so a row that presses
// 2 expects "7".
void TestScriptBoxes::messageDlgOnEveryRoad_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QString>("result");
    QTest::newRow("script window, yes") << int(ScriptWindow) << 1 << u"6"_s;
    QTest::newRow("run-only screen, no") << int(RunOnlyScreen) << 2 << u"7"_s;
    QTest::newRow("form script of a window, no") << int(WindowFormScript) << 2 << u"7"_s;
    QTest::newRow("action card's script at store, yes") << int(ActionCardScript) << 1 << u"6"_s;
    QTest::newRow("creditor's stored script, no") << int(CreditorScript) << 2 << u"7"_s;
}

void TestScriptBoxes::messageDlgOnEveryRoad()
{
    QFETCH(int, road);
    QFETCH(int, pressed);
    QFETCH(QString, result);
    // The answer is queued before the script runs, since the box comes up in the middle of runOn
    // and the script waits there for its button.
    m_messages->queueAnswer(pressed);
    QCOMPARE(runOn(road), result);
    QCOMPARE(messageTexts(), QStringList{u"Να συνεχίσω;"_s});
    QCOMPARE(m_messages->last().buttons, (QStringList{u"^&Ναί"_s, u"Όχ&ι"_s}));
    QCOMPARE(m_messages->last().kind, int(mkQuestion));
}

QString TestScriptBoxes::runOn(int road)
{
    switch (road) {
    case ScriptWindow: return runInScriptWindow(EditorAttribute);
    case RunOnlyScreen: return runInScriptWindow(RunOnlyAttribute);
    case WindowFormScript: return runFormScript();
    case ActionCardScript: return runCardScript();
    case CreditorScript: return runCreditorScript();
    }
    return {};
}

// The run-only screen runs only a script that carries the marker.
QString TestScriptBoxes::runInScriptWindow(int attribute)
{
    Vell_ShowApplScript(attribute);
    auto *window = qobject_cast<TApplScriptFormF *>(Find_WindowForm(TApplScriptFormF::WindowKind, 0));
    if (!window || !window->CurrentFrame())
        return u"no script window"_s;
    // The same text serves both attributes, so the marker line is there for the editor window as
    // well.
    window->CurrentFrame()->setPlainText(u"// SCRIPT_LEVEL=0\nbegin ResMemo.Lines.Add(%1); end."_s.arg(Question));
    window->DoRunL->trigger();
    // The START line, the script's own, the FINISH line.
    return window->ResMemo->toPlainText().split(u'\n', Qt::SkipEmptyParts).value(1);
}

QString TestScriptBoxes::runFormScript()
{
    // The question sits inside the function and the main block is empty, so the box comes from the
    // call of RT_AfterInit and from nothing that runs before it.
    setScript(FormScriptRowId, FormScriptCategoryBase + FormScriptWindowKind, u"DEFAULT"_s,
              u"function RT_AfterInit: string;\nbegin Result := %1; end;\nbegin end."_s.arg(Question));
    QObject window;
    TVell_CommonScript script(FormScriptWindowKind, window);
    return script.call(u"RT_AfterInit"_s).toString();
}

QString TestScriptBoxes::runCardScript()
{
    setScript(CardScriptRowId, FormScriptCategoryBase + TOneEnCustomF::CommonScriptKind, u"DEFAULT"_s,
              u"function RT_EnFormData_IsOk: Integer;\n"
              "begin TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes(%1); Result := 0; end;\n"
              "begin end."_s.arg(Question));
    // A guarded pointer, because storing may close and delete the card. It then turns null, and
    // the last line answers "card gone" instead of reading a dead object.
    QPointer<TOneEnCustomF> card = openNew(CardHearing);
    if (!card)
        return u"no card"_s;
    card->DateEd->SetDate(Oxal_Today());
    card->StoreEnL->trigger();
    return card ? card->EnMemoEd->toPlainText() : u"card gone"_s;
}

QString TestScriptBoxes::runCreditorScript()
{
    setScript(CreditorScriptRowId, 1, u"4140"_s,
              u"begin TOneEnCustomF(HOSTFORM_ADDR).Apply_Changes(%1); end."_s.arg(Question));
    TOneEnCustomF *card = openNew(CardHearing);
    if (!card)
        return u"no card"_s;
    // The subrecord is filled by hand and the script is started directly, so this road does not
    // depend on storing the action or on a creditor's data in the office.
    TEnSubRecInfo &subrec = card->BaseEnClass->Subrec;
    subrec.Already_Examined = true;
    subrec.CCE_ExtCust = 140;
    subrec.CustSubEnTypes = {{u"77"_s, QString(), u"01"_s, u"Ένας κωδικός"_s}};
    card->Load_and_Run_OneEn_Script();
    return card->EnMemoEd->toPlainText();
}

QTEST_MAIN(TestScriptBoxes)
#include "tst_ScriptBoxes.moc"
