/*
 * Gathers what is needed to add a series of actions to a case: series, thread, dates, text and
 * persons. Init_Form makes a fresh template, takes persons from the case window and then from its
 * current action, and fills the lists. Person buttons open pickers through routes; the answers
 * come back to CallBack, which puts IDs in the template's EData and texts in EDisp, and
 * showPersons copies the texts to the buttons. Answers travel in the shared Appl_Info->Var_Arr, so
 * they must be read before another lookup refills it.
 */
#include "Vell_YpEnAddSeira.h"

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_Strings.h>
#include <Oxal_WindLib.h>
#include <OxalGlobals.h>
#include <VellGlobals.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_Routes.h>
#include <Vell_YpEnF.h>

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int SeiraListLines = 25;

// The row of the case window's table holding the action, or -1; the
// window's own current row stays where the user left it.
int seiraActionRow(const TOxalDataSet &rows, int enId, int enCateg)
{
    if (!rows.isActive())
        return -1;
    const int id = rows.fieldIndex(u"EN_ID"_s);
    const int categ = rows.fieldIndex(u"EN_CATEG"_s);
    // Reads by row number, which doesn't move the table's current row. ID and category must both
    // match.
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, id).toInt() == enId && rows.valueAt(row, categ).toInt() == enCateg)
            return row;
    return -1;
}

// The row must exist: a -1 from seiraActionRow has to be caught by the caller.
QVariant seiraCell(const TOxalDataSet &rows, int row, const QString &field)
{
    return rows.valueAt(row, rows.fieldIndex(field));
}

// Keeps name and ID together while the list is sorted by name.
struct TSeiraEntry {
    QString name;
    int id = 0;
};

} // namespace

TYpEnAddSeiraF::TYpEnAddSeiraF(QWidget *parent)
    : TVell_FormF(parent)
    , HolidaysQ(new TOxalKbmClientQuery(this))
    , SeiraRowsQ(new TOxalKbmClientQuery(this))
{
    // Without a data module the queries stay unassigned; Init_Form then returns early as well.
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({HolidaysQ, SeiraRowsQ});
    buildWidgets();
    IniSection = u"ADD_ENSEIRA"_s;
}

TYpEnAddSeiraF::~TYpEnAddSeiraF() = default;

void TYpEnAddSeiraF::buildWidgets()
{
    const auto named = [](QWidget *widget, const QString &name) {
        widget->setObjectName(name);
        return widget;
    };
    SeiraCB = new QComboBox(this);
    named(SeiraCB, u"SeiraCB"_s);
    SeiraCB->setMaxVisibleItems(SeiraListLines);
    SelectSeiraB = new QPushButton(u"Επιλογή Σειράς"_s, this);
    named(SelectSeiraB, u"SelectSeiraB"_s);
    InfoL = new QLabel(this);
    named(InfoL, u"InfoL"_s);
    // SeiraChanged puts the first action's name between bold tags.
    InfoL->setTextFormat(Qt::RichText);
    NhmaCB = new QComboBox(this);
    named(NhmaCB, u"NhmaCB"_s);
    AddNhmaB = new QPushButton(u"Προσθήκη Νήματος"_s, this);
    named(AddNhmaB, u"AddNhmaB"_s);
    DateE = new TOxalDateEdit(this);
    named(DateE, u"DateE"_s);
    LimDateE = new TOxalDateEdit(this);
    named(LimDateE, u"LimDateE"_s);
    LektikoE = new QLineEdit(this);
    named(LektikoE, u"LektikoE"_s);
    MemoE = new QPlainTextEdit(this);
    named(MemoE, u"MemoE"_s);
    // These buttons get no caption here; showPersons writes the chosen person or place on them.
    const auto pickerButton = [this, &named](const QString &name) {
        auto *button = new QPushButton(this);
        named(button, name);
        return button;
    };
    UserB = pickerButton(u"UserB"_s);
    DikastB = pickerButton(u"DikastB"_s);
    CustStB = pickerButton(u"CustStB"_s);
    DepB = pickerButton(u"DepB"_s);
    SymbB = pickerButton(u"SymbB"_s);
    EdikB = pickerButton(u"EdikB"_s);

    UpDateDbL = new TOxalAction(u"Καταχώρηση"_s, this);
    UpDateDbL->setObjectName(u"UpDateDbL"_s);
    UpDateDbL->setShortcut(QKeySequence(Qt::Key_F12));
    // F12 works only while the focus is in this window or its children, so add-series windows open
    // for different cases don't compete for the key. This context depends on the action being
    // added to the window itself.
    UpDateDbL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(UpDateDbL);
    auto *storeB = new QToolButton(this);
    named(storeB, u"UpDateDbB"_s);
    // The button shares the action, so a click and F12 both arrive through the same triggered
    // signal.
    storeB->setDefaultAction(UpDateDbL);

    connect(UpDateDbL, &QAction::triggered, this, &TYpEnAddSeiraF::UpDateDbLExecute);
    // Also fires when code changes the index. CallBack relies on that, while Fill_SeiraList has to
    // block it.
    connect(SeiraCB, &QComboBox::currentIndexChanged, this, &TYpEnAddSeiraF::SeiraChanged);
    connect(SelectSeiraB, &QPushButton::clicked, this, &TYpEnAddSeiraF::SelectSeiraBClick);
    connect(AddNhmaB, &QPushButton::clicked, this, &TYpEnAddSeiraF::AddNhmaBClick);
    connect(UserB, &QPushButton::clicked, this, [this] { openPlacePicker(&TVell_PersonsRoutes::Vell_SelectUser, u"Επιλογή Χειριστή"_s); });
    connect(DikastB, &QPushButton::clicked, this,
            [this] { openPlacePicker(&TVell_PersonsRoutes::Vell_SelectCourt, u"Επιλογή Δικαστηρίου"_s); });
    connect(CustStB, &QPushButton::clicked, this,
            [this] { openCapacityPicker(); });
    connect(DepB, &QPushButton::clicked, this,
            [this] { openPersonPicker(u"Επιλογή Δικαστικού Επιμελητή"_s, BailiffAnswer); });
    connect(SymbB, &QPushButton::clicked, this,
            [this] { openPersonPicker(u"Επιλογή Συμβολαιογράφου"_s, NotaryAnswer); });
    connect(EdikB, &QPushButton::clicked, this,
            [this] { openPersonPicker(u"Επιλογή Εξωτερικού Δικηγόρου"_s, LawyerAnswer); });

    // The stretch of 1 gives the spare width to the main widget, and the side button keeps its own
    // size.
    const auto row = [](QWidget *main, QWidget *side) {
        auto *line = new QHBoxLayout;
        line->addWidget(main, 1);
        line->addWidget(side);
        return line;
    };
    auto *form = new QFormLayout;
    form->addRow(u"Ακολουθία:"_s, row(SeiraCB, SelectSeiraB));
    form->addRow(InfoL);
    form->addRow(u"Νήμα:"_s, row(NhmaCB, AddNhmaB));
    form->addRow(u"Ημερoμηνία Ενέργειας:"_s, DateE);
    form->addRow(u"Λήξη Προθεσμίας:"_s, LimDateE);
    form->addRow(u" Λεκτικό:"_s, LektikoE);
    form->addRow(u"Παρατηρήσεις:"_s, MemoE);
    form->addRow(u"Χειριστής:"_s, UserB);
    form->addRow(u"Δικαστήριο:"_s, DikastB);
    form->addRow(u"Ιδιότητα Πελάτη:"_s, CustStB);
    form->addRow(u"Δικαστικός Επιμελητής:"_s, DepB);
    form->addRow(u"Συμβολαιογράφος:"_s, SymbB);
    form->addRow(u"Εξωτερικός Δικηγόρος:"_s, EdikB);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(storeB);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(560, 520);
}

// The picker is a pointer to a member of the persons routes, so handler and court share this call.
// Nothing is returned here: the choice arrives later in CallBack.
void TYpEnAddSeiraF::openPlacePicker(TPlacePicker picker, const QString &caption)
{
    (Vell_Routes().Persons.*picker).Run(caption, this, caption);
}

void TYpEnAddSeiraF::openCapacityPicker()
{
    constexpr int capacities = 3;
    const QString caption = u"Ιδιότητα Πελάτη"_s;
    // This route takes one more argument than the place pickers, so it can't go through
    // openPlacePicker.
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(caption, this, caption, capacities);
}

// The window kind of the picker fixes the person kind; it offers Select only.
void TYpEnAddSeiraF::openPersonPicker(const QString &caption, int windowKind)
{
    constexpr int selectOnly = 1;
    // The window kind is also the answer code: the bailiff button passes 154, and 154 is the
    // BailiffAnswer case in CallBack.
    Vell_Routes().Persons.Vell_ShowLspPicker.Run(caption, caption, selectOnly, windowKind, this);
}

TYpEnF *TYpEnAddSeiraF::caseWindow() const
{
    // Searched anew on each call, because the user may have closed or opened the case's window
    // meanwhile; null when it isn't open.
    return qobject_cast<TYpEnF *>(Find_WindowForm(CaseActionsKind, m_caseId));
}

void TYpEnAddSeiraF::Init_Form(int kind, int caseId, int actionId, TYpEnF *caseWindow, int actionType)
{
    // Leaves everything as it was, so a form that was never filled still has no template, which
    // CallBack and SelectSeiraBClick check for.
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return;
    m_kind = kind;
    // Set before the search below, since caseWindow() looks the window up by m_caseId.
    m_caseId = caseId;
    if (!caseWindow)
        caseWindow = this->caseWindow();
    m_caseWindow = caseWindow;
    // New objects on every call, so persons chosen for an earlier action don't carry over when an
    // open window is taken over.
    m_template = std::make_unique<TOneEnClass>(*dm);
    m_working = std::make_unique<TOneEnClass>(*dm);
    m_template->InitNewEmpty();
    m_template->EData.En_Ypoth = caseId;
    // takeCurrentAction finds its row by this ID and category, so both must be set before it runs.
    m_template->EData.En_ID = actionId;
    m_template->EData.En_Categ = actionType;
    SetBasCaption(u"Υπόθεση %1: Προσθήκη Ακολουθίας Ενεργειών"_s.arg(caseId));
    DateE->SetDate(0);
    LimDateE->SetDate(0);
    LektikoE->clear();
    MemoE->clear();
    m_courtRegion = 0;
    // Stands for no preference; fillThreads then falls back to the first thread.
    int thread = -1;
    if (caseWindow) {
        // The case's persons come first because the current action overwrites some of them; in the
        // other order the case would win.
        takeCase(*caseWindow);
        const int current = seiraActionRow(*caseWindow->AllEnT, actionId, actionType);
        if (current >= 0) {
            takeCurrentAction(*caseWindow);
            thread = seiraCell(*caseWindow->AllEnT, current, u"EN_THREAD"_s).toInt();
        }
    }
    fillThreads(thread);
    showPersons();
    Fill_SeiraList();
}

// The case's handler, court, customer's capacity and external lawyer.
void TYpEnAddSeiraF::takeCase(const TYpEnF &window)
{
    TOneEnClassData &data = m_template->EData;
    TOneEnClassDisp &disp = m_template->EDisp;
    // IDs and their texts are set in pairs, because showPersons shows the text alone and a missed
    // pair would leave an old name on a button.
    data.En_User = window.Case_MainUser;
    disp.UserName = PersonText(window.Case_MainUser, window.Case_MainUserName);
    data.En_CustSt = window.yp_custst;
    disp.CustStDescr = window.yp_custst ? Get_VC_FullDescr(window.yp_custst) : NoPersonText;
    data.En_Edik = window.Yp_Edik;
    disp.EDIKName = PersonText(window.Yp_Edik, window.yp_edikname);
    setCourt(window.yp_dikastid);
}

// With a current action its external lawyer and bailiff stand for the case's.
void TYpEnAddSeiraF::takeCurrentAction(const TYpEnF &window)
{
    const TOxalDataSet &rows = *window.AllEnT;
    // Init_Form calls this only after finding the same row, so the result isn't -1 here.
    const int row = seiraActionRow(rows, m_template->EData.En_ID, m_template->EData.En_Categ);
    TOneEnClassData &data = m_template->EData;
    TOneEnClassDisp &disp = m_template->EDisp;
    // The action's value counts even when it is 0: the case's lawyer is then dropped and the
    // button shows NoPersonText.
    data.En_Edik = seiraCell(rows, row, u"EN_EDIK"_s).toInt();
    disp.EDIKName = PersonText(data.En_Edik, seiraCell(rows, row, u"EDIK_NAME"_s).toString());
    data.En_Dep = seiraCell(rows, row, u"EN_DEP"_s).toInt();
    disp.DEPName = PersonText(data.En_Dep, seiraCell(rows, row, u"DEP_NAME"_s).toString());
}

// The court lookup leaves the court's region in slot 2.
void TYpEnAddSeiraF::setCourt(int courtId)
{
    m_template->EData.En_Dikast = courtId;
    // Must come before the region is read, as this lookup is what fills the slot.
    m_template->EDisp.DikastName = Get_MPL_Descr(courtId);
    // No court means region 0, whatever an earlier lookup left in the slot, and a negative region
    // is raised to 0.
    m_courtRegion = courtId && Appl_Info ? qMax(0, Appl_Info->Var_Arr[2].toInt()) : 0;
}

void TYpEnAddSeiraF::showPersons()
{
    const TOneEnClassDisp &disp = m_template->EDisp;
    UserB->setText(disp.UserName);
    DikastB->setText(disp.DikastName);
    CustStB->setText(disp.CustStDescr);
    DepB->setText(disp.DEPName);
    SymbB->setText(disp.SymbName);
    EdikB->setText(disp.EDIKName);
}

void TYpEnAddSeiraF::fillThreads(int preselectedThread)
{
    // Cleared before the check, so with the case window closed the list stays empty instead of
    // showing old threads.
    NhmaCB->clear();
    TYpEnF *window = caseWindow();
    if (!window)
        return;
    const TOxalStrings &threads = *window->NhmaList;
    for (qsizetype i = 0; i < threads.Count(); ++i)
        NhmaCB->addItem(threads.Strings(i), int(threads.Objects(i)));
    const int found = NhmaCB->findData(preselectedThread);
    // With threads 3, 7 and 9 a preselected 7 gives index 1, while 12 isn't found and gives index
    // 0. On an empty list Qt keeps the index at -1.
    NhmaCB->setCurrentIndex(found >= 0 ? found : 0);
}

// The active series of the window's kind, by name.
void TYpEnAddSeiraF::Fill_SeiraList()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    QList<TSeiraEntry> entries;
    // Without globals the list ends up empty, and SeiraChanged then clears the tooltip and the
    // label.
    if (globals) {
        const TOxalDataSet &series = *globals->ProDefT;
        const int id = series.fieldIndex(u"PRODEF_ID"_s), name = series.fieldIndex(u"PRODEF_NAME"_s),
                  categ = series.fieldIndex(u"PRODEF_CATEG"_s), active = series.fieldIndex(u"PRODEF_ACTIVE"_s);
        // The kind is compared for equality here, unlike the bit test in Vell_Copy_CachedSeries: a
        // series of kind 3 isn't listed in a window of kind 1.
        for (int row = 0; series.isActive() && row < series.recordCount(); ++row)
            if (series.valueAt(row, categ).toInt() == m_kind && series.valueAt(row, active).toString() == u"+"_s)
                entries.append({series.valueAt(row, name).toString(), series.valueAt(row, id).toInt()});
    }
    // Names are ordered by the user's locale, and series with equal names keep their order in the
    // cache.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TSeiraEntry &a, const TSeiraEntry &b) { return a.name.localeAwareCompare(b.name) < 0; });
    // The first item added to an empty combo box becomes current and would fire SeiraChanged in
    // the middle of filling. The signal is held back and SeiraChanged is called once at the end
    // instead.
    const QSignalBlocker quiet(SeiraCB);
    SeiraCB->clear();
    for (const TSeiraEntry &entry : std::as_const(entries))
        SeiraCB->addItem(entry.name, entry.id);
    SeiraCB->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    SeiraChanged();
}

void TYpEnAddSeiraF::SeiraChanged()
{
    // 0 stands for no series, which is the case when the list is empty.
    m_seiraId = SeiraCB->currentIndex() >= 0 ? SeiraCB->currentData().toInt() : 0;
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals || m_seiraId == 0) {
        SeiraCB->setToolTip({});
        InfoL->clear();
        return;
    }
    // A series that isn't found gives a null value, which turns into an empty text and is treated
    // like a missing description.
    const QVariant descr =
        globals->ProDefT->lookup(u"PRODEF_ID"_s, {m_seiraId}, u"PRODEF_DESCR"_s);
    const QString text = descr.toString().trimmed();
    SeiraCB->setToolTip(text.isEmpty() ? u"Περιγραφή: <Δεν υπάρχει>"_s : u"Περιγραφή:<br>"_s + text);
    const TOxalDataSet &rows = *globals->ProDefDetT;
    int entryType = 0;
    // The first row of a series may carry serial 0 or 1. With rows 1, 2 and 3 the lookup of 0
    // gives null and that of 1 supplies the type; when both exist, 0 wins.
    for (const int serial : {0, 1}) {
        const QVariant type =
            rows.lookup(u"PRODET_PROCESS;PRODET_SERIAL"_s, {m_seiraId, serial}, u"PRODET_ENTYPE"_s);
        if (!type.isNull()) {
            entryType = type.toInt();
            break;
        }
    }
    // Type 0, whether stored or left because neither serial was found, empties the label.
    InfoL->setText(entryType ? u"1η Ενέργεια: <b>"_s + Get_ET_FullDescr(entryType) + u"</b>"_s : QString());
}

void TYpEnAddSeiraF::SelectSeiraBClick()
{
    // The choice comes back as SeriesAnswer in CallBack. Before the first Init_Form there is no
    // template, and the -1 pair says there is no current action.
    Vell_Routes().Diary.Vell_ShowGetSeires.Run(SelectSeiraB->text(), m_kind, m_caseId, m_template ? m_template->EData.En_ID : -1, this, m_template ? m_template->EData.En_Categ : -1);
}

void TYpEnAddSeiraF::AddNhmaBClick()
{
    TYpEnF *window = caseWindow();
    // A new thread is made by the case's window, so that window is opened when it isn't already.
    if (!window)
        window = Vell_ShowCaseActions(m_caseId);
    if (!window)
        return;
    const int thread = window->Create_New_Thread();
    // When no thread was made, the user's present choice is kept. It is read as an argument,
    // before fillThreads clears the list it comes from.
    fillThreads(thread > 0 ? thread : NhmaCB->currentData().toInt());
}

void TYpEnAddSeiraF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (!m_template || !Appl_Info)
        return;
    // Both slots are copied before the switch, because the court lookup in setCourt writes to the
    // same array.
    const int chosen = Appl_Info->Var_Arr[0].toInt();
    const QString name = Appl_Info->Var_Arr[1].toString();
    TOneEnClassData &data = m_template->EData;
    TOneEnClassDisp &disp = m_template->EDisp;
    switch (What) {
    case UserAnswer:
        // The template holds the choice at once; no widget other than the button's text keeps it.
        data.En_User = chosen;
        disp.UserName = PersonText(chosen, name);
        break;
    case NotaryAnswer:
        data.En_Symb = chosen;
        disp.SymbName = PersonText(chosen, name);
        break;
    case BailiffAnswer:
        data.En_Dep = chosen;
        disp.DEPName = PersonText(chosen, name);
        break;
    case LawyerAnswer:
        data.En_Edik = chosen;
        disp.EDIKName = PersonText(chosen, name);
        break;
    case CourtAnswer: setCourt(chosen); break;
    case CustStAnswer:
        data.En_CustSt = chosen;
        disp.CustStDescr = chosen ? Get_VC_FullDescr(chosen) : NoPersonText;
        break;
    case SeriesAnswer: {
        // Selecting the item fires SeiraChanged, which updates m_seiraId and the label. A series
        // outside the list, such as an inactive one, leaves the choice as it was.
        const int found = SeiraCB->findData(chosen);
        if (found >= 0)
            SeiraCB->setCurrentIndex(found);
        // No person changed, so the button texts needn't be written again.
        return;
    }
    // Answers with other codes are left to the base class, which has already been called.
    default: return;
    }
    showPersons();
}

void TYpEnAddSeiraF::FormClose(TOxalCloseAction &Action)
{
    // Stored before the base class handles the close, while the window still has its position and
    // size.
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

TYpEnAddSeiraF *Vell_ShowYpEnAddSeira(int kind, int caseId, int actionId, TYpEnF *caseWindow, int actionType)
{
    if (!Oxal_ApplDataModule())
        return nullptr;
    // The case ID is the key, so each case has one such window and a second call finds the first.
    auto *form = qobject_cast<TYpEnAddSeiraF *>(Find_WindowForm(TYpEnAddSeiraF::WindowKind, caseId));
    if (!form) {
        form = TOxalFormF::CreateMDI<TYpEnAddSeiraF>(TYpEnAddSeiraF::WindowKind, caseId, true, false);
        if (!form)
            return nullptr;
        // Only for a new window; one that is already open stays where the user put it.
        form->ReadPosSize_FromIni();
        form->AcceptMessages = true;
    }
    // Runs for a reused window too, so dates, text and persons entered there are replaced by those
    // of the new call.
    form->Init_Form(kind, caseId, actionId, caseWindow, actionType);
    form->show();
    form->BringToFront();
    return form;
}
