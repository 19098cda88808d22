#pragma once

#include <QStringView>

class QString;

// The one place where values become SQL text. Every builder that pastes a
// value into SQL goes through these, so that a quote in a name ("O'Brien")
// neither breaks the statement nor changes its meaning.

// The value as a Firebird string literal: between single quotes, each quote
// inside doubled ("O'Brien" gives 'O''Brien').
QString Oxal_SqlStringLiteral(QStringView value);

// The inside of such a literal, for texts that a caller puts between its own
// quotes (LIKE patterns, search texts).
QString Oxal_SqlDoubleQuotes(QStringView value);
