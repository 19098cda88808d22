/*
 * Takes the script in the current editor through a permission check, a fresh set of declarations,
 * compilation and execution. The declarations live in m_script and are made anew by prepareRun on
 * each run, classes ahead of the variables typed with them, so a new script name has to be added
 * in one of the routines it calls. A compile error ends the run before a START line is written; a
 * failure while running is reported only after the busy state has been left.
 */
#include "Vell_ScriptFormF.h"

#include "Vell_EditorFrame.h"

#include <OxalcxGridForm.h>
#include <Oxal_DbRtti.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_cxFormF.h>

#include <QCheckBox>
#include <QDateTime>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Block numbers start at 0, so blocks 0 to 10 are searched; a marker on the twelfth line does not
// count.
constexpr int scriptRunMarkedLines = 11;
const QString scriptRunMarker = u"SCRIPT_LEVEL=0"_s;

} // namespace

bool TScriptFormF::RunAllowed() const
{
    if (Perm_Attr == EditorAttr)
        return true;
    const TEditorFrame *frame = CurrentFrame();
    if (!frame)
        return false;
    for (QTextBlock line = frame->document()->begin(); line.isValid() && line.blockNumber() < scriptRunMarkedLines;
         line = line.next()) {
        // The marker may stand anywhere in the line, but upper and lower case must match.
        if (line.text().contains(scriptRunMarker))
            return true;
    }
    return false;
}

void TScriptFormF::DoRunLExecute()
{
    TEditorFrame *frame = CurrentFrame();
    if (Form_Is_Busy || !frame)
        return;
    if (!RunAllowed()) {
        OxalMessageDlg(u"To Script που έχετε φορτώσει δεν μπορεί να τρέξει από την Οθόνη αυτή!"_s, mkWarning,
                       {u"Ά&κυρο"_s}, 0);
        return;
    }
    // Comes before setSource and compile because it clears m_script and then declares the names
    // the source may use.
    prepareRun();
    m_script->setSource(frame->toPlainText());
    if (!m_script->compile()) {
        const TOxalScriptError &error = m_script->error();
        OxalInfoMessage(QString(u"%1 στη θέση: %2!"_s).arg(OxalHTMLEscape(error.message), error.position()));
        ShowErrorAt(error.line, error.column);
        return;
    }
    appendRunLine("%1 START  SCRIPT <%2>");
    bool finished = false;
    {
        // The inner block ends the long run before a failure is reported, so the error box does
        // not open while run still holds the window.
        TOxalLongRun run(this, DobreakL);
        run.SetCloseRefusal(mess_FormCantBeClosed);
        StartStop_Process(true);
        finished = m_script->execute();
        // A script that failed or was stopped leaves its START line without a FINISH line.
        if (finished)
            appendRunLine("%1 FINISH SCRIPT <%2>");
        StartStop_Process(false);
    }
    if (!finished)
        reportRunFailure();
}

void TScriptFormF::appendRunLine(const char *format)
{
    const QString now = QDateTime::currentDateTime().toString(u"dd.MM.yyyy hh:mm:ss"_s);
    // Both places are filled in one call, so a "%1" inside LoadedSFName is not taken for a place
    // of its own.
    ResMemo->appendPlainText(QString::fromLatin1(format).arg(now, LoadedSFName));
}

// An uncaught exception, a failed host call or a stop: the text with its
// position on the Errors page and in the error box, the line marked.
void TScriptFormF::reportRunFailure()
{
    const TOxalScriptError &error = m_script->error();
    // A line of 0 or less means that no position is known; then the bare message is shown and no
    // editor line is marked.
    const QString text = error.line > 0 ? error.text() : error.message;
    EMemo->appendPlainText(text);
    if (error.line > 0)
        ShowErrorAt(error.line, error.column);
    Oxal_ShowFailure(u"Εκτέλεση Script <%1>"_s.arg(LoadedSFName), text);
}

// The order matters: the modules come first, the form classes build on names such as TForm and
// TMemo, and declareRunNames needs TOxalMemo from the form classes.
void TScriptFormF::prepareRun()
{
    m_script->clear();
    Oxal_AddRegisteredModules(*m_script);
    declareFormClasses();
    declareRunNames();
    declareProgressRoutines();
    declareExcelNames();
    declareWordReportNames();
    declareDbRoads();
    Declare_ProductClasses();
    // Declared last, so that the window has its nearest declared class.
    m_script->addVariable(u"RT_ApplExeForm"_s, u"TScriptFormF"_s, TOxalScriptObjects::of(*m_script)->wrap(this));
}

void TScriptFormF::declareRunNames()
{
    const auto objects = TOxalScriptObjects::of(*m_script);
    m_script->addVariable(u"RT_TestOnly"_s, u"Boolean"_s, TestOn->isChecked());
    m_script->addVariable(u"RT_DebugOn"_s, u"Boolean"_s, DebugOn->isChecked());
    m_script->addVariable(u"RT_Continue"_s, u"Boolean"_s, true);
    m_script->addVariable(u"ResMemo"_s, u"TOxalMemo"_s, objects->wrap(ResMemo));
    m_script->addVariable(u"ErrMemo"_s, u"TOxalMemo"_s, objects->wrap(EMemo));
}

void TScriptFormF::Declare_Classes(std::initializer_list<TWindowClass> classes)
{
    const auto objects = TOxalScriptObjects::of(*m_script);
    for (const TWindowClass &cls : classes) {
        // The script learns the name and ancestor here; mapClass then ties the Qt meta-object to
        // that name, so that wrapped objects find their script class.
        m_script->addClass(QLatin1String(cls.name), QLatin1String(cls.ancestor));
        objects->mapClass(cls.meta, QLatin1String(cls.name));
    }
}

void TScriptFormF::declareFormClasses()
{
    // Keep the order from base to derived: an ancestor listed here stands above the classes that
    // name it.
    Declare_Classes({
        {&TOxalFormF::staticMetaObject, "TOxalFormF", "TForm"},
        {&TOxalcxFormF::staticMetaObject, "TOxalcxFormF", "TOxalFormF"},
        {&TOxalcxGridFormF::staticMetaObject, "TOxalcxGridFormF", "TOxalcxFormF"},
        {&TBaseScriptFormF::staticMetaObject, "TBaseScriptFormF", "TOxalcxGridFormF"},
        {&TScriptFormF::staticMetaObject, "TScriptFormF", "TBaseScriptFormF"},
        {&TOxalMemo::staticMetaObject, "TOxalMemo", "TMemo"},
    });
}

void TScriptFormF::declareProgressRoutines()
{
    // The progress routines forward to this window's own progress bar and, being procedures,
    // answer with an empty value.
    m_script->addFunction(u"procedure PrBar_Init(MaxNum: integer; DispStr: string)"_s, [this](TOxalScriptCall &call) {
        PrBar_Init(int(call.arg(0).toInteger()), call.arg(1).text());
        return TOxalScriptValue();
    });
    m_script->addFunction(u"procedure PrBar_Upd(NewValue: integer)"_s, [this](TOxalScriptCall &call) {
        PrBar_Upd(int(call.arg(0).toInteger()));
        return TOxalScriptValue();
    });
    m_script->addFunction(u"procedure PrBar_Finish"_s, [this](TOxalScriptCall &) {
        PrBar_Finish();
        return TOxalScriptValue();
    });
}

// The application database road, the middleware road, the other database's.
// Their objects are of the direct SQL layer's classes, which a host that
// registered no modules lacks.
void TScriptFormF::declareDbRoads()
{
    // TOxalQueryUpd serves as the probe: when it is already declared, the module is not added a
    // second time.
    if (!m_script->findClass(u"TOxalQueryUpd"_s))
        m_script->addModule(TOxalDb_Functions());
    // On each road the objects are created before they are handed to the script.
    ApplDb_CreateDataSets();
    ApplDb_Expose();
    IntDb_CreateDataSets();
    IntDb_Expose();
    OtherDb_CreateDataSets();
    declareOtherDbRoad();
}
