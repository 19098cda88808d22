/*
 * Runs a narrow window of stopwatches, one panel each, that time phone calls, other work or a
 * recorded action of a case. A new stopwatch puts the counting ones on break, and a periodic tick
 * then adds the whole seconds passed since each one was last brought up to date. The context menu
 * and its handlers act on the current stopwatch, remembered by its panel. Free functions at the
 * end let the rest of the program open the window, start a stopwatch, tick, load and save; except
 * for those that open it, they do nothing while no window exists.
 */
#include "Vell_MChrono.h"

#include "Vell_ChronoTimeEd.h"

#include <OxalChrono.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_YpEnF.h>
#include <Vell_YpRec.h>
#include <Oxal_WrappingToolBar.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int ClockLeft = 10;
constexpr int ClockWidth = 100;
constexpr int ClockHeight = 28;
constexpr int ClockFont = 16;
// Sizes for a stopwatch on break: the clock shrinks to 18 and leaves room for a label of 14
// beneath it.
constexpr int BreakClockHeight = 18;
constexpr int BreakClockFont = 10;
constexpr int BreakLabelHeight = 14;
constexpr int RightGap = 4;
const QString chronoCancel = u"Ά&κυρο"_s;
const QString chronoYes = u"&Ναί"_s;

// Milliseconds since the first call, from a timer that does not follow changes of the system time.
// Only the difference between two readings has a meaning.
qint64 steadyMsecs()
{
    static QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

void paintClock(QLabel &label, const QColor &background, const QColor &text)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    label.setPalette(palette);
    // Without this a child label does not fill its own background, and the Window colour set above
    // would not show.
    label.setAutoFillBackground(true);
}

void sizeClock(TOxalChrono &clock, int fontSize, int height)
{
    QFont font(u"Tahoma"_s, fontSize);
    font.setBold(true);
    clock.setFont(font);
    // A full clock is centred in the panel. A break clock is moved up by 7, half the height of the
    // break label, so that clock and label together (18 + 14) are centred instead.
    clock.setGeometry(ClockLeft, (TMChronoF::PanelHeight - height) / 2 - (height < ClockHeight ? 7 : 0), ClockWidth,
                      height);
}

TVell_MainWindowHooks *mainWindowHooks()
{
    return Vell_ApplInfo ? &Vell_ApplInfo->MainWindow_Hooks : nullptr;
}

} // namespace

// Elapsed time is read through Clock, set here to steadyMsecs. The toolbar must exist before
// buildActions fills it, and the actions before buildMenu lists them and sets their state.
TMChronoF::TMChronoF(QWidget *parent)
    : TVell_FormF(parent)
    , Clock(&steadyMsecs)
{
    SetBasCaption(u"ΧΡΟΝΟΜΕΤΡΗΤΕΣ..."_s);
    IniSection = u"TIMERS"_s;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new TOxalWrappingToolBar(this);
    layout->addWidget(ToolBar);
    m_list = new QVBoxLayout;
    m_list->setSpacing(0);
    layout->addLayout(m_list);
    layout->addStretch();
    buildActions();
    buildMenu();
    defineNowT();
}

TMChronoF::~TMChronoF() = default;

// The form is the parent of the action and so deletes it.
TOxalAction *TMChronoF::addChronoAction(const char *name, const QString &caption)
{
    auto *action = new TOxalAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void TMChronoF::buildActions()
{
    NewChronoL = addChronoAction("NewChronoL", u"Νέος Χρονομετρητής"_s);
    NewChronoL->setToolTip(u"Δημιουργία ενός ακόμη Χρονομετρητή<br> [Ctrl+2]"_s);
    NewChronoL->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    DeleteAllL = addChronoAction("DeleteAllL", u"Άμεση Κατάργηση Όλων"_s);
    DeleteAllL->setToolTip(u"Με την επιλογή αυτή διαγράφονται \r\nΟΛΟΙ οι χρονομετρητές ΑΜΕΣΑ χωρίς\r\nνα "
                           "καταγραφούν οι χρόνοι τους\r\nσε κάποια υπόθεση..."_s);
    ExitL = addChronoAction("ExitL", u"Κλείσιμο"_s);
    ExitL->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction *action : {static_cast<QAction *>(NewChronoL), static_cast<QAction *>(DeleteAllL),
                            static_cast<QAction *>(ExitL)}) {
        // The shortcuts work only while the focus is in this window or one of its children, so
        // Escape does not close it from elsewhere. The form must own the action through addAction
        // for this to hold.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        ToolBar->addAction(action);
    }
    // Wraps a handler so that it runs inside Oxal_GuardedRun under the action's caption. The
    // action and handler are captured by value because the lambda outlives this function.
    const auto run = [this](QAction *action, void (TMChronoF::*handler)()) {
        connect(action, &QAction::triggered, this, [this, action, handler] {
            Oxal_GuardedRun(action->text(), [this, handler] { (this->*handler)(); });
        });
    };
    run(NewChronoL, &TMChronoF::NewChronoLExecute);
    run(DeleteAllL, &TMChronoF::DeleteAllLExecute);
    connect(ExitL, &QAction::triggered, this, [this] { CloseWindow(); });
    // From here on the actions concern one stopwatch; they go into the context menu only and have
    // no shortcut.
    ZeroL = addChronoAction("ZeroL", u"Μηδενισμός Χρονομέτρησης"_s);
    DeleteOneL = addChronoAction("DeleteOneL", u"Διαγραφή Επιλ/νης Χρον/σης"_s);
    BreakL = addChronoAction("BreakL", u"(Προσωρινή) Διακοπή "_s);
    ContinueL = addChronoAction("ContinueL", u"Συνέχεια Χρονομέτρησης"_s);
    SelEnTypeL = addChronoAction("SelEnTypeL", u"Επιλογή Είδους Ενέργειας"_s);
    ChangeTimeL = addChronoAction("ChangeTimeL", u"Αλλαγή Χρόνου"_s);
    CaseCardL = addChronoAction("CaseCardL", u"=> Κάρτα Υπόθεσης"_s);
    CaseActionsL = addChronoAction("CaseActionsL", u"=> Κινήσεις Υπόθεσης"_s);
    CloseOneL = addChronoAction("CloseOneL", u"Τέλος (Ολοκλήρωση) Χρον/τρησης"_s);
    run(ZeroL, &TMChronoF::ZeroLExecute);
    run(DeleteOneL, &TMChronoF::DeleteOneLExecute);
    run(BreakL, &TMChronoF::BreakLExecute);
    run(ContinueL, &TMChronoF::ContinueLExecute);
    run(SelEnTypeL, &TMChronoF::SelEnTypeLExecute);
    run(ChangeTimeL, &TMChronoF::ChangeTimeLExecute);
    run(CaseCardL, &TMChronoF::CaseCardLExecute);
    run(CaseActionsL, &TMChronoF::CaseActionsLExecute);
    run(CloseOneL, &TMChronoF::CloseOneLExecute);
}

void TMChronoF::buildMenu()
{
    ChronoPM = new QMenu(this);
    ChronoPM->addActions({ZeroL, DeleteOneL, BreakL, ContinueL, SelEnTypeL, ChangeTimeL, CaseCardL, CaseActionsL,
                          CloseOneL});
    // Nothing is selected yet, so every entry starts disabled.
    enableMenuFor(nullptr);
}

void TMChronoF::PlaceWindow()
{
    if (QMdiSubWindow *frame = MdiFrame()) {
        // The unique connection keeps a second call from attaching the same slot twice.
        connect(frame, &QMdiSubWindow::windowStateChanged, this, &TMChronoF::frameStateChanged,
                Qt::UniqueConnection);
        if (frame->isMaximized())
            frame->showNormal();
    }
    ReadPosSize_FromIni();
    // Comes after the stored settings are read, so the window ends at the right edge whatever
    // position they held.
    placeAtTopRight();
}

void TMChronoF::placeAtTopRight()
{
    SetClientSize(FormWidth, height());
    fitHeight();
    auto *main = Appl_Info ? qobject_cast<TOxalMainFormF *>(Appl_Info->MainForm) : nullptr;
    QWidget *frame = MdiFrame() ? static_cast<QWidget *>(MdiFrame()) : this;
    // The frame is measured after the resizing above. In an area 1200 wide a frame of 250 goes to
    // x = 1200 - 250 - 4 = 946, at the top.
    if (main && main->MdiArea())
        frame->move(main->MdiArea()->viewport()->width() - frame->width() - RightGap, 0);
}

// The area maximizes each window it activates while another is maximized;
// the timers are a narrow strip at the edge and stay so.
void TMChronoF::frameStateChanged(Qt::WindowStates, Qt::WindowStates now)
{
    if (!now.testFlag(Qt::WindowMaximized))
        return;
    // Once the area has finished activating the frame.
    QMetaObject::invokeMethod(this, [this] {
        // The call runs later from the event queue, when the frame may be gone or already back to
        // normal, so both are tested again.
        if (MdiFrame() && MdiFrame()->isMaximized()) {
            MdiFrame()->showNormal();
            placeAtTopRight();
        }
    }, Qt::QueuedConnection);
}

// Must follow each change in the number of stopwatches, since the height is the toolbar plus one
// PanelHeight for each of them.
void TMChronoF::fitHeight()
{
    const int panels = ChronoCount() * PanelHeight;
    SetClientSize(FormWidth, ToolBar->sizeHint().height() + panels + 2);
}

// Puts the counting stopwatches on break, then adds a new one that counts at once. The caller
// fills in its kind and details afterwards. The returned reference stays valid when more are
// added, because the list holds pointers to the records, but not once this record is removed.
TChronoRec &TMChronoF::Create_OneChrono_Rec(const QColor &background, const QColor &text)
{
    for (const auto &other : m_chronos)
        if (other->TheChrono->Active)
            setOnBreak(*other, false);
    const qint64 now = Clock();
    auto chrono = std::make_unique<TChronoRec>();
    chrono->ThePanel = new QFrame(this);
    chrono->ThePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    chrono->ThePanel->setFixedHeight(PanelHeight);
    // The clock is a child of the panel, as the break label is later, so deleting the panel
    // deletes both.
    chrono->TheChrono = new TOxalChrono(chrono->ThePanel);
    TOxalChrono &clock = *chrono->TheChrono;
    clock.SetChrShowSecs(true);
    sizeClock(clock, ClockFont, ClockHeight);
    paintClock(clock, background, text);
    clock.When1 = Oxal_Now();
    clock.Active = true;
    clock.setContextMenuPolicy(Qt::CustomContextMenu);
    QFrame *panel = chrono->ThePanel;
    // The panel is captured rather than the index, because indexes shift when an earlier stopwatch
    // is removed. The loop finds the present index and makes it current before the menu opens, so
    // that the entries fit this stopwatch.
    connect(&clock, &QWidget::customContextMenuRequested, this, [this, panel](const QPoint &at) {
        for (int index = 0; index < ChronoCount(); ++index)
            if (Chrono(index).ThePanel == panel) {
                SetCurrentChrono(index);
                ChronoPM->popup(Chrono(index).TheChrono->mapToGlobal(at));
            }
    });
    // The reading of Clock up to which seconds have been added to the display; catchUp goes on
    // from here.
    chrono->CountedUpTo = now;
    m_list->addWidget(panel);
    m_chronos.push_back(std::move(chrono));
    fitHeight();
    return *m_chronos.back();
}

// Adds the whole seconds since CountedUpTo and keeps the rest for the next call. With CountedUpTo
// at 10000 and now at 12700, 2 seconds are added and the mark moves to 12000; a call at 13100 then
// adds 1 more. Moving the mark to now instead would lose the 700 milliseconds.
void TMChronoF::catchUp(TChronoRec &chrono, qint64 now)
{
    TOxalChrono &clock = *chrono.TheChrono;
    if (!clock.Active) {
        // On break the mark moves along without counting, so the paused time is never added later.
        chrono.CountedUpTo = now;
        return;
    }
    const qint64 seconds = (now - chrono.CountedUpTo) / 1000;
    if (seconds <= 0)
        return;
    chrono.CountedUpTo += seconds * 1000;
    clock.SetChrSecond(clock.ChrSecond() + int(seconds));
}

// One reading serves all stopwatches. Since elapsed time is added and not a fixed second per tick,
// late or skipped ticks are made up by the next one.
void TMChronoF::TickChronos()
{
    const qint64 now = Clock();
    for (const auto &chrono : m_chronos)
        catchUp(*chrono, now);
}

void TMChronoF::NewChronoLExecute()
{
    if (ChronoCount() >= MaxNewChronos)
        return;
    QString comments;
    const int answer = OxalMessageDlgWithMemo(
        u"<b>Δημιουργία Νέου Χρονομετρητή!</b><br>Παρακαλώ επιλέγξτε αν πρόκειται για τηλεφωνική απασχόληση<br>ή "
        "κάτι άλλο που θα καθορίσετε αργότερα"_s,
        mkQuestion, {chronoCancel, u"Τηλέφωνο"_s, u"Aλλο"_s}, 1, comments, CommentsMaxLength);
    // Button 1 cancels, 2 is a phone call and 3 is other work; any other answer creates nothing.
    if (answer != 2 && answer != 3)
        return;
    const bool phone = answer == 2;
    TChronoRec &chrono = Create_OneChrono_Rec(phone ? PhoneColour : OtherColour, TextColour);
    TOxalChrono &clock = *chrono.TheChrono;
    clock.IntValue1 = phone ? ChronoKindPhone : ChronoKindOther;
    // A phone call gets its action type at once. Other work starts with 0, which the hint shows as
    // not yet set and which the menu lets the user choose.
    clock.IntValue2 = phone ? PhoneEnType : 0;
    clock.StrValue1 = comments.trimmed().left(CommentsMaxLength);
    // Called last because the hint is built from the fields set above.
    Make_Hints(chrono);
}

// Starts a stopwatch tied to a recorded action and returns false if one for it is already there.
bool TMChronoF::StartChronoForEnerg(const TOneEnClass &record)
{
    const TOneEnClassData &data = record.EData;
    // Checked before anything is created, since creating would put the counting stopwatches on
    // break. Both the action's id and its type must match.
    for (const auto &chrono : m_chronos) {
        const TOxalChrono &clock = *chrono->TheChrono;
        if (clock.IntValue4 == data.En_ID && clock.IntValue2 == data.En_Categ) {
            OxalInfoMessage(u"Έχετε ανοίξει ήδη Χρονομετρητή για την ενέργεια αυτή!..."_s);
            return false;
        }
    }
    TChronoRec &chrono = Create_OneChrono_Rec(BoundColour, TextColour);
    TOxalChrono &clock = *chrono.TheChrono;
    // What the numbered fields carry: 1 the kind, 2 the action type, 3 the case, 4 the action, 5
    // the customer, 6 the user. StrValue1 holds the comments and StrValue2 the customer's name.
    // Other handlers rely on this layout.
    clock.IntValue1 = ChronoKindBound;
    clock.IntValue2 = data.En_Categ;
    clock.IntValue3 = data.En_Ypoth;
    clock.IntValue4 = data.En_ID;
    clock.IntValue5 = record.EDisp.CaseCustID;
    clock.IntValue6 = data.En_User;
    clock.StrValue1 = data.En_Memo;
    clock.StrValue2 = record.EDisp.CaseCustName;
    chrono.PanelDate = data.En_Date;
    chrono.YpArc1 = record.EDisp.CaseARc1;
    chrono.YpArc2 = record.EDisp.CaseArc2;
    return true;
}

// Rebuilds both hints from the record: the clock's tells what is being timed, the panel's when it
// started and stopped. Zero in a numbered field counts as not set. It must be called again after a
// change to these fields.
void TMChronoF::Make_Hints(TChronoRec &chrono)
{
    TOxalChrono &clock = *chrono.TheChrono;
    QStringList lines;
    lines << u"Είδος Ενέργειας : "_s + (clock.IntValue2 != 0 ? Get_ET_Descr(clock.IntValue2) : u"Δεν έχει όρισθεί!..."_s);
    if (chrono.PanelDate > 0)
        lines << u"Ημερ.Ενέργειας: "_s + Oxal_FormatDateTime(u"dd.mm.yyyy"_s, chrono.PanelDate);
    // The id fills the first place, then both file codes go in through a single call, so a percent
    // sign followed by a digit inside a code is not taken for a place to fill.
    lines << (clock.IntValue3 != 0 ? u"Υπόθεση με ID: %1 Κωδ.Φακ.Α: %2 Κωδ.Φακ.Β: %3"_s.arg(clock.IntValue3)
                                         .arg(chrono.YpArc1, chrono.YpArc2)
                                   : u"Υπόθεση: Δεν έχει Ορισθεί."_s);
    lines << (clock.IntValue5 != 0 ? u"Πελάτης: %1 - %2"_s.arg(clock.IntValue5).arg(clock.StrValue2)
                                   : u"Πελάτης: Δεν έχει ορισθεί."_s);
    if (!clock.StrValue1.isEmpty())
        lines << u"Σχόλια:<br>"_s + clock.StrValue1;
    clock.setToolTip(lines.join(u'\r'));
    QString panelHint = u"Έναρξη: "_s + Oxal_FormatDateTime(u"hh:nn:ss"_s, clock.When1);
    // When2 is 0 unless the user recorded a break, and then no end is shown.
    if (clock.When2 > 0)
        panelHint += u"\rΛήξη: "_s + Oxal_FormatDateTime(u"hh:nn:ss"_s, clock.When2);
    chrono.ThePanel->setToolTip(panelHint);
}

TChronoRec *TMChronoF::current() const
{
    const int index = CurrentChrono();
    return index >= 0 ? m_chronos.at(index).get() : nullptr;
}

// The selection is kept as a panel and turned into an index when needed, so it survives the
// removal of others: with the third selected the index is 2, and after the first is removed it is
// 1. Gives -1 when nothing matches.
int TMChronoF::CurrentChrono() const
{
    for (int index = 0; index < ChronoCount(); ++index)
        if (Chrono(index).ThePanel == m_currentPanel)
            return index;
    return -1;
}

void TMChronoF::SetCurrentChrono(int index)
{
    // An index out of range clears the selection, which also disables the whole menu.
    m_currentPanel = index >= 0 && index < ChronoCount() ? Chrono(index).ThePanel : nullptr;
    enableMenuFor(current());
}

// First switches every entry on or off together, then narrows those that depend on the state or
// kind, so the order matters. For a counting stopwatch tied to a case, break and the two case
// entries are on, while continue and the choice of type are off.
void TMChronoF::enableMenuFor(const TChronoRec *chrono)
{
    const int kind = chrono ? chrono->TheChrono->IntValue1 : 0;
    const bool counting = chrono && chrono->TheChrono->Active;
    for (QAction *action : ChronoPM->actions())
        action->setEnabled(chrono != nullptr);
    BreakL->setEnabled(counting);
    ContinueL->setEnabled(chrono && !counting);
    SelEnTypeL->setEnabled(kind == ChronoKindOther);
    CaseCardL->setEnabled(kind == ChronoKindBound);
    CaseActionsL->setEnabled(kind == ChronoKindBound);
}

void TMChronoF::setOnBreak(TChronoRec &chrono, bool recordBreak)
{
    TOxalChrono &clock = *chrono.TheChrono;
    // Must come before Active is cleared, because catchUp drops the elapsed time of an inactive
    // stopwatch and the last seconds would be lost.
    catchUp(chrono, Clock());
    clock.Active = false;
    sizeClock(clock, BreakClockFont, BreakClockHeight);
    // The label is made at the first break and afterwards only hidden and shown. It takes the
    // clock's colours swapped, and its place depends on the clock having been shrunk above.
    if (!chrono.BrLabel) {
        chrono.BrLabel = new QLabel(u"ΔΙΕΚΟΠΗ"_s, chrono.ThePanel);
        chrono.BrLabel->setAlignment(Qt::AlignCenter);
        const QPalette colours = clock.palette();
        paintClock(*chrono.BrLabel, colours.color(QPalette::WindowText), colours.color(QPalette::Window));
        chrono.BrLabel->setGeometry(ClockLeft, clock.geometry().bottom() + 1, ClockWidth, BreakLabelHeight);
    }
    chrono.BrLabel->show();
    // False when a new stopwatch pushes this one aside; When2 then keeps its value.
    if (recordBreak)
        clock.When2 = Oxal_Now();
}

void TMChronoF::setCounting(TChronoRec &chrono)
{
    TOxalChrono &clock = *chrono.TheChrono;
    clock.Active = true;
    // Counting resumes from this moment, which leaves the length of the break out of the time
    // shown.
    chrono.CountedUpTo = Clock();
    sizeClock(clock, ClockFont, ClockHeight);
    if (chrono.BrLabel)
        chrono.BrLabel->hide();
}

void TMChronoF::BreakLExecute()
{
    TChronoRec *chrono = current();
    if (!chrono || !chrono->TheChrono->Active)
        return;
    setOnBreak(*chrono, true);
    Make_Hints(*chrono);
    enableMenuFor(chrono);
}

void TMChronoF::ContinueLExecute()
{
    TChronoRec *chrono = current();
    if (!chrono || chrono->TheChrono->Active)
        return;
    setCounting(*chrono);
    // The end time belonged to the break that is now over; it is cleared before the hints are
    // rebuilt so that they no longer show it.
    chrono->TheChrono->When2 = 0;
    Make_Hints(*chrono);
    enableMenuFor(chrono);
}

// Only the second button counts as agreement; every other answer is a no.
bool TMChronoF::askYes(const QString &question)
{
    return OxalMessageDlg(question, mkQuestion, {chronoCancel, chronoYes}, 1) == 2;
}

void TMChronoF::ZeroLExecute()
{
    TChronoRec *chrono = current();
    if (!chrono || !askYes(u"Είσθε σίγουροι για τον μηδενισμό του συγκεκριμένου (χρονο)μετρητή;"_s))
        return;
    TOxalChrono &clock = *chrono->TheChrono;
    clock.SetChrHour(0);
    clock.SetChrMinute(0);
    clock.SetChrSecond(0);
    // The part of a second gathered so far is dropped too. A counting stopwatch goes on from zero,
    // one on break stays on break.
    chrono->CountedUpTo = Clock();
}

void TMChronoF::ChangeTimeLExecute()
{
    TChronoRec *chrono = current();
    if (!chrono)
        return;
    // An editor still open is removed first, so a new one replaces it.
    delete TimeEditor;
    const TOxalChrono &clock = *chrono->TheChrono;
    TimeEditor = new TChronoTimeEd(chrono->ThePanel, clock.ChrHour(), clock.ChrMinute(), clock.ChrSecond());
    TimeEditor->Confirmed = [this](int hours, int minutes, int seconds) { ApplyChangedTime(hours, minutes, seconds); };
}

// Called when the time editor confirms. The current stopwatch is looked up again rather than kept
// from the opening of the editor, and with none selected nothing is set.
void TMChronoF::ApplyChangedTime(int hours, int minutes, int seconds)
{
    TChronoRec *chrono = current();
    if (!chrono)
        return;
    TOxalChrono &clock = *chrono->TheChrono;
    clock.SetChrHour(hours);
    clock.SetChrMinute(minutes);
    clock.SetChrSecond(seconds);
    // The typed time holds as of now; without this, time passed since the last tick would be added
    // to it.
    chrono->CountedUpTo = Clock();
}

// A pointer that is not in the list is ignored. The panel is deleted while the record still holds
// its address, then the record itself is freed, so the caller must not use the pointer afterwards.
void TMChronoF::removeChrono(TChronoRec *chrono)
{
    const auto found = std::find_if(m_chronos.begin(), m_chronos.end(),
                                    [chrono](const auto &kept) { return kept.get() == chrono; });
    if (found == m_chronos.end())
        return;
    delete (*found)->ThePanel;
    m_chronos.erase(found);
    enableMenuFor(current());
    fitHeight();
}

// Asks nothing: the question belongs to DeleteAllLExecute, and FormClose calls this directly.
void TMChronoF::removeAll()
{
    for (const auto &chrono : m_chronos)
        delete chrono->ThePanel;
    m_chronos.clear();
    enableMenuFor(nullptr);
    fitHeight();
}

void TMChronoF::DeleteOneLExecute()
{
    TChronoRec *chrono = current();
    if (chrono && askYes(u"Είσθε σίγουροι για την άμεση διαγραφή του χρονομετρητή\rχωρίς οποιαδήποτε ενημέρωση "
                         "αρχείων της βάσης;"_s))
        removeChrono(chrono);
}

void TMChronoF::DeleteAllLExecute()
{
    if (askYes(u"Είσθε σίγουροι ότι επιθυμείτε\rτην άμεση διαγραφή όλων των χρονομετρητών\rχωρίς την καταγραφή των "
               "χρόνων τους σε κάποια υπόθεση;"_s))
        removeAll();
}

void TMChronoF::CaseCardLExecute()
{
    // Only a stopwatch tied to a recorded action is sure to carry a case id in IntValue3.
    if (TChronoRec *chrono = current(); chrono && chrono->TheChrono->IntValue1 == ChronoKindBound)
        Vell_ShowCaseCard(chrono->TheChrono->IntValue3);
}

void TMChronoF::CaseActionsLExecute()
{
    if (TChronoRec *chrono = current(); chrono && chrono->TheChrono->IntValue1 == ChronoKindBound)
        Vell_ShowCaseActions(chrono->TheChrono->IntValue3);
}

// Any kind other than phone or other work gets the colour of the bound ones.
void TMChronoF::colourByKind(TChronoRec &chrono)
{
    const int kind = chrono.TheChrono->IntValue1;
    const QColor background = kind == ChronoKindPhone ? PhoneColour
                              : kind == ChronoKindOther ? OtherColour
                                                        : BoundColour;
    paintClock(*chrono.TheChrono, background, TextColour);
}

void TMChronoF::FormCloseQuery(bool &CanClose)
{
    // The window refuses to close while a stopwatch is left, so no measured time is lost by
    // closing it. The base class is asked only when the list is empty.
    if (!m_chronos.empty()) {
        OxalMessageDlg(NotEmptyText, mkInformation, {u"&ΟΚ"_s}, 1);
        CanClose = false;
        return;
    }
    TVell_FormF::FormCloseQuery(CanClose);
}

void TMChronoF::FormClose(TOxalCloseAction &Action)
{
    removeAll();
    // With the stopwatches gone, their saved file is removed as well.
    if (Vell_ApplInfo && QFile::exists(Vell_ApplInfo->ZephFilesInfo->ChronoSaveFName))
        QFile::remove(Vell_ApplInfo->ZephFilesInfo->ChronoSaveFName);
    WritePosSize_ToIni();
    if (TVell_MainWindowHooks *hooks = mainWindowHooks()) {
        // Undoes what Vell_ShowChronos set: saving is switched off and the action type goes back
        // from 2 to 1. Each hook may be unset and is tested before the call.
        if (hooks->Enable_SaveChronoTimer_Holder)
            hooks->Enable_SaveChronoTimer_Holder(false);
        if (hooks->SetChronoActionType_Holder)
            hooks->SetChronoActionType_Holder(1);
    }
    TVell_FormF::FormClose(Action);
}

// Null when the window is not open; callers test for it.
TMChronoF *Vell_ChronosForm()
{
    return qobject_cast<TMChronoF *>(Find_WindowForm(TMChronoF::WindowKind, TMChronoF::WindowKey));
}

void Vell_ShowChronos()
{
    TOxalFormF *open = nullptr;
    // An open window is enough, and its hooks were set when it was created, so nothing more is
    // done.
    if (ShowOpenWindow(TMChronoF::WindowKind, TMChronoF::WindowKey, open))
        return;
    auto *form = TOxalFormF::CreateMDI<TMChronoF>(TMChronoF::WindowKind, TMChronoF::WindowKey, true, false);
    if (!form)
        return;
    form->show();
    form->PlaceWindow();
    if (TVell_MainWindowHooks *hooks = mainWindowHooks()) {
        if (hooks->Enable_SaveChronoTimer_Holder)
            hooks->Enable_SaveChronoTimer_Holder(true);
        if (hooks->SetChronoActionType_Holder)
            hooks->SetChronoActionType_Holder(2);
    }
}

// With no window open this only opens it; the question about a new stopwatch comes when it is
// called with the window there.
void Vell_NewChrono()
{
    if (TMChronoF *form = Vell_ChronosForm())
        form->NewChronoLExecute();
    else
        Vell_ShowChronos();
}

// Runs at login: a file that cannot be read is told and the login goes on.
void Vell_LoadCurrentChronos(const QString &fileName)
{
    Vell_ShowChronos();
    if (TMChronoF *form = Vell_ChronosForm())
        Oxal_GuardedRun(form->BasCaption(), [form, &fileName] { form->LoadCurrentChronos(fileName); });
}

void Vell_SaveCurrentChronos()
{
    // Without a window there is nothing to save, and without the application info no file name.
    TMChronoF *form = Vell_ChronosForm();
    if (!form || !Vell_ApplInfo)
        return;
    // The next minute tries again.
    try {
        form->SaveCurrentChronos(Vell_ApplInfo->ZephFilesInfo->ChronoSaveFName);
    } catch (const std::exception &) {
    }
}

void Vell_StartChronoForEnerg(const TOneEnClass &record)
{
    // Makes sure a window exists, then looks it up again, since opening may have failed.
    Vell_ShowChronos();
    if (TMChronoF *form = Vell_ChronosForm())
        form->StartChronoForEnerg(record);
}

// Meant to be called repeatedly; it costs only a window search while no stopwatch window is open.
void Vell_TickChronos()
{
    if (TMChronoF *form = Vell_ChronosForm())
        form->TickChronos();
}
