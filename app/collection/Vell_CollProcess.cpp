#include "Vell_CollProcess.h"

#include "Vell_CollGrids.h"

#include <Oxal_GridColumn.h>
#include <OxalGlobals.h>
#include <OxalStrHlder.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridLayouts.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLRadioButton.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_RecSetInfo.h>
#include <Oxal_WindLib.h>
#include <Oxal_cxColumnLook.h>
#include <Vell_PickerButtons.h>
#include <Vell_RecTypes.h>
#include <Vell_Routes.h>
#include <Vell_SelectRecSet.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTextStream>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString processSection = u"COLL_PROCESS"_s;
const QString processParamsSection = u"PAR"_s;
const QString processDefaultFile = u"Default_CollProcess_Params.ini"_s;
const QString processDialogTitle = u"Αρχείο Παραμέτρων για την Παρακολούθηση της Εξέλιξης "_s;
const QString processDialogFilter = u"Αρχεία παραμέτρων (*.pro)|*.pro"_s;

QString processPrivatePath()
{
    return Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Private_Path : QString();
}

QString processGridsFile()
{
    return processPrivatePath() + u"Coll_Process_Grids.ini"_s;
}

template <class Widget>
Widget *processNamed(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

TOxalHTMLCheckBox *processCheck(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = processNamed(new TOxalHTMLCheckBox(parent), name);
    box->SetCaption(caption);
    return box;
}

TOxalHTMLRadioButton *processRadio(QWidget *parent, const QString &name, const QString &caption)
{
    auto *radio = processNamed(new TOxalHTMLRadioButton(parent), name);
    radio->SetCaption(caption);
    radio->SetGroupIndex(1);
    return radio;
}

} // namespace

TVellCollProcessF::TVellCollProcessF(QWidget *parent)
    : TVell_FormF(parent)
{
    IniSection = processSection;
    buildTables();
    GQ = new TOxalKbmClientQuery(this);
    PaidQ = new TOxalKbmClientQuery(this);
    EarlierQ = new TOxalKbmClientQuery(this);
    StepsQ = new TOxalKbmClientQuery(this);
    Pages = processNamed(new QTabWidget(this), u"Pages"_s);
    ParamsPage = buildParamsPage();
    ResultsPage = buildResultsPage();
    Pages->addTab(ParamsPage, u"Παράμετροι"_s);
    Pages->addTab(ResultsPage, u"Αποτελέσματα"_s);
    buildActions();
    StatusPanel0 = processNamed(new QLabel(this), u"StatusPanel0"_s);
    StatusPanel1 = processNamed(new QLabel(this), u"StatusPanel1"_s);
    auto *status = new QHBoxLayout;
    status->addWidget(StatusPanel0, 1);
    status->addWidget(StatusPanel1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *tools = new TOxalWrappingToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions({DoLoadL, DoSaveL, DoSaveAsL, DoFindLAction, ExpToXLSLAction, ExitL});
    layout->addWidget(tools);
    layout->addWidget(Pages, 1);
    layout->addLayout(status);
    connectChanges();
    SetClientSize(1100, 640);
}

TVellCollProcessF::~TVellCollProcessF() = default;

void TVellCollProcessF::buildTables()
{
    using T = TOxalFieldType;
    DatesM = processNamed(new TOxalDataSet(this), u"DatesM"_s);
    DatesM->addFields({{u"AnaID"_s, T::Integer},
                       {u"ADATE"_s, T::Date},
                       {u"ADATE_THEMA"_s, T::String, 80},
                       {u"ADATE_CNT"_s, T::Integer},
                       {u"ADATE_OFEILES"_s, T::Float}});
    MainMT = processNamed(new TOxalDataSet(this), u"MainMT"_s);
    MainMT->addFields({{u"AnaID"_s, T::Integer},
                       {u"ID"_s, T::Integer},
                       {u"Descr"_s, T::String, 80},
                       {u"DateV"_s, T::Date},
                       {u"StringV"_s, T::String, 80},
                       {u"FloatV"_s, T::Float}});
    DetMT = processNamed(new TOxalDataSet(this), u"DetMT"_s);
    DetMT->addFields({{u"AnaID"_s, T::Integer},
                      {u"TEM"_s, T::Integer},
                      {u"Paid"_s, T::Float},
                      {u"AccPaid"_s, T::Float},
                      {u"payDate"_s, T::Date},
                      {u"AnaDate"_s, T::Date},
                      {u"ToBepaid"_s, T::Float},
                      {u"DiffDate"_s, T::Integer},
                      {u"PaidPC"_s, T::Float},
                      {u"AccPaidPC"_s, T::Float}});
    for (TOxalDataSet *table : {DatesM, MainMT, DetMT})
        table->open();
    const auto ofFocused = [this](const TOxalDataSet &row) {
        return DatesM->isEmpty() || row.fieldByName(u"AnaID"_s).asInteger() ==
                                        DatesM->fieldByName(u"AnaID"_s).asInteger();
    };
    MainMT->setFilter(ofFocused);
    DetMT->setFilter(ofFocused);
    MainMT->setFiltered(true);
    DetMT->setFiltered(true);
    DatesM->afterScroll = [this](TOxalDataSet &) {
        if (!m_computing)
            filterDetails();
    };
}

void TVellCollProcessF::filterDetails()
{
    MainMT->refreshFilter();
    DetMT->refreshFilter();
}

QWidget *TVellCollProcessF::buildParamsPage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    DescrEd = processNamed(new TOxalEdit(page), u"DescrEd"_s);
    CustOn = processRadio(page, u"CustOn"_s, u"Πελάτη:"_s);
    CustB = processNamed(new TOxalBitBtn(page), u"CustB"_s);
    CustIDOn = processRadio(page, u"CustIDOn"_s, u"ID Πελατών:"_s);
    CustIDED = processNamed(new TOxalEdit(page), u"CustIDED"_s);
    CaseSetOn = processRadio(page, u"CaseSetOn"_s, u"Set Υποθέσεων:"_s);
    CaseSetB = processNamed(new TOxalBitBtn(page), u"CaseSetB"_s);
    Oxal_GiveMainImage(*CaseSetB, OxalImages::Kind);
    NoCustOn = processRadio(page, u"NoCustOn"_s, u"Κανένα απο τα Προηγούμενα"_s);
    DateOn = processCheck(page, u"DateOn"_s, u"Χρήση Ημερ.Έναρξης:"_s);
    Date1 = processNamed(new TOxalDateFromTo(page), u"Date1"_s);
    Date1->SQLField = u"YP_BEGDATE"_s;
    ThemaOn = processCheck(page, u"ThemaOn"_s, u"Χρήση Θέματος:"_s);
    ThemaEd = processNamed(new TOxalEdit(page), u"ThemaEd"_s);
    GroupByThemaOn = processCheck(page, u"GroupByThemaOn"_s, u"Ομαδοποίηση ΚΑΙ βάσει Θέματος"_s);
    DeptOn = processCheck(page, u"DeptOn"_s, u"Χρήση Τμήματος:"_s);
    DeptB = processNamed(new TOxalBitBtn(page), u"DeptB"_s);
    BasicCategOn = processCheck(page, u"BasicCategOn"_s, u"Χρήση Βασικής Κατηγ/σης:"_s);
    BasicCategB = processNamed(new TOxalBitBtn(page), u"BasicCategB"_s);
    PrevDaysEd = processNamed(new TOxalNumEdit(page), u"PrevDaysEd"_s);
    ProcDaysEd = processNamed(new TOxalNumEdit(page), u"ProcDaysEd"_s);
    for (TOxalNumEdit *days : {PrevDaysEd, ProcDaysEd})
        days->SetDecimals(0); // whole days: the search takes them as such
    int row = 0;
    grid->addWidget(new QLabel(u"Περιγραφή:"_s, page), row, 0);
    grid->addWidget(DescrEd, row++, 1, 1, 2);
    grid->addWidget(CustOn, row, 0);
    grid->addWidget(CustB, row++, 1, 1, 2);
    grid->addWidget(CustIDOn, row, 0);
    grid->addWidget(CustIDED, row, 1);
    grid->addWidget(new QLabel(u"(Συμπληρώστε τα ID χωρισμένα με ID) "_s, page), row++, 2);
    grid->addWidget(CaseSetOn, row, 0);
    grid->addWidget(CaseSetB, row++, 1, 1, 2);
    grid->addWidget(NoCustOn, row++, 0, 1, 3);
    grid->addWidget(DateOn, row, 0);
    grid->addWidget(Date1, row++, 1, 1, 2);
    grid->addWidget(ThemaOn, row, 0);
    grid->addWidget(ThemaEd, row++, 1, 1, 2);
    grid->addWidget(GroupByThemaOn, row++, 0, 1, 3);
    grid->addWidget(DeptOn, row, 0);
    grid->addWidget(DeptB, row++, 1, 1, 2);
    grid->addWidget(BasicCategOn, row, 0);
    grid->addWidget(BasicCategB, row++, 1, 1, 2);
    grid->addWidget(new QLabel(u"# Ημερών πριν την Ανάθεση που γίνονται αποδεκτές:"_s, page), row, 0, 1, 2);
    grid->addWidget(PrevDaysEd, row++, 2);
    grid->addWidget(
        new QLabel(u"# Ημερών μετά την ανάθεση για τις οποίες θέλουμε την εξέλιξη (αν 0 μέχρι σήμερα):"_s, page), row,
        0, 1, 2);
    grid->addWidget(ProcDaysEd, row++, 2);
    grid->addWidget(new QLabel(u"Τα Είδη κινήσεων καταβολών ρυθμίζονται στο παράμετροι Collection στο μενού Επεκτάσεις"_s,
                               page),
                    row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    connect(CustB, &QPushButton::clicked, this, [this] {
        Vell_Routes().Persons.Vell_ShowCustPicker.Run(u"Πελάτης"_s, u"Επιλογή Πελάτου"_s, 0, this);
    });
    connect(CaseSetB, &QPushButton::clicked, this, [this] {
        TRecSet_InfoType set;
        set.SetID = CaseSetB->IntValue;
        if (Vell_PickRecSet(u"(Υποθέσεις)"_s, u"34"_s, set))
            ShowCaseSet(set);
    });
    connect(DeptB, &QPushButton::clicked, this, [this] {
        Vell_Routes().Persons.Vell_SelectVarCateg.Run(u"Τμήμα"_s, this, u"Επιλογή Τμήματος"_s, DepartmentList);
    });
    connect(BasicCategB, &QPushButton::clicked, this, [this] {
        QString caption;
        Vell_Get_RecTypeCaption(BasicCategoryList, caption);
        Vell_Routes().Persons.Vell_SelectVarCateg.Run(caption, this, caption, BasicCategoryList);
    });
    return page;
}

QWidget *TVellCollProcessF::buildResultsPage()
{
    auto *page = new QWidget(this);
    DetGrid = Vell_CollGrid(page, u"DetGrid"_s);
    DatesView = Vell_ReadOnlyView(DetGrid, u"DatesView"_s, DatesM);
    FactsGrid = Vell_CollGrid(page, u"FactsGrid"_s);
    FactsView = Vell_ReadOnlyView(FactsGrid, u"FactsView"_s, MainMT);
    BlockGrid = Vell_CollGrid(page, u"BlockGrid"_s);
    StepsView = Vell_ReadOnlyView(BlockGrid, u"StepsView"_s, DetMT);
    const auto columns = [](TOxalGridDBTableView *view, const QList<std::tuple<QString, QString, QString>> &defs) {
        for (const auto &[field, caption, item] : defs) {
            TOxalGridColumn *column = view->createColumn(u"Col"_s + field);
            column->fieldName = field;
            column->caption = caption;
            if (!item.isEmpty())
                Oxal_cxUseItem(*column, item);
        }
        view->columnsChanged();
    };
    columns(DatesView, {{u"AnaID"_s, u"ΑΑ"_s, u"IntNumEd"_s},
                        {u"ADATE"_s, u"Ημερ."_s, u"DateEd"_s},
                        {u"ADATE_CNT"_s, u"# Υποθέσεων"_s, u"IntNumEd"_s},
                        {u"ADATE_OFEILES"_s, u"Αρχ.Οφειλές"_s, u"PosoEd"_s},
                        {u"ADATE_THEMA"_s, u"Θέμα"_s, QString()}});
    columns(FactsView, {{u"Descr"_s, u"Περιγραφή"_s, QString()}, {u"StringV"_s, u"Τιμή"_s, u"TextEdRight"_s}});
    columns(StepsView, {{u"payDate"_s, u"Ημερομηνία"_s, u"DateEd"_s},
                        {u"DiffDate"_s, u"# Ημερών"_s, u"IntNumEd"_s},
                        {u"TEM"_s, u"# Πληρ."_s, u"IntNumEd"_s},
                        {u"Paid"_s, u"Καταβολές"_s, u"PosoEd"_s},
                        {u"PaidPC"_s, u"Καταβολές (%)"_s, u"PosoEd"_s},
                        {u"AccPaid"_s, u"Καταβολές (Προοδευτικό)"_s, u"PosoEd"_s},
                        {u"AccPaidPC"_s, u"Καταβολές (Προοδευτικό %)"_s, u"PosoEd"_s}});
    auto *left = processNamed(new QSplitter(Qt::Vertical, page), u"LeftPanel"_s);
    left->addWidget(DetGrid);
    left->addWidget(FactsGrid);
    auto *split = processNamed(new QSplitter(Qt::Horizontal, page), u"ResultsSplit"_s);
    split->addWidget(left);
    split->addWidget(BlockGrid);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(split);
    return page;
}

void TVellCollProcessF::buildActions()
{
    const auto action = [this](const QString &name, const QString &caption, auto handler) {
        auto *item = processNamed(new QAction(caption, this), name);
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    DoLoadL = action(u"DoLoadL"_s, u"Ανάκτηση Κριτηρίων"_s, [this] { DoLoadLExecute(); });
    DoSaveL = action(u"DoSaveL"_s, u"Καταγραφή Παραμέτρων"_s, [this] { DoSaveLExecute(); });
    DoSaveAsL = action(u"DoSaveAsL"_s, u"Καταγραφή Παραμέτρων ως..."_s, [this] { DoSaveAsLExecute(); });
    DoFindLAction = action(u"DoFindL"_s, u"Εύρεση Στοιχείων"_s, [this] { DoFindL(); });
    ExpToXLSLAction = action(u"ExpToXLSL"_s, u"Εξαγωγή σε XLS"_s, [this] { ExpToXLSL(); });
    ExitL = action(u"ExitL"_s, u"Έξοδος"_s, [this] { CloseWindow(); });
}

void TVellCollProcessF::connectChanges()
{
    for (TOxalEdit *edit : {DescrEd, CustIDED, ThemaEd})
        connect(edit, &QLineEdit::textChanged, this, &TVellCollProcessF::MarkChanged);
    for (TOxalNumEdit *edit : {PrevDaysEd, ProcDaysEd})
        connect(edit, &QLineEdit::textChanged, this, &TVellCollProcessF::MarkChanged);
    for (TOxalHTMLGlyphButton *box : std::initializer_list<TOxalHTMLGlyphButton *>{
             CustOn, CustIDOn, CaseSetOn, NoCustOn, DateOn, ThemaOn, GroupByThemaOn, DeptOn, BasicCategOn})
        connect(box, &TOxalHTMLGlyphButton::OnClick, this, &TVellCollProcessF::MarkChanged);
    connect(Date1, &TOxalDateFromTo::OnChangeFrom, this, &TVellCollProcessF::MarkChanged);
    connect(Date1, &TOxalDateFromTo::OnChangeTo, this, &TVellCollProcessF::MarkChanged);
}

void TVellCollProcessF::MarkChanged()
{
    if (m_loading)
        return;
    is_changed = true;
    Update_Caption();
}

void TVellCollProcessF::Init_Form()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GQ, PaidQ, EarlierQ, StepsQ});
    SetBasCaption(u"Εξέλιξη Είσπραξης Υποθέσεων"_s);
    TemplateName = u"ApplDefined/Vell_CollCasesProcess.xls"_s;
    ReadPosSize_FromIni();
    DefPath = IniReadDefString(u"DefPath"_s,
                               Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Appl_Path : QString());
    auto *split = findChild<QSplitter *>(u"ResultsSplit"_s);
    auto *left = findChild<QSplitter *>(u"LeftPanel"_s);
    const int leftWidth = IniReadDefInteger(u"LeftPanel_W"_s, 420);
    const int topHeight = IniReadDefInteger(u"TopLeftGrid_H"_s, 260);
    split->setSizes({leftWidth, width() - leftWidth});
    left->setSizes({topHeight, height() - topHeight});
    for (const auto &[view, name] : {std::pair{StepsView, u"BlockGrid"_s}, std::pair{DatesView, u"DetGrid"_s}})
        ReStore_TableViewLayout(view, processGridsFile(), name);
}

QList<QWidget *> TVellCollProcessF::criteriaControls() const
{
    return {DescrEd, CustOn,  CustB,     CustIDOn,  CustIDED,       CaseSetOn, CaseSetB,     NoCustOn,  DateOn, Date1,
            ThemaOn, ThemaEd, GroupByThemaOn, DeptOn, DeptB, BasicCategOn, BasicCategB, PrevDaysEd, ProcDaysEd};
}

QStringList TVellCollProcessF::criteriaKeys() const
{
    return {u"DescrEd"_s,   u"CustOn"_s,  u"CustB"_s,          u"CustIDOn"_s, u"CustIDED"_s, u"CaseSetOn"_s,
            u"CaseSetID"_s, u"NoCustOn"_s, u"DateOn"_s,        u"Date1"_s,    u"ThemaOn"_s,  u"ThemaEd"_s,
            u"GroupByThemaOn"_s, u"DeptOn"_s, u"DeptB"_s, u"BasicCategOn"_s, u"BasicCategB"_s, u"PrevDaysEd"_s,
            u"ProcDaysEd"_s};
}

void TVellCollProcessF::writeCriteria(TOxalStrHolder &holder)
{
    holder.Section = processParamsSection;
    SHWriteMultiVal(holder, criteriaControls(), criteriaKeys(), false);
    holder.SHWriteString(u"Cust_Name"_s, CustB->text());
    holder.SHWriteString(u"CaseSet_Caption"_s, CaseSetB->text());
    holder.SHWriteString(u"CaseSet_Hint"_s, CaseSetB->toolTip());
}

void TVellCollProcessF::readCriteria(TOxalStrHolder &holder)
{
    holder.Section = processParamsSection;
    const QVariantList defaults{QString(), true,  0,     false, u"0"_s, false, 0, false, false, QVariant(),
                                false,     QString(), false, false, 0,    false, 0, 5,     0};
    SHReadMultiVal(holder, criteriaControls(), criteriaKeys(), defaults, false);
    // The radio buttons' group: the one read checked stands, the first when none.
    if (!CustOn->Checked() && !CustIDOn->Checked() && !CaseSetOn->Checked() && !NoCustOn->Checked())
        CustOn->SetChecked(true);
    CustB->setText(holder.SHReadString(u"Cust_Name"_s, u"-"_s));
    CaseSetB->setText(holder.SHReadString(u"CaseSet_Caption"_s, QString()));
    CaseSetB->setToolTip(holder.SHReadString(u"CaseSet_Hint"_s, QString()));
    Vell_BtnShowVarCategFull(DeptB, DeptB->IntValue, true);
    Vell_BtnShowVarCategFull(BasicCategB, BasicCategB->IntValue, true);
}

void TVellCollProcessF::TakeTypedDates()
{
    Date1->FromEdit()->DoDate();
    Date1->ToEdit()->DoDate();
}

void TVellCollProcessF::LoadParams(const QString &fileName)
{
    QString name = fileName;
    name.remove(u'"');
    QStringList lines;
    QFile file(name);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd())
            lines << in.readLine();
    }
    TOxalStrHolder holder;
    holder.SetStrings(lines);
    m_loading = true;
    readCriteria(holder);
    m_loading = false;
    LoadedFile = name;
    StatusPanel0->setText(name);
    StatusPanel0->setToolTip(name);
    is_changed = false;
    Update_Caption();
    DefPath = QFileInfo(name).absolutePath() + u'/';
}

bool TVellCollProcessF::SaveParams(const QString &fileName)
{
    TakeTypedDates();
    TOxalStrHolder holder;
    writeCriteria(holder);
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&file);
        for (const QString &line : holder.Strings())
            out << line << u'\n';
        out.flush();
    }
    if (!file.commit()) {
        OxalMessageDlg(file.errorString(), mtaError, {Oxal_MsgCancelCaption()}, 1);
        return false;
    }
    LoadedFile = fileName;
    StatusPanel0->setText(fileName);
    StatusPanel0->setToolTip(fileName);
    is_changed = false;
    Update_Caption();
    return true;
}

bool TVellCollProcessF::SaveParamsAs(const QString &fileName)
{
    if (QFile::exists(fileName)) {
        const QString question = u"Το αρχείο <b><br>"_s + fileName +
                                 u"</b><br>υπάρχει ήδη!. Θέλετε να το αντικαταστήσετε;"_s;
        if (OxalMessageDlg(question, mtaConfirmation, {u"^Ά&κυρο"_s, u"&ΟΚ"_s}, 1) != 2)
            return false;
    }
    return SaveParams(fileName);
}

void TVellCollProcessF::DoLoadLExecute()
{
    TOxalFileDialog dialog;
    dialog.Kind = dkOpen;
    dialog.Title = processDialogTitle;
    dialog.Filter = processDialogFilter;
    dialog.DefaultExt = u"pro"_s;
    dialog.InitialDir = DefPath;
    dialog.Options = ofHideReadOnly | ofFileMustExist;
    if (Oxal_RunFileDialog(dialog, this))
        LoadParams(dialog.FileName);
}

void TVellCollProcessF::DoSaveLExecute()
{
    if (LoadedFile.isEmpty())
        DoSaveAsLExecute();
    else
        SaveParams(LoadedFile);
}

void TVellCollProcessF::DoSaveAsLExecute()
{
    TOxalFileDialog dialog;
    dialog.Kind = dkSave;
    dialog.Title = processDialogTitle;
    dialog.Filter = processDialogFilter;
    dialog.DefaultExt = u"pro"_s;
    dialog.InitialDir = DefPath;
    if (Oxal_RunFileDialog(dialog, this))
        SaveParamsAs(dialog.FileName);
}

void TVellCollProcessF::ShowCaseSet(const TRecSet_InfoType &set)
{
    CaseSetB->IntValue = set.SetID;
    CaseSetB->setText(u"[%1] [# %2/%3] %4 "_s.arg(set.SetID).arg(set.Recs_Act).arg(set.Recs).arg(set.Descr));
    // Line breaks as "<br>": the hint goes into one line of the parameter file.
    CaseSetB->setToolTip(u"ID: %1 Κάτοχος: %2 Δημ: %3<br>Εγγραφές: %4/%5<br>%6"_s.arg(set.SetID)
                             .arg(set.OwnerName, Oxal_FormatDateTime(u"dd.mm.yy hh:nn"_s, set.When_Ins))
                             .arg(set.Recs_Act)
                             .arg(set.Recs)
                             .arg(set.Descr));
    CaseSetOn->SetChecked(true);
    MarkChanged();
}

void TVellCollProcessF::showPickedCategory(TOxalBitBtn *button, TOxalHTMLCheckBox *use, int id)
{
    button->IntValue = id;
    Vell_BtnShowVarCategFull(button, id, true);
    use->SetChecked(true);
    MarkChanged();
}

void TVellCollProcessF::CallBack(TOxalFormF *W, int What, void *P)
{
    if (!Appl_Info) {
        TVell_FormF::CallBack(W, What, P);
        return;
    }
    const int picked = Appl_Info->Var_Arr[0].toInt();
    switch (What) {
    case CustomerPicked:
        CustB->IntValue = picked;
        Vell_BtnShowLastPerson(CustB, 1);
        CustOn->SetChecked(true);
        MarkChanged();
        break;
    case DepartmentPicked:
        showPickedCategory(DeptB, DeptOn, picked);
        break;
    case BasicCategoryPicked:
        showPickedCategory(BasicCategB, BasicCategOn, picked);
        break;
    default:
        TVell_FormF::CallBack(W, What, P);
    }
}

void TVellCollProcessF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteString(u"DefPath"_s, DefPath);
    const auto *split = findChild<QSplitter *>(u"ResultsSplit"_s);
    const auto *left = findChild<QSplitter *>(u"LeftPanel"_s);
    IniWriteInteger(u"LeftPanel_W"_s, split->sizes().value(0));
    IniWriteInteger(u"TopLeftGrid_H"_s, left->sizes().value(0));
    for (const auto &[view, name] : {std::pair{StepsView, u"BlockGrid"_s}, std::pair{DatesView, u"DetGrid"_s}})
        Store_TableViewLayout(view, processGridsFile(), name);
    TVell_FormF::FormClose(Action);
}

void Vell_ShowCollProcess()
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVellCollProcessF::WindowKind, 0, open) || !Oxal_ApplDataModule())
        return;
    auto *window = TOxalFormF::CreateMDI<TVellCollProcessF>(TVellCollProcessF::WindowKind, 0, true, true);
    if (!window)
        return;
    window->Init_Form();
    const QString defaults = processPrivatePath() + processDefaultFile;
    if (!QFile::exists(defaults)) {
        QFile empty(defaults);
        (void)empty.open(QIODevice::WriteOnly);
    }
    window->LoadParams(defaults);
    window->show();
}
