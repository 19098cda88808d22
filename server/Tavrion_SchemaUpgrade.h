#pragma once

#include <QList>

class TOxalFbAttachment;
struct TTavrionSchemaScript;

// Brings a database made by an earlier build up to `scripts`: each script
// above the version recorded in T_DBVERSION runs, in order, in a transaction
// of its own that also records its number, so that a failed script changes
// nothing and the ones before it stay. Throws std::runtime_error naming the
// script, the line and the database's error.
void Tavrion_UpgradeSchema(const TOxalFbAttachment &database, const QList<TTavrionSchemaScript> &scripts);
