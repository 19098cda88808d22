#include "Oxal_DebugFormF.h"

#include "Vell_SqlHighlighter.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DataSetLink.h>
#include <Oxal_Field.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_WindLib.h>
#include <Oxal_cxColumnLook.h>
#include <Vell_ReportHooks.h>

#include <QAction>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int debugFormGridWidth = 160;
constexpr int debugFormEditorWidth = 560;

// Shows the current row's SQL text in the read-only editor.
class TDebugFormCodeLink : public TOxalDataSetLink
{
public:
    TDebugFormCodeLink(QPlainTextEdit *editor, QObject *parent) : TOxalDataSetLink(parent), m_editor(editor) {}

protected:
    void recordChanged() override
    {
        const TOxalField *code = field();
        const TOxalDataSet *rows = dataSet();
        const QString text = code && rows && !rows->isEmpty() ? code->asString() : QString();
        // Other rows' changes reach the link too; the reader's place stays.
        if (m_editor->toPlainText() != text)
            m_editor->setPlainText(text);
    }

private:
    QPlainTextEdit *m_editor;
};

} // namespace

TOxalDebugFormF::TOxalDebugFormF(QWidget *parent)
    : TOxalcxGridFormF(parent)
{
    buildWidgets();
    can_be_maxed = true;
    resize(debugFormGridWidth + debugFormEditorWidth, 480);
}

TOxalDebugFormF::~TOxalDebugFormF() = default;

const QStringList &TOxalDebugFormF::SystemTableNames()
{
    static const QStringList names = {u"T_USERS"_s,      u"T_ROLES"_s,       u"T_LOGINS"_s,         u"T_RECSETS"_s,
                                      u"T_RECSET_DET"_s, u"T_FIELDS"_s,      u"T_VARCATEG"_s,       u"T_HIST_LOGINS"_s,
                                      u"T_LOCK_RECS"_s,  u"T_SELECTIONS"_s, u"T_ROLE_SELECTIONS"_s, u"T_USER_SELECTIONS"_s};
    return names;
}

const QStringList &TOxalDebugFormF::DatabaseFunctionNames()
{
    static const QStringList names = {u"FKESH_ANSI_BREAK_MULTI_TEL"_s, u"FKESH_ANSI_GR_UPPERCASE"_s,
                                      u"FKESH_ANSI_REMOVE_STR"_s, u"FKESH_ANSI_ENG_UPPERCASE"_s};
    return names;
}

void TOxalDebugFormF::buildWidgets()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    SQLTab = buildSQLPage();
    VariousTab = buildVariousPage();
    PageControl->addTab(SQLTab, u"SQL"_s);
    PageControl->addTab(VariousTab, u"Various"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl);

    DoExitL = new QAction(this);
    DoExitL->setObjectName(u"DoExitL"_s);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    DoExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(DoExitL);
    connect(DoExitL, &QAction::triggered, this, &TOxalDebugFormF::DoExitLExecute);
    connect(LoadFRReportB, &QPushButton::clicked, this, &TOxalDebugFormF::LoadFRReportBClick);
}

QWidget *TOxalDebugFormF::buildSQLPage()
{
    auto *page = new QWidget(PageControl);
    page->setObjectName(u"SQLTab"_s);
    TitleLabel = new QLabel(u" Ιστορικό Καταγραφόμενων SQL Queries"_s, page);
    TitleLabel->setObjectName(u"TitleLabel"_s);
    Splitter = new QSplitter(Qt::Horizontal, page);
    Grid1 = new TOxalGrid(Splitter);
    Grid1->setObjectName(u"Grid1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Grid1->addView(View1);
    buildColumns();
    SQLEd = new QPlainTextEdit(Splitter);
    SQLEd->setObjectName(u"SQLEd"_s);
    SQLEd->setReadOnly(true);
    SQLEd->setLineWrapMode(QPlainTextEdit::NoWrap);
    SQLEd->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SQLHighlighter = new TSqlHighlighter(SQLEd->document());
    Splitter->addWidget(Grid1);
    Splitter->addWidget(SQLEd);
    Splitter->setSizes({debugFormGridWidth, debugFormEditorWidth});
    Splitter->setStretchFactor(1, 1);
    m_codeLink = new TDebugFormCodeLink(SQLEd, this);
    m_codeLink->setFieldName(u"SQLCode"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(TitleLabel);
    layout->addWidget(Splitter, 1);
    return page;
}

QWidget *TOxalDebugFormF::buildVariousPage()
{
    auto *page = new QWidget(PageControl);
    page->setObjectName(u"VariousTab"_s);
    LoadFRReportB = new QPushButton(u"LOAD FR REPORT"_s, page);
    LoadFRReportB->setObjectName(u"LoadFRReportB"_s);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(LoadFRReportB);
    layout->addStretch(1);
    return page;
}

void TOxalDebugFormF::buildColumns()
{
    TOxalGridColumn *when = View1->createColumn(u"View1SQLWHEN"_s);
    when->fieldName = u"SQLWHEN"_s;
    when->caption = u"Πότε"_s;
    TOxalGridColumn *id = View1->createColumn(u"View1SQLID"_s);
    id->fieldName = u"SQLID"_s;
    id->caption = u"AA"_s;
    id->visible = false;
}

void TOxalDebugFormF::Init_Form()
{
    IniSection = u"DEBUG_HELP"_s;
    ReadPosSize_FromIni();
    bindHistory();
    SetBasCaption(u"Debug Help Form..."_s);
    Oxal_cxUseItem(*View1->columnByFieldName(u"SQLWHEN"_s), u"TimeWSecEd"_s);
    Init_CxGrids({Grid1}, false);
    QStringList tables = SystemTableNames();
    if (Appl_Info && Appl_Info->SQLDInfo)
        tables += Appl_Info->SQLDInfo->TblNames();
    SQLHighlighter->SetTableNames(tables);
    SQLHighlighter->AddFunctionNames(DatabaseFunctionNames());
}

// The window's own cursor over the history: the grid and the editor move
// together, and new texts show as they are added.
void TOxalDebugFormF::bindHistory()
{
    TOxalDataSet *history = Appl_Info && Appl_Info->SQLDInfo ? &Appl_Info->SQLDInfo->DispSQLCodeMt() : nullptr;
    View1->setDataSet(history);
    m_codeLink->setDataSet(history);
}

void TOxalDebugFormF::FormClose(TOxalCloseAction &Action)
{
    TOxalcxGridFormF::FormClose(Action);
    WritePosSize_ToIni();
}

void TOxalDebugFormF::LoadFRReportBClick()
{
    TOxalFileDialog dialog;
    dialog.Kind = dkOpen;
    dialog.DefaultExt = u"fr3"_s;
    dialog.Filter = u"Πρότυπα Εκτυπώσεων (*.fr3)|*.fr3"_s;
    dialog.Options = ofHideReadOnly | ofFileMustExist;
    if (Appl_Info && Appl_Info->FilesInfo)
        dialog.InitialDir = Appl_Info->FilesInfo->Report_path;
    if (Oxal_RunFileDialog(dialog, this))
        Vell_DesignReport({.ReportFile = dialog.FileName});
}

void TOxalDebugFormF::DoExitLExecute()
{
    CloseWindow();
}

void Oxal_ShowDebugForm()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TOxalDebugFormF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TOxalDebugFormF>(TOxalDebugFormF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->Init_Form();
    window->show();
}
