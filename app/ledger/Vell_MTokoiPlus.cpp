/*
 * Builds and runs the window of the interest worksheet: the grid of lines, the tabs of rate kinds
 * with their rates, the settings, the toolbar and the button that names the file.
 * Vell_ShowMTokoiPlus opens the window or brings the open one forward, loads the first tab's rates
 * and reads a file when one is given. A tab change, an insert and a deletion reload through
 * Select_KInd, which refills MT, the table behind the rates grid. Dragging the file button sends
 * the window's kind and key, and Vell_MTokoiConnectToYpothes finds a worksheet by such a pair.
 */
#include "Vell_MTokoiPlus.h"

#include "Vell_InterestRates.h"
#include "Vell_NewRatePanel.h"

#include <Ek_RTF.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ControlColors.h>
#include <Oxal_CtrlsUtils.h>
#include <Oxal_Colors.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ServerError.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_WindLib.h>
#include <Vell_DeclaredPaths.h>
#include <Vell_LedgerRoutes.h>
#include <Oxal_WrappingToolBar.h>

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The order is data: ActiveKind takes the tab's position plus one as the kind stored in Tokoi.
// Moving a caption would show the stored rates under another name, so a new kind goes at the end.
const QStringList KindCaptions = {u" Υπερημερίας   "_s, u"Δικαιοπρακτικοί   "_s, u" Άλλοι Α'  "_s, u" Άλλοι Β'  "_s};
// The values are bound by position, so OkBClick must pass kind, date and percentage in this order.
const QString KindInsertSQL = u"insert into Tokoi (kind,hmer,posos) values (?,?,?)"_s;
const QString KindDeleteSQL = u"delete from tokoi where tokid=?"_s;
// The rates and settings beside the lines: wide enough for the currency box's caption.
constexpr int SideWidth = 390;
const QString RatesFailed = u"Η ενημέρωση των επιτοκίων απέτυχε!"_s;

// The parent owns the button. The object name is more than a label for the file button:
// FileDragData sends it as the first line of the drag.
QPushButton *namedButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// The order of the steps matters. The tables get their fields before buildRates binds MT to its
// grid, and buildActions makes the toolbar before the layout takes it. Numbering the lines,
// showing the file name and choosing the first cell need the grid and the file button to exist. No
// rates are read here: that is left to Vell_ShowMTokoiPlus, which can close the window if the
// reading fails.
TMTokoiPlF::TMTokoiPlF(QWidget *parent)
    : TVell_FormF(parent)
    , RatesQ(new TOxalKbmClientQuery(this))
    , MT(new TOxalDataSet(this))
    , MaT(new TOxalDataSet(this))
    , DeT(new TOxalDataSet(this))
    , wrep(std::make_unique<TEkRTF>())
{
    IniSection = u"TOKOI_PLUS"_s;
    SetBasCaption(u"Σύνθετος Υπολογισμός Τόκων"_s);
    Vell_DefineRatesTable(*MT);
    defineResultTables();
    // Greek texts go into the document as Unicode, whatever its code page.
    wrep->SetLang(1032);
    wrep->SetUnicodeByDefault(true);
    createReportVariables();

    buildActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(ToolBar);
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildGrid(), 1);
    auto *side = new QVBoxLayout;
    side->addWidget(buildRates(), 1);
    side->addWidget(buildSettings());
    middle->addLayout(side);
    layout->addLayout(middle, 1);
    TotalsLabel = new TOxalHTMLabel(this);
    TotalsLabel->setObjectName(u"TotalsLabel"_s);
    TotalsLabel->setMinimumHeight(44);
    layout->addWidget(TotalsLabel);
    layout->addWidget(buildFileBar());
    resize(1180, 640);
    numberLines();
    showFileName();
    Grid->setCurrentCell(0, ColDebt);
    Grid->setFocus();
}

// Defined here and not in the header because the header only declares TEkRTF, and the unique_ptr
// needs the complete type to delete it.
TMTokoiPlF::~TMTokoiPlF() = default;

void TMTokoiPlF::Create_2ndstep()
{
    TVell_FormF::Create_2ndstep();
    // After the base's general text, which the base sets in this step.
    Mess_IsChanged = u"Κλείνοντας το παράθυρο τα στοιχεία υπολογισμού των τόκων θα χαθούν!"_s;
}

void TMTokoiPlF::buildActions()
{
    ToolBar = new TOxalWrappingToolBar(this);
    ToolBar->setObjectName(u"ToolBar"_s);
    // Makes one toolbar action from its name, caption, hint and handler. The handler runs inside
    // Oxal_GuardedRun under the action's caption, so a new command added this way gets the same
    // treatment of errors as the others.
    const auto add = [this](const char *name, const QString &caption, const QString &hint,
                            void (TMTokoiPlF::*handler)()) {
        auto *action = new TOxalAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        // The shortcut works only while the focus is within this window, so another open window
        // can use the same key. Such a context needs the action added to the form itself, hence
        // addAction besides the toolbar's own.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        ToolBar->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, action, handler] { Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); }); });
        return action;
    };
    ClearL = add("ClearL", u"Εκκαθάριση"_s, u"Εκκαθάριση \r\n(Διαγραφή όλων των γραμμών)"_s, &TMTokoiPlF::ClearLExecute);
    DoSameDateL = add("DoSameDateL", u"Ίδια Ημ.Εκκαθ."_s,
                      u"Εξίσωση όλων των Ημερ. Εκκαθάρισης \r\nμε αυτή της 1ης σειράς"_s, &TMTokoiPlF::DoSameDateLExecute);
    SortL = add("SortL", u"Ταξινόμηση"_s, u"Ταξινόμηση κατά την\r\nΗμερομηνία Οφειλής"_s, &TMTokoiPlF::SortLExecute);
    SetMultiL = add("SetMultiL", u"Επαναλαμβανόμενα"_s, u"Εισαγωγή\r\nΕπαναλαμβανόμενων\r\nΠοσών"_s,
                    &TMTokoiPlF::SetMultiLExecute);
    DelOneL = add("DelOneL", u"Αφαίρεση Γραμμής"_s, u"Αφαίρεση Επιλεγμένης Γραμμής"_s, &TMTokoiPlF::DelOneLExecute);
    SaveL = add("SaveL", u"Αποθήκευση"_s, u"Αποθήκευση σε Αρχείο τύπου ΤΟΚ2"_s, &TMTokoiPlF::SaveLExecute);
    LoadL = add("LoadL", u"Ανάκτηση"_s, u"Ανάκτηση"_s, &TMTokoiPlF::LoadLExecute);
    PrintL = add("PrintL", u"Εκτύπωση"_s, u"Εκτύπωση"_s, &TMTokoiPlF::PrintLExecute);
    ToWordL = add("ToWordL", u"Word"_s, u"Εξαγωγή στο Word"_s, &TMTokoiPlF::ToWordLExecute);
    // Made apart from the others because it has a shortcut, Escape, and closes the window instead
    // of running one of the handlers.
    DoExitL = new TOxalAction(u"Έξοδος"_s, this);
    DoExitL->setObjectName(u"DoExitL"_s);
    DoExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    DoExitL->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(DoExitL);
    ToolBar->addAction(DoExitL);
    connect(DoExitL, &QAction::triggered, this, [this] { CloseWindow(); });
}

QWidget *TMTokoiPlF::buildRates()
{
    auto *rates = new QWidget(this);
    KindTabs = new QTabBar(rates);
    KindTabs->setObjectName(u"KindTabs"_s);
    for (const QString &caption : KindCaptions)
        KindTabs->addTab(caption);
    KindTabs->setStyleSheet(u"QTabBar::tab:selected { font-weight: bold; background: rgb(254, 237, 218); }"_s);
    // Connected after the tabs are added: the first tab put into an empty bar becomes current and
    // emits currentChanged, which would read the rates while the window is still being built.
    connect(KindTabs, &QTabBar::currentChanged, this,
            [this] { Oxal_GuardedRun(BasCaption(), [this] { Select_KInd(); }); });
    RatesGrid = new TOxalGrid(rates);
    RatesGrid->setObjectName(u"RatesGrid"_s);
    RatesView = new TOxalGridDBTableView;
    RatesView->setObjectName(u"RatesView"_s);
    RatesGrid->addView(RatesView);
    RatesView->setDataSet(MT);
    Vell_BuildRatesColumns(*RatesView, u"Ποσοστό"_s);
    // Read-only: Ctrl+Del deletes no rate; "Διαγραφή" asks first.
    AddNew = namedButton(rates, u"AddNew"_s, u"Πρόσθεση Νέου Επιτοκίου"_s);
    DelOld = namedButton(rates, u"DelOld"_s, u"Διαγραφή Επιλ/νου Επιτοκίου"_s);
    connect(AddNew, &QPushButton::clicked, this, &TMTokoiPlF::AddNewClick);
    // Guarded, unlike the button above, because deleting talks to the server while AddNewClick
    // only opens the panel.
    connect(DelOld, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(DelOld->text(), [this] { DelOldClick(); }); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AddNew);
    buttons->addWidget(DelOld);
    auto *layout = new QVBoxLayout(rates);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(KindTabs);
    layout->addWidget(RatesGrid, 1);
    layout->addLayout(buttons);
    // Must come after AddNew and DelOld are created, since the panel is given both buttons.
    layout->addWidget(buildNewRatePanel());
    rates->setFixedWidth(SideWidth);
    return rates;
}

QWidget *TMTokoiPlF::buildNewRatePanel()
{
    NewPanel = new TVell_NewRatePanel(this, {AddNew, DelOld});
    // The panel makes these controls; the form's members are only second pointers to them, so they
    // must not be used before the panel exists.
    NewDate = NewPanel->NewDate;
    NewRate = NewPanel->NewRate;
    UndoB = NewPanel->UndoB;
    OkB = NewPanel->OkB;
    connect(OkB, &QPushButton::clicked, this, [this] { Oxal_GuardedRun(OkB->text(), [this] { OkBClick(); }); });
    return NewPanel;
}

QWidget *TMTokoiPlF::buildSettings()
{
    auto *settings = new QWidget(this);
    AnalB = checkBox(settings, u"AnalB"_s, u"Αναλυτική Εμφάνιση Υπολογισμών"_s);
    AutoCurrOn = checkBox(settings, u"AutoCurrOn"_s, u"Αυτόματος Χειρισμός ως Ευρώ / Δρχ ανάλογα με την ημερομηνία"_s);
    UseDecOn = checkBox(settings, u"UseDecOn"_s, u"Χρήση 2 Δεκαδικών"_s);
    connect(AutoCurrOn, &QCheckBox::toggled, this, &TMTokoiPlF::autoCurrencyChanged);
    connect(UseDecOn, &QCheckBox::toggled, this, [this](bool on) { UseDecimals = on; });
    NotesMemo = new QPlainTextEdit(settings);
    NotesMemo->setObjectName(u"NotesMemo"_s);
    // eventFilter serves two widgets: here it stops a typed "~", and on the file button it starts
    // the drag.
    NotesMemo->installEventFilter(this);
    auto *layout = new QVBoxLayout(settings);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox *box : {AnalB, AutoCurrOn, UseDecOn})
        layout->addWidget(box);
    layout->addWidget(new QLabel(u" Παρατηρήσεις  /  Διευκρινήσεις (Συνολικά)"_s, settings));
    layout->addWidget(NotesMemo);
    settings->setFixedWidth(SideWidth);
    return settings;
}

QWidget *TMTokoiPlF::buildFileBar()
{
    auto *bar = new QWidget(this);
    ConnectB_MTokoi = namedButton(bar, u"ConnectB_MTokoi"_s, QString());
    ConnectB_MTokoi->installEventFilter(this);
    // Blank until a file is read or saved: the picture says it links the file.
    ConnectB_MTokoi->setIcon(Oxal_MainImageIcon(OxalImages::FileLink));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(u" Όνομα Αρχείου Τόκων: "_s, bar));
    layout->addWidget(ConnectB_MTokoi, 1);
    return bar;
}

// Gives the document's variables their first values: 0.0 for the amounts and the count, a blank or
// a dash for the texts. The names must stay as the templates spell them. Without Appl_Info the
// office's name and kind are empty.
void TMTokoiPlF::createReportVariables()
{
    for (const char *name : {"R_SynoloTokiz", "R_SynoloTokiz_Drx", "R_SynoloTokoi", "R_SynoloTokoi_Drx",
                             "R_SynoloMhTokiz", "R_SynoloMhTokiz_Drx", "R_Syn_Ofeilhs", "R_Syn_Ofeilhs_Drx",
                             "R_Syn_Katabolon", "R_Syn_Katabolon_Drx"})
        wrep->CreateVar(QString::fromLatin1(name), 0.0);
    wrep->CreateVar(u"cnt"_s, 0.0);
    wrep->CreateVar(u"Parathrhseis"_s, u" "_s);
    wrep->CreateVar(u"CONNECTION_INFO"_s, u" "_s);
    for (const char *name : {"WhenStamp", "RepName", "FormName"})
        wrep->CreateVar(QString::fromLatin1(name), u"-"_s);
    wrep->CreateVar(u"OfficeName"_s, Appl_Info ? Appl_Info->CompanyName : QString());
    wrep->CreateVar(u"OfficeKind"_s, Appl_Info ? Appl_Info->CompanyKind : QString());
}

// Automatic currency forces two decimals: ticking UseDecOn fires its own toggled signal, which
// sets UseDecimals, and the box is then locked. Switching automatic currency off unlocks the box
// but leaves it ticked. The amounts are repainted either way.
void TMTokoiPlF::autoCurrencyChanged()
{
    AutoCurrency = AutoCurrOn->isChecked();
    if (AutoCurrency)
        UseDecOn->setChecked(true);
    UseDecOn->setEnabled(!AutoCurrency);
    paintAllAmounts();
}

int TMTokoiPlF::ActiveKind() const
{
    // Tabs count from 0 and kinds from 1: the first tab gives kind 1, and the third, at index 2,
    // gives kind 3.
    return KindTabs->currentIndex() + 1;
}

QString TMTokoiPlF::ActiveKindCaption() const
{
    return KindTabs->tabText(KindTabs->currentIndex());
}

void TMTokoiPlF::Select_KInd()
{
    Vell_LoadInterestRates(*RatesQ, *MT, ActiveKind());
}

void TMTokoiPlF::AddNewClick()
{
    NewPanel->Open();
}

void TMTokoiPlF::UndoBClick()
{
    NewPanel->Close();
}

// A rate the panel does not accept leaves the panel open and the table untouched. After the
// insert, whether it succeeded or the server refused it, the rates are read again so that the grid
// shows what the table holds, and the panel closes. Other exceptions pass on to the guarded run
// around the click.
void TMTokoiPlF::OkBClick()
{
    QDate from;
    double percent = 0;
    if (!NewPanel->TakeRate(from, percent))
        return;
    try {
        Vell_ExecuteRateStatement(KindInsertSQL, {ActiveKind(), from, percent});
    } catch (const EOxalServerError &) {
        OxalMessageDlg(RatesFailed, mkStop, {Oxal_MsgOKCaption()}, 1);
    }
    Select_KInd();
    NewPanel->Close();
}

void TMTokoiPlF::DelOldClick()
{
    // With no rates there is no current record to take TokID from.
    if (MT->isEmpty())
        return;
    // Answer 1 is the first caption, Yes; any other result leaves the rate in place.
    if (OxalMessageDlg(Vell_RateDeleteQuestion(*MT, ActiveKindCaption()), mkQuestion, {OxalCap_Yes, OxalCap_No}, 2)
        != 1)
        return;
    try {
        // TokID comes from MT's current record, so it must be read before Select_KInd refills the
        // table.
        Vell_ExecuteRateStatement(KindDeleteSQL, {MT->fieldByName(u"TokID"_s).asInteger()});
    } catch (const EOxalServerError &) {
        OxalMessageDlg(RatesFailed, mkStop, {Oxal_MsgOKCaption()}, 1);
    }
    Select_KInd();
}

bool TMTokoiPlF::eventFilter(QObject *watched, QEvent *event)
{
    // The notes are written one line per record after a "~".
    if (watched == NotesMemo && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->text().contains(u'~'))
        return true;
    // Only remembers where the press began; the event still goes on to the button, so an ordinary
    // click works as usual.
    if (watched == ConnectB_MTokoi && event->type() == QEvent::MouseButtonPress)
        m_dragStart = static_cast<QMouseEvent *>(event)->position().toPoint();
    // A drag starts once the left button is held and the pointer has moved far enough, adding the
    // horizontal and vertical distances. With a start distance of 10, a press at (10, 5) moved to
    // (14, 11) gives 4 + 6 = 10 and starts it. Returning true keeps that move from the button.
    if (watched == ConnectB_MTokoi && event->type() == QEvent::MouseMove
        && static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton
        && (static_cast<QMouseEvent *>(event)->position().toPoint() - m_dragStart).manhattanLength()
               >= QApplication::startDragDistance()) {
        startFileDrag();
        return true;
    }
    return TVell_FormF::eventFilter(watched, event);
}

QMimeData *TMTokoiPlF::FileDragData() const
{
    // The caller owns the data until it gives it to a QDrag. The text is three lines in UTF-8: the
    // button's name, the window's kind and the key 1, the same key Vell_ShowMTokoiPlus opens the
    // window under.
    auto *data = new QMimeData;
    data->setData(Vell_WorksheetDragFormat(),
                  u"%1\n%2\n%3"_s.arg(ConnectB_MTokoi->objectName()).arg(WindowKind).arg(1).toUtf8());
    return data;
}

bool TMTokoiPlF::WarnOutsideDeclaredFolders() const
{
    if (Vell_IsInDeclaredPaths(WorksheetFile))
        return false;
    OxalMessageDlg(u"Το αρχείο\r%1\rδεν βρίσκεται σε αποδεκτό κατάλογο!"_s.arg(WorksheetFile), mkWarning,
                   {Oxal_MsgOKCaption()}, 1);
    return true;
}

void TMTokoiPlF::startFileDrag()
{
    // The result is ignored on purpose: the warning informs the user and does not stop the drag.
    WarnOutsideDeclaredFolders();
    auto *drag = new QDrag(ConnectB_MTokoi);
    drag->setMimeData(FileDragData());
    drag->exec(Qt::LinkAction | Qt::CopyAction);
}

void TMTokoiPlF::showFileName()
{
    // Shown as the file system names it: in capitals it would name another
    // file, or none, where letter case tells names apart.
    ConnectB_MTokoi->setText(WorksheetFile);
}

void TMTokoiPlF::ConnectToYpothes(int, int, TOxalFormF *, const QString &, const QString &, const QString &,
                                  const QString &, const QString &, int)
{
    // A case's link to a worksheet is not kept: the worksheet stays as it is.
}

void TMTokoiPlF::FormClose(TOxalCloseAction &Action)
{
    // Written before the base handles the closing; Vell_ShowMTokoiPlus reads the position and size
    // back when it next creates the window.
    WritePosSize_ToIni();
    TVell_FormF::FormClose(Action);
}

void Vell_ShowMTokoiPlus(const QString &FileName, const QString &ConnectionText)
{
    if (auto *open = qobject_cast<TMTokoiPlF *>(Find_WindowForm(TMTokoiPlF::WindowKind, 1))) {
        open->BringToFront();
        // A worksheet in the middle of its print keeps its lines.
        if (FileName.isEmpty() || TOxalLongRun::Holds(open))
            return;
        if (OxalMessageDlg(u"Πρόκειται να σβήσετε όλα τα δεδομένα του πίνακα!\rΕίσθε σίγουροι;"_s, mkQuestion,
                           {OxalCap_Yes, Oxal_MsgCancelCaption()}, 2)
            != 1)
            return;
        // Reading fills a cleared worksheet, so the old lines and notes go first, and only after
        // the user has agreed.
        open->ClearAll();
        open->Read_TokoiFile(FileName);
        open->ConnectionText = ConnectionText;
        return;
    }
    auto *form = TOxalFormF::CreateMDI<TMTokoiPlF>(TMTokoiPlF::WindowKind, 1, false, false);
    if (!form)
        return;
    form->ReadPosSize_FromIni();
    // The first load of rates happens before the window is shown, so a failure closes it without
    // the user seeing a worksheet that has no rates.
    if (!Oxal_GuardedRun(form->BasCaption(), [form] { form->Select_KInd(); })) {
        form->CloseWindow();
        return;
    }
    form->show();
    form->BringToFront();
    if (!FileName.isEmpty()) {
        form->Read_TokoiFile(FileName);
        form->ConnectionText = ConnectionText;
    }
}

void Vell_MTokoiConnectToYpothes(const TVell_WorksheetCaseLink &Link)
{
    // The cast gives null when no such window is open or it is of another class, and the link is
    // then dropped silently. Several neighbouring arguments share a type, so a swapped pair would
    // still compile: FileCodeB comes before FileCodeA.
    if (auto *worksheet = qobject_cast<TMTokoiPlF *>(Find_WindowForm(Link.WorksheetKind, Link.WorksheetKey)))
        worksheet->ConnectToYpothes(Link.CaseID, Link.CustomerID, Link.CaseCard, Link.FileCodeB, Link.FileCodeA,
                                    Link.OpponentName, Link.CustomerName, Link.Description, Link.OpponentID);
}
