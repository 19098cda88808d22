#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QToolButton;
class TOxalHTMLabel;
class TOxal_ApplInfo;

// The base of the product's information box: the running program along the
// bottom edge, a greeting, and a picture that opens the database-server
// window. The product fills its details in Update_Info.
class TOxal_InfoFormF : public QDialog
{
    Q_OBJECT
public:
    explicit TOxal_InfoFormF(TOxal_ApplInfo &applInfo, QWidget *parent = nullptr);

    // Texts and greeting of the display language (1 Greek, 2 English).
    virtual void Init_Language();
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
