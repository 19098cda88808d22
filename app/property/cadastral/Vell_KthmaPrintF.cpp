// The print window of the cadastral declarations: its controls, its two
// kinds' settings and its opening.
#include "Vell_KthmaPrintF.h"

#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_WindLib.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <Oxal_Report.h>

using namespace Qt::StringLiterals;

namespace {

// The object name matches the member's name, so the control can be found by name as well as
// through its pointer.
QCheckBox *kthmaPrintCheck(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Used for the preview, print and exit buttons alike; the caller connects the click itself.
QPushButton *kthmaPrintButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The window opens on its action button; Enter runs it as in a dialog.
    button->setAutoDefault(true);
    return button;
}

} // namespace

// Builds the controls of both kinds in one go, because the kind is not known yet here. Init_Form
// later loads the stored values for the kind, and Init_Use shows or hides the controls at each
// opening. The two output functions at the end are defaults that can be replaced after
// construction.
TKthmaPrintF::TKthmaPrintF(QWidget *parent) : TVell_FormF(parent)
{
    PrinterL = new QLabel(this);
    PrinterCB = new QComboBox(this);
    PrinterCB->setObjectName(u"PrinterCB"_s);
    BoldOn = kthmaPrintCheck(this, u"BoldOn"_s, u"Έντονοι Χαρακτήρες"_s);
    previewOn = kthmaPrintCheck(this, u"previewOn"_s, u"Προεπισκόπησις Τελικής Εκτυπώσεως"_s);
    CaseIDOn = kthmaPrintCheck(this, u"CaseIDOn"_s, u"Εκτύπωση ID Υπόθεσης"_s);
    DeclIDOn = kthmaPrintCheck(this, u"DeclIDOn"_s, u"Εκτύπωση ID Δήλωσης"_s);
    PlaceBox = new QWidget(this);
    auto *place = new QHBoxLayout(PlaceBox);
    place->setContentsMargins(0, 0, 0, 0);
    PlaceEd = new QLineEdit(PlaceBox);
    PlaceEd->setObjectName(u"PlaceEd"_s);
    DateEd = new TOxalDateEdit(PlaceBox);
    DateEd->setObjectName(u"DateEd"_s);
    place->addWidget(new QLabel(u"Τόπος & Ημερομηνία:"_s, PlaceBox));
    place->addWidget(PlaceEd, 1);
    place->addWidget(DateEd);
    SortBox = new QWidget(this);
    auto *sort = new QHBoxLayout(SortBox);
    sort->setContentsMargins(0, 0, 0, 0);
    SortByIdRB = new QRadioButton(u"ID"_s, SortBox);
    SortByIdRB->setObjectName(u"SortByIdRB"_s);
    SortByNameRB = new QRadioButton(u"Επώνυμο/Όνομα"_s, SortBox);
    SortByNameRB->setObjectName(u"SortByNameRB"_s);
    // The sort choice is not among the settings FormClose stores, so a newly created window starts
    // with ID again.
    SortByIdRB->setChecked(true);
    sort->addWidget(new QLabel(u"Ταξινόμησις κατά:"_s, SortBox));
    sort->addWidget(SortByIdRB);
    sort->addWidget(SortByNameRB);
    sort->addStretch(1);
    PreviewB = kthmaPrintButton(this, u"PreviewB"_s, u"Προεπισκόπηση"_s);
    PrintB = kthmaPrintButton(this, u"PrintB"_s, u"Εκτύπωση"_s);
    // Kept in a local variable only, since nothing hides, focuses or reads this button after its
    // click is connected.
    auto *exit = kthmaPrintButton(this, u"ExitB"_s, u"Έξοδος"_s);
    connect(PreviewB, &QPushButton::clicked, this, [this] { PreviewBClick(); });
    connect(PrintB, &QPushButton::clicked, this, [this] { PrintBClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { CloseWindow(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PrinterL);
    layout->addWidget(PrinterCB);
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile. The order of the list is the order of the controls on the window.
    for (QWidget *widget : {static_cast<QWidget *>(BoldOn), static_cast<QWidget *>(CaseIDOn),
                            static_cast<QWidget *>(DeclIDOn), PlaceBox, SortBox, static_cast<QWidget *>(previewOn)})
        layout->addWidget(widget);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PreviewB);
    buttons->addWidget(PrintB);
    buttons->addWidget(exit);
    layout->addLayout(buttons);

    // The chosen printer is read at each call, so a change in the combo counts from the next
    // report on. ShowPreview reports through the flag whether the user printed, and that flag is
    // what the final print of a declaration relies on.
    PreviewReport = [this](TOxalReport &report, bool canPrint) {
        bool printed = false;
        report.SetPrinterName(PrinterCB->currentText());
        report.ShowPreview(this, &printed, canPrint);
        return printed;
    };
    // Without the question the report prints straight to the combo's printer. With it, the dialog
    // starts from a printer set up by the report, and the report prints on whatever printer object
    // the dialog leaves. Cancelling gives false, just like a failed print, so callers tell the two
    // apart by the report's error text.
    PrintReport = [this](TOxalReport &report, bool askPrinter) {
        report.SetPrinterName(PrinterCB->currentText());
        if (!askPrinter)
            return report.Print();
        QPrinter printer(QPrinter::HighResolution);
        report.SetUpPrinter(printer);
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted && report.Print(printer);
    };
    resize(480, 260);
}

// Must run before Init_Use, whose choice of visible controls depends on the kind. Any kind other
// than PayKind is taken as DeclKind.
void TKthmaPrintF::Init_Form(int kind)
{
    m_kind = kind == PayKind ? PayKind : DeclKind;
    // Set before the first read, as the position and the settings below come from this section.
    // Each kind has its own, so the two windows keep separate printers and positions.
    IniSection = IsPayment() ? u"KTHMA_PRINT_PAY"_s : u"KTHMA_PRINT"_s;
    ReadPosSize_FromIni();
    PrinterCB->addItems(QPrinterInfo::availablePrinterNames());
    // A stored printer that is no longer installed is not found (-1), and the combo keeps its
    // current entry.
    const int stored = PrinterCB->findText(IniReadString(u"PRINTER"_s, QString()));
    if (stored >= 0)
        PrinterCB->setCurrentIndex(stored);
    previewOn->setChecked(IniReadBool(u"previewOn"_s, true));
    if (IsPayment()) {
        CaseIDOn->setChecked(IniReadBool(u"CaseIDOn"_s, true));
        DeclIDOn->setChecked(IniReadBool(u"DeclIDOn"_s, false));
        PrinterL->setText(u"Εκτυπωτής Εντύπου Πληρωμής:"_s);
    } else {
        BoldOn->setChecked(IniReadBool(u"BoldOn"_s, true));
        // The date used last time, today only when none is stored.
        DateEd->SetDate(IniReadDate(u"DateEd"_s, Oxal_Today()));
        PlaceEd->setText(IniReadString(u"PlaceEd"_s, u"ΑΘΗΝΑ"_s));
        PrinterL->setText(u"Εκτυπωτής Δηλώσεως Κτηματολογίου:"_s);
    }
}

// Runs at each opening, also on a window already on screen, so each control is set both ways,
// shown or hidden, and never left from the previous use. A mode other than ModeFinal counts as a
// preview. One action button shows at a time, and it gets the focus.
void TKthmaPrintF::Init_Use(int mode, int declId, TOxalFormF *caller)
{
    m_mode = mode == ModeFinal ? ModeFinal : ModePreview;
    m_declId = declId;
    m_caller = caller;
    const bool final = m_mode == ModeFinal;
    PreviewB->setVisible(!final);
    PrintB->setVisible(final);
    previewOn->setVisible(final);
    CaseIDOn->setVisible(IsPayment());
    DeclIDOn->setVisible(IsPayment());
    // Sorting matters only when several payment forms go out: a payment window opened with ID 0
    // shows the box, one opened with ID 57 hides it.
    SortBox->setVisible(IsPayment() && declId < 1);
    BoldOn->setVisible(!IsPayment());
    PlaceBox->setVisible(!IsPayment());
    renewCaption();
    (final ? PrintB : PreviewB)->setFocus();
}

// The caption depends on kind, mode and number: a payment window in final mode with ID 57 gets the
// singular text, with ID 0 the plural one.
void TKthmaPrintF::renewCaption()
{
    const bool one = m_declId > 0;
    const bool final = m_mode == ModeFinal;
    QString caption;
    if (IsPayment())
        caption = final ? (one ? u"Τελική Εκτύπωση Εντύπου Πληρωμής"_s : u"Τελική Εκτύπωση Εντύπων Πληρωμής"_s)
                        : (one ? u"Προεπισκόπηση Εντύπου Πληρωμής"_s : u"Προεπισκόπηση Εντύπων Πληρωμής"_s);
    else
        caption = final ? (one ? u"Τελική Εκτύπωση Δηλώσεως Κτηματολογίου"_s
                               : u"Τελική Εκτύπωση Δηλώσεων Κτηματολογίου"_s)
                        : (one ? u"Προεπισκόπηση Δηλώσεως Κτηματολογίου"_s
                               : u"Προεπισκόπηση Δηλώσεων Κτηματολογίου"_s);
    SetBasCaption(caption);
}

// Writes the same keys that Init_Form reads, and only those of the window's own kind, because the
// other kind's controls were never loaded from the settings.
void TKthmaPrintF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    IniWriteString(u"PRINTER"_s, PrinterCB->currentText());
    iniWriteBool(u"previewOn"_s, previewOn->isChecked());
    if (IsPayment()) {
        iniWriteBool(u"CaseIDOn"_s, CaseIDOn->isChecked());
        iniWriteBool(u"DeclIDOn"_s, DeclIDOn->isChecked());
    } else {
        iniWriteBool(u"BoldOn"_s, BoldOn->isChecked());
        DateEd->DoDate();
        IniWriteDate(u"DateEd"_s, DateEd->Date());
        IniWriteString(u"PlaceEd"_s, PlaceEd->text());
    }
    TVell_FormF::FormClose(Action);
}

namespace {

// Keeps one window per kind, looked up under ID 0 whatever the declaration. A second call
// therefore turns the open window to the new declaration, mode and caller instead of opening
// another.
void kthmaShowPrint(int kind, int mode, int declId, TOxalFormF *caller)
{
    auto *window = qobject_cast<TKthmaPrintF *>(Find_WindowForm(kind, 0));
    if (!window) {
        window = TOxalFormF::CreateSDI<TKthmaPrintF>(kind, 0, false);
        if (!window)
            return;
        // Only for a new window: on one already open it would add the printers to the combo a
        // second time and put the stored settings over what the user has just chosen.
        window->Init_Form(kind);
    }
    window->Init_Use(mode, declId, caller);
    window->show();
    window->raise();
}

} // namespace

void Vell_ShowKthmaDeclPrint(int Mode, int DeclID, TOxalFormF *Caller)
{
    kthmaShowPrint(TKthmaPrintF::DeclKind, Mode, DeclID, Caller);
}

void Vell_ShowKthmaPayPrint(int Mode, int DeclID, TOxalFormF *Caller)
{
    kthmaShowPrint(TKthmaPrintF::PayKind, Mode, DeclID, Caller);
}
