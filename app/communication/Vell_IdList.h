#pragma once

#include <QString>

// A list of record IDs as a notice hands it ("(" + IDs joined by ",", with
// or without the closing ")"), rebuilt from its integers alone, in
// parentheses; empty when it holds none. What is no integer is dropped, so
// that nothing but numbers reaches a statement.
QString Vell_IntegerIdList(const QString &list);
