#pragma once

#include "Vell_AutoDocDefinition.h"

#include <QTableWidget>

// The editable sheet of a type's definitions: row 0 the header of the
// generation (bold, maroon), then one definition a row, the cells plain
// texts. It reads and writes the definition text through the codec, and
// exchanges its cells with Excel 97-2003 files.
class TVell_AutoDocSheet : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int SpareRows = 50;

    explicit TVell_AutoDocSheet(QWidget *parent = nullptr);

    TVell_AutoDocGeneration Generation() const { return m_generation; }
    // Empties the sheet and lays out the header of the generation.
    void Lay_Out(TVell_AutoDocGeneration generation);
    // The definitions of a text below the header.
    void Fill(const QString &definition);
    // The definition text of the rows below the header.
    QString Definition() const;
    // The rows below the header, down to the last one holding a cell.
    QList<TVell_AutoDocRow> DataRows() const;

    // The file's first sheet into the cells, every cell as its text, then
    // the header again. False with the reason when it cannot be read; the
    // sheet is then unchanged.
    bool LoadXls(const QString &fileName, QString &error);
    // The header and the rows as an .xls workbook.
    bool SaveXls(const QString &fileName, QString &error) const;

private:
    void setRowCountFor(int dataRows);
    void layHeader();
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString &text);

    TVell_AutoDocGeneration m_generation = TVell_AutoDocGeneration::Fourth;
};
