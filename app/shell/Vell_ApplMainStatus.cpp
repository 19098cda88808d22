/*
 * Runs the main window's timers, status panels, user label and painted background. FormCreate sets
 * up the alarm state, the timers and the hooks, in an order the later steps rely on. Hooks work
 * both ways: the window fills some so that other code can drive its timers and panels, and its
 * timer handlers run others when they are filled. A telephone call borrows the user label until a
 * left click or the one-second tick gives it back. FormClose stores and drops the alarm state
 * before the base window closes.
 */
#include "Vell_ApplMain.h"

#include "Vell_ApplInfo.h"
#include "Vell_MainWindowHooks.h"
#include "Vell_Routes.h"
#include "Vell_TelInfo.h"
#include "Vell_WithTexts.h"

#include <Oxal_Background.h>
#include <Oxal_FrameworkTexts.h>
#include <OxalRxTimerLst.h>

#include "Oxal_HTMLEscape.h"
#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanel.h"
#include "Oxal_HTMLStatusPanels.h"
#include "Oxal_HTMLabel.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>

using namespace Qt::StringLiterals;

namespace {

constexpr int ChronoTickMsecs = 1000;
constexpr int ChronoSaveMsecs = 60000;
constexpr int CriteriaMsecs = 2500;
// The two values compared with Offer_1_Connected_2.
constexpr int ConnectedCall = 2;
constexpr int OfferedCall = 1;
// A connected call from a number this short, of nobody known, is internal.
constexpr int FullNumberLength = 10;

// Colours as the mini-HTML controls take them: 0x00BBGGRR.
constexpr TOxalColor oxalRgb(int red, int green, int blue)
{
    // Red goes in the lowest byte, so oxalRgb(99, 161, 228) gives 0x00E4A163.
    return TOxalColor(red) | (TOxalColor(green) << 8) | (TOxalColor(blue) << 16);
}
constexpr TOxalColor offerGradientEnd = oxalRgb(255, 0, 0);
constexpr TOxalColor userGradientEnd = oxalRgb(99, 161, 228);
constexpr TColor sectionColor = TColor(205) | (TColor(223) << 8) | (TColor(252) << 16);

// Bands of the background: their height, the narrowest a band is drawn.
constexpr int BandHeight = 15;

// Calling an empty std::function throws, and a hook stays empty until its feature fills it.
void runHook(const std::function<void()> &hook)
{
    if (hook)
        hook();
}

// Null while there is no Vell_ApplInfo, so callers test the result before touching a hook.
TVell_MainWindowHooks *windowHooks()
{
    return Vell_ApplInfo ? &Vell_ApplInfo->MainWindow_Hooks : nullptr;
}

// Points into the shared record, not at a copy: what Vell_OfferCall sets in it is what the tick
// and the mouse handler read later.
TOfferCall_RecInfo *offerRec()
{
    return Vell_ApplInfo && Vell_ApplInfo->Tel_Info ? &Vell_ApplInfo->Tel_Info->Offer_Rec : nullptr;
}

QFont arial9(bool bold = false)
{
    QFont font(u"Arial"_s);
    font.setPointSize(9);
    font.setBold(bold);
    return font;
}

} // namespace

void TVellApplMainF::FormCreate()
{
    Set_Language(1);
    // The alarm state comes before the timers because addTimers takes the alarm period from it.
    Create_AlarmInfo();
    addTimers();
    if (Appl_Info) {
        Appl_Info->MenuSectionColor = sectionColor;
        Appl_Info->MenuSectionFontColor = clNavy;
    }
    Init_PopUpMenu(LastPM);
    SBag->OnPaint = [this](QPainter &painter) { SBagPaint(painter); };
    // The label's mouse presses reach the window through eventFilter.
    MSB_USERNAME->installEventFilter(this);
    installWindowHooks(true);
}

// Makes the alarm state once; a second call changes nothing. If the hook that makes it is empty,
// m_alarmInfo stays null, which its users here test for.
void TVellApplMainF::Create_AlarmInfo()
{
    if (TVell_MainWindowHooks *hooks = windowHooks(); !m_alarmInfo && hooks && hooks->Create_AlarmInfo_Holder)
        m_alarmInfo = hooks->Create_AlarmInfo_Holder();
}

// With true the hooks are filled, with false emptied. The closures hold this window's pointer, so
// they must be emptied before the window is gone.
void TVellApplMainF::installWindowHooks(bool install)
{
    if (TVell_MainWindowHooks *hooks = windowHooks()) {
        // The handle is held by reference, so the timer is looked up with the value the member has
        // when the hook runs. Pass an int member of the window: a local or a temporary would be
        // gone by then.
        const auto timerSwitch = [this](const int &handle) {
            return std::function<void(bool)>([this, &handle](bool enabled) {
                BasicTimer->ItemByHandle(handle)->SetEnabled(enabled);
            });
        };
        hooks->Show_UnreadIEmails_Holder =
            install ? std::function<void(int)>([this](int count) { Show_UnreadIEmails(count); }) : nullptr;
        hooks->Enable_AlarmTimer_Holder = install ? timerSwitch(Alarm_handle) : nullptr;
        hooks->Is_AlarmTimerEnabled_Holder = install ? std::function<bool()>([this] {
            return BasicTimer->ItemByHandle(Alarm_handle)->Enabled();
        }) : nullptr;
        hooks->Set_AlarmTimerPeriod_Holder = install ? std::function<void(qint64)>([this](qint64 msecs) {
            BasicTimer->ItemByHandle(Alarm_handle)->SetInterval(msecs);
        }) : nullptr;
        // The first count goes to AlarmNewB and the second to AlarmOldB, matching the tool tips
        // Set_Language gives them.
        hooks->Set_AlarmCounters_Holder = install ? std::function<void(int, int)>([this](int later, int atStart) {
            AlarmNewB->setText(QString::number(later));
            AlarmOldB->setText(QString::number(atStart));
        }) : nullptr;
        hooks->Show_AlarmCounters_Holder = install ? std::function<void(bool)>([this](bool visible) {
            AlarmOldB->setVisible(visible);
            AlarmNewB->setVisible(visible);
        }) : nullptr;
        hooks->Enable_SaveChronoTimer_Holder = install ? timerSwitch(SaveChrono_handle) : nullptr;
        hooks->SetChronoActionType_Holder =
            install ? std::function<void(int)>([this](int type) { SetChronoActionType(type); }) : nullptr;
        hooks->Show_TelStatus_Holder = install ? std::function<void(const QString &, const QString &)>(
                                                     [this](const QString &hint, const QString &html) {
                                                         TOxalHTMLStatusPanel *panel = SBar1->Panels().Items(TelephonePanel);
                                                         panel->SetHint(hint);
                                                         panel->SetText(html);
                                                     })
                                               : nullptr;
    }
    // This holder is filled in Vell_CustomizeByAttr rather than above, but it captures the window
    // too and is cleared with the rest.
    if (!install && Vell_ApplInfo && Vell_ApplInfo->Tel_Info)
        Vell_ApplInfo->Tel_Info->Call_Offer_Holder = nullptr;
}

void TVellApplMainF::addTimers()
{
    // Wraps a method without parameters as a timer event handler; the event itself is ignored.
    const auto handler = [this](void (TVellApplMainF::*method)()) {
        return [this, method](TOxalRxTimerEvent *) { (this->*method)(); };
    };
    SetChrono_Handle = BasicTimer->Add(ChronoTickMsecs, true, handler(&TVellApplMainF::SetChrono_Holder));
    SaveChrono_handle = BasicTimer->Add(ChronoSaveMsecs, true, handler(&TVellApplMainF::SaveChrono_Holder));
    // Saving waits until Enable_SaveChronoTimer_Holder switches this timer on.
    BasicTimer->ItemByHandle(SaveChrono_handle)->SetEnabled(false);
    UpdCriteria_Handle = BasicTimer->Add(CriteriaMsecs, true, handler(&TVellApplMainF::UpdCriteria_Holder));
    // Without an alarm state the default period stands in; Set_AlarmTimerPeriod_Holder can change
    // it later.
    const qint64 alarmPeriod = m_alarmInfo ? m_alarmInfo->TimerDt_Msecs() : TVell_AlarmState::DefaultTimerDt_Msecs;
    Alarm_handle = BasicTimer->Add(alarmPeriod, true, handler(&TVellApplMainF::DoAlarm_Holder));
    // Added but switched off; Enable_AlarmTimer_Holder turns it on.
    BasicTimer->ItemByHandle(Alarm_handle)->SetEnabled(false);
    // Its own timers run from the window's creation, through the login.
    BasicTimer->Activate();
}

void TVellApplMainF::SetChrono_Holder()
{
    const TOfferCall_RecInfo *offer = offerRec();
    // The order of the tests matters: seconds are counted only while a call is displayed. The
    // count is raised before it is compared, so a limit of 10 would restore the label on the 11th
    // tick.
    if (offer && offer->DisplayOfferIsOn && ++Passed_From_Here > OfferShownSeconds)
        Vell_RestoreUserPanel();
    if (TVell_MainWindowHooks *hooks = windowHooks()) {
        runHook(hooks->Coll_MultiCall_Tick_Holder);
        runHook(hooks->Chronos_Tick_Holder);
    }
}

void TVellApplMainF::SaveChrono_Holder()
{
    if (TVell_MainWindowHooks *hooks = windowHooks())
        runHook(hooks->SaveCurrentChronos_Holder);
}

void TVellApplMainF::UpdCriteria_Holder()
{
    if (TVell_MainWindowHooks *hooks = windowHooks()) {
        runHook(hooks->GetEnergAll_DisplayActivated_Holder);
        runHook(hooks->GetYpoth_DisplayActivated_Holder);
    }
}

void TVellApplMainF::DoAlarm_Holder()
{
    if (m_alarmInfo)
        m_alarmInfo->When_AlarmTimer_IsCalled();
}

void TVellApplMainF::Set_Language(int languageId)
{
    if (Appl_Info && Appl_Info->HoldersInfo->Set_ApplLanguage_Holder)
        Appl_Info->HoldersInfo->Set_ApplLanguage_Holder(languageId);
    // The tool tips are taken after the language call and set again each time this method runs,
    // whether or not a language holder exists.
    AlarmNewB->setToolTip(Oxal_Texts.alarm.foundLater);
    AlarmOldB->setToolTip(Oxal_Texts.alarm.foundAtStart);
}

void TVellApplMainF::setUserLabelLook(bool offer)
{
    MSB_USERNAME->SetColor(OxalSystemColor(scBtnFace));
    // Only the end of the gradient tells the two looks apart; the start colour is the same.
    MSB_USERNAME->SetColorTo(offer ? offerGradientEnd : userGradientEnd);
}

void TVellApplMainF::Vell_RestoreUserPanel()
{
    TVell_BaseMainF::Vell_RestoreUserPanel();
    setUserLabelLook(false);
    // Clears the seconds counted for the call that was displayed.
    Passed_From_Here = 0;
}

void TVellApplMainF::Vell_OfferCall()
{
    TOfferCall_RecInfo *offer = offerRec();
    if (!offer)
        return;
    const QString time = QTime::currentTime().toString(u"hh.mm"_s);
    // The number and the name go into mini-HTML, so they are escaped first; otherwise a character
    // such as < would be read as markup.
    const QString number = OxalHTMLEscape(offer->PhoneNr);
    const QString name = OxalHTMLEscape(offer->Found_SyName);
    const QString open = u"<P align=\"center\"><FONT color=\"CLYELLOW\">"_s;
    const QString close = u"</FONT></P>"_s;
    const QString callTime = Vell_WithTexts(u"%s: %s<br>%s: %s"_s,
                                            {u"No Τηλεφώνου"_s, number, u"Χρόνος Κλήσης"_s, time});
    QString text;
    QString hint;
    // No known caller. A connected call from 214, three digits, returns here and leaves the label
    // as it was; the same number merely offered is still displayed.
    if (offer->Found_CTEID <= 0) {
        if (offer->Offer_1_Connected_2 == ConnectedCall && offer->PhoneNr.size() < FullNumberLength)
            return;
        text = open + Vell_WithTexts(u"%s %s: %s"_s, {u"Εισερχόμενη Κλήση"_s, u"από"_s, number}) + close;
        hint = Vell_WithTexts(u"%s: %s<br>%s: %s"_s, {u"Στοιχεία Καλούντος"_s, number, u"Χρόνος Κλήσης"_s, time});
    } else {
        // For a known caller, value 1 gets the incoming-call wording and any other value the
        // connected wording.
        text = offer->Offer_1_Connected_2 == OfferedCall
            ? open + Vell_WithTexts(u"%s %s: %s (<b>%s</b>)"_s, {u"Κλήση"_s, u"από"_s, number, name}) + close
            : open + Vell_WithTexts(u"%s: %s (<b>%s</b>)"_s, {u"Συνδεθήκατε με"_s, number, name}) + close;
        hint = Vell_WithTexts(u"%s:<br>[%s] %s: %s<br>"_s, {u"Στοιχεία Καλούντος"_s, QString::number(offer->Found_SyID),
                                                            u"Ονομ/μο Καλούντος"_s, name})
            + callTime;
    }
    MSB_USERNAME->SetHTMLText({text});
    MSB_USERNAME->setToolTip(hint);
    setUserLabelLook(true);
    // From here the tick counts seconds and the label answers clicks. Restarting the count gives a
    // call that replaces another its full time.
    offer->DisplayOfferIsOn = true;
    Passed_From_Here = 0;
}

// Does nothing unless a call is displayed. The left button opens the caller's card, if the caller
// has one, and gives the label back; the right button shows the telephone details and leaves the
// call displayed. The number passed on is the plain one, not the escaped text.
void TVellApplMainF::MSB_USERNAMEMouseDown(Qt::MouseButton button)
{
    const TOfferCall_RecInfo *offer = offerRec();
    if (!offer || !offer->DisplayOfferIsOn)
        return;
    if (button == Qt::LeftButton) {
        if (offer->Found_SyID > 0)
            Vell_Routes().Persons.Vell_OpenPersonCard.Run(u"Στοιχεία Καλούντος"_s, offer->Found_SyID);
        Vell_RestoreUserPanel();
    } else if (button == Qt::RightButton) {
        Vell_Routes().Communication.Vell_ShowCustCaseTelInfo.Run(u"Στοιχεία Καλούντος"_s, 1, offer->PhoneNr);
    }
}

bool TVellApplMainF::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSB_USERNAME && event->type() == QEvent::MouseButtonPress)
        MSB_USERNAMEMouseDown(static_cast<QMouseEvent *>(event)->button());
    // The press is passed on after it is handled, so the base window's own filter still sees it.
    return TVell_BaseMainF::eventFilter(watched, event);
}

void TVellApplMainF::AlarmNewBClick()
{
    // Both counters go, even when there is no alarm list to show.
    AlarmOldB->hide();
    AlarmNewB->hide();
    if (m_alarmInfo && Vell_ApplInfo->Holders_Info.ShowAlarmList_Holder)
        Vell_ApplInfo->Holders_Info.ShowAlarmList_Holder();
}

void TVellApplMainF::Show_UnreadIEmails(int count)
{
    TOxalHTMLStatusPanel *panel = SBar2->Panels().Items(IEmailsPanel);
    // Zero or less restores the neutral hint and colour, undoing an earlier red panel.
    if (count <= 0) {
        panel->SetHint(u"Ηλεκτρονικό Ταχυδρομείο Εφαρμογής"_s);
        panel->SetColor(OxalSystemColor(scBtnFace));
        return;
    }
    panel->SetHint(u"Υπάρχουν  %1 αδιάβαστα μηνύματα!<br>(Κάντε κλικ εδώ γιά να τα διαβάσετε...)"_s.arg(count));
    panel->SetColor(clOxalRed);
}

void TVellApplMainF::SBagPaint(QPainter &painter)
{
    const QRect area = painter.viewport();
    painter.save();
    const QString identity = Appl_Info->A_S_Info.AS_DispIdentity;
    if (!identity.isEmpty()) {
        QFont font = painter.font();
        font.setPointSize(14);
        painter.setFont(font);
        // Both corners belong to the rectangle: a text 200 wide gives x from 10 to 240, 231
        // pixels, which leaves about 15 on each side of the centred text.
        const QRect band(QPoint(10, 10), QPoint(painter.fontMetrics().horizontalAdvance(identity) + 40, 34));
        painter.fillRect(band, Qt::red);
        painter.setPen(Qt::yellow);
        painter.drawText(band, Qt::AlignCenter, identity);
    }
    // The version and the installation are the picture's caption: without a
    // picture they would float alone in the middle of the workspace.
    if (!MainImag.isNull())
        paintPictureWithCaption(painter, area);
    // Undoes the font and pen changes made since the save, so the caller's painter comes back as
    // it was.
    painter.restore();
}

void TVellApplMainF::paintPictureWithCaption(QPainter &painter, const QRect &area) const
{
    // Measured in the painter's units: a pixmap 400 pixels wide with a ratio of 2 counts as 200,
    // which keeps the centring right on dense screens.
    const QSize picture = MainImag.deviceIndependentSize().toSize();
    // Ten above the centre, towards leaving room for the captions. In an area 600 high a picture
    // 200 high starts at 190, and the first band at 390.
    const int pictureTop = (area.height() - picture.height()) / 2 - 10;
    const int pictureLeft = (area.width() - picture.width()) / 2;
    painter.drawPixmap(pictureLeft, pictureTop, MainImag);
    const int bandWidth = picture.width() - 4;
    QRect band(pictureLeft + 2, pictureTop + picture.height(), bandWidth, BandHeight);
    painter.fillRect(band, QColor(192, 192, 192));
    painter.setFont(arial9());
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(band.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter,
                     u"Έκδοση: "_s + Appl_Info->BuildStr + u" "_s + Appl_Info->DevStatus);
    if (!Appl_Info->InstallIDDescr.isEmpty()) {
        // Moves the band itself, because the remote notice below is placed from its bottom: a band
        // at 390 puts the notice at 405, or at 420 when the installation band is drawn.
        band.translate(0, BandHeight);
        painter.fillRect(band, QColor(0, 0, 128));
        painter.setPen(Qt::yellow);
        painter.drawText(band, Qt::AlignCenter, Appl_Info->InstallIDDescr);
    }
    if (Appl_Info->IsRemote) {
        painter.setFont(arial9(true));
        painter.setPen(Qt::red);
        painter.drawText(QRect(band.left() + 4, band.bottom() + 1, bandWidth, BandHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         u"Απομεμακρυσμένη Σύνδεση!   "_s);
    }
}

void TVellApplMainF::Vell_StoreMainFormSettings()
{
    TVell_BaseMainF::Vell_StoreMainFormSettings();
    if (TVell_MainWindowHooks *hooks = windowHooks())
        runHook(hooks->StoreSelectCasesSettings_Holder);
}

void TVellApplMainF::Vell_RestoreMainFormSettings()
{
    TVell_BaseMainF::Vell_RestoreMainFormSettings();
    // Needs the alarm state that FormCreate made; without one there is nothing to restore.
    if (m_alarmInfo)
        m_alarmInfo->RestoreFromIni();
}

void TVellApplMainF::FormClose()
{
    // The settings are stored and the list closed while the alarm state still exists, and the
    // timer is stopped before it is released. With the state gone, a second close skips all this.
    if (m_alarmInfo) {
        m_alarmInfo->StoreToIni();
        if (TVell_MainWindowHooks *hooks = windowHooks())
            runHook(hooks->Close_AlarmList_Holder);
        BasicTimer->ItemByHandle(Alarm_handle)->SetEnabled(false);
        m_alarmInfo.reset();
    }
    TVell_BaseMainF::FormClose();
}
