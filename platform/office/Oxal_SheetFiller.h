#pragma once

#include "Oxal_SheetReport.h"
#include "Oxal_SheetSources.h"
#include "Oxal_Workbook.h"

#include <memory>
#include <vector>

// One run of a sheet report over a workbook: every sheet's template rows
// written again with their tags filled, their bands repeated (a filtered
// or ranged data set's band nested under the band above it) and their
// looks, heights, merges and formulas carried to where the rows went.
class TOxalSheetFiller
{
public:
    TOxalSheetFiller(const TOxalSheetReport &report, TOxalWorkbook &book);
    ~TOxalSheetFiller();

    // False, with the reason, when a data set handed to the report is gone.
    bool prepare(QString &error);
    bool fillSheet(TOxalWorkbookSheet &sheet, QString &error);
    QVariant currentValue(const QString &table, const QString &field) const;

private:
    struct TPart;
    struct TTemplateCell;
    struct TTemplateRow;
    struct TPendingFormula
    {
        int column;
        int row;         // where it is written
        int templateRow; // where the template has it
        QString formula;
    };

    TOxalSheetSource *source(const QString &upperName) const;
    bool compileRow(const TOxalWorkbookSheet &sheet, int row, int lastColumn, TTemplateRow &compiled, QString &error);
    bool compileCell(const TOxalWorkbookCell &cell, TTemplateCell &compiled, QString &error) const;
    bool compileTag(const QString &tagText, TPart &part, QString &error) const;
    TOxalSheetSource *bandOfTag(const QString &tagText) const;
    qsizetype nestedRows(const std::vector<TTemplateRow> &rows, qsizetype from) const;
    bool walk(const std::vector<TTemplateRow> &rows, qsizetype from, qsizetype count, QString &error);
    bool writeRow(const TTemplateRow &row, QString &error);
    bool fillCell(const TTemplateCell &cell, TOxalWorkbookCell &filled, QString &error);
    bool resolve(const TPart &part, QVariant &value, QString &error) const;
    void offer(const QString &field, QVariant &value) const;
    TOxalWorkbookCell typedCell(const QVariant &value, const TOxalWorkbookCell &templateCell);
    TOxalWorkbookCell dateCell(const QDateTime &when, const TOxalWorkbookCell &templateCell);
    int formatIndex(const QString &format);
    void carryLayout(const TOxalWorkbookSheet &sheet, const std::vector<TTemplateRow> &rows);

    const TOxalSheetReport &m_report;
    TOxalWorkbook &m_book;
    std::vector<std::unique_ptr<TOxalSheetSource>> m_sources;
    QMap<QString, TOxalSheetSource *> m_sourceByName; // by upper-case name
    // The sheet being written.
    TOxalWorkbookSheet m_out;
    int m_lastOut = 0;
    QList<int> m_templateOf; // template row of each written row, from row 1
    QList<TPendingFormula> m_formulas;
};
