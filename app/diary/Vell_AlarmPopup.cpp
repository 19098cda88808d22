/*
 * Turns newly found reminders into popup notices and follows the links in them. Show_Popups
 * chooses between one summary and a notice for each action, and writes links that
 * When_Alarm_Notify_Clicked later reads back, so the link text built here and its parsing must
 * change together.
 */
#include "Vell_AlarmPopup.h"

#include "Vell_Alarm.h"
#include "Vell_AlarmF.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLEscape.h>
#include <VellGlobals.h>
#include <Oxal_ApplImages.h>
#include <Vell_ApplInfo.h>
#include <Vell_Lookups.h>
#include <Vell_NoticeLook.h>

#include <QGuiApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const QString pendingLink = u"PENDING"_s;
const QString actionLinkHead = u"EN_ID"_s;

QString applTitle()
{
    return QGuiApplication::applicationDisplayName();
}

// Escaped because the notice text is markup, where a name holding < or & would otherwise break it.
// A missing column gives an empty text.
QString fieldText(const TOxalDataSet &rows, const QString &name)
{
    const TOxalField *field = rows.findField(name);
    return field ? OxalHTMLEscape(field->asString()) : QString();
}

// Reads the current record of `rows`, so the caller must have located the action first.
QString actionNoticeText(const TOxalDataSet &rows, int tableId, int actionId)
{
    return u"Ώρα: "_s + rows.fieldByName(u"EN_TIME"_s).asDateTime().toString(u"hh:mm"_s) + u"    "_s
           + u"<A href=\"%1|%2|%3\">Εμφάνιση Ενέργειας</A>"_s.arg(actionLinkHead).arg(tableId).arg(actionId)
           + u"<br>%1<br>Βασ.Πελ:  %2<br>Αντίδικος: %3"_s.arg(
               OxalHTMLEscape(Get_ET_Descr(rows.fieldByName(u"EN_CATEG"_s).asInteger())), fieldText(rows, u"CUST_NAME"_s),
               fieldText(rows, u"THREADANTI_NAME"_s));
}

void popup(const QString &caption, const QString &text, int height)
{
    auto *notice = new TVellPopupAlarmWind(caption, text, height);
    notice->Popup();
}

} // namespace

TVellPopupAlarmWind::TVellPopupAlarmWind(const QString &caption, const QString &text, int height)
{
    Vell_DressNotice(*this, height, OxalImages::BigReminder, caption, text);
    connect(this, &TOxalPopupWind::OnLinkClick, this, &TVellPopupAlarmWind::When_Alarm_Notify_Clicked);
}

void TVellPopupAlarmWind::When_Alarm_Notify_Clicked(TOxalPopupWind *, const QString &Href)
{
    try {
        if (Href == pendingLink) {
            Vell_ShowAlarmList();
            return;
        }
        if (!Href.startsWith(actionLinkHead))
            return;
        // The 6 skips the five letters of EN_ID and the bar after them: "EN_ID|1024|57" leaves
        // "1024|57", hence table 1024 and action 57. value() gives an empty string for a missing
        // part, which then fails to convert, so a malformed link opens nothing.
        const QStringList parts = Href.mid(6).split(u'|');
        bool tableOk = false;
        bool idOk = false;
        const int tableId = parts.value(0).toInt(&tableOk);
        const int actionId = parts.value(1).toInt(&idOk);
        if (parts.size() == 2 && tableOk && idOk)
            Vell_OpenAlarmActionCard(tableId, actionId);
    } catch (...) {
        // A notice link that cannot be followed changes nothing.
    }
}

void TAlarm_Info::Show_Popups()
{
    // Five new actions give one summary; four give up to four separate notices.
    if (New_Cnt >= TVellPopupAlarmWind::SummaryFrom) {
        popup(applTitle() + u":  Εκκρεμμότητες βάσει Ώρας"_s,
              u"Εντοπίστηκαν %1 νέα(ες) εκκρεμμότητα(ες)!... <br>(Συνολικά έχουν εντοπισθεί %2 κατά τήν εκκίνηση της "
              "εφαρμογής καί %3 συνολικά στήν συνέχεια)<br> <A href=\"PENDING\">Εμφάνιση Λίστας</A>"_s
                  .arg(New_Cnt)
                  .arg(JustOn_Cnt)
                  .arg(AfterOn_Cnt),
              TVellPopupAlarmWind::SummaryHeight);
        return;
    }
    for (const auto &[actionId, tableId] : std::as_const(JustFoundList)) {
        // The list's pairs hold the action first, while the key here names the table first. locate
        // also makes the row current for actionNoticeText; an action no longer found gets no
        // notice.
        if (MT().locate(u"RSD_RECTYPE;EN_ID"_s, {tableId, actionId}))
            popup(applTitle() + u":  Νέα Εκκ/τα βάσει Ώρας"_s, actionNoticeText(MT(), tableId, actionId),
                  TVellPopupAlarmWind::ActionHeight);
    }
}
