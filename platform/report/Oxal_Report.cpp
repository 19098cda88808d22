/*
 * Keeps a report template, lets callers change it by name, and turns it with its data sources into
 * pages ready for painting. `LoadFromFile` or `SetTemplate` comes first and drops earlier pages
 * and the script's run, while data sources and script variables stay. The setters change only the
 * template, so their effect shows after the next `PrepareReport`, which starts the script, lays
 * out the pages and checks the barcodes. A TOxalReportError thrown on the way ends here as a false
 * result with its message.
 */
#include "Oxal_Report.h"

#include "Oxal_ReportBarcode.h"
#include "Oxal_ReportError.h"
#include "Oxal_ReportLoader.h"
#include "Oxal_ReportPainter.h"
#include "Oxal_ReportScriptHost.h"
#include "Oxal_ReportScriptRun.h"

using namespace Qt::StringLiterals;

namespace {

// Names match without regard to case, and the first match wins. The pointer leads into the list
// itself, so it is good only until the list changes.
template <typename Item>
Item *findNamed(QList<Item> &items, const QString &name)
{
    for (Item &item : items) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

// A barcode whose text its kind cannot carry fails the run by name, rather
// than printing a blank where a code was expected.
void checkBarcodes(const QList<TOxalPreparedPage> &pages)
{
    for (const TOxalPreparedPage &page : pages) {
        for (const TOxalPreparedItem &item : page.items) {
            if (item.object->kind != TOxalReportObjectKind::Barcode)
                continue;
            // The text checked is that of the laid-out item, with its values filled in, so this
            // can run only after the layout. An empty answer means the text fits.
            const QString error = OxalReportBarcode::check(item.object->barcodeKind, item.text);
            if (!error.isEmpty())
                throw TOxalReportError(u"Το barcode «%1» δεν γράφει «%2»: %3"_s.arg(item.object->name, item.text, error));
        }
    }
}

} // namespace

TOxalReport::TOxalReport() = default;
// Defined here because destroying the script's run needs its full type.
TOxalReport::~TOxalReport() = default;

// Works apart from the loaded template: it changes neither that nor the stored error. `error` may
// be null if the caller needs no reason.
bool TOxalReport::ReadInfo(const QString &fileName, QString &name, QStringList &description, QString *error)
{
    try {
        OxalReportLoader::readInfo(fileName, name, description);
        return true;
    } catch (const TOxalReportError &failure) {
        if (error)
            *error = failure.message();
        return false;
    }
}

bool TOxalReport::LoadFromFile(const QString &fileName, const QString &pictureFolder)
{
    m_prepared.clear();
    m_run.reset();
    try {
        m_template = OxalReportLoader::load(fileName, pictureFolder);
    } catch (const TOxalReportError &failure) {
        // A failed load leaves an empty template, not the previous one. `PrepareReport` then finds
        // no pages and repeats the loading error kept in `m_error`.
        m_template = TOxalReportTemplate();
        return fail(failure.message());
    }
    m_error.clear();
    return true;
}

void TOxalReport::SetTemplate(const TOxalReportTemplate &report)
{
    m_prepared.clear();
    m_run.reset();
    m_template = report;
    m_error.clear();
}

// Always returns false, so that callers can store the message and leave in one statement.
bool TOxalReport::fail(const QString &message)
{
    m_error = message;
    return false;
}

// Goes through pages and bands in order, so of two objects with one name the earlier is found. The
// pointer leads into the template and does not outlive a new load.
TOxalReportObject *TOxalReport::FindObject(const QString &name)
{
    for (TOxalReportPage &page : m_template.pages) {
        for (TOxalReportBand &band : page.bands) {
            if (TOxalReportObject *object = findNamed(band.objects, name))
                return object;
        }
    }
    return nullptr;
}

// Hidden objects are visited too. `change` may edit an object but must not add or remove any,
// since the loops are still walking the lists.
void TOxalReport::ForEachObject(const std::function<void(TOxalReportObject &)> &change)
{
    for (TOxalReportPage &page : m_template.pages)
        for (TOxalReportBand &band : page.bands)
            for (TOxalReportObject &object : band.objects)
                change(object);
}

TOxalReportBand *TOxalReport::FindBand(const QString &name)
{
    for (TOxalReportPage &page : m_template.pages) {
        if (TOxalReportBand *band = findNamed(page.bands, name))
            return band;
    }
    return nullptr;
}

TOxalReportPage *TOxalReport::FindPage(const QString &name)
{
    return findNamed(m_template.pages, name);
}

bool TOxalReport::SetText(const QString &objectName, const QString &text)
{
    TOxalReportObject *object = FindObject(objectName);
    if (!object)
        return fail(u"Το αντικείμενο «%1» δεν υπάρχει στο πρότυπο"_s.arg(objectName));
    try {
        // The new text is built before it is assigned, so one that does not parse leaves the old
        // text in place.
        object->text = TOxalReportText(text);
    } catch (const TOxalReportError &failure) {
        return fail(failure.message());
    }
    return true;
}

bool TOxalReport::SetGroupCondition(const QString &bandName, const QString &condition)
{
    TOxalReportBand *band = FindBand(bandName);
    if (!band || band->kind != TOxalReportBandKind::GroupHeader)
        return fail(u"Η ζώνη ομάδας «%1» δεν υπάρχει στο πρότυπο"_s.arg(bandName));
    try {
        band->condition = Oxal_CompileReportExpr(condition);
    } catch (const TOxalReportError &failure) {
        return fail(failure.message());
    }
    // Set only once the condition has compiled, so source and compiled form stay in step.
    band->conditionSource = condition;
    return true;
}

bool TOxalReport::SetVisible(const QString &objectOrPageName, bool visible)
{
    // Pages are tried first: if a page and an object share a name, only the page changes. Bands
    // are not looked up.
    if (TOxalReportPage *page = FindPage(objectOrPageName)) {
        page->visible = visible;
        return true;
    }
    if (TOxalReportObject *object = FindObject(objectOrPageName)) {
        object->visible = visible;
        return true;
    }
    return fail(u"Το «%1» δεν υπάρχει στο πρότυπο"_s.arg(objectOrPageName));
}

bool TOxalReport::SetPageSize(const QString &pageName, double widthMm, double heightMm)
{
    TOxalReportPage *page = FindPage(pageName);
    if (!page)
        return fail(u"Η σελίδα «%1» δεν υπάρχει στο πρότυπο"_s.arg(pageName));
    page->paperWidth = widthMm;
    page->paperHeight = heightMm;
    return true;
}

bool TOxalReport::SetPageMargins(const QString &pageName, double left, double top, double right, double bottom)
{
    TOxalReportPage *page = FindPage(pageName);
    if (!page)
        return fail(u"Η σελίδα «%1» δεν υπάρχει στο πρότυπο"_s.arg(pageName));
    page->leftMargin = left;
    page->topMargin = top;
    page->rightMargin = right;
    page->bottomMargin = bottom;
    return true;
}

bool TOxalReport::SetBandColumns(const QString &bandName, int columns, double columnWidth, double columnGap)
{
    TOxalReportBand *band = FindBand(bandName);
    if (!band || columns < 1)
        return fail(u"Η ζώνη «%1» δεν υπάρχει στο πρότυπο"_s.arg(bandName));
    band->columns = columns;
    band->columnWidth = columnWidth;
    band->columnGap = columnGap;
    return true;
}

void TOxalReport::AddDataSet(const QString &name, TOxalDataSet *dataSet)
{
    // The upper-case key makes names independent of case, and adding a name again replaces its
    // source. `dataSet` is dereferenced here and must not be null.
    m_sources.insert(name.toUpper(), std::make_shared<TOxalReportDataSetSource>(name, *dataSet));
}

void TOxalReport::AddUserDataSet(const QString &name, TOxalReportUserDataSet callbacks)
{
    m_sources.insert(name.toUpper(), std::make_shared<TOxalReportUserSource>(name, std::move(callbacks)));
}

bool TOxalReport::PrepareReport()
{
    m_prepared.clear();
    if (m_template.pages.isEmpty())
        return fail(m_error.isEmpty() ? u"Δεν έχει φορτωθεί πρότυπο εκτύπωσης"_s : m_error);
    // Each preparation gets a new run, so script state does not carry over from the last one.
    // `OnGetValue` is handed over here and has to be set before.
    m_run = std::make_unique<TOxalReportScriptRun>(m_template, OnGetValue);
    try {
        m_run->start(m_scriptVariables);
        m_prepared = Oxal_LayOutReport(m_template, m_sources, *m_run);
        // Thrown inside the block so that it takes the same way out as errors of the script and
        // the layout.
        if (m_prepared.isEmpty())
            throw TOxalReportError(u"Το πρότυπο δεν έχει ορατή σελίδα"_s);
        checkBarcodes(m_prepared);
    } catch (const TOxalReportError &failure) {
        // A barcode fails only after the layout, when the pages are already there; clearing them
        // keeps a failed report from being painted.
        m_prepared.clear();
        return fail(failure.message());
    }
    m_error.clear();
    return true;
}

bool TOxalReport::SetScriptVariable(const QString &name, const QVariant &value)
{
    if (!TOxalReportScriptHost::isVariable(name))
        return fail(u"Η μεταβλητή «%1» δεν είναι μεταβλητή του σεναρίου"_s.arg(name));
    // Kept for the start of later runs, also after another template is loaded; a run that already
    // exists gets the value at once as well.
    m_scriptVariables.insert(name.toUpper(), value);
    if (m_run)
        m_run->setVariable(name, value);
    return true;
}

void TOxalReport::PaintPage(QPainter &painter, int index) const
{
    // `index` counts from 0 and has to be within the prepared pages, so `PrepareReport` must have
    // succeeded first.
    TOxalReportPainter().paint(painter, m_prepared.at(index));
}
