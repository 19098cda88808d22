#pragma once

#include <QString>
#include <QStringList>

// Fills the "%s" places of a text in order; places beyond the values stay.
QString Vell_WithTexts(QString format, const QStringList &values);
