#pragma once

#include <QCheckBox>
#include <QObject>
#include <QString>

// The named parts the print windows build their options and datasets from:
// the names are what tests, settings keys and templates find them by.

template <class Part, class Parent>
Part *Vell_PrExNamed(Parent *parent, const QString &name)
{
    auto *part = new Part(parent);
    part->setObjectName(name);
    return part;
}

inline QCheckBox *Vell_PrExOption(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}
