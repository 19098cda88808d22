#pragma once

#include <QString>
#include <QStringList>

// The sections of a number format mask ("positive;negative;zero"): split at
// each ';' outside single or double quotes, the quotes kept in the sections.
// The script runtime and the report engine read masks of the same form, so
// both split them here.
QStringList Oxal_SplitFormatSections(const QString &mask);
