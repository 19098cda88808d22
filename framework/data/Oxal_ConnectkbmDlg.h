#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TOxal_ApplInfo;

// The dialog in which the user sees and changes the application server's
// address and port. OK takes host and port; closing either way keeps the
// two check boxes and stores the connection settings.
class TOxal_ConnectkbmF : public QDialog
{
    Q_OBJECT
public:
    explicit TOxal_ConnectkbmF(TOxal_ApplInfo &applInfo, QWidget *parent = nullptr);

    // The captions of the display language (1 Greek, 2 English; any other
    // keeps the ones the dialog was built with).
    virtual void Init_Language();
    // Fills the controls from the application information.
    void Fill_FromApplInfo();

    QLabel *Label6;
    QLabel *Label2;
    QLabel *Label4;
    QLabel *Label1;
    QLabel *Label5;
    QLineEdit *Host_ED;
    QSpinBox *Port_ED;
    QCheckBox *CanChangeOn;
    QCheckBox *NotShowAgainOn;
    QPushButton *GetWeb;
    QPushButton *CancelB;
    QPushButton *OkB;

protected:
    void done(int result) override;

private:
    void OkBClick();
    void FormClose();

    TOxal_ApplInfo &m_applInfo;
};

// The product's show routine: the dialog filled from the application
// information, shown modally; true after OK.
bool Oxal_ShowConnectDialog(TOxal_ApplInfo &applInfo, QWidget *parent = nullptr);
