#pragma once

#include <QListWidget>
#include <QString>

class TOxalDataSet;

// One template list of the print window (Word or Excel): the rows of its
// local template table whose base name carries the chosen report kind, of
// the application ("A") or of the user ("U"). Application templates show in
// navy, the user's in maroon.
class TVell_PrExTemplList : public QListWidget
{
public:
    // `letter` is the first letter of the list's templates: "W" or "E".
    TVell_PrExTemplList(QChar letter, QWidget *parent = nullptr);

    // Shows the rows that pass `kindFilter` ("W?" or "E?", the kind, "_"),
    // keeping the chosen template when it still shows; before any kind is
    // chosen (an empty filter) only kind 9999 shows.
    void Fill(const TOxalDataSet &templates, const QString &kindFilter);
    bool Select(const QString &baseName);
    QString ChosenBaseName() const;
    QString ChosenFile() const;

private:
    bool passes(const QString &baseName, const QString &kindFilter) const;

    QChar m_letter;
};
