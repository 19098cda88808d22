#pragma once

#include "Oxal_GridStyle.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>

// A repository of grid styles and style sheets by name, shared by every grid
// window: columns and views keep pointers to them, never copies.
class TOxalGridStyleRepository : public QObject
{
    Q_OBJECT

public:
    explicit TOxalGridStyleRepository(const QString &name, QObject *parent = nullptr);
    ~TOxalGridStyleRepository() override;

    TOxalGridStyle *addStyle(const QString &name);
    TOxalGridStyle *style(const QString &name) const; // nullptr when absent
    int styleCount() const { return int(m_styles.size()); }
    TOxalGridStyleSheet *addStyleSheet(const QString &name);
    TOxalGridStyleSheet *styleSheet(const QString &name) const;

private:
    // Looked up without regard to case, as component names are.
    std::map<QString, std::unique_ptr<TOxalGridStyle>> m_styles;
    std::map<QString, std::unique_ptr<TOxalGridStyleSheet>> m_sheets;
};
