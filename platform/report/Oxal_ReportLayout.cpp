#include "Oxal_ReportLayout.h"

#include "Oxal_ReportDataSource.h"
#include "Oxal_ReportError.h"
#include "Oxal_ReportTemplate.h"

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
        for (const TOxalReportPage &page : m_report.pages) {
            if (page.visible)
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

    void layOutPage(const TOxalReportPage &page)
    {
        m_page = &page;
        m_bands = sortBands(page);
        m_printableWidth = (page.paperWidth - page.leftMargin - page.rightMargin) * OxalReportUnitsPerMm;
        m_printableHeight = (page.paperHeight - page.topMargin - page.bottomMargin) * OxalReportUnitsPerMm;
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
        m_y = 0;
        m_column = 0;
        m_pageHasData = false;
        if (first && m_bands.title)
            placeAt(*m_bands.title, 0);
        if (m_bands.header)
            placeAt(*m_bands.header, 0);
    }

    void finishPage()
    {
        if (!m_bands.footer)
            return;
        m_y = m_printableHeight - m_bands.footer->height;
        placeAt(*m_bands.footer, 0);
    }

    void newPage()
    {
        finishPage();
        startPage(false);
    }

    double limit() const { return m_printableHeight - (m_bands.footer ? m_bands.footer->height : 0); }

    // A band taller than a whole page still goes on one, cut at its foot.
    void makeRoom(double height)
    {
        if (m_y + height > limit() + 1e-6 && m_pageHasData)
            newPage();
    }

    void place(const TOxalReportBand &band)
    {
        m_column = 0;
        makeRoom(band.height);
        placeAt(band, 0);
        m_pageHasData = true;
    }

    void placeAt(const TOxalReportBand &band, double xOffset)
    {
        m_host.beforePrint(band);
        TOxalPreparedPage &page = m_pages.last();
        const int line = ++m_placements;
        const QPointF origin(m_page->leftMargin * OxalReportUnitsPerMm + xOffset,
                             m_page->topMargin * OxalReportUnitsPerMm + m_y);
        for (const TOxalReportObject &object : band.objects) {
            if (!object.visible)
                continue;
            TOxalPreparedItem item{&object, object.rect.translated(origin), QString(), line};
            try {
                // Kept alive while it runs: a script it calls may give the memo a new text.
                const TOxalReportText text = object.text;
                item.text = text.evaluate(*this);
            } catch (const TOxalReportError &error) {
                throw TOxalReportError(u"%1 (αντικείμενο «%2»)"_s.arg(error.message(), object.name));
            }
            page.items << item;
        }
        m_y += band.height;
    }

    // Records across the columns of the band, then down.
    void placeInColumns(const TOxalReportBand &band)
    {
        const double width = band.columnWidth > 0
            ? band.columnWidth
            : (m_printableWidth - (band.columns - 1) * band.columnGap) / band.columns;
        if (m_column == 0) {
            makeRoom(band.height);
            m_rowTop = m_y;
        }
        m_y = m_rowTop;
        placeAt(band, m_column * (width + band.columnGap));
        m_pageHasData = true;
        m_column = (m_column + 1) % band.columns;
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
            if (header.startNewPage && !firstRow && m_pageHasData)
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
        for (master.first(); !master.eof(); master.next()) {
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
        m_column = 0;
    }

    static double openedHeadersHeight(const DataRun &run, int from)
    {
        double height = 0;
        for (qsizetype index = from; index < run.headers.size(); ++index)
            height += run.headers.at(index)->height;
        return height;
    }

    // Counted by walking the details, which already follow the master's row.
    double rowWithDetailsHeight(const DataRun &run)
    {
        double height = run.master->height;
        for (const TOxalReportBand *band : run.details) {
            TOxalReportDataSource &detail = source(band->dataSetName);
            for (detail.first(); !detail.eof(); detail.next())
                height += band->height;
        }
        return height;
    }

    void layOutDetail(const TOxalReportBand &band)
    {
        TOxalReportDataSource &detail = source(band.dataSetName);
        int line = 0;
        for (detail.first(); !detail.eof(); detail.next()) {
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
    double m_printableWidth = 0;
    double m_printableHeight = 0;
    double m_y = 0;
    double m_rowTop = 0;
    int m_column = 0;
    int m_line = 0;
    int m_placements = 0;
    bool m_pageHasData = false;
};

} // namespace

QList<TOxalPreparedPage> Oxal_LayOutReport(const TOxalReportTemplate &report, const TOxalReportSources &sources,
                                           TOxalReportRunHost &host)
{
    return Engine(report, sources, host).run();
}
