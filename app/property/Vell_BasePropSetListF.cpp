/*
 * Runs a list window over a stored record set: Kind names the key, caption and layout, and a
 * subclass supplies the statement and the card that a row opens. The constructor builds the
 * controls, and Init_Form attaches the queries and stored settings, which has to happen before a
 * set is opened. ShowSet either fills DispSet and loads it at once or shows the panel where the
 * user picks SelectedSet, which becomes DispSet on display. Reloads and derived sets work from
 * DispSet, while cards read the focused row of GYQ.
 */
#include "Vell_BasePropSetListF.h"

#include "Vell_AReasF.h"
#include "Vell_SelPropF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Oxal_WaitCursor.h>
#include <Vell_RecSetTexts.h>
#include <Vell_RecTypes.h>
#include <Vell_Routes.h>
#include <Oxal_WrappingToolBar.h>

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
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

const QString propListSubTotalsKey = u"ShowSubTotals"_s;

} // namespace

// The order of the build steps matters: the set panel copies texts from the actions, and
// connectActions needs the panel's button and View1. ListSQL and OpenRowCard must not be called
// from here, since the subclass part does not exist yet.
TVell_BasePropSetListF::TVell_BasePropSetListF(const TVell_PropSetListKind &kind, QWidget *parent)
    : TGridParamFormF(parent)
    , Kind(kind)
{
    IniSection = kind.Section;
    GYQ = new TOxalKbmClientQuery(this);
    GYQ->setObjectName(u"GYQ"_s);
    GQ1 = new TOxalKbmClientQuery(this);
    GQ1->setObjectName(u"GQ1"_s);
    buildActions();
    buildSetPanel();
    buildGrid();
    connectActions();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(SetPanel);
    layout->addWidget(Gr1, 1);
    resize(1000, 560);
}

TVell_BasePropSetListF::~TVell_BasePropSetListF() = default;

// An empty hint makes the caption the tooltip. The shortcut context limits a key such as F5 or
// Escape to the window that holds the focus, so that open lists do not compete for it.
QAction *TVell_BasePropSetListF::listAction(const QString &name, const QString &caption, const QKeySequence &key,
                                            const QString &hint)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? caption : hint);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Adding the action to the window itself lets its shortcut work from the grid and the panel;
    // on the toolbar alone it would need the focus there.
    QWidget::addAction(action);
    return action;
}

void TVell_BasePropSetListF::buildActions()
{
    DoReloadL = listAction(u"DoReloadL"_s, u"Ανανέωση απο τη Βάση"_s, QKeySequence(Qt::Key_F5));
    NewSearchL = listAction(u"NewSearchL"_s, u"Νέα Αναζήτηση"_s, QKeySequence(Qt::CTRL | Qt::Key_Y));
    ShowSumL = listAction(u"ShowSumL"_s, u"Σύνολα"_s, {}, u"Εμφάνιση Συνόλων στις Ομαδοποιήσεις"_s);
    ShowSumL->setCheckable(true);
    FindRelRecsL = listAction(u"FindRelRecsL"_s, u"Εύρεση Σχετικών Εγγραφών"_s);
    DoFlatL = listAction(u"DoFlatL"_s, u"Κατάργηση Ομαδοποιήσεων"_s, QKeySequence(Qt::CTRL | Qt::Key_J));
    ExpandL = listAction(u"ExpandL"_s, u"Ανάπτυξη Όλων [Ctrl+]"_s, QKeySequence(Qt::ALT | Qt::Key_Plus));
    CollapseL = listAction(u"CollapseL"_s, u"Σύμπτυξη Όλων (Ctrl -)"_s, QKeySequence(Qt::ALT | Qt::Key_Minus));
    DoSaveSetL = listAction(u"DoSaveSetL"_s, u"Αποθήκευση Set Εγγραφών"_s);
    DoSelectSetL = listAction(u"DoSelectSetL"_s, QString(), {}, u"Επιλογή Set πρός Εμφάνιση"_s);
    DisplayTheSetL = listAction(u"DisplayTheSetL"_s, u"Εμφάνιση"_s);
    RealEstateCardL = listAction(u"RealEstateCardL"_s, u"Κάρτα Ακινήτου"_s);
    ChooseL = listAction(u"ChooseL"_s, u"Επιλογή"_s, {}, u"Επιλογή της Επιλεγμένης Εγγραφής"_s);
    LockWindL = listAction(u"LockWindL"_s, u"«Προστασία» Παραθύρου "_s);
    LockWindL->setCheckable(true);
    ExitL = listAction(u"ExitL"_s, u"Έξοδος"_s, QKeySequence(Qt::Key_Escape));
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->setObjectName(u"ToolBar"_s);
    // The actions not made above are inherited and must exist by now. DoSelectSetL and
    // DisplayTheSetL are left out because the set panel carries their buttons. RealEstateCardL and
    // ChooseL also mark the places where a subclass inserts its own cards.
    ToolBar->addActions({DoReloadL, NewSearchL, MultiSelectL, DisplayCheckFunctionsL, ShowSumL, FindRelRecsL, DoFlatL,
                         ExpandL, CollapseL, DoExportViewL, DoSaveSetL, RealEstateCardL, ChooseL, LockWindL, ExitL});
}

// Inserting each card before the same action keeps the order given: A, B ends up as A, B,
// RealEstateCardL.
void TVell_BasePropSetListF::addCards(const QList<QAction *> &cards)
{
    for (QAction *card : cards)
        ToolBar->insertAction(RealEstateCardL, card);
}

void TVell_BasePropSetListF::buildSetPanel()
{
    SetPanel = new QWidget(this);
    SetPanel->setObjectName(u"SetPanel"_s);
    auto *row = new QHBoxLayout(SetPanel);
    row->addWidget(new QLabel(u"Set:"_s, SetPanel));
    SetEdit = new QLineEdit(SetPanel);
    SetEdit->setObjectName(u"SetEdit"_s);
    SetEdit->setReadOnly(true);
    SetEditButton = new QToolButton(SetPanel);
    SetEditButton->setObjectName(u"SetEditButton"_s);
    // A single ampersand would be taken as a mnemonic mark; the doubled one shows as one
    // character.
    SetEditButton->setText(u"&&"_s);
    SetEditButton->setToolTip(DoSelectSetL->toolTip());
    DispSetB = new TOxalBitBtn(SetPanel);
    DispSetB->setObjectName(u"DispSetB"_s);
    DispSetB->setText(DisplayTheSetL->text());
    // The button has no logic of its own: it triggers the action and follows its enabled state, so
    // callers switch only DisplayTheSetL.
    connect(DispSetB, &QPushButton::clicked, DisplayTheSetL, &QAction::trigger);
    connect(DisplayTheSetL, &QAction::enabledChanged, DispSetB, &QWidget::setEnabled);
    row->addWidget(SetEdit, 1);
    row->addWidget(SetEditButton);
    row->addWidget(DispSetB);
}

// The view gets no columns here, because the fields are known only after the first open in
// Display_A_Set. RelatedPopup stays empty until the subclass constructor adds its entries.
void TVell_BasePropSetListF::buildGrid()
{
    Gr1 = new TOxalGrid(this);
    Gr1->setObjectName(u"Gr1"_s);
    View1 = new TOxalGridDBTableView;
    View1->setObjectName(u"View1"_s);
    Gr1->addView(View1);
    View1->setDataSet(GYQ);
    RelatedPopup = new QMenu(this);
    RelatedPopup->setObjectName(u"RelatedPopup"_s);
}

void TVell_BasePropSetListF::connectActions()
{
    const QList<std::pair<QAction *, void (TVell_BasePropSetListF::*)()>> handlers = {
        {DoReloadL, &TVell_BasePropSetListF::DoReloadLExecute},
        {DoSelectSetL, &TVell_BasePropSetListF::DoSelectSetLExecute},
        {DisplayTheSetL, &TVell_BasePropSetListF::DisplayTheSetLExecute},
        {DoSaveSetL, &TVell_BasePropSetListF::DoSaveSetLExecute},
        {NewSearchL, &TVell_BasePropSetListF::NewSearchLExecute},
        {ChooseL, &TVell_BasePropSetListF::ChooseLExecute},
        {FindRelRecsL, &TVell_BasePropSetListF::FindRelRecsLExecute},
        {ShowSumL, &TVell_BasePropSetListF::ShowSumLExecute},
        {GetNotedIDsL, &TVell_BasePropSetListF::GetNotedIDsLExecute},
        {GetUnNotedIDSL, &TVell_BasePropSetListF::GetUnNotedIDSLExecute},
        {RemoveNotedL, &TVell_BasePropSetListF::RemoveNotedLExecute},
        {KeepOnlyNotedL, &TVell_BasePropSetListF::KeepOnlyNotedLExecute},
        {RealEstateCardL, &TVell_BasePropSetListF::RealEstateCardLExecute},
    };
    for (const auto &[action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    connect(SetEditButton, &QToolButton::clicked, DoSelectSetL, &QAction::trigger);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    connect(ExpandL, &QAction::triggered, this, [this] { View1->fullExpand(); });
    connect(CollapseL, &QAction::triggered, this, [this] { View1->fullCollapse(); });
    connect(DoFlatL, &QAction::triggered, this, [this] { Oxal_MakeView_Flat(View1); });
    connect(View1->table(), &QAbstractItemView::doubleClicked, this, &TVell_BasePropSetListF::rowActivated);
}

void TVell_BasePropSetListF::Init_Form()
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({GYQ, GQ1});
    Init_CxGrids({Gr1}, false);
    // The view and the key column have to be set before Init_TempSelection. The key must be a
    // column of the subclass's ListSQL.
    Temp_Selection_View = View1;
    Temp_Selection_PK = Kind.KeyField;
    Init_TempSelection();
    ToExportGrid = Gr1;
    can_be_maxed = true;
    ReadPosSize_FromIni();
    // setChecked does not emit triggered, so ShowSumLExecute does not run and the footers are set
    // by hand on the next line. Without a stored value the totals are on.
    ShowSumL->setChecked(IniReadDefBool(propListSubTotalsKey, true));
    View1->setGroupFooters(ShowSumL->isChecked());
    Set_GridIniName(Kind.LayoutFile);
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
}

QString TVell_BasePropSetListF::captionOrDefault(const QString &caption) const
{
    return caption.isEmpty() ? Kind.Caption : caption;
}

// A negative setID opens the window without rows, for the user to pick a set; otherwise the given
// set is loaded at once. A caller makes ChooseL available and turns row activation into a choice.
void TVell_BasePropSetListF::ShowSet(int setID, int count, const QString &caption, TOxalFormF *caller)
{
    CallBackWind = caller;
    ChooseL->setVisible(caller != nullptr);
    ChooseL->setEnabled(caller != nullptr);
    SetPanel->setVisible(setID < 0);
    DoSaveSetL->setVisible(true);
    DoSaveSetL->setEnabled(true);
    // Nothing is picked yet, so display stays disabled until DoSelectSetLExecute succeeds. The
    // caller is dropped, so activating a row here opens its card.
    if (setID < 0) {
        DisplayTheSetL->setEnabled(false);
        SetEdit->clear();
        SetEdit->setToolTip(QString());
        SetBasCaption(Kind.Caption + u" ("_s + u"Set"_s);
        GYQ->close();
        DoSaveSetL->setVisible(false);
        DoSaveSetL->setEnabled(false);
        CallBackWind = nullptr;
        ChooseL->setVisible(false);
        return;
    }
    SetBasCaption(captionOrDefault(caption));
    // Starting from a fresh record keeps details of the previously shown set out of this one. The
    // count passed in serves as both the total and the active count.
    DispSet = TRecSet_InfoType();
    DispSet.SetID = setID;
    DispSet.Recs = count;
    DispSet.Recs_Act = count;
    Display_A_Set();
    TsekLimits();
}

// Loads DispSet into the grid. If the open throws, the guard still ends the update, and the
// columns remain unmade, so the next successful open makes them.
void TVell_BasePropSetListF::Display_A_Set()
{
    TOxalWaitCursor wait;
    View1->beginUpdate();
    const auto restore = qScopeGuard([this] { View1->endUpdate(); });
    GYQ->close();
    GYQ->setSQL(ListSQL(DispSet.SetID, RowLimit));
    // The set ID and the row limit are already part of the statement text, so no parameters remain
    // to be bound.
    GYQ->setParams({});
    GYQ->OxalOpen();
    // The columns are made once; a later set keeps the user's layout.
    if (View1->property("built").toInt() == 0) {
        // TEMP_SEL is a constant 0 in the statements and gets no column of its own here. The
        // stored layout is restored after the columns are made, since it needs them to apply to.
        QStringList noWanted{u"TEMP_SEL"_s};
        Create_cxView_Fields(View1, &noWanted, Kind.Footers, true);
        View1->setEditing(false);
        Custom_ReStore_Views();
        View1->setProperty("built", 1);
    }
    View1->columnsChanged();
    DoReloadL->setEnabled(true);
}

// The statement returns at most RowLimit rows, so reaching that number is the sign that members
// may be missing from the list. A set of exactly that size brings up the message as well.
void TVell_BasePropSetListF::TsekLimits()
{
    Rec_Ret = GYQ->isActive() ? GYQ->recordCount() : 0;
    if (Rec_Ret == RowLimit) {
        // The text is a copy, so filling in the number leaves the shared message with its
        // placeholder.
        QString text = Oxal_Texts.common.rowLimitReached;
        OxalMessageDlg(text.replace(u"%d"_s, QString::number(Rec_Ret)), mtaWarning, {u"&ΟΚ"_s}, 1);
    }
}

void TVell_BasePropSetListF::DoReloadLExecute()
{
    if (DispSet.SetID <= 0)
        return;
    Display_A_Set();
    TsekLimits();
}

// Picking does not load anything: the rows and DispSet stay as they are until
// DisplayTheSetLExecute takes over SelectedSet. When the picker returns false, no control changes.
void TVell_BasePropSetListF::DoSelectSetLExecute()
{
    QString recType;
    Vell_Get_RecTypeCaption(Kind.RecType, recType);
    if (!Vell_Routes().Records.Vell_PickRecSet.Run(QString(), u"("_s + recType + u")"_s,
                                                   QString::number(Kind.RecType), SelectedSet))
        return;
    DisplayTheSetL->setEnabled(true);
    SetEdit->setText(Vell_RecSetEditText(SelectedSet));
    SetEdit->setToolTip(Vell_RecSetEditHint(SelectedSet));
    // The panel now names a set other than the one in the grid, and a reload would still fetch the
    // old one. Display_A_Set enables the action again.
    DoReloadL->setEnabled(false);
}

void TVell_BasePropSetListF::DisplayTheSetLExecute()
{
    if (!DisplayTheSetL->isEnabled() || SelectedSet.SetID <= 0)
        return;
    DispSet = SelectedSet;
    DoSaveSetL->setVisible(true);
    DoSaveSetL->setEnabled(true);
    Display_A_Set();
    TsekLimits();
}

void TVell_BasePropSetListF::NewSearchLExecute()
{
    Vell_ShowSelProp(QString(), nullptr);
}

// The caller receives this window and its kind, with no data pointer. The list does not close
// itself here.
void TVell_BasePropSetListF::ChooseLExecute()
{
    if (CallBackWind)
        CallBackWind->CallBack(this, internWindKind, nullptr);
}

// Shared by double click and Enter: with a caller the row is a choice, without one it opens the
// subclass's card.
void TVell_BasePropSetListF::rowActivated()
{
    if (CallBackWind)
        ChooseLExecute();
    else
        OpenRowCard();
}

// Gives 0 for a closed or empty query, an absent column and a null value alike, so callers test
// for a value above 0. A property without real estate has a null REAS_ID and therefore opens no
// real-estate card.
int TVell_BasePropSetListF::FocusedInt(const QString &field) const
{
    if (!GYQ->isActive() || GYQ->isEmpty())
        return 0;
    const TOxalField *value = GYQ->findField(field);
    return value && !value->isNull() ? value->asInteger() : 0;
}

void TVell_BasePropSetListF::RealEstateCardLExecute()
{
    if (const int realEstate = FocusedInt(u"REAS_ID"_s); realEstate > 0)
        Vell_OpenRealEstateCard(realEstate, 0);
}

void TVell_BasePropSetListF::FindRelRecsLExecute()
{
    RelatedPopup->popup(QCursor::pos());
}

// Has the server store the result of head as a new set of type recType. The head must join
// T_RECSET_DET and end in a space; for set 12 it is completed with "where (RSD_RECSET=12) and
// (RSD_ATTR>0)". The stored members count, not the grid rows, so those beyond RowLimit are
// included. Returns -1 after telling the user when the search failed or found nothing.
int TVell_BasePropSetListF::MakeRelatedSet(int recType, const QString &head, int &recs)
{
    // Stays -1 when there is no data module, which is then reported like a server error.
    int setID = -1;
    recs = 0;
    try {
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            dm->RecSet_make(recType, 0, QString(),
                            head + u"where (RSD_RECSET=%1) and (RSD_ATTR>0)"_s.arg(DispSet.SetID), setID, recs);
    } catch (const EOxalServerError &) {
        setID = -1;
    }
    if (setID < 0)
        OxalInfoMessage(u"Σφάλμα κατά την Αναζήτηση!"_s);
    else if (recs == 0)
        OxalInfoMessage(u"Δεν βρέθηκε καμμία εγγραφή!"_s);
    return recs == 0 ? -1 : setID;
}

void TVell_BasePropSetListF::ShowSumLExecute()
{
    if (GYQ->isActive() && !GYQ->isEmpty())
        View1->setGroupFooters(ShowSumL->isChecked());
}

// Enter without modifiers acts like a double click while the table has the focus. Ctrl+Enter, or
// Enter in another control, goes to the parent class.
bool TVell_BasePropSetListF::FormKeyDown(QKeyEvent *event)
{
    const bool plainEnter =
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier;
    if (!plainEnter || !View1->table()->hasFocus())
        return TGridParamFormF::FormKeyDown(event);
    rowActivated();
    return true;
}

// A refusal by the parent class stands without a further question. A protected window closes only
// on the first answer, Ναί.
void TVell_BasePropSetListF::FormCloseQuery(bool &CanClose)
{
    TGridParamFormF::FormCloseQuery(CanClose);
    if (!CanClose || !LockWindL->isChecked())
        return;
    CanClose = OxalMessageDlg(u"Είσθε σίγουροι για το Κλείσιμο του Καταλόγου;"_s, mtaConfirmation,
                              {u"&Ναί"_s, u"^Ά&κυρο"_s}, 2) == 1;
}

// The settings and the layout are written while the view still has its data, before the query
// closes.
void TVell_BasePropSetListF::FormClose(TOxalCloseAction &Action)
{
    iniWriteBool(propListSubTotalsKey, ShowSumL->isChecked());
    WritePosSize_ToIni();
    // When no set was ever displayed the view has no columns, and storing it would replace the
    // user's saved layout with an empty one.
    if (View1->columnCount() > 0)
        Custom_Store_Views();
    GYQ->close();
    TGridParamFormF::FormClose(Action);
}
