/*
 * Fills a list widget with the print templates of one report kind and tells which one is chosen.
 * Fill rebuilds the items from the dataset's rows, and passes decides by base name which rows
 * enter. Each item carries its base name and file under two data roles, so Select and the two
 * getters work on the items alone and need no dataset afterwards.
 */
#include "Vell_PrExTemplList.h"

#include <Oxal_DataSet.h>

#include <QBrush>
#include <QColor>

using namespace Qt::StringLiterals;

namespace {

constexpr int TemplateNameRole = Qt::UserRole;
constexpr int TemplateFileRole = Qt::UserRole + 1;
constexpr int UserTemplateKind = 1;

} // namespace

TVell_PrExTemplList::TVell_PrExTemplList(QChar letter, QWidget *parent) : QListWidget(parent), m_letter(letter) {}

bool TVell_PrExTemplList::passes(const QString &baseName, const QString &kindFilter) const
{
    // The second character marks the owner and is overwritten below, so a filter that is not empty
    // needs at least two characters. With the letter W and an empty filter, "W?9999" becomes
    // "WA9999" and "WU9999".
    QString application = kindFilter.isEmpty() ? QString(m_letter) + u"?9999"_s : kindFilter;
    QString user = application;
    application[1] = u'A';
    user[1] = u'U';
    const QString upper = baseName.toUpper();
    return upper.startsWith(application) || upper.startsWith(user);
}

void TVell_PrExTemplList::Fill(const TOxalDataSet &templates, const QString &kindFilter)
{
    // Read before clear(), which deletes the items that hold the name.
    const QString chosen = ChosenBaseName();
    clear();
    if (!templates.isActive())
        return;
    const int name = templates.fieldIndex(u"TE_BNAME"_s);
    const int file = templates.fieldIndex(u"TE_FNAME"_s);
    const int descr = templates.fieldIndex(u"TE_DESCR"_s);
    const int kind = templates.fieldIndex(u"TE_KIND"_s);
    for (int row = 0; row < templates.recordCount(); ++row) {
        const QString baseName = templates.valueAt(row, name).toString();
        if (!passes(baseName, kindFilter))
            continue;
        auto *item = new QListWidgetItem(baseName + u" - "_s + templates.valueAt(row, descr).toString(), this);
        item->setData(TemplateNameRole, baseName);
        item->setData(TemplateFileRole, templates.valueAt(row, file).toString());
        // Without a TE_KIND field each row takes the application's colour.
        const bool user = kind >= 0 && templates.valueAt(row, kind).toInt() == UserTemplateKind;
        item->setForeground(QBrush(user ? QColor(128, 0, 0) : QColor(0, 0, 128)));
    }
    // The first row stands in when the former choice no longer passes.
    if (!Select(chosen) && count() > 0)
        setCurrentRow(0);
}

bool TVell_PrExTemplList::Select(const QString &baseName)
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(TemplateNameRole).toString() == baseName) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

QString TVell_PrExTemplList::ChosenBaseName() const
{
    const QListWidgetItem *chosen = currentItem();
    return chosen ? chosen->data(TemplateNameRole).toString() : QString();
}

QString TVell_PrExTemplList::ChosenFile() const
{
    const QListWidgetItem *chosen = currentItem();
    return chosen ? chosen->data(TemplateFileRole).toString() : QString();
}
