#include "Vell_CasesPart2Users.h"

#include "Vell_CollCaseList.h"
#include "Vell_CollGrids.h"
#include "Vell_CollUserPick.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridNavigator.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_StatusProgress.h>
#include <Oxal_WindLib.h>
#include <Vell_CaseSetPick.h>
#include <Vell_Fields.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_PickerButtons.h>
#include <Vell_Routes.h>
#include <Vell_ToolActions.h>
#include <Oxal_WrappingToolBar.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString PartSection = u"CASES_PART"_s;

} // namespace

TVellCasesPartF::TVellCasesPartF(QWidget *parent)
    : TVell_FormF(parent)
    , CaseQ(new TOxalKbmClientQuery(this))
    , ValueQ(new TOxalKbmClientQuery(this))
    , RecSetQ(new TOxalKbmClientQuery(this))
    , RecDetQ(new TOxalKbmClientQuery(this))
    , BatchQ(new TOxalKbmClientQuery(this))
    , SumMT(new TOxalDataSet(this))
    , DetMT(new TOxalDataSet(this))
    , Grid1(Vell_CollGrid(this, u"Grid1"_s))
    , Grid2(Vell_CollGrid(this, u"Grid2"_s))
    , Grid3(Vell_CollGrid(this, u"Grid3"_s))
    , Pages(new QTabWidget(this))
    , RemarksMemo(new QPlainTextEdit(this))
    , SB(new TOxalHTMLSBar(this))
    , Tools(new TOxalWrappingToolBar(this))
{
    CaseQ->setObjectName(u"CaseQ"_s);
    CaseQ->setKeyFields(u"YP_ID"_s);
    RecSetQ->setTableName(u"T_RECSETS"_s);
    RecSetQ->setKeyFields(u"RST_ID"_s);
    RecDetQ->setTableName(u"T_RECSET_DET"_s);
    RecDetQ->setKeyFields(u"RSD_ID"_s);
    SumMT->addFields({{u"SUM_ID"_s, TOxalFieldType::Integer}, {u"SUM_CNT"_s, TOxalFieldType::Integer},
                      {u"SUM_VALUE"_s, TOxalFieldType::Float}, {u"SUM_USER"_s, TOxalFieldType::Integer}});
    SumMT->open();
    DetMT->addFields({{u"DET_ID"_s, TOxalFieldType::Integer}, {u"DET_SUM"_s, TOxalFieldType::Integer},
                      {u"YP_ID"_s, TOxalFieldType::Integer}, {u"YP_VALUE"_s, TOxalFieldType::Float},
                      {u"YP_ARC1"_s, TOxalFieldType::String, 401}});
    DetMT->open();
    DetMT->setFilter([this](const TOxalDataSet &row) {
        return CurrSUMID != 0 && row.fieldByName(u"DET_SUM"_s).asInteger() == CurrSUMID;
    });
    DetMT->setFiltered(true);
    SumMT->afterScroll = [this](TOxalDataSet &sets) {
        CurrSUMID = sets.isEmpty() ? 0 : sets.fieldByName(u"SUM_ID"_s).asInteger();
        DetMT->refreshFilter();
    };
    View1 = Vell_ReadOnlyView(Grid1, u"View1"_s, CaseQ);
    View2 = Vell_ReadOnlyView(Grid2, u"View2"_s, SumMT);
    View3 = Vell_ReadOnlyView(Grid3, u"View3"_s, DetMT);
    RemarksMemo->setObjectName(u"RemarksMemo"_s);
    RemarksMemo->setReadOnly(true);
    Pages->setObjectName(u"Pages"_s);
    Pages->addTab(Grid2, u"Σύνολα"_s);
    Pages->addTab(Grid3, u"Αναλυτικά"_s);
    Pages->addTab(RemarksMemo, u"Παρατηρήσεις"_s);
    Pages->addTab(buildSettingsPage(), u"Παράμετροι"_s);
    Tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    buildActions(Tools);
    // The sets grid's edit, by its navigator's button or a double click: the
    // focused set's handler.
    const auto editHandler = [this] {
        if (!SumMT->isEmpty())
            SetHandler(Vell_CollPickUser(u"Ορισμός/Αλλαγή Χειριστή"_s, this, u"Ορισμός/Αλλαγή Χειριστή"_s));
    };
    connect(View2->table(), &QAbstractItemView::doubleClicked, this, editHandler);
    connect(View2->navigator(), &TOxalGridNavigator::buttonClicked, this, [editHandler](int button) {
        if (button == TOxalGridNavigator::Edit)
            editHandler();
    });
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(Grid1);
    split->addWidget(Pages);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Tools);
    layout->addWidget(split, 1);
    buildStatusBar();
    layout->addWidget(SB);
    SetClientSize(1200, 640);
}

void TVellCasesPartF::buildStatusBar()
{
    SB->setObjectName(u"SB"_s);
    for (int width : {420, 200, 160, 260})
        SB->Panels().Add()->SetWidth(width);
    // The set's description and the sums are data, never markup.
    SB->Panels().Items(0)->SetStyle(psText);
    SB->Panels().Items(1)->SetStyle(psText);
    SB->Panels().Items(2)->SetStyle(psProgress);
    Init_StatusProgressPanel(SB->Panels().Items(2));
}

QList<QWidget *> TVellCasesPartF::ListControls() const
{
    return {Tools, Grid1, Pages};
}

QWidget *TVellCasesPartF::buildSettingsPage()
{
    auto *page = new QWidget(this);
    CaseValueCB = new QComboBox(page);
    CaseValueCB->setObjectName(u"CaseValueCB"_s);
    CaseValueCB->addItem(u"Σε Αριθμ.Πεδίο Υπόθεσης"_s, ValueField);
    CaseValueCB->addItem(u"Σε Κίνηση Υπόθεσης"_s, ValueAction);
    CaseValueCB->addItem(u"Δεν Υπάρχει"_s, ValueNone);
    FieldsCB = new QComboBox(page);
    FieldsCB->setObjectName(u"FieldsCB"_s);
    EntypeB = new TOxalBitBtn(page);
    EntypeB->setObjectName(u"EntypeB"_s);
    AutoLoadOn = new QCheckBox(u"Αυτόματη Φόρτωση Set"_s, page);
    AutoLoadOn->setObjectName(u"AutoLoadOn"_s);
    MultiSetOn = new QCheckBox(u"Επιτρέπεται η Ανάθεση ϊδιας υπόθεσης σε πάνω από ένα Set/Χειριστή"_s, page);
    MultiSetOn->setObjectName(u"MultiSetOn"_s);
    auto *form = new QFormLayout(page);
    form->addRow(u"Αξία Υπόθεσης:"_s, CaseValueCB);
    form->addRow(u"Αριθμητικό Πεδίο Υπόθεσης:"_s, FieldsCB);
    form->addRow(u"Είδος Ενέργειας:"_s, EntypeB);
    form->addRow(AutoLoadOn);
    form->addRow(MultiSetOn);
    const auto modeShown = [this] {
        FieldsCB->setEnabled(ValueModeNow() == ValueField);
        EntypeB->setEnabled(ValueModeNow() == ValueAction);
    };
    connect(CaseValueCB, &QComboBox::currentIndexChanged, this, modeShown);
    connect(EntypeB, &QPushButton::clicked, this, [this] {
        TGetEnTypeParams params;
        Vell_Set_GetEnTypeParams(params, {}, 0, this, u"Επιλογή Είδους Ενέργειας"_s, EntypeB->IntValue);
        Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(u"Είδος Ενέργειας:"_s, params);
    });
    return page;
}

void TVellCasesPartF::buildActions(QToolBar *tools)
{
    // The hints run over several lines; the buttons show their first, so
    // that the whole bar fits and no caption is cut in half.
    const auto add = [this, tools](const QString &name, const QString &hint, std::function<void()> work) {
        const QString caption = hint.section(u"\r\n"_s, 0, 0).trimmed();
        QAction *action = Vell_AddToolAction(this, tools, name, caption, std::move(work));
        action->setToolTip(QString(hint).replace(u"\r\n"_s, u"\n"_s).trimmed());
        return action;
    };
    SelectSetL = add(u"SelectSetL"_s, u"Επιλογή Set"_s, [this] {
        TRecSet_InfoType picked = TheSet;
        if (Vell_PickCaseSet(u"Επιλογή Αρχικού Set"_s, picked)) {
            TheSet = picked;
            SetSetDisplayInfo();
        }
    });
    DispSetL = add(u"DispSetL"_s, u"Εμφάνιση/Φόρτωση Set"_s, [this] { DisplaySet(); });
    MasterSetRemoveRecsL = add(u"MasterSetRemoveRecsL"_s, u"Αφαιρεί τις επιλεγμένες εγγραφές \r\nαπό τις προς επιμερισμό..."_s,
                               [this] { MasterSetRemoveRecsLExecute(); });
    RecoverCCCUserL = add(u"RecoverCCCUserL"_s,
                          u"Συμπληρώνει τα Set Χειριστών \r\nκαί τις Υποθέσεις μέ βάση την τρέχουσα ανάθεση στην "
                          "βάση\r\n"_s,
                          [this] { RecoverCCCUserLExecute(); });
    AddSetsL = add(u"AddSetsL"_s, u"Προσθήκη Set \r\n(με Χειριστή Μ.Ο.)"_s, [this] { AddSetsLExecute(); });
    AddUsersL = add(u"AddUsersL"_s, u"Προσθήκη πολλών Χειριστών"_s, [this] { AddUsersLExecute(); });
    AddUserL = add(u"AddUserL"_s, u"Προσθήκη Ενός Χειριστή"_s, [this] { AddUserLExecute(); });
    UndoAdd2SetL = add(u"UndoAdd2SetL"_s,
                       u"Αναίρεση της ανάθεσης \r\nτων επιλεγμένων εγγραφών \r\nτου κυρίως Set (αριστερά)"_s,
                       [this] { UndoAdd2SetLExecute(); });
    Add2SetL = add(u"Add2SetL"_s, u"Προσθήκη Εγγραφών\r\nστο επιλεγμένο Set/Χειριστή"_s, [this] { Add2SetLExecute(); });
    RemFromSetL = add(u"RemFromSetL"_s, u"Αφαίρεση επιλεγμένων εγγραφών\r\nτου Set/Χειριστή  (δεξιά)"_s,
                      [this] { RemFromSetLExecute(); });
    DoAssignCase2UserL = add(u"DoAssignCase2UserL"_s,
                             u"Ανάθεση των Υποθέσεων σε Χειριστή\r\nανάλογα με τα Set που έχετε ορίσει.\r\nΑν μία "
                             "υπόθεση ανήκει σε άνω του ενός Set\r\nθὰ ανατεθεί στόν χειριστή τού 1ου\r\nΑν είναι ήδη "
                             "ανατεθειμένη στον ίδιο, δεν θα γίνει καμμία αλλαγή"_s,
                             [this] { DoAssignCase2UserLExecute(); });
    UpdateSetsL = add(u"UpdateSetsL"_s, u"Δημιουργία Set"_s, [this] { UpdateSetsLExecute(); });
    DoExitL = add(u"DoExitL"_s, u"Έξοδος"_s, [this] { CloseWindow(); });
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
}

void TVellCasesPartF::Init_Form()
{
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({CaseQ, ValueQ, RecSetQ, RecDetQ, BatchQ});
    IniSection = PartSection;
    ReadPosSize_FromIni();
    Vell_FillUsrFieldCombo(*FieldsCB, 10200, Vell_NotSetText(), true, true);
    readSettings();
    Set_GridIniName(u"Cases_Part_Grids"_s);
    Init_CxGrids({Grid1, Grid2, Grid3}, false);
    Create_cxView_Fields(View2, nullptr, {u"SUM_CNT|5"_s, u"SUM_VALUE|5"_s}, true);
    View2->navigator()->setButtonVisible(TOxalGridNavigator::Edit, true);
    View2->navigator()->setButtonHint(TOxalGridNavigator::Edit, u"Ορισμός/Αλλαγή Χειριστή"_s);
    SetCaption_byFieldName(View2, {u"SUM_ID"_s, u"SUM_CNT"_s, u"SUM_VALUE"_s, u"SUM_USER"_s},
                           {u"Set"_s, u"# Υποθ."_s, u"Συν.Αξίας"_s, u"Χειριστής"_s});
    // The handler by name, "Μ.Ο." for a set that has none yet.
    if (TOxalGridColumn *handler = View2->columnByFieldName(u"SUM_USER"_s))
        handler->onGetDisplayText = [this](const TOxalGridColumn &column, int row, const QVariant &value, QString &text) {
            if (value.toInt() == 0)
                text = u"Μ.Ο."_s;
            else
                cxUserNameEd_TableView_GetDisplayText(column, row, value, text);
        };
    Create_cxView_Fields(View3, nullptr, {}, true);
    SetCaption_byFieldName(View3, {u"DET_ID"_s, u"DET_SUM"_s, u"YP_VALUE"_s}, {u"ID"_s, u"Set"_s, u"Αξία"_s});
    // The manager picks many cases, or many members, at once.
    for (TOxalGridDBTableView *view : {View1, View3})
        view->setMultiSelect(true);
    for (TOxalGridDBTableView *view : {View1, View3})
        connect(view->table()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { ShowSelectionSums(); });
    SetViewArray({View2, View3});
    SetViewNameArray({u"VIEW2"_s, u"VIEW3"_s});
    Custom_ReStore_Views();
}

void TVellCasesPartF::readSettings()
{
    TOxalIniFile ini(Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Local_IniFName : QString());
    CaseValueCB->setCurrentIndex(qMax(0, CaseValueCB->findData(ini.ReadInteger(PartSection, u"CaseValueCB"_s, 0))));
    FieldsCB->setCurrentIndex(qMax(0, FieldsCB->findData(ini.ReadInteger(PartSection, u"FieldsCB"_s, 0))));
    AutoLoadOn->setChecked(ini.ReadBool(PartSection, u"AutoLoadL"_s, false));
    MultiSetOn->setChecked(ini.ReadBool(PartSection, u"MultiSetOn"_s, false));
    Vell_BtnShowEnType(EntypeB, ini.ReadInteger(PartSection, u"EnTypeID"_s, 0), true);
    FieldsCB->setEnabled(ValueModeNow() == ValueField);
    EntypeB->setEnabled(ValueModeNow() == ValueAction);
}

void TVellCasesPartF::writeSettings()
{
    TOxalIniFile ini(Appl_Info && Appl_Info->FilesInfo ? Appl_Info->FilesInfo->Local_IniFName : QString());
    ini.WriteInteger(PartSection, u"CaseValueCB"_s, CaseValueCB->currentData().toInt());
    ini.WriteInteger(PartSection, u"FieldsCB"_s, FieldsCB->currentData().toInt());
    ini.WriteBool(PartSection, u"AutoLoadL"_s, AutoLoadOn->isChecked());
    ini.WriteBool(PartSection, u"MultiSetOn"_s, MultiSetOn->isChecked());
    ini.WriteInteger(PartSection, u"EnTypeID"_s, EntypeB->IntValue);
}

int TVellCasesPartF::ValueModeNow() const
{
    return CaseValueCB->currentData().toInt();
}

void TVellCasesPartF::ApplySetID(int setID)
{
    if (Vell_ReadCaseSetHeader(*RecSetQ, setID, TheSet))
        SetSetDisplayInfo();
}

void TVellCasesPartF::SetSetDisplayInfo()
{
    const QString counts = u"%1 / %2 "_s.arg(TheSet.Recs).arg(TheSet.Recs_Act);
    TOxalHTMLStatusPanel *panel = SB->Panels().Items(0);
    if (TheSet.Descr == u"-"_s) {
        panel->SetText(counts);
        panel->SetHint(QString());
    } else {
        panel->SetText(u"%1 #: "_s.arg(TheSet.Descr) + counts);
        panel->SetHint(u"ID: %1\rΠεριγραφή: %2\rΕγγραφές: %3 / %4\rΚάτοχος: %5\rΔημιουργία: %6"_s.arg(
            QString::number(TheSet.SetID), TheSet.Descr, QString::number(TheSet.Recs), QString::number(TheSet.Recs_Act),
            TheSet.OwnerName, Oxal_FormatDateTime(u"ddd,dd.mm.yyyy"_s, TheSet.When_Ins)));
    }
    if (AutoLoadOn->isChecked())
        DisplaySet();
}

void TVellCasesPartF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (What != TGetEnTypeF::WindowKind || !Appl_Info)
        return;
    Vell_BtnShowEnType(EntypeB, Appl_Info->Var_Arr[0].toInt(), true);
    if (W)
        W->CloseWindow();
}

void TVellCasesPartF::FormClose(TOxalCloseAction &Action)
{
    writeSettings();
    WritePosSize_ToIni();
    Custom_Store_Views();
    TVell_FormF::FormClose(Action);
}

QString TVellCasesPartF::SumsText(const TOxalDataSet &data, const QList<int> &rows, const QString &valueField)
{
    const int field = valueField.isEmpty() ? -1 : data.fieldIndex(valueField);
    double sum = 0;
    for (int row : rows)
        if (field >= 0)
            sum += data.valueAt(row, field).toDouble();
    return u"# %1 Αξία: %2"_s.arg(rows.size()).arg(Oxal_FormatFloat(u"###,##0.00"_s, sum, TOxalNumberSeparators()));
}

void TVellCasesPartF::ShowSelectionSums()
{
    SB->Panels().Items(1)->SetText(
        CaseQ->isActive() ? SumsText(*CaseQ, View1->selectedSourceRows(), caseValueColumn()) : QString());
    const QList<int> members = View3->selectedSourceRows();
    SB->Panels().Items(3)->SetText(
        members.isEmpty() ? QString()
                          : u"<FONT color=\"clred\">"_s + SumsText(*DetMT, members, u"YP_VALUE"_s) + u"</FONT>"_s);
}

void Vell_ShowCasesPart2Users(int SetID)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVellCasesPartF::WindowKind, 0, open) || !Oxal_ApplDataModule())
        return;
    auto *window = TOxalFormF::CreateMDI<TVellCasesPartF>(TVellCasesPartF::WindowKind, 0, true, true);
    if (!window)
        return;
    window->Init_Form();
    window->SetBasCaption(u"Επιμερισμός Υποθέσεων σε Χειριστές Collection"_s);
    window->Update_Caption();
    if (SetID > 0)
        window->ApplySetID(SetID);
    window->show();
    QTimer::singleShot(0, window->View1->table(), [window] { window->View1->table()->setFocus(); });
}
