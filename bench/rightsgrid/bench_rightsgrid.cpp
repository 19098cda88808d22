// A user card opens eight rights grids over the whole catalogue. Measures the
// fill, link and first paint of one rights grid of 600 mixed elements
// (sections, four rights, field rights, lists, multi-options, limits) against
// the criteria grid holding 600 criterion rows, in one run on the offscreen
// platform, and prints the ratio rights / criteria of the best of three.

#include "OxalCrCell.h"
#include "OxalCrGrid.h"
#include "OxalRightsGrid.h"
#include "Oxal_Strings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPixmap>

#include <cstdio>
#include <functional>

namespace {

constexpr int Elements = 600;
constexpr int Repeats = 3;

// Option lists handed to the grids by pointer, so they must outlive them. The multi-options carry
// one bit each, 1 to 128, so that several fit in one number.
struct Lists
{
    TOxalStrings options;
    TOxalStrings multiOptions;

    Lists()
    {
        for (int i = 0; i < 6; ++i)
            options.AddObject(QStringLiteral("Επιλογή %1").arg(i), i);
        for (int i = 0; i < 8; ++i)
            multiOptions.AddObject(QStringLiteral("Κατηγορία %1").arg(i), 1 << i);
    }
};

// Adds the element for position i and returns its index in RightsArr. Ten positions make one
// cycle, so 600 elements hold 60 sections, 180 table rights and 60 of each other kind.
int addRight(TOxalRightsGrid &grid, Lists &lists, int i)
{
    const QString descr = QStringLiteral("Δικαίωμα %1").arg(i);
    switch (i % 10) {
    case 0: return grid.AddSection(QStringLiteral("Ενότητα %1").arg(i / 10), 0);
    case 1:
    case 2:
    case 3: return grid.AddTableRights(100 + i, descr, 0);
    case 4: return grid.AddFieldReqRights(10000 + i, descr, 0, QStringLiteral("T_YPOTHES.F%1").arg(i));
    case 5: return grid.AddFieldRights(11000 + i, descr, 0, QStringLiteral("T_YPOTHES.F%1").arg(i));
    case 6: return grid.AddComboSelection(150000 + i, descr, 0, &lists.options);
    // A list goes in as the last pointer and a multi-option as the first; the unused one is null.
    case 7: return grid.AddSingleColSelection(100000 + i, rdtList, 0, nullptr, &lists.options, descr);
    case 8: return grid.AddSingleColSelection(100000 + i, rdtMultiOption, 0, &lists.multiOptions, nullptr, descr);
    }
    // Reached when i % 10 is 9.
    return grid.AddMaxRecsRow(120000 + i, descr, 0);
}

// Elements are added first, because the row count and the links depend on how many are in use. The
// window owns the grid and deletes it.
void fillRights(QWidget &window, Lists &lists)
{
    auto *grid = new TOxalRightsGrid(&window);
    grid->setGeometry(window.rect());
    for (int i = 0; i < Elements; ++i) {
        const int idx = addRight(*grid, lists, i);
        // The fourth value alternates: 0 for even positions, 12500 for odd ones.
        grid->RightsArr[idx].Values = {1, 0, 1, 12500 * (i % 2)};
    }
    grid->setRowCount(grid->RightsArrUsedCount() + 1);
    for (int i = 0; i < grid->RightsArrUsedCount(); ++i) {
        // Element i goes to row i + 1, which leaves row 0 free and is why the row count is one
        // higher.
        grid->Right_LinkToRow(i, i + 1);
        grid->Oxal_PrepDisp_ARightElem(i);
    }
    grid->setColumnWidth(0, 16);
    grid->setColumnWidth(1, 50);
    grid->setColumnWidth(2, 260);
    grid->AdjustColWidths();
    // Renders at once into a pixmap, so the paint falls within the measured time instead of
    // waiting for the event loop.
    grid->viewport()->grab();
}

// Sizes both tables before filling them. Unlike the rights grid, criterion i sits in row i.
// Combos, text and integer criteria take turns, 200 of each.
void fillCriteria(QWidget &window, Lists &lists)
{
    auto *grid = new TOxalCrGrid(&window);
    grid->setGeometry(window.rect());
    grid->Criteria_SetSize(Elements + 1);
    grid->LinkTable_SetSize(Elements);
    grid->Criteria_Clear();
    grid->LinkTable_Clear();
    grid->setRowCount(Elements);
    for (int i = 0; i < Elements; ++i) {
        const QString descr = QStringLiteral("Κριτήριο %1").arg(i);
        const int idx = i % 3 == 0 ? grid->Criterio_AddCombo(i, crtCheckCombo, descr, {}, &lists.multiOptions, nullptr)
                                   : grid->Criterio_AddS(i, i % 3 == 1 ? crtStr : crtInt, descr, {});
        grid->Cell(1, i)->setText(descr);
        grid->Criterio_LinkToRow(idx, i);
        grid->Oxal_PrepDisp_ACritElem(idx);
    }
    grid->horizontalHeader()->resizeSection(1, 260);
    grid->viewport()->grab();
}

// Each run gets a new window, so no grid is reused; creating, showing and deleting it stay outside
// the timer. The lists are declared before the window and so outlive its grid.
double bestMilliseconds(const std::function<void(QWidget &, Lists &)> &fill)
{
    Lists lists;
    double best = 1e300;
    for (int run = 0; run < Repeats; ++run) {
        QWidget window;
        window.resize(900, 600);
        window.show();
        QElapsedTimer timer;
        timer.start();
        fill(window, lists);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // A platform already set is kept, so the bench can also run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both results are dropped; these passes only keep first-use costs out of the measured ones.
    bestMilliseconds(fillRights); // warm fonts and caches
    bestMilliseconds(fillCriteria);
    const double rights = bestMilliseconds(fillRights);
    const double criteria = bestMilliseconds(fillCriteria);
    // A ratio above 1 means the rights grid is the slower one.
    std::printf("fill, link and first paint of %d rows: rights grid %.2f ms, criteria grid %.2f ms, ratio %.2f\n",
                Elements, rights, criteria, rights / criteria);
    return 0;
}
