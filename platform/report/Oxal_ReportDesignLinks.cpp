/*
 * Follows the names by which child bands refer to their parent and sub-reports to their page. The
 * two renames change these references alone; the band's or page's own name is left to the caller.
 * Links are names, not indexes, so each call walks the page or the template to find them.
 */
#include "Oxal_ReportDesignLinks.h"

namespace {

// Names match whatever their case. An empty name matches nothing, so a child band without a parent
// is never taken for a link.
bool sameName(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void OxalReportDesignLinks::renameBand(TOxalReportPage &page, const QString &from, const QString &to)
{
    // An exact comparison: a change of case alone still carries over to the child bands.
    if (from == to)
        return;
    for (TOxalReportBand &band : page.bands) {
        if (band.kind == TOxalReportBandKind::Child && sameName(band.parentBand, from))
            band.parentBand = to;
    }
}

void OxalReportDesignLinks::renamePage(TOxalReportTemplate &report, const QString &from, const QString &to)
{
    if (from == to)
        return;
    for (TOxalReportPage &page : report.pages) {
        for (TOxalReportBand &band : page.bands) {
            for (TOxalReportObject &object : band.objects) {
                if (object.kind == TOxalReportObjectKind::SubReport && sameName(object.subReportPage, from))
                    object.subReportPage = to;
            }
        }
    }
}

void OxalReportDesignLinks::removeBand(TOxalReportPage &page, int band)
{
    // Bands are first marked and only then removed, as the parents' positions hold only while the
    // list is whole.
    QList<bool> removed(page.bands.size(), false);
    removed[band] = true;
    const auto parentRemoved = [&page, &removed](const TOxalReportBand &child) {
        const TOxalReportBand *parent = Oxal_ReportFindBand(page, child.parentBand);
        return parent && removed.at(parent - page.bands.constData());
    };
    // Sweeps until nothing new is marked, since a child may stand before its parent. With A, C
    // (after B), B (after A), removing A marks B in the first sweep and C in the second.
    for (bool more = true; more;) {
        more = false;
        for (qsizetype i = 0; i < page.bands.size(); ++i) {
            const TOxalReportBand &candidate = page.bands.at(i);
            if (!removed.at(i) && candidate.kind == TOxalReportBandKind::Child && parentRemoved(candidate)) {
                removed[i] = true;
                more = true;
            }
        }
    }
    // From the end, so that the indexes still to be visited stay right.
    for (qsizetype i = page.bands.size() - 1; i >= 0; --i) {
        if (removed.at(i))
            page.bands.removeAt(i);
    }
}

QString OxalReportDesignLinks::subReportOf(const TOxalReportTemplate &report, const QString &pageName)
{
    for (const TOxalReportPage &page : report.pages) {
        for (const TOxalReportBand &band : page.bands) {
            for (const TOxalReportObject &object : band.objects) {
                if (object.kind == TOxalReportObjectKind::SubReport && sameName(object.subReportPage, pageName))
                    return object.name;
            }
        }
    }
    return QString();
}
