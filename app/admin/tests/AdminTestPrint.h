#pragma once

#include "ReportTestSupport.h"

#include <QString>

// The text of every page of a printed PDF, its blanks folded.
inline QString Admin_PdfText(const QString &pdf)
{
    QString text;
    for (int page = 1; page <= ReportTest::pdfPageCount(pdf); ++page)
        text += ReportTest::pdfPageText(pdf, page);
    return text.simplified();
}
