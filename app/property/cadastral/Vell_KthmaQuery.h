#pragma once

#include <QString>
#include <QVariantList>

#include <memory>

class TOxalKbmClientQuery;

// The cadastral windows' own statements through the program's data module.
// Both raise EOxalServerError when the server refuses.

// The rows of a select, opened, its values bound.
std::unique_ptr<TOxalKbmClientQuery> Vell_KthmaOpen(const QString &sql, const QVariantList &params = {});
// A statement that changes rows, its values bound.
void Vell_KthmaExecute(const QString &sql, const QVariantList &params = {});
