#pragma once

#include <QHeaderView>

class QStandardItemModel;

// A header of sections standing on its own, over no view: each section has a
// text and a width, and its left edge follows from the widths before it.
class TOxalHeaderControl : public QHeaderView
{
    Q_OBJECT
public:
    explicit TOxalHeaderControl(QWidget *parent = nullptr);

    int SectionCount() const;
    void AddSection(const QString &text, int width);
    void InsertSection(int index, const QString &text, int width);
    void DeleteSection(int index);
    QString SectionText(int index) const;
    void SetSectionText(int index, const QString &text);
    int SectionWidth(int index) const { return sectionSize(index); }
    void SetSectionWidth(int index, int width) { resizeSection(index, width); }
    int SectionLeft(int index) const { return sectionPosition(index); }
    int SectionRight(int index) const { return sectionPosition(index) + sectionSize(index); }
    int SectionsWidth() const { return length(); }

private:
    QStandardItemModel *m_sections;
};
