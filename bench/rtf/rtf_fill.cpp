// rtf_fill TEMPLATE DATA OUTPUT: fills an RTF template from a JSON data file
// (variables, datasets, settings) into OUTPUT. Exit code 1 and the run's
// error text on standard error when it fails; no output file then.

#include "RtfFiller.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: rtf_fill TEMPLATE DATA OUTPUT\n");
        return 2;
    }
    QString error;
    if (!fillTemplate(args.at(1), args.at(2), args.at(3), error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
