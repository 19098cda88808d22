#pragma once

#include <QString>

#include <stdexcept>

// A failure of the item store, its text the one shown to the user.
class EOxalItemError : public std::runtime_error
{
public:
    explicit EOxalItemError(const QString &text) : std::runtime_error(text.toStdString()) {}

    QString Text() const { return QString::fromUtf8(what()); }
};
