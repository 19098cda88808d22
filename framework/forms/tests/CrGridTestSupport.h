#pragma once

#include "OxalCrCell.h"
#include "OxalCrGrid.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_MessageRecorder.h"
#include "Oxal_Strings.h"

#include <QHeaderView>
#include <QLocale>
#include <QWidget>
#include <QtTest>

#include <memory>

// A search window's criteria area in small: a hidden panel for the editors,
// a grid laid out as the search windows do it (headings where a group begins),
// and the lists of the list criteria.
class TCrGridTestWindow : public QWidget
{
public:
    TCrGridTestWindow()
        : Hidden(new QWidget(this))
        , Grid(new TOxalCrGrid(this))
    {
        Hidden->hide();
        Grid->HiddenWinControl = Hidden;
        Grid->setGeometry(0, 0, 600, 300);
        Grid->horizontalHeader()->resizeSection(1, 172);
        resize(600, 300);
        Grid->Criteria_SetSize(150);
        Grid->LinkTable_SetSize(150);
        Grid->Criteria_Clear();
        Grid->LinkTable_Clear();
        Grid->setRowCount(150);
    }

    // A heading row before the next criterion.
    void AddHeading(const QString &text)
    {
        Grid->setSpan(m_rows, 0, 1, Grid->columnCount());
        Grid->Cell(0, m_rows)->setText(text);
        ++m_rows;
    }

    int AddRow(int idx)
    {
        Grid->Cell(1, m_rows)->setText(Grid->CritArr.at(idx).Descr);
        Grid->Criterio_LinkToRow(idx, m_rows);
        Grid->Oxal_PrepDisp_ACritElem(idx);
        return m_rows++;
    }

    void Finish()
    {
        Grid->Criteria_SetSize(Grid->CritArrUsedCount());
        Grid->setRowCount(m_rows);
        Grid->TrapChanges = true;
    }

    QRect CellRect(int col, int row) const
    {
        return Grid->visualRect(Grid->model()->index(row, col));
    }

    QPoint CellCentre(int col, int row) const { return CellRect(col, row).center(); }

    // The background of a row, read where column 1 holds no text.
    QColor RowBackground(int row)
    {
        const QImage image = Grid->viewport()->grab().toImage();
        const QRect cell = CellRect(1, row);
        return image.pixelColor(cell.right() - 3, cell.top() + 2);
    }

    QWidget *Hidden;
    TOxalCrGrid *Grid;

private:
    int m_rows = 0;
};

// Typed key by key as text: the test library's key clicks know only ASCII.
inline void crTestType(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A list of items with their objects, as the hosts give the list criteria.
inline std::unique_ptr<TOxalStrings> crTestList(std::initializer_list<std::pair<QString, int>> items)
{
    auto list = std::make_unique<TOxalStrings>();
    for (const auto &[text, object] : items)
        list->AddObject(text, object);
    return list;
}
