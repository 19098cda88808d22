// The report on a printer and in the print preview.

#include "Oxal_Report.h"

#include "Oxal_ReportExportCommand.h"
#include "Oxal_ReportPainter.h"

#include <QDialog>
#include <QPageSize>
#include <QPainter>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The page painter counts from the paper's corner, so the margins must be zero. ExactMatch keeps
// the template's own measures, where a fuzzy match could snap them to a standard size close by.
void setPaper(QPrinter &printer, const TOxalPreparedPage &page)
{
    printer.setPageSize(QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

// An empty name and "Default" in any case both mean the system's printer. The answer is still
// empty when the system has none, which callers have to check.
QString TOxalReport::printerToUse() const
{
    const bool systemDefault = m_printerName.isEmpty() || m_printerName.compare(u"Default"_s, Qt::CaseInsensitive) == 0;
    return systemDefault ? QPrinterInfo::defaultPrinterName() : m_printerName;
}

void TOxalReport::SetUpPrinter(QPrinter &printer) const
{
    const QString name = printerToUse();
    // Given an empty name, QPrinter would switch to PDF output, so it is then left as constructed.
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setFullPage(true);
    printer.setDocName(Name());
    if (!m_prepared.isEmpty())
        setPaper(printer, m_prepared.first());
}

bool TOxalReport::Print()
{
    if (!PrepareReport())
        return false;
    const QString name = printerToUse();
    if (name.isEmpty())
        return fail(u"Δεν υπάρχει εκτυπωτής για την εκτύπωση"_s);
    // QPrinter ignores a name it does not know and keeps the printer it had. Without this check
    // the report could come out on another printer.
    if (QPrinterInfo::printerInfo(name).isNull())
        return fail(u"Ο εκτυπωτής «%1» δεν βρέθηκε"_s.arg(name));
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    return printPages(printer);
}

// Prints on a printer the caller has chosen: its name and document name stay as they are, and just
// the full-page mode and the paper are set.
bool TOxalReport::Print(QPrinter &printer)
{
    if (!PrepareReport())
        return false;
    printer.setFullPage(true);
    setPaper(printer, m_prepared.first());
    return printPages(printer);
}

bool TOxalReport::printPages(QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        m_error = u"Ο εκτυπωτής «%1» δεν ξεκίνησε"_s.arg(printer.printerName());
        return false;
    }
    // One painter serves the whole run, so the pictures and fonts it keeps are shared between
    // pages.
    TOxalReportPainter pagePainter;
    for (int index = 0; index < m_prepared.size(); ++index) {
        // begin() has already opened the first sheet, so three pages take two newPage() calls. The
        // paper comes before newPage(), because a new layout holds from the next sheet on.
        if (index > 0) {
            setPaper(printer, m_prepared.at(index));
            printer.newPage();
        }
        pagePainter.paint(painter, m_prepared.at(index));
    }
    painter.end();
    return true;
}

// Blocks until the window closes. True means that the preview was shown, not that anything was
// printed; that answer goes to `printed`, which may be null.
bool TOxalReport::ShowPreview(QWidget *parent, bool *printed, bool canPrint)
{
    if (printed)
        *printed = false;
    if (!PrepareReport())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!canPrint) {
        // The bare preview widget has no print button, so `printed` keeps the false set above.
        QDialog dialog(parent);
        dialog.setWindowTitle(Name());
        auto *pages = new QPrintPreviewWidget(&printer, &dialog);
        // Qt asks for the pages whenever it rebuilds the preview; they are painted again from
        // m_prepared, with no new preparation.
        QObject::connect(pages, &QPrintPreviewWidget::paintRequested, &dialog,
                         [this](QPrinter *target) { printPages(*target); });
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(pages);
        if (screen)
            dialog.resize(screen->availableGeometry().size() * 0.9);
        pages->fitToWidth();
        dialog.exec();
        return true;
    }
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(Name());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter *target) { printPages(*target); });
    // QPrintPreviewDialog has no accessor for its tool bar or its page view, so both are looked up
    // among its children. If either is not found, the preview opens without that addition.
    if (auto *toolBar = dialog.findChild<QToolBar *>())
        new TOxalReportExportCommand(*this, *toolBar, dialog);
    // Read at a size one can read: most of the screen, the page as wide as the window.
    if (screen)
        dialog.resize(screen->availableGeometry().size() * 0.9);
    if (auto *pages = dialog.findChild<QPrintPreviewWidget *>())
        pages->fitToWidth();
    // The dialog is accepted only once its pages went to the printer.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (printed)
        *printed = accepted;
    return true;
}
