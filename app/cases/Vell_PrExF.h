#pragma once

#include <Vell_FormF.h>

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TEkRTF;
class TOxalDataSet;

// The product's print and export window: a list of report kinds, each
// carrying a four-character code in square brackets that picks the Word
// templates offered for it, the title of the output, the printer, and the
// Word export of the chosen template through the RTF engine. Derived windows
// add their kinds, gather their data and run the engine.
class TVell_PrExF : public TVell_FormF
{
    Q_OBJECT
public:
    enum TOutputPage { PagePrinter = 0, PageWord = 1, PageExcel = 2 };

    explicit TVell_PrExF(QWidget *parent = nullptr);
    ~TVell_PrExF() override;

    // The one-time set-up once the derived window set its output flags.
    virtual void Init_Form();
    // Takes the chosen report kind and filters the templates by it.
    virtual void LBClick();
    // The standard Word variables, created at opening and refreshed per run.
    virtual void Create_WordVars();
    virtual void Init_Wordvars();
    // The common first half of the Word export: output file, template and
    // the zero-values option. False, with the user told, without a template.
    virtual bool WordBClick();

    void IniRead_Defaultprinter();
    void IniWrite_Defaultprinter();
    void IniRead_DefPage();
    void IniWrite_DefPage();
    // Fills the template list from the globals form's templates.
    void Copy_Templates_Locally();
    // Makes the template whose base name is `baseName` the chosen one.
    bool SelectTemplate(const QString &baseName);
    QString ChosenTemplateBaseName() const;

    bool Hasreport = false;
    bool HasWReport = true;
    bool HasXReport = false;

    QString PrExSection;
    QString RepKind;
    int RepIKind = 0;
    QString Local_WRep_Kind;
    QString WRepName;

    QListWidget *LB;
    QLineEdit *TitleEd;
    QTabWidget *PGType;
    QWidget *PagePr;
    QWidget *PageDoc;
    QWidget *PageEx;
    QComboBox *PrinterCB;
    QListWidget *TemplLB;
    QCheckBox *ShowZerosOn;
    QPushButton *WordB;
    // The derived window's options go here, above the output pages.
    QWidget *OptionsPanel;
    TOxalDataSet *LocalTemplT;
    std::unique_ptr<TEkRTF> wrep;

private:
    void buildWindow();
    void refreshTemplates();
    bool templatePasses(const QString &baseName) const;
};

// The output file of a Word export made now.
QString Vell_PrExWordOutFile();
