#pragma once

#include <QTextStream>

class TTestOffice;

// Times the collection workbench's set query and its one-row refresh and
// writes the figures to `out`.
void Bench_Workbench(TTestOffice &office, QTextStream &out);
// Times the moves through the rows of the workbench window with the phones
// shown; after Bench_Workbench, over its cases.
void Bench_WorkbenchMoves(TTestOffice &office, QTextStream &out);
