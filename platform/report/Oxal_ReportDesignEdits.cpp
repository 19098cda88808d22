/*
 * Edits a report template in place for a designer and supplies the names and captions it shows.
 * Objects are addressed by a path of page, band and object index, so a path holds only while
 * nothing before it in its list is removed or moved. findObject() checks a path's indexes;
 * objectAt() does not, and align(), spaceEvenly() and moveToBand() go through it, so their callers
 * must pass paths that exist. Names are compared without regard to case throughout.
 */
#include "Oxal_ReportDesignEdits.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Pages, bands and objects share one set of names, so a name used by any of them counts as taken.
bool nameTaken(const TOxalReportTemplate &report, const QString &name)
{
    for (const TOxalReportPage &page : report.pages) {
        if (page.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        for (const TOxalReportBand &band : page.bands) {
            if (band.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
            for (const TOxalReportObject &object : band.objects) {
                if (object.name.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

// Reduces a rectangle to the one coordinate that align() compares: x for the left, centre and
// right edges, y for the others.
double edgeOf(const QRectF &rect, TOxalReportAlignEdge edge)
{
    switch (edge) {
    case TOxalReportAlignEdge::Left: return rect.left();
    case TOxalReportAlignEdge::HorizontalCentre: return rect.center().x();
    case TOxalReportAlignEdge::Right: return rect.right();
    case TOxalReportAlignEdge::Top: return rect.top();
    case TOxalReportAlignEdge::VerticalCentre: return rect.center().y();
    case TOxalReportAlignEdge::Bottom: return rect.bottom();
    }
    return 0;
}

} // namespace

// Indexes straight into the lists, so the path must be valid. The reference is good until the
// lists it passes through change.
TOxalReportObject &OxalReportDesignEdits::objectAt(TOxalReportTemplate &report, const TOxalReportObjectPath &path)
{
    return report.pages[path.page].bands[path.band].objects[path.object];
}

// The indexes are checked from the outside in, since each list can be reached only once the one
// around it is known to exist. An index out of range answers null.
const TOxalReportObject *OxalReportDesignEdits::findObject(const TOxalReportTemplate &report,
                                                           const TOxalReportObjectPath &path)
{
    if (path.page < 0 || path.page >= report.pages.size())
        return nullptr;
    const TOxalReportPage &page = report.pages.at(path.page);
    if (path.band < 0 || path.band >= page.bands.size())
        return nullptr;
    const TOxalReportBand &band = page.bands.at(path.band);
    if (path.object < 0 || path.object >= band.objects.size())
        return nullptr;
    return &band.objects.at(path.object);
}

// The first match in page, band and object order wins; without a match a default path is returned.
TOxalReportObjectPath OxalReportDesignEdits::pathOf(const TOxalReportTemplate &report, const QString &objectName)
{
    for (int p = 0; p < report.pages.size(); ++p) {
        for (int b = 0; b < report.pages.at(p).bands.size(); ++b) {
            const QList<TOxalReportObject> &objects = report.pages.at(p).bands.at(b).objects;
            for (int o = 0; o < objects.size(); ++o) {
                if (objects.at(o).name.compare(objectName, Qt::CaseInsensitive) == 0)
                    return {p, b, o};
            }
        }
    }
    return {};
}

// Counts up from 1 and fills gaps: with Memo1 and Memo3 taken, the prefix "Memo" gives Memo2.
QString OxalReportDesignEdits::freeName(const TOxalReportTemplate &report, const QString &prefix)
{
    for (int number = 1;; ++number) {
        const QString name = prefix + QString::number(number);
        if (!nameTaken(report, name))
            return name;
    }
}

QString OxalReportDesignEdits::fieldExpression(const TOxalReportTemplate &report, const QString &dataSet,
                                               const QString &field)
{
    // Looks for the data set's name followed by a dot and a quote, as in FRSet."NAME". The name is
    // escaped so that its characters match literally, and the word boundary keeps FRSet from
    // matching inside MyFRSet.
    const QRegularExpression used(u"\\b(%1)\\.\""_s.arg(QRegularExpression::escape(dataSet)),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const TOxalReportPage &page : report.pages) {
        for (const TOxalReportBand &band : page.bands) {
            for (const TOxalReportObject &object : band.objects) {
                const QRegularExpressionMatch match = used.match(object.text.source());
                // Takes over the spelling already used in the template: if a text has frset."A",
                // asking for FRSet and B gives [frset."B"]. Without such a text the caller's
                // spelling is used.
                if (match.hasMatch())
                    return u"[%1.\"%2\"]"_s.arg(match.captured(1), field);
            }
        }
    }
    return u"[%1.\"%2\"]"_s.arg(dataSet, field);
}

void OxalReportDesignEdits::align(TOxalReportTemplate &report, const QList<TOxalReportObjectPath> &paths,
                                  TOxalReportAlignEdge edge)
{
    // The first object is the one the others are aligned to, so fewer than two leave nothing to
    // do.
    if (paths.size() < 2)
        return;
    const double target = edgeOf(objectAt(report, paths.first()).rect, edge);
    for (const TOxalReportObjectPath &path : paths) {
        QRectF &rect = objectAt(report, path).rect;
        // The rectangle is moved, not resized: with a target right edge of 100, an object from 30
        // to 80 shifts by 20 and ends up from 50 to 100.
        const double shift = target - edgeOf(rect, edge);
        const bool horizontal = edge == TOxalReportAlignEdge::Left || edge == TOxalReportAlignEdge::HorizontalCentre
            || edge == TOxalReportAlignEdge::Right;
        rect.translate(horizontal ? shift : 0, horizontal ? 0 : shift);
    }
}

void OxalReportDesignEdits::spaceEvenly(TOxalReportTemplate &report, const QList<TOxalReportObjectPath> &paths,
                                        Qt::Orientation direction)
{
    // The two outermost objects keep their places, so there must be a third one between them to
    // move.
    if (paths.size() < 3)
        return;
    const bool across = direction == Qt::Horizontal;
    QList<TOxalReportObjectPath> ordered = paths;
    auto start = [&](const TOxalReportObjectPath &path) {
        const QRectF &rect = objectAt(report, path).rect;
        return across ? rect.left() : rect.top();
    };
    auto length = [&](const TOxalReportObjectPath &path) {
        const QRectF &rect = objectAt(report, path).rect;
        return across ? rect.width() : rect.height();
    };
    // Works on a copy in order of position, so the order in which the objects were selected does
    // not matter.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const auto &a, const auto &b) { return start(a) < start(b); });
    double occupied = 0;
    for (const TOxalReportObjectPath &path : ordered)
        occupied += length(path);
    // Runs from the start of the first object to the end of the one that starts last.
    const double span = start(ordered.last()) + length(ordered.last()) - start(ordered.first());
    // Objects 20, 30 and 10 wide over a span of 100 occupy 60, leaving two gaps of 20: starting at
    // 0 they go to 0, 40 and 90. When they occupy more than the span, the gap is negative and they
    // overlap evenly.
    const double gap = (span - occupied) / (ordered.size() - 1);
    double next = start(ordered.first());
    for (const TOxalReportObjectPath &path : ordered) {
        QRectF &rect = objectAt(report, path).rect;
        if (across)
            rect.moveLeft(next);
        else
            rect.moveTop(next);
        next += length(path) + gap;
    }
}

void OxalReportDesignEdits::remove(TOxalReportTemplate &report, QList<TOxalReportObjectPath> paths)
{
    // From the last, so that the places of those still to go hold.
    std::sort(paths.begin(), paths.end(), [](const auto &a, const auto &b) {
        // Descending by page, band and object. Each path should be given once, because after a
        // removal the same index means the object that followed.
        return std::tie(a.page, a.band, a.object) > std::tie(b.page, b.band, b.object);
    });
    for (const TOxalReportObjectPath &path : paths) {
        if (findObject(report, path))
            report.pages[path.page].bands[path.band].objects.removeAt(path.object);
    }
}

TOxalReportObjectPath OxalReportDesignEdits::moveToBand(TOxalReportTemplate &report, const TOxalReportObjectPath &path,
                                                        int band, const QPointF &topLeft)
{
    // A copy, because the original is taken out of its list before the object is added to the
    // other band.
    TOxalReportObject object = objectAt(report, path);
    object.rect.moveTopLeft(topLeft);
    // Within its own band the object keeps its index, and so its place in the object order and its
    // path.
    if (band == path.band) {
        objectAt(report, path) = object;
        return path;
    }
    QList<TOxalReportBand> &bands = report.pages[path.page].bands;
    bands[path.band].objects.removeAt(path.object);
    bands[band].objects.append(object);
    // The object is now the last of its new band. Paths to objects that followed it in the old
    // band are one too high from here on, so callers should go on with the returned path.
    return {path.page, band, int(bands[band].objects.size()) - 1};
}

// Ranks band kinds from the top of the page down. The kinds not named, such as data, group and
// child bands, share rank 2, so the rank alone does not order them among themselves.
int OxalReportDesignEdits::displayRank(TOxalReportBandKind kind)
{
    switch (kind) {
    case TOxalReportBandKind::ReportTitle: return 0;
    case TOxalReportBandKind::PageHeader: return 1;
    case TOxalReportBandKind::Summary: return 3;
    case TOxalReportBandKind::PageFooter: return 4;
    default: return 2;
    }
}

QString OxalReportDesignEdits::bandKindCaption(TOxalReportBandKind kind)
{
    // Indexed by the numeric value of the kind, so the texts must stay in the order of
    // TOxalReportBandKind, and a new kind needs its caption at the same position.
    static const QString kinds[] = {u"Τίτλος εκτύπωσης"_s, u"Κεφαλίδα σελίδας"_s, u"Κύρια δεδομένα"_s,
                                    u"Δεδομένα λεπτομερειών"_s, u"Κεφαλίδα ομάδας"_s, u"Υποσέλιδο ομάδας"_s,
                                    u"Υποσέλιδο σελίδας"_s, u"Σύνοψη"_s, u"Θυγατρική ζώνη"_s};
    return kinds[int(kind)];
}

QString OxalReportDesignEdits::bandCaption(const TOxalReportBand &band)
{
    // Starts with kind and name, then adds only the parts that are set, in fixed order: the band
    // it follows, its data set in parentheses and its condition in square brackets. A master data
    // band Band1 on FRSet reads "Κύρια δεδομένα: Band1 (FRSet)".
    QString caption = bandKindCaption(band.kind) + u": "_s + band.name;
    if (!band.parentBand.isEmpty())
        caption += u" (μετά τη "_s + band.parentBand + u')';
    if (!band.dataSetName.isEmpty())
        caption += u" ("_s + band.dataSetName + u')';
    if (!band.conditionSource.isEmpty())
        caption += u" ["_s + band.conditionSource + u']';
    return caption;
}
