/*
 * Shows today's reminders as a scrolling column of fixed-height panels and opens the cards behind
 * them. The window keeps no rows: RefreshPanels reads them from the engine's display view, with
 * the scroll bar's value as the index of the top row. Scrolling, resizing, the checkbox and
 * Show_CheckState all end in RefreshPanels, which first fits the number of panels to the height
 * and then has each panel fill or clear itself. A panel remembers the ids of its row, so that a
 * click on a label can open the case, action or person card.
 */
#include "Vell_AlarmF.h"

#include "Vell_Alarm.h"

#include <Oxal_ControlColors.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Lookups.h>
#include <Vell_OneEnClass.h>
#include <Vell_Registry.h>
#include <Vell_ShowEnCard.h>
#include <Vell_Routes.h>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor FoundAtStartColor = 13434828; // 0xCCFFCC, light green
// TColor holds its bytes as blue, green, red: 0xD9D9FF is red 255, green 217, blue 217. It has to
// go through Oxal_ToQColor before Qt can paint with it.
constexpr TColor FoundLaterColor = 14277119;   // 0xD9D9FF, light red
constexpr int CaptionBand = 25;

// A column that the query lacks gives an empty text, not a failure; THREADANTI_NAME, for one, is
// selected only when Display_ThreadsInfo is on.
QString textOf(const TOxalDataSet &rows, int row, const QString &name)
{
    const int index = rows.fieldIndex(name);
    return index < 0 ? QString() : rows.stringAt(row, index).trimmed();
}

int intOf(const TOxalDataSet &rows, int row, const QString &name)
{
    const int index = rows.fieldIndex(name);
    return index < 0 ? 0 : rows.valueAt(row, index).toInt();
}

QLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// `clicks` receives the label's events before the label does. The panel passes itself, so its own
// eventFilter sees the clicks on its value labels.
QLabel *valueLabel(QWidget *parent, QObject *clicks)
{
    auto *label = new QLabel(parent);
    label->installEventFilter(clicks);
    return label;
}

QString personText(int id, const QString &name)
{
    return u"%1-%2"_s.arg(id).arg(name);
}

QString personHint(int id, const QString &name)
{
    return u"ID:%1\rΕπ/μία: %2"_s.arg(id).arg(name);
}

void setStatusMark(QLabel &mark, const QString &status)
{
    const QColor colour = status == u"+"_s ? QColor(Qt::green) : QColor(Qt::red);
    // The query's third value, '*', for types without a status, hides the mark, and so does an
    // empty text.
    mark.setVisible(status == u"+"_s || status == u"-"_s);
    mark.setStyleSheet(u"background-color: %1; border-radius: 6px;"_s.arg(colour.name()));
}

} // namespace

TVell_AlarmPanel::TVell_AlarmPanel(QWidget *parent)
    : QFrame(parent)
    , TimeL(new QLabel(this))
    , CaseL(valueLabel(this, this))
    , TypeL(valueLabel(this, this))
    , CustL(valueLabel(this, this))
    , AntiL(valueLabel(this, this))
    , MemoL(new QLabel(this))
    , StatusMark(new QLabel(this))
{
    setFrameShape(QFrame::Box);
    // Without this Qt would not paint the palette's Window colour, which carries the sign of when
    // the reminder was found.
    setAutoFillBackground(true);
    setFixedHeight(TVell_AlarmF::PanelHeight);
    MemoL->setWordWrap(true);
    MemoL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StatusMark->setFixedSize(12, 12);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(0);
    grid->addWidget(captionLabel(u"Ώρα:"_s, this), 0, 0);
    grid->addWidget(TimeL, 0, 1);
    grid->addWidget(StatusMark, 0, 2);
    grid->addWidget(captionLabel(u"Φάκελος:"_s, this), 0, 3);
    grid->addWidget(CaseL, 0, 4);
    grid->addWidget(captionLabel(u"Ενέργεια:"_s, this), 1, 0);
    grid->addWidget(TypeL, 1, 1, 1, 4);
    grid->addWidget(captionLabel(u"Βασ.Πελ:"_s, this), 2, 0);
    grid->addWidget(CustL, 2, 1, 1, 2);
    grid->addWidget(captionLabel(u"Αντίδικος:"_s, this), 2, 3);
    grid->addWidget(AntiL, 2, 4);
    grid->addWidget(MemoL, 3, 0, 1, 5);
    grid->setColumnStretch(4, 1);
    Clear();
}

void TVell_AlarmPanel::Clear()
{
    // With the ids at 0 HasCase is false, so a click on a blank panel opens nothing.
    m_caseId = m_tableId = m_actionId = m_custId = m_antiId = 0;
    for (QLabel *label : {TimeL, CaseL, TypeL, CustL, AntiL, MemoL}) {
        label->clear();
        label->setToolTip(QString());
    }
    StatusMark->hide();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette().color(QPalette::Base));
    setPalette(colours);
}

void TVell_AlarmPanel::ShowRow(const TOxalDataSet &rows, int row)
{
    // Clearing first drops the texts, ids and colour of the row shown before, and leaves a blank
    // panel when `row` is out of range.
    Clear();
    if (row < 0 || row >= rows.recordCount())
        return;
    m_caseId = intOf(rows, row, u"EN_YPOTH"_s);
    m_tableId = intOf(rows, row, u"RSD_RECTYPE"_s);
    m_actionId = intOf(rows, row, u"EN_ID"_s);
    m_custId = intOf(rows, row, u"YP_CUST"_s);
    // Stays 0 when the query has no thread columns; the opponent label then opens no card.
    m_antiId = intOf(rows, row, u"THR_ANTI"_s);
    const int when = intOf(rows, row, u"WHENCATEG"_s);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, when == TAlarm_Info::FoundAtStart ? Oxal_ToQColor(FoundAtStartColor)
                                       : when == TAlarm_Info::FoundLater ? Oxal_ToQColor(FoundLaterColor)
                                                                         : palette().color(QPalette::Base));
    setPalette(colours);
    TimeL->setText(rows.valueAt(row, rows.fieldIndex(u"EN_TIME"_s)).toDateTime().toString(u"hh:mm"_s));
    CaseL->setText(QLocale().toString(m_caseId));
    // The three texts go in through one arg call, so a percent sign inside one of them is not
    // taken for the placeholder of the next.
    CaseL->setToolTip(u"ID: %1\rΚΦ. Α': %2\rΚΦ. Β': %3\rΘέμα: %4"_s.arg(m_caseId)
                          .arg(textOf(rows, row, u"YP_ARC1"_s), textOf(rows, row, u"YP_ARC2"_s),
                               textOf(rows, row, u"YP_THEMA"_s)));
    const int type = intOf(rows, row, u"EN_CATEG"_s);
    TypeL->setText(Get_ET_Descr(type));
    TypeL->setToolTip(Get_ET_FullDescrDelim(type, u"\r  \\"_s));
    CustL->setText(personText(m_custId, textOf(rows, row, u"CUST_NAME"_s)));
    CustL->setToolTip(personHint(m_custId, textOf(rows, row, u"CUST_NAME"_s)));
    AntiL->setText(personText(m_antiId, textOf(rows, row, u"THREADANTI_NAME"_s)));
    AntiL->setToolTip(personHint(m_antiId, textOf(rows, row, u"THREADANTI_NAME"_s)));
    MemoL->setText(textOf(rows, row, u"EN_MEMO"_s));
    MemoL->setToolTip(MemoL->text());
    setStatusMark(*StatusMark, textOf(rows, row, u"ENCALC_DISPSTATUS"_s));
}

QColor TVell_AlarmPanel::PanelColor() const
{
    return palette().color(QPalette::Window);
}

bool TVell_AlarmPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, which is valid only for a mouse event. The click is not
    // swallowed: it goes on to the label through the base class.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && HasCase())
        labelClicked(watched);
    return QFrame::eventFilter(watched, event);
}

// The label's address decides which card opens. Customer and opponent share the person card, each
// with its own id, and an id of 0 opens nothing.
void TVell_AlarmPanel::labelClicked(QObject *label) const
{
    if (label == CaseL)
        Vell_Routes().Cases.Vell_ShowCaseCard.Run(u"Καρτέλα Υπόθεσης"_s, m_caseId);
    else if (label == TypeL)
        Vell_OpenAlarmActionCard(m_tableId, m_actionId);
    else if (label == CustL && m_custId > 0)
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(u"Καρτέλα Προσώπου"_s, m_custId);
    else if (label == AntiL && m_antiId > 0)
        Vell_Routes().Persons.Vell_OpenPersonCard.Run(u"Καρτέλα Προσώπου"_s, m_antiId);
}

TVell_AlarmF::TVell_AlarmF()
    : OnlyNewCB(new QCheckBox(u"Μόνο τα ΝεοΕυρεθέντα"_s, this))
    , RowsSB(new QScrollBar(Qt::Vertical, this))
    , m_panelArea(new QWidget(this))
{
    IniSection = u"ALL_ALARM"_s;
    bool_FreeAfterUse = true;
    OnlyNewCB->setToolTip(u"Με την επιλογή αυτή ενεργοποιημένη,\r\nεμφανίζονται μόνο οι κινήσεις που προστέθηκαν στην "
                          "λίστα\r\nμετά την έναρξη του προγράμματος"_s);
    auto *rows = new QHBoxLayout;
    rows->addWidget(m_panelArea, 1);
    rows->addWidget(RowsSB);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(OnlyNewCB);
    layout->addLayout(rows, 1);
    connect(OnlyNewCB, &QCheckBox::toggled, this, &TVell_AlarmF::SetOnlyNew);
    connect(RowsSB, &QScrollBar::valueChanged, this, &TVell_AlarmF::RefreshPanels);
    resize(520, CaptionBand + 4 * PanelHeight);
}

void TVell_AlarmF::Show_CheckState()
{
    const TAlarm_Info *engine = Vell_AlarmInfo();
    // The same choice of clock as in the reminder query, so the day in the caption is the day the
    // query asks for.
    const QDateTime now = engine && engine->Clock ? engine->Clock() : QDateTime::currentDateTime();
    const QTime checked = engine ? engine->LastCheckTime.time() : QTime();
    SetBasCaption(QLocale().toString(now.date(), u"dddd, dd.MM.yyyy"_s) + u" ("_s + checked.toString(u"hh:mm"_s)
                  + u")"_s);
    RefreshPanels();
}

void TVell_AlarmF::SetOnlyNew(bool onlyNew)
{
    if (TAlarm_Info *engine = Vell_AlarmInfo()) {
        engine->DispMT().setFiltered(onlyNew);
        // The old position belongs to the other set of rows. When the bar already stands at 0 it
        // sends no valueChanged, so the refresh below is still needed.
        RowsSB->setValue(0);
    }
    RefreshPanels();
}

void TVell_AlarmF::fitPanels()
{
    // Whole panels only: a height of 425 gives (425 - 25) / 100 = 4, and 560 gives 5. At least one
    // remains, however low the window is.
    const int fit = std::max(1, (height() - CaptionBand) / PanelHeight);
    while (Panels.size() < fit) {
        Panels << new TVell_AlarmPanel(m_panelArea);
        // A child added to a parent that is already visible stays hidden until it is shown.
        Panels.constLast()->show();
    }
    while (Panels.size() > fit)
        delete Panels.takeLast();
    // Placed by hand: the panels follow the window's height, never the reverse.
    for (qsizetype i = 0; i < Panels.size(); ++i)
        Panels.at(i)->setGeometry(0, int(i) * PanelHeight, m_panelArea->width(), PanelHeight);
}

void TVell_AlarmF::RefreshPanels()
{
    fitPanels();
    const TAlarm_Info *engine = Vell_AlarmInfo();
    const TOxalDataSet *rows = engine && engine->DispMT().isActive() ? &engine->DispMT() : nullptr;
    const int count = rows ? rows->recordCount() : 0;
    // The last position puts the last row in the bottom panel: 10 rows in 4 panels give 0 to 6,
    // and at 6 the rows 6 to 9 show. A shorter range can pull the value back, which sends
    // valueChanged and runs this method once more from inside; the range must therefore be set
    // before the value is read below.
    RowsSB->setRange(0, std::max(0, count - int(Panels.size())));
    RowsSB->setPageStep(int(Panels.size()));
    for (qsizetype i = 0; i < Panels.size(); ++i) {
        const int row = RowsSB->value() + int(i);
        if (rows)
            Panels.at(i)->ShowRow(*rows, row);
        else
            Panels.at(i)->Clear();
        // Only the reminders found take a panel: empty captions read as reminders without text.
        Panels.at(i)->setVisible(row < count);
    }
}

void TVell_AlarmF::resizeEvent(QResizeEvent *event)
{
    TOxalFormF::resizeEvent(event);
    // The height decides how many panels fit, and so the scroll range as well.
    RefreshPanels();
}

void TVell_AlarmF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    if (Vell_ApplInfo && Vell_ApplInfo->MainWindow_Hooks.Show_AlarmCounters_Holder)
        Vell_ApplInfo->MainWindow_Hooks.Show_AlarmCounters_Holder(true);
    TOxalFormF::FormClose(Action);
    // Set after the base call, which takes Action by reference, so that caFree is what the caller
    // gets.
    Action = caFree;
}

TVell_AlarmF *Vell_OpenAlarmList()
{
    // Gives null both when no such window is open and when the one found is of another class.
    return qobject_cast<TVell_AlarmF *>(Find_WindowForm(TVell_AlarmF::WindowKind, 0));
}

void Vell_ShowAlarmList()
{
    if (!Vell_AlarmInfo())
        return;
    if (TVell_AlarmF *open = Vell_OpenAlarmList()) {
        open->BringToFront();
        return;
    }
    auto *form = TOxalFormF::CreateSDI<TVell_AlarmF>(TVell_AlarmF::WindowKind, 0, false);
    if (!form)
        return;
    // The stored size comes before Show_CheckState, because the panels are counted from the
    // window's height.
    form->ReadPosSize_FromIni();
    form->Show_CheckState();
    form->show();
    form->BringToFront();
}

void Vell_CloseAlarmList()
{
    if (TVell_AlarmF *open = Vell_OpenAlarmList())
        open->CloseWindow();
}

void Vell_OpenAlarmActionCard(int tableId, int actionId)
{
    TVell_DM *dm = Vell_DM();
    const TVell_Route<void(std::unique_ptr<TOneEnClass>)> &showCard = Vell_Routes().Cases.Vell_ShowEnCard;
    // Tested before the record is read, so no database work is done for a card that cannot be
    // shown.
    if (!dm || !showCard.IsFilled())
        return;
    auto record = std::make_unique<TOneEnClass>(*dm);
    if (!record->LoadDirectly_FromDb(tableId, actionId))
        return;
    // Ownership of the loaded record passes to the route; on the early return above, the
    // unique_ptr frees it.
    showCard.Run(u"Κάρτα Ενέργειας"_s, std::move(record));
}
