#pragma once

#include <QString>

// The product gates its newer columns by the database's schema version,
// compared as text ("04.078" < "04.079" < "04.107"). A database made by this
// project's own schema/ records its own numbering, "01." and its last script
// number, which would compare below every gate although its scripts make every
// gated column: such a version counts as the level those scripts state,
// Vell_BuiltSchemaLevel. Any other version is compared as written, so that an
// older product database keeps its gates.
inline const QString Vell_BuiltSchemaLevel = QStringLiteral("04.107");

// The level a recorded version stands for.
QString Vell_SchemaLevel(const QString &recorded);
// The level of `recorded` above `threshold`, and at or above it.
bool Vell_SchemaAbove(const QString &recorded, const QString &threshold);
bool Vell_SchemaAtLeast(const QString &recorded, const QString &threshold);
// The same for the logged-in database's version (Appl_Info's current schema).
bool Vell_DbSchemaAbove(const QString &threshold);
bool Vell_DbSchemaAtLeast(const QString &threshold);
