#pragma once

#include <QTabWidget>

// The details' tabs of the workbench: a tab whose figure is above 0 is
// drawn in bold.
class TVell_CollDetailTabs : public QTabWidget
{
    Q_OBJECT
public:
    explicit TVell_CollDetailTabs(QWidget *parent = nullptr);

    void SetTabBold(int index, bool bold);
    bool TabBold(int index) const;
};
