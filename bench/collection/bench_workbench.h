#pragma once

#include <QTextStream>

class TTestOffice;

// Times the collection workbench's set query and its one-row refresh and
// writes the figures to `out`.
void Bench_Workbench(TTestOffice &office, QTextStream &out);
