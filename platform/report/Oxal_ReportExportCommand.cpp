/*
 * Adds the export action to a report preview's tool bar and window, and takes the user from the
 * chosen format through a file dialog to the written file. The constructor builds a menu from the
 * shared format list, and each entry leads to exportAs, which opens the dialog and returns at
 * once. Writing starts later, from the dialog's fileSelected signal, with the format of the filter
 * selected at that moment. The command belongs to the window and keeps references to it and to the
 * report, so both have to outlive it.
 */
#include "Oxal_ReportExportCommand.h"

#include "Oxal_Report.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

TOxalReportExportCommand::TOxalReportExportCommand(TOxalReport &report, QToolBar &toolBar, QWidget &window)
    : QObject(&window), m_report(report), m_window(window)
{
    auto *menu = new QMenu(&window);
    for (const TOxalReportExportFormat &format : Oxal_ReportExportFormats()) {
        QAction *action = menu->addAction(format.caption + u"…"_s);
        // Capturing the format by reference works because the list is a static that stays put
        // while the program runs.
        connect(action, &QAction::triggered, this, [this, &format] { exportAs(format); });
    }
    menu->addSeparator();
    m_onePicture = menu->addAction(u"Μία εικόνα για όλες τις σελίδες"_s);
    m_onePicture->setCheckable(true);

    auto *exportAction = new QAction(QIcon::fromTheme(u"document-save-as"_s), u"Εξαγωγή"_s, &window);
    exportAction->setObjectName(u"ExportAction"_s);
    exportAction->setToolTip(u"Εξαγωγή σε αρχείο (Ctrl+E)"_s);
    exportAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportAction->setShortcutContext(Qt::WindowShortcut);
    exportAction->setMenu(menu);
    connect(exportAction, &QAction::triggered, this,
            [this] { exportAs(Oxal_ReportExportFormats().first()); });
    toolBar.addSeparator();
    toolBar.addAction(exportAction);
    if (auto *button = qobject_cast<QToolButton *>(toolBar.widgetForAction(exportAction))) {
        button->setObjectName(u"ExportButton"_s);
        // Splits the button: a click triggers the action and exports in the list's first format,
        // while the arrow opens the menu. The button exists only once the tool bar has been given
        // the action.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    // The window holds the action as well, so that Ctrl+E does not depend on the tool bar being
    // visible.
    window.addAction(exportAction);
}

void TOxalReportExportCommand::exportAs(const TOxalReportExportFormat &format)
{
    QStringList filters;
    for (const TOxalReportExportFormat &each : Oxal_ReportExportFormats())
        filters << each.filter();
    // On the heap, because open() does not wait for the user; the dialog deletes itself on
    // closing.
    auto *dialog = new QFileDialog(&m_window, u"Εξαγωγή"_s);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(u"ExportFileDialog"_s);
    // Our own dialog: the same on every desktop, and one a test can drive.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(format.filter());
    dialog->setDefaultSuffix(format.suffix);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(proposedFileName(format));
    // Keeps the suffix added to a name typed without one in step with the filter.
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString &filter) {
        if (const TOxalReportExportFormat *chosen = formatOfFilter(filter))
            dialog->setDefaultSuffix(chosen->suffix);
    });
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog](const QString &fileName) {
        // The filter decides here; the format given to exportAs merely preselected one.
        const TOxalReportExportFormat *chosen = formatOfFilter(dialog->selectedNameFilter());
        if (chosen)
            write(*chosen, fileName);
    });
    dialog->open();
}

// Matches the whole filter text, so two formats must not share both caption and suffix. The result
// points into the static list, or is null when nothing matches.
const TOxalReportExportFormat *TOxalReportExportCommand::formatOfFilter(const QString &filter)
{
    for (const TOxalReportExportFormat &each : Oxal_ReportExportFormats()) {
        if (each.filter() == filter)
            return &each;
    }
    return nullptr;
}

void TOxalReportExportCommand::write(const TOxalReportExportFormat &format, const QString &fileName)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = m_report.ExportPrepared(format.kind, fileName, options());
    // Restored before the warning opens, so the message box does not show the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!written)
        QMessageBox::warning(&m_window, u"Εξαγωγή"_s, m_report.ErrorText());
}

QString TOxalReportExportCommand::proposedFileName(const TOxalReportExportFormat &format) const
{
    // What a file system refuses in a name becomes "_".
    static const QRegularExpression refused(u"[\\\\/:*?\"<>|]"_s);
    // Trimming first makes a name of blanks count as empty and take the fallback. "Sales: 1/2" as
    // PDF becomes "Sales_ 1_2.pdf".
    QString name = m_report.Name().trimmed();
    name.replace(refused, u"_"_s);
    if (name.isEmpty())
        name = u"Εκτύπωση"_s;
    return name + u'.' + format.suffix;
}

TOxalReportExportOptions TOxalReportExportCommand::options() const
{
    TOxalReportExportOptions options;
    const QString title = QGuiApplication::applicationDisplayName();
    options.author = title;
    options.subject = title + u" PDF export"_s;
    // Read at the time of writing, so the menu's current check mark counts; dotsPerInch keeps its
    // default.
    options.onePicture = m_onePicture->isChecked();
    return options;
}
