#pragma once

#include "Vell_PropertyKinds.h"

#include <Vell_FormF.h>

#include <QDate>
#include <QList>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TOxalDateEdit;
class TOxalReport;

// The print of cadastral declarations on the official form (kind 879) and of
// the payment forms of their fee (kind 881), as a draft preview (mode 1) or
// finally (mode 2). A final print of a declaration marks it issued on the
// window's date once it really went to a printer; a final print of a payment
// form records today. The payment forms print for one declaration, or for
// every declaration the search found (ID below 1), through the statement the
// search built and holds.
class TKthmaPrintF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int DeclKind = VellKind_KthmaDeclPrint;
    static constexpr int PayKind = VellKind_KthmaPayPrint;
    static constexpr int ModePreview = 1;
    static constexpr int ModeFinal = 2;

    explicit TKthmaPrintF(QWidget *parent = nullptr);

    // The settings of the window's kind; once, on creation.
    void Init_Form(int kind);
    // The use at hand: the window shows what its mode and kind need.
    void Init_Use(int mode, int declId, TOxalFormF *caller);
    bool IsPayment() const { return m_kind == PayKind; }
    int Mode() const { return m_mode; }
    int DeclID() const { return m_declId; }

    void PreviewBClick();
    void PrintBClick();
    // The declaration's report, or one payment form's, ready to print.
    bool Prepare_fpa(TOxalReport &report, bool finalPrint, const QDate &date);
    bool Prepare_PayRep(TOxalReport &report, int declId, bool finalPrint);
    void FormClose(TOxalCloseAction &Action) override;

    // Where a report goes: the chosen printer, with its print dialog first
    // when asked; true when it printed. A test points it at PDF files.
    std::function<bool(TOxalReport &report, bool askPrinter)> PrintReport;
    // The preview; true when the user printed from it.
    std::function<bool(TOxalReport &report, bool canPrint)> PreviewReport;

    QLabel *PrinterL;
    QComboBox *PrinterCB;
    QCheckBox *BoldOn;
    QCheckBox *previewOn;
    QCheckBox *CaseIDOn;
    QCheckBox *DeclIDOn;
    QLineEdit *PlaceEd;
    TOxalDateEdit *DateEd;
    QRadioButton *SortByIdRB;
    QRadioButton *SortByNameRB;
    QPushButton *PreviewB;
    QPushButton *PrintB;
    QWidget *PlaceBox;
    QWidget *SortBox;

private:
    bool takePrintDate(QDate &date);
    void Decl_Body_Print(bool finalPrint);
    void Pay_Body_Print(bool finalPrint);
    bool payOne(int declId, bool finalPrint, bool askPrinter);
    QList<int> batchIds();
    void FrepAfterPrintReport(const QDate &date);
    void PayRepAfterPrintReport();
    bool loadTemplate(TOxalReport &report, const QString &file);
    bool storeOpenCard();
    void renewCaption();

    int m_kind = DeclKind;
    int m_mode = ModePreview;
    int m_declId = 0;
    int m_justPrinted = 0;
    int m_printedInBatch = 0;
    QPointer<TOxalFormF> m_caller;
};

void Vell_ShowKthmaDeclPrint(int Mode, int DeclID, TOxalFormF *Caller);
void Vell_ShowKthmaPayPrint(int Mode, int DeclID, TOxalFormF *Caller);
