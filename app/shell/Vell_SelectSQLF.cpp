#include "Vell_SelectSQLF.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString freeSqlCancel = u"Ά&κυρο"_s;
const QString freeSqlPasswordField = u"USR_PASSW"_s;
constexpr int freeSqlDefaultEditorHeight = 140;
constexpr int freeSqlKeyStart = 2; // a set file's key stands at the third character or later
const QString freeSqlTitleMark = u"/* TITLE"_s;
const QString freeSqlLayoutName = u"FreeSelect"_s;

QString freeSqlText(const QString &greek, const QString &english)
{
    return Appl_Info && Appl_Info->Appl_DisplayLang == 2 ? english : greek;
}

bool freeSqlIsAmount(const QString &upperName)
{
    return upperName.contains(u"CREDIT"_s) || upperName.contains(u"DEBIT"_s) || upperName.contains(u"USRNUM"_s);
}

QString freeSqlReadFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QStringList freeSqlLines(const QPlainTextEdit *editor)
{
    return editor->toPlainText().split(u'\n');
}

QAction *freeSqlAction(QWidget *owner, const QString &caption, const QString &hint = QString())
{
    auto *action = new QAction(caption, owner);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    owner->addAction(action);
    return action;
}

} // namespace

const QList<TVell_SelectSQLF::SetKind> &TVell_SelectSQLF::SetKinds()
{
    static const QList<SetKind> kinds = {
        {u"Υποθέσεις"_s, 34},        {u"Πελάτες"_s, 2},           {u"Αντίδικοι"_s, 3},
        {u"Εξωτ.Δικηγόροι"_s, 5},    {u"Δικ.Επιμελητές"_s, 7},    {u"Αντίδικοι Δικηγόροι"_s, 4},
        {u"Συμβολαιογράφοι"_s, 6},   {u"Επαφές"_s, 9},            {u"Εν.Εξέλιξης & Λοιπές"_s, 1024},
        {u"Οικ.Κινήσεις"_s, 2048},   {u"Συσχ/μοί Εγγράφων"_s, 4096}, {u"Είδη Ενεργειών"_s, 16},
        {u"Δικαστήρια"_s, 24},
    };
    return kinds;
}

TVell_SelectSQLF::TVell_SelectSQLF(QWidget *parent)
    : TVell_FormF(parent)
    , RQ(new TOxalKbmClientQuery(this))
    , DeleteS(Uni_UpperCase(u"DELETE"))
    , InsertS(Uni_UpperCase(u"INSERT"))
    , UpdateS(Uni_UpperCase(u"UPDATE"))
    , PasswS(Uni_UpperCase(freeSqlPasswordField))
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({RQ});
    for (const SetKind &kind : SetKinds())
        keyArr << u"%1(%2)"_s.arg(Uni_UpperCase(kind.caption)).arg(kind.code);
    buildWidgets();
    connectWidgets();
    findKeyColumns();
    KindCB->setCurrentIndex(0);
    showRequiredLine();
    can_be_maxed = true;
}

TVell_SelectSQLF::~TVell_SelectSQLF() = default;

void TVell_SelectSQLF::buildWidgets()
{
    LoadSqlL = freeSqlAction(this, u"Φόρτωση SQL"_s);
    RunL = freeSqlAction(this, u"Εκτέλεση Ερωτήματος"_s);
    OpenCaseL = freeSqlAction(this, u"Υπόθεση"_s, u"Άνοιγμα Κάρτας Υπόθεσης"_s);
    OpenCaseActionsL = freeSqlAction(this, u"Ενέργειες"_s, u"Άνοιγμα Ενεργειών Υπόθεσης"_s);
    OpenCustL = freeSqlAction(this, u"Πελάτης"_s, u"Άνοιγμα Κάρτας Πελάτου"_s);
    OpenAntiL = freeSqlAction(this, u"Αντίδικος"_s, u"Άνοιγμα Κάρτας Αντιδίκου"_s);
    OpenPersonL = freeSqlAction(this, u"Συναλλασσόμενος"_s, u"Άνοιγμα Κάρτας Συναλλασσόμενου"_s);
    ExpandAllL = freeSqlAction(this, u"Ανάπτυξη Όλων "_s);
    ExpandAllL->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Plus));
    CollapseAllL = freeSqlAction(this, u"Σύμπτυξη Όλων"_s);
    CollapseAllL->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Minus));
    UngroupL = freeSqlAction(this, u"Κατάργηση Ομαδοποιήσεων"_s);
    UngroupL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    BestFitL = freeSqlAction(this, u"Άριστο Πλάτος"_s);
    LoadSetSqlL = freeSqlAction(this, u"Φόρτωση SetSql"_s);
    MakeSetL = freeSqlAction(this, u"Δημιουργία Set"_s);
    for (QAction *action : {ExpandAllL, CollapseAllL, UngroupL})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    PG = new QTabWidget(this);
    PG->addTab(buildQueryPage(), u"Απλή Επιλογή"_s);
    PG->addTab(buildSetPage(), u"Δημιουργία Set Εγγραφών"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PG);
    resize(820, 560);
}

QWidget *TVell_SelectSQLF::buildQueryPage()
{
    auto *page = new QWidget;
    auto *tools = new TOxalWrappingToolBar(page);
    for (QAction *action : {LoadSqlL, RunL, OpenCaseL, OpenCaseActionsL, OpenCustL, OpenAntiL, OpenPersonL, ExpandAllL,
                            CollapseAllL, UngroupL, BestFitL, static_cast<QAction *>(DoExportViewL)})
        tools->addAction(action);
    Splitter = new QSplitter(Qt::Vertical, page);
    SQLEd = new QPlainTextEdit(Splitter);
    Grid = new TOxalGrid(Splitter);
    View = new TOxalGridDBTableView;
    View->setObjectName(u"cxView"_s);
    Grid->addView(View);
    View->setDataSet(RQ);
    Init_CxGrids({Grid}, false);
    ToExportGrid = Grid;
    Splitter->setSizes({freeSqlDefaultEditorHeight, 400});
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tools);
    layout->addWidget(Splitter, 1);
    return page;
}

QWidget *TVell_SelectSQLF::buildSetPage()
{
    auto *page = new QWidget;
    auto *tools = new TOxalWrappingToolBar(page);
    tools->addAction(LoadSetSqlL);
    tools->addAction(MakeSetL);
    KindCB = new QComboBox(page);
    for (const SetKind &kind : SetKinds())
        KindCB->addItem(kind.caption);
    RequiredLineEd = new QLineEdit(page);
    RequiredLineEd->setReadOnly(true);
    DescrMemo = new QPlainTextEdit(page);
    DescrMemo->setMaximumHeight(60);
    SetSQLEd = new QPlainTextEdit(page);
    auto *fields = new QFormLayout;
    fields->addRow(u"Είδος Set:"_s, KindCB);
    fields->addRow(u"Απαιτούμενη Γραμμή:"_s, RequiredLineEd);
    fields->addRow(u"Περιγραφή:"_s, DescrMemo);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tools);
    layout->addLayout(fields);
    layout->addWidget(SetSQLEd, 1);
    return page;
}

void TVell_SelectSQLF::connectWidgets()
{
    connect(LoadSqlL, &QAction::triggered, this, &TVell_SelectSQLF::LoadSqlLExecute);
    connect(RunL, &QAction::triggered, this, &TVell_SelectSQLF::RunQuery);
    connect(OpenCaseL, &QAction::triggered, this, &TVell_SelectSQLF::OpenCase);
    connect(OpenCaseActionsL, &QAction::triggered, this, &TVell_SelectSQLF::OpenCaseActions);
    connect(OpenCustL, &QAction::triggered, this, &TVell_SelectSQLF::OpenCustomer);
    connect(OpenAntiL, &QAction::triggered, this, &TVell_SelectSQLF::OpenOpponent);
    connect(OpenPersonL, &QAction::triggered, this, &TVell_SelectSQLF::OpenPerson);
    connect(ExpandAllL, &QAction::triggered, this, [this] { View->fullExpand(); });
    connect(CollapseAllL, &QAction::triggered, this, [this] { View->fullCollapse(); });
    connect(UngroupL, &QAction::triggered, this, [this] { Oxal_MakeView_Flat(View); });
    connect(BestFitL, &QAction::triggered, this, [this] {
        for (int i = 0; i < View->columnCount(); ++i)
            View->applyBestFit(i);
    });
    connect(LoadSetSqlL, &QAction::triggered, this, &TVell_SelectSQLF::LoadSetSqlLExecute);
    connect(MakeSetL, &QAction::triggered, this, &TVell_SelectSQLF::MakeSetLExecute);
    connect(KindCB, &QComboBox::currentIndexChanged, this, &TVell_SelectSQLF::showRequiredLine);
    connect(DescrMemo, &QPlainTextEdit::textChanged, this, &TVell_SelectSQLF::limitDescription);
}

bool TVell_SelectSQLF::SQL_is_SelectOnly(const QString &text) const
{
    for (const QString &line : text.split(u'\n')) {
        const QString upper = Uni_UpperCase(line);
        QString refusal;
        if (upper.contains(DeleteS) || upper.contains(UpdateS) || upper.contains(InsertS))
            refusal = u"Δεν επιτρέπεται η εκτέλεση SQL με DELETE/INSERT/UPDATE!!!"_s;
        else if (upper.contains(PasswS))
            refusal = u"Δεν επιτρέπεται η χρήση του πεδίου USR_PASSW...!!!"_s;
        if (!refusal.isEmpty()) {
            OxalMessageDlgNoEsc(refusal, mtaWarning, {freeSqlCancel});
            return false;
        }
    }
    return true;
}

void TVell_SelectSQLF::RunQuery()
{
    const QString sql = SQLEd->toPlainText();
    if (!SQL_is_SelectOnly(sql))
        return;
    {
        const TOxalLongRun run(this);
        RQ->close();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        RQ->setSQL(sql);
        try {
            RQ->OxalOpen();
        } catch (const EOxalServerError &error) {
            QGuiApplication::restoreOverrideCursor();
            OxalMessageDlgNoEsc(error.message(), mtaError, {freeSqlCancel});
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        rebuildGrid();
        QGuiApplication::restoreOverrideCursor();
    }
    // The commands of the key columns found follow the run's end, which gives
    // every command back its state of before.
    findKeyColumns();
}

void TVell_SelectSQLF::rebuildGrid()
{
    const QStringList nonWanted{freeSqlPasswordField};
    Create_cxView_Fields(View, &nonWanted, {}, true);
    for (int i = View->columnCount() - 1; i >= 0; --i)
        if (View->column(i)->fieldName.compare(freeSqlPasswordField, Qt::CaseInsensitive) == 0)
            View->deleteColumn(i);
    Init_cxViewColumns(View);
    ReStore_TableViewLayout(View, layoutFile(), freeSqlLayoutName);
    buildSummaries();
}

void TVell_SelectSQLF::buildSummaries()
{
    using Kind = TOxalGridSummaryKind;
    using Position = TOxalGridSummaryPosition;
    QList<TOxalGridSummaryItem> &footer = View->footerSummaryItems();
    QList<TOxalGridSummaryItem> &groups = View->defaultGroupSummaryItems();
    footer.clear();
    groups.clear();
    for (int i = 0; i < View->columnCount(); ++i) {
        const QString name = View->column(i)->fieldName.toUpper();
        const bool amount = freeSqlIsAmount(name);
        groups.append({i, amount ? Kind::Sum : Kind::Count, Position::GroupFooter,
                       amount ? u"Σύν: ###,###,##0.00"_s : u"Τεμ: 0"_s, {}});
        if (amount)
            footer.append({i, Kind::Sum, Position::Footer, u"###,###,##0.00"_s, {}});
        else if (name.contains(u"PPP_DONE"_s))
            footer.append({i, Kind::Sum, Position::Footer, u"##,##0"_s, {}});
        else
            footer.append({i, Kind::Count, Position::Footer, u"0"_s, {}});
    }
    View->setFooterVisible(true);
    View->setGroupFooters(true);
    View->summariesChanged();
}

void TVell_SelectSQLF::findKeyColumns()
{
    const auto has = [this](const QString &field) { return RQ->isActive() && RQ->findField(field) != nullptr; };
    Found_Cust = has(u"SY_CUST"_s);
    Found_Anti = has(u"SY_ANTI"_s);
    Found_Cry_Yp = has(u"CRY_YP"_s);
    Found_Yp = has(u"YP_ID"_s);
    Found_Case = has(u"Case_ID"_s);
    Found_SY = has(u"SY_ID"_s);
    Found_Synall = has(u"SY_SYNALL"_s);
    OpenCustL->setEnabled(Found_Cust);
    OpenAntiL->setEnabled(Found_Anti);
    OpenPersonL->setEnabled(Found_SY || Found_Synall);
    OpenCaseL->setEnabled(Found_Yp || Found_Cry_Yp);
    OpenCaseActionsL->setEnabled(Found_Yp || Found_Cry_Yp);
}

QVariant TVell_SelectSQLF::rowValue(const QStringList &fields) const
{
    if (!RQ->isActive() || RQ->isEmpty())
        return {};
    for (const QString &name : fields)
        if (const TOxalField *field = RQ->findField(name))
            return field->isNull() ? QVariant() : QVariant(field->asInteger());
    return {};
}

template <class Route, class... More>
void TVell_SelectSQLF::openWith(const Route &route, const QStringList &fields, const QString &caption, More... more)
{
    const QVariant id = rowValue(fields);
    if (!id.isNull())
        route.Run(caption, id.toInt(), more...);
}

void TVell_SelectSQLF::OpenCase()
{
    openWith(Vell_Routes().Cases.Vell_ShowCaseCard, {u"YP_ID"_s, u"CRY_YP"_s, u"Case_ID"_s}, OpenCaseL->toolTip());
}

void TVell_SelectSQLF::OpenCaseActions()
{
    openWith(Vell_Routes().Cases.Vell_ShowCaseActions, {u"YP_ID"_s, u"CRY_YP"_s}, OpenCaseActionsL->toolTip(), false);
}

void TVell_SelectSQLF::OpenCustomer()
{
    openWith(Vell_Routes().Persons.Vell_OpenPersonCard, {u"SY_CUST"_s}, OpenCustL->toolTip());
}

void TVell_SelectSQLF::OpenOpponent()
{
    openWith(Vell_Routes().Persons.Vell_OpenPersonCard, {u"SY_ANTI"_s}, OpenAntiL->toolTip());
}

void TVell_SelectSQLF::OpenPerson()
{
    openWith(Vell_Routes().Persons.Vell_OpenPersonCard, {u"SY_SYNALL"_s, u"SY_ID"_s}, OpenPersonL->toolTip());
}

void TVell_SelectSQLF::LoadFile(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    if (extension.compare(u"sql"_s, Qt::CaseInsensitive) == 0) {
        SQLEd->setPlainText(freeSqlReadFile(fileName));
        PG->setCurrentIndex(0);
    } else if (extension.compare(u"SetSQL"_s, Qt::CaseInsensitive) == 0) {
        SetSQLEd->setPlainText(freeSqlReadFile(fileName));
        if (Check_Set_IsOk())
            DescrMemo->setPlainText(ProposedDescription());
        PG->setCurrentIndex(1);
    }
}

void TVell_SelectSQLF::LoadSqlLExecute()
{
    openQueryFile(1);
}

void TVell_SelectSQLF::LoadSetSqlLExecute()
{
    openQueryFile(2);
}

void TVell_SelectSQLF::openQueryFile(int filterIndex)
{
    TOxalFileDialog dialog;
    dialog.Filter = u"Απλά SQL|*.sql|SQL Δημιουργίας Σετ|*.SetSQL|Ολα τα Αρχεία|*.*"_s;
    dialog.FilterIndex = filterIndex;
    dialog.InitialDir = Appl_Info ? Appl_Info->FilesInfo->Sql_Path : QString();
    if (Oxal_RunFileDialog(dialog, this))
        LoadFile(dialog.FileName);
}

bool TVell_SelectSQLF::Check_Set_IsOk()
{
    int found = -1;
    for (const QString &line : freeSqlLines(SetSQLEd)) {
        if (!line.startsWith(u"/*"_s))
            continue;
        const QString upper = Uni_UpperCase(line);
        for (int i = 0; i < keyArr.size() && found < 0; ++i)
            if (upper.indexOf(keyArr.at(i), freeSqlKeyStart) >= freeSqlKeyStart)
                found = i;
        if (found >= 0)
            break;
    }
    KindCB->setCurrentIndex(found);
    MakeSetL->setEnabled(found >= 0);
    if (found < 0)
        OxalInfoMessage(u"Σφάλμα στο Αρχείο SQL! Πιθανόν δεν είναι κατάλληλο για αυτή την χρήση!!!"_s);
    return found >= 0;
}

QString TVell_SelectSQLF::ProposedDescription() const
{
    QString description;
    bool titled = false;
    for (const QString &line : freeSqlLines(SetSQLEd)) {
        if (!line.toUpper().startsWith(freeSqlTitleMark))
            continue;
        titled = true;
        QString part = line.mid(freeSqlTitleMark.size(), DescrMaxLength);
        const qsizetype end = part.indexOf(u"*/"_s);
        if (end >= 0)
            part.truncate(end);
        description += part;
    }
    if (!titled)
        return KindCB->currentText();
    return description.trimmed().left(DescrMaxLength);
}

void TVell_SelectSQLF::MakeSetLExecute()
{
    // The set's own statement is held to the same test as the query's.
    if (!Check_Set_IsOk() || !SQL_is_SelectOnly(SQLEd->toPlainText()) || !SQL_is_SelectOnly(SetSQLEd->toPlainText()))
        return;
    int setId = -1;
    int records = 0;
    try {
        Oxal_ApplDataModule()->RecSet_make_Plus(SetKinds().at(KindCB->currentIndex()).code, 0, 1,
                                                     DescrMemo->toPlainText(), SetSQLEd->toPlainText(), setId,
                                                     records, true);
    } catch (const EOxalServerError &) {
        setId = -1;
    }
    if (setId < 0) {
        OxalMessageDlgNoEsc(freeSqlText(u"Σφάλμα κατά τον Υπολογισμό/Δημιουργία τoυ Set!"_s,
                                        u"Error In Record Set creation!"_s),
                            mtaError, {freeSqlCancel});
        return;
    }
    OxalInfoMessage(freeSqlText(u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>%2</b>!"_s,
                                u"Set with ID: <b>%1</b> and Num of recs: <b>%2</b> is successfully created!<br>"_s)
                        .arg(setId)
                        .arg(records));
}

QString TVell_SelectSQLF::layoutFile() const
{
    return Appl_Info ? Appl_Info->FilesInfo->Private_Path + freeSqlLayoutName + u".dat"_s : QString();
}

void TVell_SelectSQLF::showRequiredLine()
{
    const int index = KindCB->currentIndex();
    RequiredLineEd->setText(index < 0 ? QString() : u"/* %1 */"_s.arg(keyArr.at(index)));
}

void TVell_SelectSQLF::limitDescription()
{
    const QString text = DescrMemo->toPlainText();
    if (text.size() <= DescrMaxLength)
        return;
    const QSignalBlocker blocker(DescrMemo);
    DescrMemo->setPlainText(text.left(DescrMaxLength));
}

void TVell_SelectSQLF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteInteger(u"SQLHeight"_s, Splitter->sizes().value(0));
    if (RQ->isActive())
        Store_TableViewLayout(View, layoutFile(), freeSqlLayoutName);
    TVell_FormF::FormClose(Action);
}

void Vell_ShowFreeSQL()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_SelectSQLF::WindowKind, 0, open))
        return;
    auto *window = TOxalFormF::CreateMDI<TVell_SelectSQLF>(TVell_SelectSQLF::WindowKind, 0, false, false);
    if (!window)
        return;
    window->IniSection = u"FREE_SELECT_SQL"_s;
    window->ReadPosSize_FromIni();
    const int height = window->IniReadInteger(u"SQLHeight"_s, freeSqlDefaultEditorHeight);
    window->Splitter->setSizes({height, qMax(window->height() - height, 100)});
    window->SetBasCaption(freeSqlText(u"Εκτέλεση (ελεύθερων) SQL Ερωτημάτων"_s, u"Construct and Run Free SQL Queries"_s));
    window->PG->setCurrentIndex(0);
    window->show();
}
