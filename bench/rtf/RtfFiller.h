#pragma once

#include <QtCore/QString>

// Fills a template with the variables and datasets of a data file into an
// output document; false with the run's error text when it fails.
bool fillTemplate(const QString &templateFile, const QString &dataFile, const QString &outputFile, QString &error);
