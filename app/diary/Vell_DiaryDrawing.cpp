/*
 * Gives the scheduler what it draws for each event: background and text colour, one-line text,
 * status image and hint. installDrawingHooks registers lambdas that forward to the const methods
 * here, and those read the event's fields and custom values together with the window's options and
 * row rules. No result is cached, so a changed option shows at the next drawing. The duration
 * limit asks for that drawing itself through refreshDrawing.
 */
#include "Vell_Diary.h"

#include <Oxal_HTMLCheckBox.h>
#include <Oxal_NumberFormats.h>
#include <Oxal_SchedulerHooks.h>
#include <Oxal_SchedulerResources.h>
#include <Oxal_SchedulerView.h>
#include <Oxal_StdCtrls.h>
#include <Vell_DiaryRows.h>
#include <Vell_Lookups.h>

#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// The types whose hint is only caption and memo: the free items and their kin
// carry no case.
constexpr int FirstCaseLessType = 980;
constexpr int LastCaseLessType = 990;
constexpr int DarkBrightness = 143;

// Red sits in the lowest byte, then green, then blue. 32768 is 0x008000, so it gives red 0, green
// 128, blue 0.
QColor colorOfValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int categOf(const TOxalSchedulerEvent &event)
{
    return event.customValue(u"EN_CATEG"_s).toInt();
}

int intOf(const TOxalSchedulerEvent &event, const QString &name)
{
    return event.customValue(name).toInt();
}

QString textOf(const TOxalSchedulerEvent &event, const QString &name)
{
    return event.customValue(name).toString();
}

QPixmap statusMark(const QColor &colour)
{
    QPixmap mark(12, 12);
    // A new pixmap's contents are undefined, so it is cleared before the circle is drawn.
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker());
    painter.setBrush(colour);
    painter.drawEllipse(1, 1, 10, 10);
    return mark;
}

// The event images by index; only the done and pending marks are drawn.
QList<QPixmap> eventImages()
{
    // The list reaches up to the larger of the two indexes; the entries between stay null pixmaps.
    QList<QPixmap> images(qMax(VellDiary::DoneImage, VellDiary::PendingImage) + 1);
    images[VellDiary::DoneImage] = statusMark(QColor(0x2E, 0x9E, 0x44));
    images[VellDiary::PendingImage] = statusMark(QColor(0xD9, 0x3A, 0x2B));
    return images;
}

} // namespace

void TNewDiaryF::installDrawingHooks()
{
    TOxalSchedulerHooks &hooks = Scheduler->hooks();
    hooks.background = [this](const TOxalSchedulerEvent &event) { return EventBackground(event); };
    hooks.textColor = [this](const TOxalSchedulerEvent &event, const QColor &) { return EventTextColor(event); };
    hooks.oneLineText = [this](const TOxalSchedulerEvent &event) { return EventOneLineText(event); };
    hooks.imageIndex = [this](const TOxalSchedulerEvent &event) { return EventImage(event); };
    hooks.hint = [this](const TOxalSchedulerEvent &event) { return EventHint(event); };
    Scheduler->setImages(eventImages());
    connect(DurLimitCB, &QComboBox::activated, this, [this] {
        DisplayAllText_MinutesLimit = DurLimitCB->ObjSelectedAsInt();
        Scheduler->refreshDrawing();
    });
}

QColor TNewDiaryF::EventBackground(const TOxalSchedulerEvent &event) const
{
    if (categOf(event) == VellDiary::FreeEventType)
        return colorOfValue(RowRules.FreeEventColor);
    // Label 0 means that no colour was given and is drawn white; taken as a colour value it would
    // come out black.
    return event.labelColor == 0 ? QColor(Qt::white) : colorOfValue(event.labelColor);
}

QColor TNewDiaryF::EventTextColor(const TOxalSchedulerEvent &event) const
{
    if (categOf(event) == VellDiary::FreeEventType)
        return colorOfValue(FreeEventTextC);
    return Oxal_ColorBrightness(TColor(event.labelColor)) < DarkBrightness ? QColor(Qt::white) : QColor(Qt::black);
}

QString TNewDiaryF::EventOneLineText(const TOxalSchedulerEvent &event) const
{
    // Whole minutes, the rest cut off. With the limit at 15, an event of 15 minutes 59 seconds
    // still gets its text and one of 16 minutes gets none.
    const qint64 minutes = event.start.secsTo(event.finish) / 60;
    if (DisplayAllText_MinutesLimit < minutes)
        return {};
    return event.caption + u" : "_s + event.message;
}

int TNewDiaryF::EventImage(const TOxalSchedulerEvent &event) const
{
    const QVariant image = event.customValue(u"Di_DispImIdx"_s);
    // Null is tested before the conversion because a null integer variant converts to 0
    // successfully, and 0 would then pass for an image index.
    if (image.isNull() || image.toString().isEmpty())
        return -1;
    bool ok = false;
    const int index = image.toInt(&ok);
    return ok ? index : -1;
}

// The hint is built line by line, parted by carriage returns, with the memo last. Court and
// registry lines appear just for positive IDs.
QString TNewDiaryF::EventHint(const TOxalSchedulerEvent &event) const
{
    const int categ = categOf(event);
    if (categ >= FirstCaseLessType && categ <= LastCaseLessType)
        return event.caption + u"\r"_s + event.message;
    QString hint = event.caption + u"\rΠελ: "_s + textOf(event, u"Cust_Name"_s);
    const int opponent = intOf(event, u"YP_ANTI"_s);
    if (opponent > 0)
        hint += u"\rΒασ.Αντίδικος: "_s + textOf(event, u"Anti_Name"_s);
    const int threadOpponent = intOf(event, u"THR_ANTI"_s);
    // The thread's opponent is added when the option is on and it differs from the case's main
    // opponent, so the same name is not shown twice.
    if (DisplayThreadInfoOn->Checked() && threadOpponent > 0 && threadOpponent != opponent)
        hint += u"\rΑντ.Νήματος: "_s + textOf(event, u"THREADANTI_NAME"_s);
    if (const int court = intOf(event, u"EN_DIKAST"_s); court > 0)
        hint += u"\r"_s + Get_MPL_Descr(court);
    if (const int registry = intOf(event, u"EN_LANDREG"_s); registry > 0)
        hint += u"\r"_s + Get_MPL_Descr(registry);
    // With a single handler on screen the line would tell nothing new. An event whose handler is
    // not among the resources gets the label with an empty name.
    if (Resources->count() >= 2) {
        const int index = Resources->indexOf(event.resourceId);
        hint += u"\rΧειριστής: "_s + (index >= 0 ? Resources->items().at(index).name : QString());
    }
    return hint + u"\r"_s + event.message;
}
