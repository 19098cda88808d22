/*
 * Turns stored parameter texts into editable cells and back, choosing the conversion by the kind
 * of the row. ShownValue and storedValue are the two directions of one mapping, so a change to a
 * kind's format in one needs the matching change in the other. Fill sets up the cells, and
 * ReadBack expects the same rows in the same order, since it pairs them with the cells by
 * position. The m_filling flag separates changes made by code from those reported through Edited.
 */
#include "Vell_AutoDocParamSheet.h"

#include "Vell_OneAutoDocRules.h"

#include <Oxal_CoreLib1.h>
#include <Oxal_DbIni.h>
#include <Oxal_MessageHook.h>

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QSignalBlocker>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString storedDateFormat = u"yyyy.MM.dd"_s;

// Matches a part of the name, so EXFLOAT counts as a number too.
bool isNumberKind(const QString &kind)
{
    return kind.contains(u"FLOAT"_s);
}

bool isDateKind(const QString &kind)
{
    return kind.contains(u"DATE"_s);
}

// The workstation's short date form, always with a four-digit year, so that
// a date read back never falls into another century.
QString shortDateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // The test keeps a four-digit form as it is, since replacing yy inside yyyy would double it;
    // dd/MM/yy becomes dd/MM/yyyy.
    if (!format.contains(u"yyyy"_s))
        format.replace(u"yy"_s, u"yyyy"_s);
    return format;
}

double workstationNumber(const QString &text, bool &ok)
{
    const QString trimmed = text.trimmed();
    // A blank cell counts as 0 and not as an error, for decimal and whole numbers alike.
    if (trimmed.isEmpty()) {
        ok = true;
        return 0;
    }
    return QLocale().toDouble(trimmed, &ok);
}

} // namespace

TVell_AutoDocParamSheet::TVell_AutoDocParamSheet(QWidget *parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({u"Περιγραφή"_s, u"Τιμή"_s});
    verticalHeader()->hide();
    setColumnWidth(DescrColumn, DescrWidth);
    setColumnWidth(ValueColumn, InitialValueWidth);
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetLocked(true);
    // itemChanged also fires when code sets a cell, so the flag is needed to report only the other
    // changes.
    connect(this, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling)
            Q_EMIT Edited();
    });
}

QString TVell_AutoDocParamSheet::ShownValue(const TVell_AutoDocRow &row)
{
    const QString &kind = row[TOneAutoDocRules::ColKind];
    const QString &value = row[TOneAutoDocRules::ColValue];
    if (isNumberKind(kind))
        return QLocale().toString(value.isEmpty() ? 0.0 : OxalDecStrToFloat(value), 'f', 2);
    if (isDateKind(kind)) {
        // A stored text that is not a real date in this form is shown as an empty cell.
        const QDate date = QDate::fromString(value.trimmed(), storedDateFormat);
        return date.isValid() ? QLocale().toString(date, shortDateFormat()) : QString();
    }
    if (kind == u"INT"_s && value.isEmpty())
        return u"0"_s;
    return value;
}

void TVell_AutoDocParamSheet::Fill(const QList<TVell_AutoDocRow> &rows)
{
    m_filling = true;
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        auto *descr = new QTableWidgetItem(rows[row][TOneAutoDocRules::ColDescr]);
        // Leaving out ItemIsEditable keeps the description locked even after SetLocked(false).
        descr->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        descr->setBackground(QColor(255, 255, 204));
        setItem(row, DescrColumn, descr);
        auto *value = new QTableWidgetItem(ShownValue(rows[row]));
        value->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setItem(row, ValueColumn, value);
    }
    m_filling = false;
}

void TVell_AutoDocParamSheet::SetValueCell(int row, const QString &text)
{
    if (row < 0 || row >= rowCount())
        return;
    m_filling = true;
    item(row, ValueColumn)->setText(text);
    m_filling = false;
}

bool TVell_AutoDocParamSheet::storedValue(const QString &kind, const QString &text, QString &stored, QString &error)
{
    bool ok = true;
    if (isNumberKind(kind)) {
        const double number = workstationNumber(text, ok);
        stored = FloatToOxalDecStr(number);
        error = u"'%1' δεν είναι αριθμός"_s.arg(text);
    } else if (isDateKind(kind)) {
        const QDate date = QLocale().toDate(text.trimmed(), shortDateFormat());
        // A blank cell is accepted and stored as an empty text; other text must parse as a date.
        ok = text.trimmed().isEmpty() || date.isValid();
        stored = date.isValid() ? date.toString(storedDateFormat) : QString();
        error = u"'%1' δεν είναι ημερομηνία"_s.arg(text);
    } else if (kind == u"INT"_s) {
        // Truncates toward zero: 12.7 is stored as 12 and -3.9 as -3.
        stored = QString::number(qint64(std::trunc(workstationNumber(text, ok))));
        error = u"'%1' δεν είναι αριθμός"_s.arg(text);
    } else {
        stored = text;
    }
    return ok;
}

bool TVell_AutoDocParamSheet::ReadBack(QList<TVell_AutoDocRow> &rows)
{
    // Text still being typed is not in the item yet, so the editor is committed before the cells
    // are read.
    CloseEditor();
    for (int row = 0; row < rows.size() && row < rowCount(); ++row) {
        QString stored;
        QString error;
        if (!storedValue(rows[row][TOneAutoDocRules::ColKind], item(row, ValueColumn)->text(), stored, error)) {
            OxalMessageDlgNoEsc(u"Σφάλμα Ανάγνωσης στο Πεδίο: <b><br>"_s
                                    + rows[row][TOneAutoDocRules::ColDescr].toHtmlEscaped() + u"</b><br>("_s
                                    + error.toHtmlEscaped() + u")"_s,
                                mkStop, {Oxal_MsgOKCaption()});
            return false;
        }
        rows[row][TOneAutoDocRules::ColValue] = stored;
    }
    return true;
}

void TVell_AutoDocParamSheet::CloseEditor()
{
    QWidget *editor = indexWidget(currentIndex());
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    // Commits before closing, because closing alone would drop the typed text. The flag is not
    // raised here, so a changed cell is reported through Edited.
    commitData(editor);
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TVell_AutoDocParamSheet::SetLocked(bool locked)
{
    m_locked = locked;
    // Only the user's ways to open an editor change; Fill and SetValueCell still write to a locked
    // sheet.
    setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                           : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
}

void TVell_AutoDocParamSheet::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // The value column takes what the description and the margin leave, but at least 100: a
    // viewport of 600 gives 380, one of 300 gives 100.
    setColumnWidth(ValueColumn, qMax(InitialValueWidth / 3, viewport()->width() - DescrWidth - ValueMargin));
}
