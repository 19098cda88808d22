#include "Vell_BaseAllPersons.h"

#include "Vell_SelectRecSet.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridStyle.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_DeptAccess.h>
#include <Vell_PersonCards.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString personsSubTotalsKey = u"ShowSubTotals"_s;

const TOxalGridStyle &personsFooterStyle()
{
    static const TOxalGridStyle style{u"YellowFooter"_s, QColor(Qt::yellow), std::nullopt, std::nullopt};
    return style;
}

QAction *personsAction(QObject *parent, const QString &name, const QString &caption, const QKeySequence &key = {},
                       const QString &hint = {})
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

TVellBaseAllPersonsF::TVellBaseAllPersonsF(const TVell_PersonListKind &kind, QWidget *parent)
    : TGridParamFormF(parent)
    , Kind(kind)
{
    IniSection = kind.Section;
    NoWantedFld = {u"YP_CUSTISFP"_s, u"YP_ANTIISFP"_s, u"YP_CUST"_s, u"YP_ANTI"_s,
                   u"YP_ADIK"_s,     u"YP_EDIK"_s,     u"TEMP_SEL"_s};
    GYQ = new TOxalKbmClientQuery(this);
    GYQ->setObjectName(u"GYQ"_s);
    GQ1 = new TOxalKbmClientQuery(this);
    GQ1->setObjectName(u"GQ1"_s);
    buildActions();
    buildSetPanel();
    buildGrid();
    buildOtherPopup();
    connectActions();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(SetPanel);
    layout->addWidget(Gr1, 1);
    resize(900, 560);
}

TVellBaseAllPersonsF::~TVellBaseAllPersonsF() = default;

void TVellBaseAllPersonsF::buildActions()
{
    DoReloadL = personsAction(this, u"DoReloadL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5));
    ExitL = personsAction(this, u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    PrintL = personsAction(this, u"PrintL"_s, u"Εκτύπωση"_s);
    MasterL = personsAction(this, u"MasterL"_s, u"Κάρτα Ατόμου"_s, {}, u"Άνοιγμα της Κάρτας του"_s);
    DoSaveSetL = personsAction(this, u"DoSaveSetL"_s, u"Αποθήκευση Set Εγγραφών"_s);
    DoSelectSetL = personsAction(this, u"DoSelectSetL"_s, QString(), QKeySequence(Qt::Key_F9),
                                 u"Επιλογή Set πρός Εμφάνιση"_s);
    DisplayTheSetL = personsAction(this, u"DisplayTheSetL"_s, u"Εμφάνιση"_s, QKeySequence(Qt::Key_F12),
                                   u"Εμφάνιση του Επιλεγμένου Set"_s);
    FindRelRecsL = personsAction(this, u"FindRelRecsL"_s, u"Εύρεση Σχετικών Εγγραφών"_s);
    ShowSumL = personsAction(this, u"ShowSumL"_s, u"Σύνολα"_s, {}, u"Εμφάνιση Συνόλων στις Ομαδοποιήσεις"_s);
    ShowSumL->setCheckable(true);
    LockWindL = personsAction(this, u"LockWindL"_s, u"«Προστασία» Παραθύρου "_s, {},
                              u"Το παράθυρο κλείνει<br>μόνο μετά από δική σας επιβεβαίωση"_s);
    LockWindL->setCheckable(true);
    SendSameEmailL = personsAction(this, u"SendSameEmailL"_s, QString(), {},
                                   u"Αποστολή ίδιου email\r\nστα εμφανιζόμενα άτομα"_s);
    SendSameEmailL->setIcon(Oxal_MainImageIcon(OxalImages::MailSend));
    SendToOutLookL = personsAction(this, u"SendToOutLookL"_s, u"=> MsOutLook"_s, {},
                                   u"Εξαγωγή των Ατόμων στο MsOutLook"_s);
    DoFlatL = personsAction(this, u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s);
    ExpandL = personsAction(this, u"ExpandL"_s, u"Ανάπτυξη Όλων [Ctrl+]"_s, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    CollapseL = personsAction(this, u"CollapseL"_s, u"Σύμπτυξη Όλων (Ctrl -)"_s, QKeySequence(Qt::CTRL | Qt::Key_Minus));
    addActions({DoReloadL, ExitL, PrintL, MasterL, DoSaveSetL, DoSelectSetL, DisplayTheSetL, FindRelRecsL, ShowSumL,
                LockWindL, SendSameEmailL, SendToOutLookL, DoFlatL, ExpandL, CollapseL});
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->setObjectName(u"ToolBar"_s);
    ToolBar->addActions({DoReloadL, MasterL, PrintL, DoExportViewL, SendToOutLookL, SendSameEmailL, RemoveNotedL,
                         KeepOnlyNotedL, DoSaveSetL, FindRelRecsL, ShowSumL, LockWindL, ExitL});
}

void TVellBaseAllPersonsF::buildSetPanel()
{
    SetPanel = new QWidget(this);
    SetPanel->setObjectName(u"SetPanel"_s);
    auto *row = new QHBoxLayout(SetPanel);
    Shape1 = new QLabel(SetPanel);
    Shape1->setObjectName(u"Shape1"_s);
    Shape1->setFixedWidth(4);
    Shape1->setStyleSheet(u"background-color: maroon"_s);
    Shape1->setToolTip(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\r\nελήφθη επιπλέον υπόψη και το τμήμα που ανήκετε "
                       "τόσο εσείς\r\nόσο και κάθε υπόθεση."_s);
    Shape1->hide();
    row->addWidget(Shape1);
    row->addWidget(new QLabel(u"Set:"_s, SetPanel));
    SetEdit = new QLineEdit(SetPanel);
    SetEdit->setObjectName(u"SetEdit"_s);
    SetEdit->setReadOnly(true);
    SetEditButton = new QToolButton(SetPanel);
    SetEditButton->setObjectName(u"SetEditButton"_s);
    DispSetB = new TOxalBitBtn(SetPanel);
    DispSetB->setObjectName(u"DispSetB"_s);
    DispSetB->setText(DisplayTheSetL->text());
    DispSetB->setToolTip(DisplayTheSetL->toolTip());
    connect(DispSetB, &QPushButton::clicked, DisplayTheSetL, &QAction::trigger);
    row->addWidget(SetEdit, 1);
    row->addWidget(SetEditButton);
    row->addWidget(DispSetB);
    row->addStretch();
}

void TVellBaseAllPersonsF::buildGrid()
{
    Gr1 = new TOxalGrid(this);
    Gr1->setObjectName(u"Gr1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    View1->setDataSet(GYQ);
}

void TVellBaseAllPersonsF::buildOtherPopup()
{
    OtherPopup = new QMenu(this);
    OtherPopup->setObjectName(u"OtherPopup"_s);
    const QList<std::pair<int, QString>> items = {
        {MainOpponentCases, u"=> Υποθέσεις (όπου είναι Βασικοί Αντίδικοι)"_s},
        {OpponentCases, u"=> Υποθέσεις (όπου είναι  Αντίδικοι)"_s},
        {MainCustomerCases, u"=> Υποθέσεις (όπου είναι Βασικοί Πελάτες)"_s},
        {CustomerCases, u"=> Υποθέσεις (όπου είναι  Πελάτες)"_s},
    };
    for (const auto &[tag, caption] : items) {
        QAction *item = OtherPopup->addAction(caption);
        item->setData(tag);
        item->setVisible(Kind.CaseTags.contains(tag));
        connect(item, &QAction::triggered, this, [this, tag] { OnOtherPopup(tag); });
    }
    const bool offersCases = !Kind.CaseTags.isEmpty();
    FindRelRecsL->setEnabled(offersCases);
    FindRelRecsL->setVisible(offersCases);
}

void TVellBaseAllPersonsF::connectActions()
{
    const QList<std::pair<QAction *, void (TVellBaseAllPersonsF::*)()>> handlers = {
        {DoReloadL, &TVellBaseAllPersonsF::DoReloadLExecute},
        {DisplayTheSetL, &TVellBaseAllPersonsF::DisplayTheSetLExecute},
        {MasterL, &TVellBaseAllPersonsF::MasterLExecute},
        {PrintL, &TVellBaseAllPersonsF::PrintLExecute},
        {SendSameEmailL, &TVellBaseAllPersonsF::SendSameEmailLExecute},
        {SendToOutLookL, &TVellBaseAllPersonsF::SendToOutLookLExecute},
        {FindRelRecsL, &TVellBaseAllPersonsF::FindRelRecsLExecute},
        {GetNotedIDsL, &TVellBaseAllPersonsF::GetNotedIDsLExecute},
        {GetUnNotedIDSL, &TVellBaseAllPersonsF::GetUnNotedIDSLExecute},
        {RemoveNotedL, &TVellBaseAllPersonsF::RemoveNotedLExecute},
        {KeepOnlyNotedL, &TVellBaseAllPersonsF::KeepOnlyNotedLExecute},
        {ShowSumL, &TVellBaseAllPersonsF::ShowSumLExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    // The list of other persons offers neither a choice of sets nor saving.
    if (!Kind.PickKinds.isEmpty()) {
        connect(DoSelectSetL, &QAction::triggered, this, &TVellBaseAllPersonsF::DoSelectSetLExecute);
        connect(SetEditButton, &QToolButton::clicked, DoSelectSetL, &QAction::trigger);
        connect(DoSaveSetL, &QAction::triggered, this, &TVellBaseAllPersonsF::DoSaveSetLExecute);
    }
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(ExpandL, &QAction::triggered, this, [this] { View1->fullExpand(); });
    connect(CollapseL, &QAction::triggered, this, [this] { View1->fullCollapse(); });
    connect(DoFlatL, &QAction::triggered, this, [this] { Oxal_MakeView_Flat(View1); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, &TVellBaseAllPersonsF::MasterLExecute);
}

void TVellBaseAllPersonsF::Init_Form_Common()
{
    DoSaveSetL->setEnabled(true);
    SetEditButton->setText(u"&&"_s);
    SetEditButton->setToolTip(DoSelectSetL->toolTip());
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GYQ, GQ1});
    Init_CxGrids({Gr1}, false);
    Temp_Selection_View = View1;
    Temp_Selection_PK = u"SY_ID"_s;
    Init_TempSelection();
    DoExportViewL->setEnabled(Perm_Allowed(ExportRight));
    const bool mayPrint = Perm_Allowed(PrintRight);
    PrintL->setEnabled(mayPrint);
    SendToOutLookL->setEnabled(mayPrint);
}

void TVellBaseAllPersonsF::Init_Form()
{
    Init_Form_Common();
    ToExportGrid = Gr1;
    SetKindDescr = Kind.KindDescr;
    SetRecType = Kind.SetRecType;
    Display_Synall_Kind = Kind.SynallKind;
    ReadPosSize_FromIni();
    ShowSumL->setChecked(IniReadDefBool(personsSubTotalsKey, true));
    ShowSumLExecute();
    Set_GridIniName(Kind.LayoutFile);
    SetViewArray({View1});
    SetViewNameArray({Kind.ViewName});
    can_be_maxed = true;
}

void TVellBaseAllPersonsF::ShowSet(int setID)
{
    SetPanel->setVisible(setID < 0);
    SetBasCaption(Kind.Caption);
    if (setID < 0) {
        DisplayTheSetL->setEnabled(false);
        SetEdit->clear();
        SetEdit->setToolTip(QString());
        GYQ->close();
        DoSaveSetL->setVisible(false);
        DoSaveSetL->setEnabled(false);
        return;
    }
    // A window first opened without a set and now reused for one offers to
    // save it like a window opened on a set.
    DoSaveSetL->setVisible(true);
    DoSaveSetL->setEnabled(true);
    Disp_SetID = setID;
    if (Kind.DeptMarker)
        Shape1->setVisible(Find_WindowForm(CaseSearchWindowKind, 0) && Vell_IsDeptRestricted_Cases());
    Display_A_Set();
    TsekLimits();
}

void TVellBaseAllPersonsF::Display_A_Set()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    View1->beginUpdate();
    {
        const auto restore = qScopeGuard([this] {
            View1->endUpdate();
            QGuiApplication::restoreOverrideCursor();
        });
        GYQ->close();
        Make_SQL();
        GYQ->OxalOpen();
        // The columns are made once; a later set keeps the user's layout.
        if (View1->property("built").toInt() == 0) {
            Create_cxView_Fields_v2(View1, &NoWantedFld, {u"SY_ID"_s}, true);
            View1->setEditing(false);
            Custom_ReStore_Views();
            View1->setProperty("built", 1);
        }
        for (int i = 0; i < View1->columnCount(); ++i)
            View1->column(i)->footerStyle = &personsFooterStyle();
        View1->columnsChanged();
    }
    DoReloadL->setEnabled(true);
}

QStringList TVellBaseAllPersonsF::PartyListSQL(const QString &alias, int setID, int rowLimit, const QString &userFields)
{
    QStringList sql;
    sql << (rowLimit != 0 ? u"select first (%1)"_s.arg(rowLimit) : u"select "_s) << u"0 TEMP_SEL,"_s
        << u"SY_ID, SY_LNAME||' '||SY_FNAME SY_NAME, SY_PNAME, SY_MNAME, SY_EPAGLEKT, SY_ISFP, SY_DOY, SY_AFM, "_s
        << u"SY_CONTACT, SY_TAYT, SY_TEL1,SY_TEL2,SY_MOBILE, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_ADDR2, SY_CITY2, SY_ZIP2, "_s
        << u"SUBSTRING(SY_ZIP1 from 1 for 3) SY_PARTZIP1, SUBSTRING(SY_ZIP2 from 1 for 3) SY_PARTZIP2,"_s
        << u"SY_POST_ZIP, SY_POST_ON, SY_WHEN_INS,SY_WHEN_UPD"_s;
    if (!userFields.isEmpty())
        sql << u","_s + userFields;
    sql << u",SY_EMAIL,SY_EPAGID"_s << u"from T_SYNALL "_s + alias << u"join T_RECSET_DET on RSD_REC=SY_ID"_s
        << u"where RSD_ATTR=1 and RSD_RECSET=%1"_s.arg(setID);
    return sql;
}

void TVellBaseAllPersonsF::checkRowLimit(int limit)
{
    Rec_Ret = GYQ->isActive() ? GYQ->recordCount() : 0;
    if (Rec_Ret != 0 && Rec_Ret == limit)
        OxalMessageDlg(RowLimitText(Rec_Ret), mtaWarning, {u"&ΟΚ"_s}, 1);
}

QString TVellBaseAllPersonsF::RowLimitText(int count)
{
    return u"Ο αριθμός των επιστραφέντων εγγραφών (<b>%1</b>) είναι ίσος με τον μέγιστο επιτρεπόμενο αριθμό !\r"
           "Είναι πολύ πιθανό να υπάρχουν και άλλες Εγγραφές οι οποίες δεν εμφανίσθηκαν...\r"
           "ΣΥΝΙΣΤΑΤΑΙ να χρησιμοποιήσετε αυστηρότερα κριτήρια ώστε να μειωθεί ο αριθμός όσων τα τηρεί\r"
           "ή να συννενοηθείτε με τον Διαχειριστή για την αύξηση του Ορίου..."_s.arg(count);
}

void TVellBaseAllPersonsF::DoReloadLExecute()
{
    Display_A_Set();
    TsekLimits();
}

void TVellBaseAllPersonsF::DoSelectSetLExecute()
{
    if (!Vell_PickRecSet(u"("_s + SetKindDescr + u")"_s, Kind.PickKinds, SelectedSet))
        return;
    DisplayTheSetL->setEnabled(true);
    showChosenSet(u"ID: %1 Κάτοχος: %2 Δημ: %3\rΕγγραφές: %4/%5\r%6"_s.arg(SelectedSet.SetID)
                      .arg(SelectedSet.OwnerName, Oxal_FormatDateTime(u"dd.mm.yy hh:nn"_s, SelectedSet.When_Ins))
                      .arg(SelectedSet.Recs_Act)
                      .arg(SelectedSet.Recs)
                      .arg(SelectedSet.Descr));
    DoReloadL->setEnabled(false);
}

void TVellBaseAllPersonsF::showChosenSet(const QString &hint)
{
    SetEdit->setText(u"[%1] [# %2/%3] %4 "_s.arg(SelectedSet.SetID)
                         .arg(SelectedSet.Recs_Act)
                         .arg(SelectedSet.Recs)
                         .arg(SelectedSet.Descr));
    SetEdit->setToolTip(hint);
}

void TVellBaseAllPersonsF::DisplayTheSetLExecute()
{
    if (SelectedSet.SetID <= 0) {
        OxalMessageDlg(u"Δεν έχετε επιλέξει ακόμη Set!"_s, mtaInformation, {u"Ά&κυρο"_s}, 1);
        return;
    }
    Disp_SetID = SelectedSet.SetID;
    Disp_Recs = SelectedSet.Recs;
    Disp_Recs_Act = SelectedSet.Recs_Act;
    DoSaveSetL->setVisible(true);
    DoSaveSetL->setEnabled(true);
    Display_A_Set();
}

void TVellBaseAllPersonsF::MasterLExecute()
{
    if (!GYQ->isActive() || GYQ->isEmpty())
        return;
    const TOxalField *person = GYQ->findField(u"SY_ID"_s);
    if (person && !person->isNull())
        Vell_OpenPersonCard(person->asInteger());
}

void TVellBaseAllPersonsF::PrintLExecute()
{
    if (PrintL->isEnabled())
        Vell_Routes().Documents.Vell_ShowPrExPersons.Run(PrintL->text(), Kind.PrintKind, Disp_SetID);
}

void TVellBaseAllPersonsF::SendSameEmailLExecute()
{
    Vell_Routes().Communication.Vell_ShowMassEmail.Run(SendSameEmailL->toolTip(), this, Disp_SetID);
}

void TVellBaseAllPersonsF::SendToOutLookLExecute()
{
    if (SendToOutLookL->isEnabled())
        Vell_Routes().Communication.Vell_ShowPersonsToOutlook.Run(SendToOutLookL->toolTip(), nullptr, Disp_SetID);
}

void TVellBaseAllPersonsF::FindRelRecsLExecute()
{
    if (FindRelRecsL->isEnabled())
        OtherPopup->popup(QCursor::pos());
}

void TVellBaseAllPersonsF::ShowSumLExecute()
{
    View1->setGroupFooters(ShowSumL->isChecked());
}

bool TVellBaseAllPersonsF::FormKeyDown(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) && !DoExportViewL->isEnabled())
        return true;
    const bool plainEnter =
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier;
    if (!plainEnter || !View1->table()->hasFocus())
        return TGridParamFormF::FormKeyDown(event);
    MasterLExecute();
    return true;
}

void TVellBaseAllPersonsF::FormCloseQuery(bool &CanClose)
{
    TGridParamFormF::FormCloseQuery(CanClose);
    if (!CanClose || !LockWindL->isChecked())
        return;
    CanClose = OxalMessageDlg(u"Θέλετε όντως να κλείσει ο Κατάλογος;"_s, mtaConfirmation, {u"&Ναί"_s, u"^Ά&κυρο"_s},
                              2) == 1;
}

void TVellBaseAllPersonsF::FormClose(TOxalCloseAction &Action)
{
    iniWriteBool(personsSubTotalsKey, ShowSumL->isChecked());
    WritePosSize_ToIni();
    if (View1->columnCount() > 0)
        Custom_Store_Views();
    GYQ->close();
    TGridParamFormF::FormClose(Action);
}

void TVellBaseAllPersonsF::layoutSetPanel()
{
    SetEdit->setFixedWidth(qMax(0, SetPanel->width() - SetEdit->x() - DispSetB->width() - 20));
    DispSetB->move(SetEdit->geometry().right() + 10, DispSetB->y());
}

void TVellBaseAllPersonsF::resizeEvent(QResizeEvent *event)
{
    TGridParamFormF::resizeEvent(event);
    layoutSetPanel();
}
