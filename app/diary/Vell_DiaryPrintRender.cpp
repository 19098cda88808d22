// The diary print painted on a paged device: a page header with the period
// and the month calendar on every page, then the groups (handlers or dates)
// with their events and tasks, paginated by line.

#include "Vell_PrExDiary.h"

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Keeps the vertical position m_y and the page log LastPages, which lives in the window, in step
// with the device. Body text goes down the page through line(), which asks for room first;
// newPage() sets m_y back to just below the header.
class TDiaryPagePainter
{
public:
    TDiaryPagePainter(TPrZephDiaryF &window, QPagedPaintDevice &device)
        : m_window(window), m_device(device), m_painter(&device)
    {
        m_painter.setFont(QFont(u"Sans"_s, 9));
        // A quarter of the font height is added as spacing: a height of 16 gives lines of 20.
        m_lineHeight = QFontMetrics(m_painter.font(), &device).height() * 5 / 4;
        m_width = device.width();
        m_height = device.height();
    }
    bool isActive() const { return m_painter.isActive(); }

    void beginSection(const QString &section, bool onNewPage)
    {
        // With onNewPage false the section carries on down the current page, whose entry then
        // names both sections. The test for an empty log is needed because last() must have an
        // entry to return.
        if (m_window.LastPages.isEmpty() || onNewPage)
            newPage();
        m_window.LastPages.last().sections << section;
    }
    void breakPage() { newPage(); }
    bool pageHasGroups() const { return !m_window.LastPages.last().headings.isEmpty(); }

    void heading(const QString &text)
    {
        // Asks for the heading and two more lines, so that it is not left alone at the foot of a
        // page. It must come before the text is logged, since a page break changes which entry is
        // the last.
        ensureRoom(3);
        m_window.LastPages.last().headings << text;
        line(u"<b>"_s + text.toHtmlEscaped() + u"</b>"_s, 0);
    }
    void subHeading(const QString &text) { line(u"<i>"_s + text.toHtmlEscaped() + u"</i>"_s, 1); }
    void item(const QString &html) { line(html, 2); }

private:
    void newPage()
    {
        // The device starts with its first page ready, so a new one is requested only from the
        // second page on.
        if (!m_window.LastPages.isEmpty())
            m_device.newPage();
        m_window.LastPages << TDiaryPrintedPage{};
        m_y = pageHeader();
    }

    // Draws with richText() at fixed positions and not with line(), which could break the page
    // again from inside newPage().
    int pageHeader()
    {
        const int calendarWidth = m_width / 4;
        const int textHeight = richText(m_window.FrepGetValue(u"CALENDAR_PAGE_HEADER"_s), 0, 0, m_width - calendarWidth);
        int y = textHeight;
        if (!m_window.TitleE->text().isEmpty())
            y += richText(u"<b>"_s + m_window.TitleE->text().toHtmlEscaped() + u"</b>"_s, 0, y, m_width - calendarWidth);
        // The body starts one line below the taller of the two columns, title text or calendar.
        return std::max(y, monthCalendar(m_width - calendarWidth, calendarWidth)) + m_lineHeight;
    }

    int monthCalendar(int left, int width)
    {
        const int cell = width / 7;
        int y = richText(u"<b>"_s + m_window.FrepGetValue(u"CALENDAR_MONTH"_s) + u"</b>"_s, left, 0, width);
        // The same seven COLDAY names are asked for on each row, so CalendarRow is what tells the
        // rows apart. The window's own value is put back after the loop.
        const int keep = m_window.CalendarRow;
        for (int row = 0; row < 7; ++row) {
            m_window.CalendarRow = row;
            // Columns count from 1: with a width of 700 a cell is 100 wide, and column 3 starts at
            // left + 200.
            for (int column = 1; column <= 7; ++column)
                richText(m_window.FrepGetValue(u"COLDAY_%1"_s.arg(column)), left + (column - 1) * cell, y, cell);
            y += m_lineHeight;
        }
        m_window.CalendarRow = keep;
        return y;
    }

    // Paints first and returns the height the wrapped text took, so the caller must have made room
    // beforehand.
    int richText(const QString &html, int x, int y, int width)
    {
        QTextDocument document;
        document.setDefaultFont(m_painter.font());
        document.setDocumentMargin(0);
        document.setHtml(html);
        document.setTextWidth(width);
        m_painter.save();
        m_painter.translate(x, y);
        document.drawContents(&m_painter);
        m_painter.restore();
        return int(document.size().height());
    }

    void ensureRoom(int lines)
    {
        if (m_y + lines * m_lineHeight > m_height)
            newPage();
    }

    void line(const QString &html, int indent)
    {
        ensureRoom(1);
        const int x = indent * m_lineHeight * 2;
        // A short text still takes a full line, a wrapped one its real height: with lines of 20, a
        // text 16 high moves m_y by 20 and one 45 high by 45.
        m_y += std::max(m_lineHeight, richText(html, x, m_y, m_width - x));
    }

    TPrZephDiaryF &m_window;
    QPagedPaintDevice &m_device;
    QPainter m_painter;
    int m_lineHeight = 0;
    int m_width = 0;
    int m_height = 0;
    int m_y = 0;
};

QString dayHeading(const QDate &day)
{
    return QLocale().toString(day, u"dddd"_s) + u", "_s + day.toString(u"dd.MM.yyyy"_s);
}

// What one row says after its time: the caption, then what the boxes ask.
QString itemText(const TPrZephDiaryF &window, const TOxalDataSet &rows, const QString &time)
{
    QStringList parts = {time, rows.fieldByName(u"DI_SUBJECT"_s).asString().toHtmlEscaped()};
    const auto add = [&](const QCheckBox *box, const QString &field) {
        const QString text = rows.fieldByName(field).asString();
        // An unticked box or an empty field adds no part, so no dash is left without text after
        // it.
        if (box->isChecked() && !text.isEmpty())
            parts << text.toHtmlEscaped();
    };
    add(window.DispCustOn, u"CUST_NAME"_s);
    add(window.DispAntiOn, u"ANTI_NAME"_s);
    add(window.DispUsrStr1On, u"EN_USRSTR1"_s);
    return parts.join(u" — "_s);
}

class TDiaryPrintRun
{
public:
    TDiaryPrintRun(TPrZephDiaryF &window, TDiaryPagePainter &pages) : m_window(window), m_pages(pages) {}

    void print()
    {
        if (m_window.ReportKind() == TPrZephDiaryF::Joined) {
            m_pages.beginSection(u"Page"_s, true);
            groups(true, true);
            return;
        }
        const bool events = m_window.PrintEventsOn->isChecked();
        if (events) {
            m_pages.beginSection(u"EventsPage"_s, true);
            groups(true, false);
        }
        if (m_window.PrintTasksOn->isChecked()) {
            // Without an events section before it the tasks section has to open its own page;
            // after one, the user's box decides.
            m_pages.beginSection(u"TasksPage"_s, !events || m_window.TasksNewPageOn->isChecked());
            groups(false, true);
        }
    }

private:
    void groups(bool events, bool tasks)
    {
        const bool byHandler = m_window.Grouping() == TPrZephDiaryF::ByHandler;
        const int count = byHandler ? int(m_window.Users.size()) : int(m_window.Dates.size());
        bool first = true;
        for (int i = 0; i < count; ++i) {
            if (byHandler)
                m_window.SetCurrentHandler(m_window.Users.at(i));
            else
                m_window.SetCurrentDate(m_window.Dates.at(i));
            // The counts belong to the group just set, so they are read after the switch. A
            // handler with 0 events and 4 tasks is skipped in the events section but printed in
            // the tasks section and in the joined report.
            if ((!events || m_window.EventsCnt == 0) && (!tasks || m_window.TasksCnt == 0))
                continue;
            if (!first && m_window.NewPageOn->isChecked())
                m_pages.breakPage();
            // Set only once a group is really printed, so skipped groups at the start cause no
            // page break after the section's header.
            first = false;
            m_pages.heading(byHandler ? Get_UserName(m_window.Users.at(i)) : dayHeading(m_window.Dates.at(i)));
            if (events)
                rows(*m_window.FrEvents, u"DI_START"_s, u"DI_START"_s, byHandler);
            if (tasks)
                rows(*m_window.FrTasks, u"EN_DATE"_s, u"EN_TIME"_s, byHandler);
        }
    }

    // The group's rows under a sub-heading: the date by handler, the
    // handler by date.
    void rows(TOxalDataSet &table, const QString &dateField, const QString &timeField, bool byHandler)
    {
        QString last;
        for (table.first(); !table.eof(); table.next()) {
            const TOxalField &date = table.fieldByName(dateField);
            const QString sub = byHandler ? (date.isNull() ? QString() : dayHeading(date.asDateTime().date()))
                                          : Get_UserName(table.fieldByName(u"EN_USER"_s).asInteger());
            // A sub-heading appears when the value changes, so rows must arrive sorted by it or
            // headings repeat. The position test gives the first row its sub-heading even when the
            // text is empty and equals the initial value of last.
            if (sub != last || table.position() == 0)
                m_pages.subHeading(sub);
            last = sub;
            const TOxalField &time = table.fieldByName(timeField);
            m_pages.item(itemText(m_window, table, time.isNull() ? QString() : time.asDateTime().toString(u"HH:mm"_s)));
        }
    }

    TPrZephDiaryF &m_window;
    TDiaryPagePainter &m_pages;
};

} // namespace

bool TPrZephDiaryF::PrintTo(QPagedPaintDevice &device)
{
    // Must come before any drawing: an empty log is how newPage() recognises the first page.
    LastPages.clear();
    TDiaryPagePainter pages(*this, device);
    // The painter is inactive when it could not begin on the device; nothing is drawn then and the
    // log stays empty.
    if (!pages.isActive())
        return false;
    TDiaryPrintRun(*this, pages).print();
    return true;
}
