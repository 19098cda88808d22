#include "Oxal_ReportLayout.h"

#include "Oxal_ReportDataSource.h"
#include "Oxal_ReportError.h"
#include "Oxal_ReportRichText.h"
#include "Oxal_ReportTemplate.h"

#include <QHash>
#include <QSet>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// The total is known only once every page is laid out: until then it
// prints as this mark, replaced at the end.
const QString TotalPagesMark = u"\uE000TOTALPAGES\uE000"_s;

// A master data band with the groups around it and the details under it,
// as the page lists them: group headers before it (outermost first), detail
// bands and group footers after it (innermost footer first).
struct DataRun
{
    QList<const TOxalReportBand *> headers;
    const TOxalReportBand *master = nullptr;
    QList<const TOxalReportBand *> details;
    QList<const TOxalReportBand *> footers;
};

struct PageBands
{
    const TOxalReportBand *title = nullptr;
    const TOxalReportBand *header = nullptr;
    const TOxalReportBand *footer = nullptr;
    const TOxalReportBand *summary = nullptr;
    QList<DataRun> runs;
    // The child bands each band prints after itself, in the page's order.
    QHash<const TOxalReportBand *, QList<const TOxalReportBand *>> children;
};

// Where bands are being placed: a sheet within its margins, or the area of
// a sub-report, which ends where the area does and never starts a sheet.
struct Frame
{
    QPointF origin;
    double width = 0;
    double height = 0;
    bool bounded = false;
    bool full = false; // a band did not fit the bounded area
    double y = 0;
    double rowTop = 0;
    int column = 0;
    bool hasData = false;
};

PageBands sortBands(const TOxalReportPage &page)
{
    PageBands bands;
    DataRun pending;
    auto closeRun = [&] {
        if (pending.master)
            bands.runs << pending;
        pending = DataRun();
    };
    for (const TOxalReportBand &band : page.bands) {
        if (!band.visible)
            continue;
        switch (band.kind) {
        case TOxalReportBandKind::ReportTitle:
            bands.title = &band;
            break;
        case TOxalReportBandKind::PageHeader:
            bands.header = &band;
            break;
        case TOxalReportBandKind::PageFooter:
            bands.footer = &band;
            break;
        case TOxalReportBandKind::Summary:
            bands.summary = &band;
            break;
        case TOxalReportBandKind::GroupHeader:
            if (pending.master)
                closeRun();
            pending.headers << &band;
            break;
        case TOxalReportBandKind::MasterData:
            if (pending.master)
                closeRun();
            pending.master = &band;
            break;
        case TOxalReportBandKind::DetailData:
            if (pending.master)
                pending.details << &band;
            break;
        case TOxalReportBandKind::GroupFooter:
            if (pending.master)
                pending.footers << &band;
            break;
        case TOxalReportBandKind::Child:
            if (const TOxalReportBand *parent = Oxal_ReportFindBand(page, band.parentBand))
                bands.children[parent] << &band;
            break;
        }
    }
    closeRun();
    return bands;
}

class Engine : public TOxalReportExprContext
{
public:
    Engine(const TOxalReportTemplate &report, const TOxalReportSources &sources, TOxalReportRunHost &host)
        : m_report(report)
        , m_sources(sources)
        , m_host(host)
    {
    }

    QList<TOxalPreparedPage> run()
    {
        const QSet<QString> subReportPages = pagesOfSubReports();
        for (const TOxalReportPage &page : m_report.pages) {
            if (page.visible && !subReportPages.contains(page.name.toUpper()))
                layOutPage(page);
        }
        const QString total = QString::number(m_pages.size());
        for (TOxalPreparedPage &page : m_pages) {
            for (TOxalPreparedItem &item : page.items)
                item.text.replace(TotalPagesMark, total);
        }
        return m_pages;
    }

    QVariant fieldValue(const QString &dataSet, const QString &field) override
    {
        return source(dataSet).value(field);
    }

    QVariant variable(const QString &name) override
    {
        const QString upper = name.toUpper();
        if (upper == u"LINE#")
            return m_line;
        if (upper == u"PAGE#")
            return int(m_pages.size());
        if (upper == u"TOTALPAGES#")
            return TotalPagesMark;
        return m_host.value(name);
    }

    QVariant call(const QString &name, const QList<QVariant> &args) override { return m_host.call(name, args); }

private:
    TOxalReportDataSource &source(const QString &name) const
    {
        const auto found = m_sources.constFind(name.toUpper());
        if (found == m_sources.constEnd())
            throw TOxalReportError(u"Το σύνολο δεδομένων «%1» δεν έχει δοθεί στην εκτύπωση"_s.arg(name));
        return **found;
    }

    // A page a sub-report prints is printed only inside it.
    QSet<QString> pagesOfSubReports() const
    {
        QSet<QString> names;
        for (const TOxalReportPage &page : m_report.pages) {
            for (const TOxalReportBand &band : page.bands) {
                for (const TOxalReportObject &object : band.objects) {
                    if (object.kind == TOxalReportObjectKind::SubReport)
                        names << object.subReportPage.toUpper();
                }
            }
        }
        return names;
    }

    const TOxalReportPage &pageNamed(const TOxalReportObject &subReport) const
    {
        for (const TOxalReportPage &page : m_report.pages) {
            if (page.name.compare(subReport.subReportPage, Qt::CaseInsensitive) == 0)
                return page;
        }
        throw TOxalReportError(u"Η υποεκτύπωση «%1» ονομάζει τη σελίδα «%2», που δεν υπάρχει"_s.arg(
            subReport.name, subReport.subReportPage));
    }

    void layOutPage(const TOxalReportPage &page)
    {
        m_page = &page;
        m_bands = sortBands(page);
        m_frame = Frame();
        m_frame.origin = QPointF(page.leftMargin, page.topMargin) * OxalReportUnitsPerMm;
        m_frame.width = (page.paperWidth - page.leftMargin - page.rightMargin) * OxalReportUnitsPerMm;
        m_frame.height = (page.paperHeight - page.topMargin - page.bottomMargin) * OxalReportUnitsPerMm;
        startPage(true);
        for (const DataRun &run : m_bands.runs)
            layOutRun(run);
        if (m_bands.summary)
            place(*m_bands.summary);
        finishPage();
    }

    void startPage(bool first)
    {
        TOxalPreparedPage prepared;
        prepared.paperSize = QSizeF(m_page->paperWidth, m_page->paperHeight);
        m_pages << prepared;
        m_frame.y = 0;
        m_frame.column = 0;
        m_frame.hasData = false;
        if (first && m_bands.title)
            placeAt(*m_bands.title, 0);
        if (m_bands.header)
            placeAt(*m_bands.header, 0);
    }

    void finishPage()
    {
        if (!m_bands.footer)
            return;
        m_frame.y = m_frame.height - stackHeight(*m_bands.footer);
        placeAt(*m_bands.footer, 0);
    }

    void newPage()
    {
        finishPage();
        startPage(false);
    }

    // A band with the child bands that print after it.
    double stackHeight(const TOxalReportBand &band) const
    {
        double height = band.height;
        for (const TOxalReportBand *child : m_bands.children.value(&band))
            height += stackHeight(*child);
        return height;
    }

    double limit() const { return m_frame.height - (m_bands.footer ? stackHeight(*m_bands.footer) : 0); }

    // A band taller than a whole page still goes on one, cut at its foot.
    // False when it does not fit a sub-report's area, which ends there.
    bool makeRoom(double height)
    {
        if (m_frame.full)
            return false;
        if (m_frame.y + height <= limit() + 1e-6)
            return true;
        if (m_frame.bounded) {
            m_frame.full = true;
            return false;
        }
        if (m_frame.hasData)
            newPage();
        return true;
    }

    void place(const TOxalReportBand &band)
    {
        m_frame.column = 0;
        if (!makeRoom(stackHeight(band)))
            return;
        placeAt(band, 0);
        m_frame.hasData = true;
    }

    void placeAt(const TOxalReportBand &band, double xOffset)
    {
        m_host.beforePrint(band);
        const int line = ++m_placements;
        const QPointF origin = m_frame.origin + QPointF(xOffset, m_frame.y);
        for (const TOxalReportObject &object : band.objects) {
            if (!object.visible)
                continue;
            const QRectF rect = object.rect.translated(origin);
            try {
                if (object.kind == TOxalReportObjectKind::SubReport)
                    layOutSubReport(object, rect);
                else
                    m_pages.last().items << TOxalPreparedItem{&object, rect, textOf(object), line};
            } catch (const TOxalReportError &error) {
                throw TOxalReportError(u"%1 (αντικείμενο «%2»)"_s.arg(error.message(), object.name));
            }
        }
        m_frame.y += band.height;
        for (const TOxalReportBand *child : m_bands.children.value(&band))
            placeAt(*child, xOffset);
    }

    QString textOf(const TOxalReportObject &object)
    {
        // Kept alive while it runs: a script it calls may give the memo a new text.
        const TOxalReportText text = object.text;
        if (object.kind != TOxalReportObjectKind::RichText)
            return text.evaluate(*this);
        const QString rtf = text.evaluate(*this, OxalReportRichText::quoted);
        QTextDocument document;
        QString error;
        if (!OxalReportRichText::read(rtf, document, &error))
            throw TOxalReportError(u"Το κείμενο RTF δεν διαβάζεται: %1"_s.arg(error));
        return rtf;
    }

    // The page's title, data and summary laid out in the object's area, in
    // the middle of the band that holds it; what does not fit is left out.
    void layOutSubReport(const TOxalReportObject &object, const QRectF &area)
    {
        const TOxalReportPage &page = pageNamed(object);
        if (m_openSubReports.contains(&page))
            throw TOxalReportError(u"Η υποεκτύπωση τυπώνει τη σελίδα «%1» μέσα στον εαυτό της"_s.arg(page.name));
        const Frame outerFrame = m_frame;
        const PageBands outerBands = m_bands;
        const int outerLine = m_line;
        m_openSubReports << &page;
        m_bands = sortBands(page);
        m_bands.header = m_bands.footer = nullptr;
        m_frame = Frame();
        m_frame.origin = area.topLeft();
        m_frame.width = area.width();
        m_frame.height = area.height();
        m_frame.bounded = true;
        if (m_bands.title)
            place(*m_bands.title);
        for (const DataRun &run : m_bands.runs)
            layOutRun(run);
        if (m_bands.summary)
            place(*m_bands.summary);
        m_openSubReports.removeLast();
        m_frame = outerFrame;
        m_bands = outerBands;
        m_line = outerLine;
    }

    // Records across the columns of the band, then down.
    void placeInColumns(const TOxalReportBand &band)
    {
        const double width = band.columnWidth > 0
            ? band.columnWidth
            : (m_frame.width - (band.columns - 1) * band.columnGap) / band.columns;
        if (m_frame.column == 0) {
            if (!makeRoom(stackHeight(band)))
                return;
            m_frame.rowTop = m_frame.y;
        }
        m_frame.y = m_frame.rowTop;
        placeAt(band, m_frame.column * (width + band.columnGap));
        m_frame.hasData = true;
        m_frame.column = (m_frame.column + 1) % band.columns;
    }

    QList<QVariant> groupValues(const DataRun &run)
    {
        QList<QVariant> values;
        for (const TOxalReportBand *header : run.headers) {
            try {
                values << header->condition->evaluate(*this);
            } catch (const TOxalReportError &error) {
                throw TOxalReportError(u"%1 (ζώνη «%2»)"_s.arg(error.message(), header->name));
            }
        }
        return values;
    }

    // The footer that closes group `index` of the run's headers.
    const TOxalReportBand *footerOf(const DataRun &run, int index) const
    {
        const qsizetype footerIndex = run.headers.size() - 1 - index;
        return footerIndex < run.footers.size() ? run.footers.at(footerIndex) : nullptr;
    }

    void closeGroups(const DataRun &run, int from)
    {
        for (int index = int(run.headers.size()) - 1; index >= from; --index) {
            if (const TOxalReportBand *footer = footerOf(run, index))
                place(*footer);
        }
    }

    void openGroups(const DataRun &run, int from, bool firstRow)
    {
        for (int index = from; index < run.headers.size(); ++index) {
            const TOxalReportBand &header = *run.headers.at(index);
            if (header.startNewPage && !firstRow && m_frame.hasData && !m_frame.bounded)
                newPage();
            place(header);
        }
    }

    static int firstChange(const QList<QVariant> &before, const QList<QVariant> &now)
    {
        for (int index = 0; index < now.size(); ++index) {
            if (Oxal_ReportDisplayText(before.at(index)) != Oxal_ReportDisplayText(now.at(index))
                || before.at(index).typeId() != now.at(index).typeId())
                return index;
        }
        return int(now.size());
    }

    void layOutRun(const DataRun &run)
    {
        TOxalReportDataSource &master = source(run.master->dataSetName);
        int masterLine = 0;
        QList<QVariant> previous;
        bool firstRow = true;
        for (master.first(); !master.eof() && !m_frame.full; master.next()) {
            const QList<QVariant> values = groupValues(run);
            const int changed = firstRow ? 0 : firstChange(previous, values);
            if (!firstRow)
                closeGroups(run, changed);
            if (run.master->keepTogether)
                makeRoom(openedHeadersHeight(run, changed) + rowWithDetailsHeight(run));
            openGroups(run, changed, firstRow);
            m_line = ++masterLine;
            if (run.master->columns > 1)
                placeInColumns(*run.master);
            else
                place(*run.master);
            for (const TOxalReportBand *detail : run.details)
                layOutDetail(*detail);
            m_line = masterLine;
            previous = values;
            firstRow = false;
        }
        if (!firstRow)
            closeGroups(run, 0);
        m_frame.column = 0;
    }

    double openedHeadersHeight(const DataRun &run, int from) const
    {
        double height = 0;
        for (qsizetype index = from; index < run.headers.size(); ++index)
            height += stackHeight(*run.headers.at(index));
        return height;
    }

    // Counted by walking the details, which already follow the master's row.
    double rowWithDetailsHeight(const DataRun &run)
    {
        double height = stackHeight(*run.master);
        for (const TOxalReportBand *band : run.details) {
            TOxalReportDataSource &detail = source(band->dataSetName);
            for (detail.first(); !detail.eof(); detail.next())
                height += stackHeight(*band);
        }
        return height;
    }

    void layOutDetail(const TOxalReportBand &band)
    {
        TOxalReportDataSource &detail = source(band.dataSetName);
        int line = 0;
        for (detail.first(); !detail.eof() && !m_frame.full; detail.next()) {
            m_line = ++line;
            place(band);
        }
    }

    const TOxalReportTemplate &m_report;
    const TOxalReportSources &m_sources;
    TOxalReportRunHost &m_host;
    QList<TOxalPreparedPage> m_pages;
    const TOxalReportPage *m_page = nullptr;
    PageBands m_bands;
    Frame m_frame;
    QList<const TOxalReportPage *> m_openSubReports;
    int m_line = 0;
    int m_placements = 0;
};

} // namespace

QList<TOxalPreparedPage> Oxal_LayOutReport(const TOxalReportTemplate &report, const TOxalReportSources &sources,
                                           TOxalReportRunHost &host)
{
    return Engine(report, sources, host).run();
}
