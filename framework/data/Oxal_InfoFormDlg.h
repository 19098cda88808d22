#pragma once

#include <Oxal_FormF.h>

class QAction;
class QLabel;
class QToolButton;
class TOxalHTMLabel;
class TOxal_ApplInfo;

// The base of the product's information box: the running program along the
// bottom edge, a greeting, and a picture that opens the database-server
// window. The product creates it, sets its settings section and fills its
// details in Update_Info.
class TOxal_InfoFormF : public TOxalFormF
{
    Q_OBJECT
public:
    explicit TOxal_InfoFormF(TOxal_ApplInfo &applInfo);

    // Texts and greeting of the display language (1 Greek, 2 English).
    void Init_Language() override;
    void FormClose(TOxalCloseAction &Action) override;
    virtual void Update_Info() = 0;

    TOxalHTMLabel *AppNameLab;
    QToolButton *Image2;
    QLabel *GoodLabel;
    QAction *DoExitL;
    QString rs_runningexe;
    QString rs_host_yetunknown;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    TOxal_ApplInfo &ApplInfo() { return m_applInfo; }

private:
    void placeAppNameLab();

    TOxal_ApplInfo &m_applInfo;
};
